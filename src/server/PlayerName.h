#pragma once
// A player's name as boards show it: after Unicode NFC and trimming, 1 to 16 characters,
// each a letter, a digit, a space, '-' or '_'. Boards show it as text, never as markup.
#include <string>
#include <string_view>

namespace starlift::server {

class PlayerName {
 public:
  struct Checked {
    std::string name;   // the normalized name (UTF-8) when it is good
    std::string error;  // else the rule it breaks
  };
  static Checked Check(std::string_view utf8);
};

}  // namespace starlift::server
