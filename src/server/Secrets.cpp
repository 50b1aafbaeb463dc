/*
 * Draws random bytes from the kernel and digests bytes with SHA-256. Both results leave through
 * one hex encoder, so they are plain text twice as long as the bytes.
 */
#include "server/Secrets.h"

#include <openssl/sha.h>
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace starlift::server {
namespace {

std::string Hex(const unsigned char* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(count * 2, '0');
  for (size_t i = 0; i < count; ++i) {
    // High half first: byte 0x4f becomes '4' then 'f'.
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 15];
  }
  return out;
}

}  // namespace

std::string Secrets::RandomHex(size_t count) {
  std::vector<unsigned char> bytes(count);
  size_t filled = 0;
  while (filled < count) {
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop
    // continues from `filled`.
    const ssize_t got = ::getrandom(bytes.data() + filled, count - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("the OS gave no random bytes");
    }
    filled += static_cast<size_t>(got);
  }
  return Hex(bytes.data(), count);
}

std::string Secrets::Sha256Hex(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  // The digest is 32 bytes, so the result has 64 characters whatever the input's length.
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  return Hex(digest, sizeof digest);
}

}  // namespace starlift::server
