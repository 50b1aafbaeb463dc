#pragma once
// Whether the ghost of the best run flies beside the player's runs: "Ghost" is "On" or
// "Off", on while absent or anything else. A run reads it when it starts.
namespace starlift {

class GhostSetting {
 public:
  static bool On();
  static void SetOn(bool on);
};

}  // namespace starlift
