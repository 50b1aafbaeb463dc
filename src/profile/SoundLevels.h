#pragma once
// The player's music and effects volumes ("MusicVolume", "EffectsVolume", 0..100, 100 while
// absent), and their hand-over to the mixer's two groups. The "Sound" switch stays the
// master above them: with "Off" nothing plays at all, whatever the volumes.
namespace starlift {

class SoundLevels {
 public:
  static constexpr int kMin = 0;
  static constexpr int kMax = 100;
  static constexpr int kDefault = 100;

  /// The stored volume, kept within 0..100 (a hand-edited value out of range is clamped).
  static int Music();
  static int Effects();
  /// Stores the volume (clamped) and applies it at once.
  static void SetMusic(int percent);
  static void SetEffects(int percent);
  /// Gives the mixer the stored volumes (at start-up, after a change).
  static void Apply();
};

}  // namespace starlift
