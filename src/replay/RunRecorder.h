#pragma once
// The game scene's recorder. An ordinary run is recorded: at its start the clock, the
// preferences and what the player holds; every frame its length and input (the engine's
// input tape); every few physics steps where the rocket is; every 30 frames a digest of
// the run's state. When the run ends in game over, its recording becomes
// "replays/last.replay" and, when the run raised the best score, "replays/best.replay".
// A replay (ReplayDirector::Play) is played instead: the same start, the recorded input,
// and every check compared, so the verdict names the first frame that went otherwise.
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "replay/Recording.h"

namespace starlift {

class GameController;
class RocketFly;

class RunRecorder : public sl::Component {
  SL_COMPONENT(RunRecorder)
 public:
  /// The banner a replay shows on the HUD.
  static constexpr const char* kBannerText = "Replay \u00b7 tap to stop";

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

  bool replaying() const { return replaying_; }
  /// Frames of the run so far.
  int64_t frames() const { return frames_; }
  /// A replay's first difference so far (counting frames from 1).
  std::optional<int64_t> differsAt() const { return differsAt_; }

 private:
  RocketFly* Rocket() const;
  /// Notes a difference in the frame with this index (from 0), unless one came before.
  void Differ(int64_t frame);
  /// The recording as it stands at the run's end.
  RunResult Result() const;
  void SaveRun();
  void EndReplay(bool leaving, bool stopped);

  sl::Ref<GameController> controller_;
  Recording recording_;
  bool replaying_ = false;
  bool done_ = false;
  bool gameOverSeen_ = false;
  int64_t frames_ = 0;
  int64_t steps_ = 0;
  std::optional<int64_t> differsAt_;
};

}  // namespace starlift
