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

  // Added beside the keys above; absent means the default.
  /// 1 once the first-run hints have been shown (and tapped away).
  static constexpr const char* kHintsShown = "HintsShown";
  /// Music and effects volumes, 0..100 percent; 100 while absent.
  static constexpr const char* kMusicVolume = "MusicVolume";
  static constexpr const char* kEffectsVolume = "EffectsVolume";
  /// "Left" or "Right": the side of the screen the joystick sits on; "Left" while absent.
  static constexpr const char* kJoystickSide = "JoystickSide";
  static constexpr const char* kJoystickLeft = "Left";
  static constexpr const char* kJoystickRight = "Right";
  /// The joystick's size, 50..150 percent of its usual size; 100 while absent.
  static constexpr const char* kJoystickSize = "JoystickSize";
  /// "Off" keeps the ghost of the best run out of the runs; absent or "On" lets it fly.
  static constexpr const char* kGhost = "Ghost";
  static constexpr const char* kGhostOn = "On";
  static constexpr const char* kGhostOff = "Off";
  /// The check sum (eight hex digits) of "replays/best.replay" as the run that set "Best"
  /// wrote it, or "pending" from the save of a new best until its recording is in place:
  /// a recording that does not match is not the best run's. Absent: written before the
  /// game kept it, and taken as it is.
  static constexpr const char* kBestReplay = "BestReplay";
  static constexpr const char* kBestReplayPending = "pending";
  /// 1 from a progress reset's preference transaction until its tuning file and recordings
  /// are reset too; the next start finishes a reset that finds it.
  static constexpr const char* kResetPending = "ResetPending";
  /// How the last run ended, for the game-over screen: "Planet", "Asteroid", "BlackHole"
  /// or "Fuel" (RunEnd); absent or anything else shows no reason.
  static constexpr const char* kLastRunEnd = "LastRunEnd";
  /// "Off" keeps the game from buzzing (the device's vibration, a gamepad's rumble);
  /// absent or "On" lets it.
  static constexpr const char* kVibration = "Vibration";
  static constexpr const char* kVibrationOn = "On";
  static constexpr const char* kVibrationOff = "Off";
  /// The world board's first place flies as the ghost instead of the own best run.
  static constexpr const char* kGhostWorld = "World";
  /// The player's name on the boards; absent until the player picks one, and nothing is
  /// sent to a board before that.
  static constexpr const char* kPlayerName = "PlayerName";
  /// What the board server calls the player, and the secret that proves it; given at the
  /// first send after a name is picked. The secret is never shown, logged or recorded.
  static constexpr const char* kPlayerId = "PlayerId";
  static constexpr const char* kPlayerSecret = "PlayerSecret";
  /// 1 once the game-over screen has offered to put the player's name on the world board.
  static constexpr const char* kBoardsOffered = "BoardsOffered";
};

}  // namespace starlift
