#pragma once
// Keys of the preference store. Keys are compared exactly, so they are spelled once here.
// Every rocket model also owns a key spelled like its catalogue name ("Base", "UFO", ...):
// the model is owned while that key is present, whatever value it holds.

namespace starlift {

class PrefKeys {
 public:
  /// "On" or "Off"; a sound plays only while it holds exactly "On".
  static constexpr const char* kSound = "Sound";
  static constexpr const char* kSoundOn = "On";
  static constexpr const char* kSoundOff = "Off";
  /// Catalogue name of the model flown in the next run.
  static constexpr const char* kSelected = "Selected";
  /// Coin balance, never below 0.
  static constexpr const char* kCoins = "Coins";
  /// Score of the last finished run.
  static constexpr const char* kScore = "Score";
  /// Best score so far.
  static constexpr const char* kBest = "Best";
  /// Ownership key of the model every player starts with; its absence marks a first run.
  static constexpr const char* kBase = "Base";
};

}  // namespace starlift
