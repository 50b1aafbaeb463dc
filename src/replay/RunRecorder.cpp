#include "replay/RunRecorder.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputTapeCodec.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "replay/BestRecording.h"
#include "replay/DailyRun.h"
#include "replay/RecordingFile.h"
#include "replay/ReplayDirector.h"
#include "replay/ReplayFolder.h"
#include "replay/StateDigest.h"
#include "rocket/LevelRule.h"
#include "rocket/RocketFly.h"
#include "runsetup/GameController.h"
#include "profile/GameOverSave.h"
#include "shared/SceneIndex.h"

namespace starlift {

void RunRecorder::Awake() {
  controller_ = sl::Ref<GameController>(scene().FindObjectOfType<GameController>());
  if (std::optional<Recording> replay = ReplayDirector::TakePending()) {
    // The run starts as the recorded one did: its clock, its seed and tuning, what the
    // player held; the preferences were set before the scene was built.
    replaying_ = true;
    recording_ = std::move(*replay);
    sl::Engine::SetClock(recording_.clock);
    if (GameController* controller = controller_.Get()) {
      controller->seedForRun = recording_.seed;
      controller->tuningForRun = recording_.tuning;
    }
    // The file's reader checked the tape; a recording made in this session is whole. The
    // tape plays from its bytes, a frame at a time; the checks below need only the rest.
    sl::InputPlayer::Begin(std::move(recording_.input));
    return;
  }
  recording_.gameVersion = RecordingFile::GameVersion();
  recording_.clock = sl::Engine::clock();
  recording_.prefs = sl::PlayerPrefs::AllEntries();
  // A recording is shared with the boards: the player's secret stays at home.
  std::erase_if(recording_.prefs, [](const sl::PrefEntry& e) { return sl::PlayerPrefs::IsSecret(e.key); });
  if (const std::optional<CalendarDate> day = DailyRun::Take()) {
    recording_.daily = DailySeed::Format(*day);
    if (GameController* controller = controller_.Get()) controller->seedForRun = DailySeed::Of(*day);
  }
  sl::InputRecorder::Begin();
}

void RunRecorder::Start() {
  if (!replaying_) return;
  // Last on the HUD's canvas, so the HUD's own labels keep their places.
  sl::GameObject* canvas = scene().FindWithTag("Canvas");
  if (canvas == nullptr) return;
  sl::GameObject& banner = canvas->CreateChild("ReplayBanner");
  banner.AddComponent<sl::RectTransform>().Place(sl::Vector2(0.5f, 0.0f), sl::Vector2(0.0f, 300.0f),
                                                 sl::Vector2(900.0f, 70.0f));
  auto& text = banner.AddComponent<sl::Text>();
  text.text = kBannerText;
  text.fontSize = 44.0f;
  text.bold = true;
  text.alignment = sl::TextAlign::MiddleCenter;
  text.color = {170, 230, 255, 255};
  text.outline = true;
}

RocketFly* RunRecorder::Rocket() const {
  const GameController* controller = controller_.Get();
  sl::GameObject* rocket = controller ? controller->rocketInstance().Get() : nullptr;
  return rocket ? rocket->GetComponent<RocketFly>() : nullptr;
}

void RunRecorder::Differ(int64_t frame) {
  if (!differsAt_) differsAt_ = frame + 1;
}

void RunRecorder::FixedUpdate() {
  // Runs before the rocket's own step (it was made first), so it sees where the rocket
  // stands after the steps so far.
  const int64_t step = steps_++;
  const RocketFly* fly = Rocket();
  if (fly == nullptr || gameOverSeen_ || done_) return;
  const sl::Vector3 at = fly->transform().position();
  GhostPath& path = recording_.path;
  if (fly->isGameOver) {
    gameOverSeen_ = true;
    if (!replaying_)
      path.End(step, at);
    else if (!path.ended() || path.endStep() != step)
      Differ(frames_);
    return;
  }
  if (!GhostPath::Keeps(step)) return;
  if (!replaying_) {
    path.Add(step, at);
  } else if (path.ended() && step > path.endStep()) {
    Differ(frames_);  // the recorded run had ended by now
  } else if (const auto kept = path.At(static_cast<double>(step)); !kept || *kept != GhostPath::Kept(at)) {
    Differ(frames_);
  }
}

void RunRecorder::Update() {
  if (done_) return;
  const int64_t frame = frames_++;
  if ((frame + 1) % Recording::kDigestFrames == 0) {
    const uint16_t digest = StateDigest::Of(Rocket());
    const auto index = static_cast<size_t>(frame / Recording::kDigestFrames);
    if (!replaying_)
      recording_.digests.push_back(digest);
    else if (index >= recording_.digests.size() || recording_.digests[index] != digest)
      Differ(frame);
  }
  if (!replaying_) return;
  if (!sl::InputPlayer::playing() || sl::InputPlayer::overran()) {
    // The recorded run was over by now (or its tape would not play); this one goes on.
    if (!differsAt_) differsAt_ = std::min(frame, recording_.result.frames) + 1;
    EndReplay(false, false);
  } else if (sl::InputPlayer::stopRequested()) {
    EndReplay(false, true);
  }
}

RunResult RunRecorder::Result() const {
  RunResult result;
  result.frames = replaying_ ? sl::InputPlayer::framesBegun() : frames_;
  if (const RocketFly* fly = Rocket()) {
    result.score = fly->score;
    result.levels = fly->currentLevel == LevelRule::kNoLevel ? 0 : fly->currentLevel + 1;
    result.position = fly->transform().position();
  }
  return result;
}

void RunRecorder::EndReplay(bool leaving, bool stopped) {
  if (done_) return;
  done_ = true;
  ReplayVerdict verdict;
  verdict.result = Result();
  verdict.recordedFrames = recording_.result.frames;
  verdict.stopped = stopped;
  verdict.differsAt = differsAt_;
  if (!stopped && !verdict.differsAt && !(verdict.result == recording_.result))
    verdict.differsAt = std::min(verdict.result.frames, recording_.result.frames);
  ReplayDirector::Finish(verdict, leaving);
}

void RunRecorder::SaveRun() {
  const RocketFly* fly = Rocket();
  const GameController* controller = controller_.Get();
  const auto frames = static_cast<int64_t>(sl::InputRecorder::frames());
  recording_.input = sl::InputRecorder::End();
  recording_.result = Result();
  recording_.result.frames = frames;
  if (controller != nullptr) {
    recording_.seed = controller->runSeed();
    recording_.model = controller->selectedRocketName();
    recording_.tuning = controller->tuning();
  }
  if (fly != nullptr && !recording_.path.ended()) recording_.path.End(steps_, recording_.result.position);
  const bool best = GameOverSave::LastRunRaisedBest();
  if (!RecordingFile::Save(ReplayFolder::LastPath(), recording_))
    sl::Log::Warning("RunRecorder: the run's recording could not be kept");
  if (best && !BestRecording::Keep(recording_))
    sl::Log::Warning("RunRecorder: the best run's recording could not be kept");
  if (ReplayDirector::onRunSaved) ReplayDirector::onRunSaved(recording_);
  ReplayDirector::KeepLast(std::move(recording_));
}

void RunRecorder::OnDestroy() {
  if (replaying_) {
    // The program ending (no scene to come) stops it; any other way out is the run's own.
    EndReplay(true, sl::SceneManager::loadingBuildIndex() < 0);
    return;
  }
  // Only a run that ended in game over (its save done, the game-over screen next) is kept.
  const RocketFly* fly = Rocket();
  if (fly != nullptr && fly->isGameOver && sl::SceneManager::loadingBuildIndex() == SceneIndex::kGameOver &&
      sl::InputRecorder::recording())
    SaveRun();
  else
    sl::InputRecorder::Cancel();
}

}  // namespace starlift
