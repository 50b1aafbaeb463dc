#pragma once
// Whether the ghost of the best run flies beside the player's runs: "Ghost" is "On" or
// "Off", on while absent or anything else. "World" flies the world board's first place
// instead (the own best while that is not known). A run reads it when it starts.
namespace starlift {

class GhostSetting {
 public:
  static bool On();
  static void SetOn(bool on);
  static bool World();
  /// On, World, Off, On again.
  static void Cycle();
};

}  // namespace starlift
