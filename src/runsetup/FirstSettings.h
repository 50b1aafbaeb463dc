#pragma once
// What the menu scene makes sure of on every start: a fresh installation gets its default
// preferences, and a missing "settings.JSON" is written with one default record per model.

namespace starlift {

class FirstSettings {
 public:
  /// Models every player owns from the start, besides "Base".
  static constexpr const char* kStarterModels[] = {"UFO", "Prometheus", "Fighter"};

  /// When "Base" is absent (a first run, or a store that lost it): "Sound" "On", the
  /// ownership keys of "Base" and the starter models, "Selected" "Base". Coins and scores
  /// are left alone. Then creates the tuning file if it does not exist yet.
  static void SetFirstSettings();
  /// The preference half of SetFirstSettings; true when it wrote the defaults. Mends the
  /// balance first (MendBalance), on every start.
  static bool WritePreferenceDefaults();
  /// A "Coins" balance below 0 goes back to 0, with one warning.
  static void MendBalance();
};

}  // namespace starlift
