#pragma once
// The advertising service the game asks for rewarded videos. One service serves the
// process: the built-in LocalAdService unless a test or a platform port installs another.
// Every result reaches the game on the main thread, from the frame loop, never inside the
// call that showed the video, and exactly once per video shown.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/PlacementContent.h"

namespace sl {

/// How a shown video ended; the numbers are the service's wire values.
enum class ShowResult : int {
  Failed = 0,    // the video could not be shown
  Skipped = 1,   // the player closed it before the end
  Finished = 2,  // watched to the end: the reward is earned
};

const char* ShowResultName(ShowResult result);

class AdService {
 public:
  using FinishCallback = std::function<void(ShowResult)>;

  virtual ~AdService() = default;

  /// Whether this device can show ads at all.
  virtual bool IsSupported() const = 0;
  /// Connects the service under the game's identifier (a deployment setting).
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  /// Whether the placement has a video ready to show now.
  virtual bool IsReady(const std::string& placementId) const = 0;
  /// The placement's current content; nullptr when the placement has nothing.
  virtual std::shared_ptr<PlacementContent> GetPlacementContent(const std::string& placementId) = 0;
  /// Plays the video. onFinish is called once, later, from the frame loop.
  virtual void Show(const ShowAdPlacementContent& content, FinishCallback onFinish) = 0;

  /// The service of the process (the built-in local one by default).
  static AdService& Current();
  /// Installs a service; nullptr goes back to the built-in one.
  static void Use(std::unique_ptr<AdService> service);
};

}  // namespace sl
