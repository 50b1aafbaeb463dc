/*
 * Keeps the process's single service slot and falls back to LocalAdService while the slot is
 * empty.
 */
#include "platform/ads/AdService.h"

#include "platform/ads/LocalAdService.h"

namespace sl {

namespace {
std::unique_ptr<AdService>& Installed() {
  static std::unique_ptr<AdService> service;
  return service;
}
}  // namespace

const char* ShowResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: return "failed";
    case ShowResult::Skipped: return "skipped";
    case ShowResult::Finished: return "finished";
  }
  return "unknown";
}

AdService& AdService::Current() {
  auto& installed = Installed();
  return installed ? *installed : static_cast<AdService&>(LocalAdService::Instance());
}

// Replacing a service destroys the previous one, so a reference obtained earlier from Current()
// must not be kept across this call.
void AdService::Use(std::unique_ptr<AdService> service) { Installed() = std::move(service); }

}  // namespace sl
