#pragma once
// The built-in service's "video": a full-screen overlay above every other canvas with a
// short looping animation, a progress bar that fills over the video's length in real time
// and a close button. It reports Finished when the bar is full, Skipped when closed early
// (or when its scene goes first), and removes itself. A scripted outcome is reported on
// its first frame without playing.
#include <optional>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sl {

class Button;
class Image;
class Scene;
class Text;

class RewardedVideoOverlay : public Component {
  SL_COMPONENT(RewardedVideoOverlay)
 public:
  /// Draws above every canvas of the game.
  static constexpr int kSortOrder = 1000;

  struct Settings {
    std::string placementId;
    float seconds = 5.0f;
    bool testMode = false;
    /// Reported at once on the first frame instead of playing.
    std::optional<ShowResult> outcome;
  };

  /// Builds the overlay as a new root of `scene` (only a bare reporter when the outcome
  /// is scripted). onFinish is called exactly once.
  static RewardedVideoOverlay& Open(Scene& scene, const Settings& settings,
                                    AdService::FinishCallback onFinish);

  void Reflect(FieldVisitor& v) override;
  void Update() override;
  /// The scene went before the video ended: the player did not watch it.
  void OnDestroy() override;

  /// The close button: before the end the video counts as skipped.
  void Close();
  bool finished() const { return finished_; }
  /// Share of the video played, 0..1.
  float progress() const;

  std::string placementId;
  /// Length of the video, real seconds.
  float seconds = 5.0f;
  /// Real seconds played so far.
  float elapsed = 0.0f;
  Ref<Image> progressBar;
  Ref<Text> countdown;
  Ref<Button> closeButton;

 private:
  void Finish(ShowResult result);
  void ShowCountdown();

  AdService::FinishCallback onFinish_;
  std::optional<ShowResult> outcome_;
  bool finished_ = false;
};

}  // namespace sl
