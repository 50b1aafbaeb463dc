#pragma once
// Random identifiers and secrets from the OS, and the one-way hash the store keeps of a
// secret (never the secret itself).
#include <string>
#include <string_view>

namespace starlift::server {

class Secrets {
 public:
  /// `count` bytes from the OS (getrandom), as lowercase hex; throws when the OS has none.
  static std::string RandomHex(size_t count);
  /// SHA-256 of the bytes, as lowercase hex.
  static std::string Sha256Hex(std::string_view bytes);
};

}  // namespace starlift::server
