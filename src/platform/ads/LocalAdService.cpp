/*
 * Stands in for an ad network by opening a RewardedVideoOverlay for each Show. Initialize connects
 * the service, IsReady combines that with the ready switch and the overlay still playing, and Show
 * passes the settings and callback on to the overlay, which reports the result.
 */
#include "platform/ads/LocalAdService.h"

#include "platform/ads/RewardedVideoOverlay.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace sl {

LocalAdService& LocalAdService::Instance() {
  static LocalAdService service;
  return service;
}

void LocalAdService::Initialize(const std::string& gameId, bool testMode) {
  // Returns before any state changes, so an empty id does not disconnect a service that is already
  // connected.
  if (gameId.empty()) {
    if (!initialized_) Log::Warning("Rewarded videos: no game id is set, so no video is ever ready");
    return;
  }
  if (initialized_ && gameId == gameId_ && testMode == testMode_) return;
  initialized_ = true;
  gameId_ = gameId;
  testMode_ = testMode;
  Log::Info("Rewarded videos: built-in local service, game id \"" + gameId + "\"" +
            (testMode ? " (test mode)" : ""));
}

bool LocalAdService::IsReady(const std::string& placementId) const {
  return initialized_ && ready_ && !placementId.empty() && !showing();
}

std::shared_ptr<PlacementContent> LocalAdService::GetPlacementContent(const std::string& placementId) {
  if (!initialized_ || placementId.empty()) return nullptr;
  return std::make_shared<ShowAdPlacementContent>(placementId, true);
}

// The overlay marks itself finished before it calls back, so a finish callback can already show
// the next video.
bool LocalAdService::showing() const {
  const RewardedVideoOverlay* overlay = current_.Get();
  return overlay != nullptr && !overlay->finished();
}

void LocalAdService::Show(const ShowAdPlacementContent& content, FinishCallback onFinish) {
  ++shownCount_;
  // The scripted result is taken and cleared first, so it is used up even when this call turns out
  // to be Failed.
  std::optional<ShowResult> outcome = nextResult_;
  nextResult_.reset();
  if (!IsReady(content.placementId())) {
    Log::Warning("Rewarded videos: \"" + content.placementId() + "\" was shown while not ready");
    outcome = ShowResult::Failed;
  }
  RewardedVideoOverlay::Settings settings;
  settings.placementId = content.placementId();
  settings.seconds = videoSeconds;
  settings.testMode = testMode_;
  settings.outcome = outcome;
  RewardedVideoOverlay& overlay =
      RewardedVideoOverlay::Open(SceneManager::ActiveScene(), settings, std::move(onFinish));
  // A failed show never occupies the service.
  if (!outcome || *outcome != ShowResult::Failed) current_ = Ref<RewardedVideoOverlay>(overlay);
}

// Assigning a fresh object also restores supported and videoSeconds and sets the shown count to
// zero.
void LocalAdService::Reset() {
  *this = LocalAdService();
}

}  // namespace sl
