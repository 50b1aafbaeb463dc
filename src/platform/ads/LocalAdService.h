#pragma once
// The built-in rewarded-video service: no network, no third party. A "video" is a
// full-screen overlay with a short animation, a progress bar and a close button; watched
// to the end it reports Finished, closed early Skipped. Tools and tests can make it not
// ready or script the result of the next video (the automation protocol's "ads").
#include <optional>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/core/Object.h"

namespace sl {

class RewardedVideoOverlay;

class LocalAdService : public AdService {
 public:
  static constexpr float kDefaultVideoSeconds = 5.0f;

  /// The process's built-in instance.
  static LocalAdService& Instance();

  bool IsSupported() const override { return supported; }
  /// An empty game id leaves the service unconnected (one warning): nothing is ever ready.
  void Initialize(const std::string& gameId, bool testMode) override;
  /// Connected, switched ready, and not already playing a video.
  bool IsReady(const std::string& placementId) const override;
  /// A rewarded video for any placement once connected; nullptr before.
  std::shared_ptr<PlacementContent> GetPlacementContent(const std::string& placementId) override;
  /// Opens the overlay in the active scene. Shown while not ready (or with another video
  /// playing) it reports Failed on the next frame instead.
  void Show(const ShowAdPlacementContent& content, FinishCallback onFinish) override;

  // --- settings for tools and tests ---
  /// Whether the device "supports" ads.
  bool supported = true;
  /// Length of a video in real seconds.
  float videoSeconds = kDefaultVideoSeconds;
  /// Whether a video is available (a real network has none now and then).
  void SetReady(bool isReady) { ready_ = isReady; }
  /// The next video ends at once with this result instead of playing (nullopt: it plays).
  void SetNextResult(std::optional<ShowResult> result) { nextResult_ = result; }
  std::optional<ShowResult> nextResult() const { return nextResult_; }

  bool initialized() const { return initialized_; }
  bool testMode() const { return testMode_; }
  const std::string& gameId() const { return gameId_; }
  bool switchedReady() const { return ready_; }
  /// A video overlay is open.
  bool showing() const;
  /// Videos shown so far (Show calls that opened an overlay or failed).
  int shownCount() const { return shownCount_; }

  /// Back to a fresh, unconnected service (tests, scene resets).
  void Reset();

 private:
  bool initialized_ = false;
  bool testMode_ = false;
  bool ready_ = true;
  std::string gameId_;
  std::optional<ShowResult> nextResult_;
  Ref<RewardedVideoOverlay> current_;
  int shownCount_ = 0;
};

}  // namespace sl
