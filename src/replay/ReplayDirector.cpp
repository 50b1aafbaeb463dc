/*
 * Hands a recording to the game scene that will play it and restores the program afterwards. Play
 * opens the scratch preferences and parks the recording, TakePending gives it out once, and Finish
 * or Reset closes what Play opened. The state is static, and playing_ marks the span in which the
 * scratch preferences are in force.
 */
#include "replay/ReplayDirector.h"

#include <filesystem>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/files/Files.h"
#include "platform/input/InputPlayer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "replay/RecordingFile.h"
#include "replay/ReplayFolder.h"
#include "profile/PrefKeys.h"
#include "shared/SceneIndex.h"

namespace starlift {

namespace {
// What the viewer hears is the viewer's choice, not the recorded player's.
void KeepTheViewersSound(std::vector<sl::PrefEntry>& prefs) {
  for (const char* key : {PrefKeys::kSound, PrefKeys::kMusicVolume, PrefKeys::kEffectsVolume}) {
    // The recorded entry goes even if the viewer has none for that key, which then stays unset.
    std::erase_if(prefs, [&](const sl::PrefEntry& e) { return e.key == key; });
    for (const sl::PrefEntry& e : sl::PlayerPrefs::AllEntries())
      if (e.key == key) prefs.push_back(e);
  }
}
}  // namespace

void ReplayDirector::Play(Recording recording, Purpose purpose, bool load) {
  // This must precede BeginScratch, while the store still holds the viewer's own entries.
  KeepTheViewersSound(recording.prefs);
  sl::PlayerPrefs::BeginScratch(recording.prefs);
  pending_ = std::move(recording);
  purpose_ = purpose;
  playing_ = true;
  verdict_.reset();
  if (load) sl::SceneManager::LoadScene(SceneIndex::kGame);
}

bool ReplayDirector::HasLast() { return last_.has_value() || sl::Files::Exists(ReplayFolder::LastPath()); }

bool ReplayDirector::WatchLast() {
  if (playing_) return false;
  if (last_) {
    // Passes a copy, so the same run can be watched again.
    Play(*last_, Purpose::Watch);
    return true;
  }
  RecordingFile::Loaded loaded = RecordingFile::Load(ReplayFolder::LastPath());
  if (!loaded.replayable()) {
    sl::Log::Warning("Replay: " + (loaded.error.empty() ? std::string("no recording") : loaded.error));
    return false;
  }
  Play(std::move(*loaded.recording), Purpose::Watch);
  return true;
}

std::optional<Recording> ReplayDirector::TakePending() {
  std::optional<Recording> out = std::move(pending_);
  // A moved-from optional still counts as holding a value, so without the reset a second call
  // would return a hollow recording.
  pending_.reset();
  return out;
}

void ReplayDirector::Finish(const ReplayVerdict& verdict, bool leaving) {
  if (!playing_) return;
  playing_ = false;
  pending_.reset();
  sl::InputPlayer::Stop();
  // The real store is back before onVerdict runs or another scene is requested.
  sl::PlayerPrefs::EndScratch();
  verdict_ = verdict;
  if (purpose_ != Purpose::Check) sl::Log::Info(verdict.Line());  // the command line prints its own
  if (onVerdict) onVerdict(verdict);
  if (purpose_ == Purpose::Check)
    sl::Application::Quit();
  else if (!leaving)
    sl::SceneManager::LoadScene(purpose_ == Purpose::Browse ? SceneIndex::kMenu : SceneIndex::kGameOver);
}

void ReplayDirector::KeepLast(Recording recording) { last_ = std::move(recording); }

void ReplayDirector::ForgetRecordings() {
  last_.reset();
  for (const std::string& path : {ReplayFolder::LastPath(), ReplayFolder::BestPath()}) {
    std::error_code error;
    // Removing a file that is not there sets no error, so only real failures are logged.
    std::filesystem::remove(path, error);
    if (error) sl::Log::Warning("Replay: could not remove " + path + ": " + error.message());
  }
}

void ReplayDirector::Reset() {
  if (playing_) {
    sl::InputPlayer::Stop();
    sl::PlayerPrefs::EndScratch();
  }
  pending_.reset();
  last_.reset();
  verdict_.reset();
  playing_ = false;
  purpose_ = Purpose::Watch;
}

}  // namespace starlift
