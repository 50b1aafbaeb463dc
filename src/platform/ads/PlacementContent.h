#pragma once
// What an ad placement offers right now. Only a ShowAdPlacementContent can be played as a
// video; any other content (a promotion, say) is not an ad the player can watch.
#include <string>
#include <utility>

namespace sl {

class PlacementContent {
 public:
  explicit PlacementContent(std::string placementId) : placementId_(std::move(placementId)) {}
  virtual ~PlacementContent() = default;

  const std::string& placementId() const { return placementId_; }

 private:
  std::string placementId_;
};

/// Content that plays as a video; rewarded when the player may earn something by watching.
class ShowAdPlacementContent : public PlacementContent {
 public:
  ShowAdPlacementContent(std::string placementId, bool rewarded)
      : PlacementContent(std::move(placementId)), rewarded_(rewarded) {}

  bool rewarded() const { return rewarded_; }

 private:
  bool rewarded_;
};

}  // namespace sl
