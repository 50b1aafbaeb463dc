// Runs of the built-in pilot recorded as the program records every run, then played back
// through the whole game: headless, from the game-over screen's "Watch replay", after a
// rule changed, and with the ghost of the best run flying beside a second run.
#include <functional>
#include <sstream>
#include <string>
#include <utility>

#include "app/CorridorPilot.h"
#include "app/HeadlessLoop.h"
#include "app/ReplayWatcher.h"
#include "app/RunSession.h"
#include "content/GameOverScene.h"
#include "content/GameScene.h"
#include "content/HintOverlayUi.h"
#include "content/MenuScene.h"
#include "frontend/FirstRunHints.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/files/Files.h"
#include "platform/files/JsonRecord.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputTapeCodec.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/input/UiAutomation.h"
#include "profile/RunRecords.h"
#include "replay/GhostRocket.h"
#include "replay/RecordingFile.h"
#include "replay/ReplayDirector.h"
#include "replay/ReplayFolder.h"
#include "replay/RunRecorder.h"
#include "rocket/RocketFly.h"
#include "shared/SceneIndex.h"
#include "support/ContentFixture.h"

namespace starlift::test {
namespace {

class ReplayRunTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    ReplayDirector::Reset();
    // A thirsty model: the tank is dry after seven seconds, so a run ends by itself.
    TuningSaver thirsty = TuningSaver::FirstRun("Base");
    thirsty.fuelConsumptionSpeed = 20.0f;
    sl::Files::WriteAllLines(folder.Join("settings.JSON"), {sl::JsonRecord::ToJson(thirsty)});
  }
  void TearDown() override {
    ReplayDirector::Reset();
    sl::InputPlayer::Stop();
    sl::InputRecorder::Cancel();
    sl::Application::ResetQuit();
    ContentFixture::TearDown();
  }

  static int Scene() { return sl::SceneManager::activeBuildIndex(); }
  static RocketFly* Rocket() {
    sl::GameObject* go = scene().FindWithTag("Rocket");
    return go ? go->GetComponent<RocketFly>() : nullptr;
  }
  /// Frames until `done`, at most `frames`; whether it came.
  static bool RunUntil(sl::app::RunSession& session, const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) session.Frame(sl::app::HeadlessLoop::kDefaultFrameTime);
    return done();
  }
  /// The pilot flies from the menu until `runs` runs have ended (the game-over screen).
  void FlyRuns(int runs) {
    sl::SceneManager::LoadSceneNow(SceneIndex::kMenu);
    sl::app::CorridorPilot pilot;
    sl::app::RunSession session(&pilot, nullptr, pilotLog, {0.0, ""});
    for (int i = 0; i < runs; ++i) {
      ASSERT_TRUE(RunUntil(session, [] { return Scene() == SceneIndex::kGame; }, 400));
      ASSERT_TRUE(RunUntil(session, [] { return Scene() == SceneIndex::kGameOver; }, 60 * 60));
    }
  }
  static Recording Load(const std::string& path) {
    RecordingFile::Loaded loaded = RecordingFile::Load(path);
    EXPECT_TRUE(loaded.replayable()) << loaded.error;
    return loaded.recording.value_or(Recording{});
  }
  /// Plays a recording headless as `--replay` does; the verdict line.
  static std::string Check(Recording recording) {
    ReplayDirector::Play(std::move(recording), ReplayDirector::Purpose::Check, false);
    sl::SceneManager::LoadSceneNow(SceneIndex::kGame);
    sl::app::ReplayWatcher watcher;
    std::ostringstream out;
    sl::app::RunSession session(&watcher, nullptr, out, {0.0, ""});
    sl::app::HeadlessLoop().Run(session);
    sl::Application::ResetQuit();
    return out.str();
  }

  std::ostringstream pilotLog;
};

TEST_F(ReplayRunTest, APilotsRunReplaysHeadlessToTheSameScorePositionAndFrames) {
  FlyRuns(1);
  const Recording recorded = Load(ReplayFolder::LastPath());
  const int score = sl::PlayerPrefs::GetInt("Score");
  EXPECT_EQ(recorded.result.score, score);
  EXPECT_GT(recorded.result.frames, 300);
  EXPECT_GE(recorded.result.levels, 1);
  EXPECT_TRUE(recorded.path.ended());
  // The pilot's stick went many ways; every hold is on the tape.
  size_t holds = 0;
  const auto tape = sl::InputTapeCodec::Decode(recorded.input);
  ASSERT_TRUE(tape);
  for (const sl::TapeFrame& f : tape->frames) holds += f.items.size();
  EXPECT_GT(holds, 3u);
  EXPECT_EQ(sl::Files::Exists(ReplayFolder::BestPath()), score > 0) << "the first run with points raised Best";

  const int coins = sl::PlayerPrefs::GetInt("Coins");
  const size_t records = RunRecords::All().size();
  const std::optional<std::string> fileBefore = sl::Files::TryReadAllBytes(ReplayFolder::LastPath());
  const std::string line = Check(recorded);
  ASSERT_TRUE(ReplayDirector::verdict().has_value());
  const ReplayVerdict verdict = *ReplayDirector::verdict();
  EXPECT_TRUE(verdict.matches()) << line;
  EXPECT_EQ(verdict.result, recorded.result) << "score, levels, frames and the exact final position";
  EXPECT_EQ(line, "replay: score " + std::to_string(score) + ", levels " + std::to_string(recorded.result.levels) +
                      ", frames " + std::to_string(recorded.result.frames) + ", matches the recording\n");
  // The replayed game over saved nothing: no coins, no run record, no new recording.
  EXPECT_FALSE(sl::PlayerPrefs::inScratch());
  EXPECT_EQ(sl::PlayerPrefs::GetInt("Coins"), coins);
  EXPECT_EQ(RunRecords::All().size(), records);
  EXPECT_EQ(sl::Files::TryReadAllBytes(ReplayFolder::LastPath()), fileBefore);

  // Another rule (here: the tuning) and the replay names the frame where it parted.
  Recording faster = recorded;
  faster.tuning.speed *= 1.5f;
  const std::string differs = Check(faster);
  ASSERT_TRUE(ReplayDirector::verdict() && ReplayDirector::verdict()->differsAt) << differs;
  EXPECT_LE(*ReplayDirector::verdict()->differsAt, 2 * Recording::kDigestFrames) << differs;
  EXPECT_NE(differs.find("differs from the recording at frame"), std::string::npos) << differs;
}

TEST_F(ReplayRunTest, WatchReplayOnTheGameOverScreenPlaysTheRunAndComesBack) {
  FlyRuns(1);
  sl::app::RunSession session(nullptr, nullptr, pilotLog, {0.0, ""});
  session.Frame(sl::app::HeadlessLoop::kDefaultFrameTime);
  const int coins = sl::PlayerPrefs::GetInt("Coins");
  const int best = sl::PlayerPrefs::GetInt("Best");
  sl::GameObject* watch = scene().Find(GameOverScene::kWatchReplayButton);
  ASSERT_NE(watch, nullptr);
  EXPECT_EQ(watch->GetComponentInChildren<sl::Text>()->text, "Watch replay");
  ASSERT_TRUE(sl::UiAutomation::Click(*watch));
  ASSERT_TRUE(RunUntil(session, [] { return Scene() == SceneIndex::kGame; }, 5));
  EXPECT_TRUE(ReplayDirector::playing());
  session.Frame(sl::app::HeadlessLoop::kDefaultFrameTime);
  sl::GameObject* banner = scene().Find("ReplayBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->GetComponent<sl::Text>()->text, RunRecorder::kBannerText);
  // A tool's stick or taps do not reach the replayed run.
  sl::UiAutomation::SetJoystick(1.0f, 1.0f);
  ASSERT_TRUE(RunUntil(session, [] { return Scene() == SceneIndex::kGameOver; }, 60 * 60));
  ASSERT_TRUE(ReplayDirector::verdict().has_value());
  EXPECT_TRUE(ReplayDirector::verdict()->matches()) << ReplayDirector::verdict()->Line();
  EXPECT_FALSE(ReplayDirector::playing());
  EXPECT_EQ(sl::PlayerPrefs::GetInt("Coins"), coins);
  EXPECT_EQ(sl::PlayerPrefs::GetInt("Best"), best);

  // A key or a tap while watching stops it and the game-over screen comes back.
  session.Frame(sl::app::HeadlessLoop::kDefaultFrameTime);
  ASSERT_TRUE(sl::UiAutomation::Click(*scene().Find(GameOverScene::kWatchReplayButton)));
  ASSERT_TRUE(RunUntil(session, [] { return Scene() == SceneIndex::kGame; }, 5));
  RunUntil(session, [] { return false; }, 30);
  sl::InputEvent escape;
  escape.type = sl::InputEvent::Type::KeyDown;
  escape.key = sl::InputKey::Escape;
  sl::Input::Feed(escape);
  ASSERT_TRUE(RunUntil(session, [] { return Scene() == SceneIndex::kGameOver; }, 5));
  EXPECT_TRUE(ReplayDirector::verdict() && ReplayDirector::verdict()->stopped);
  EXPECT_EQ(sl::PlayerPrefs::GetInt("Coins"), coins);
}

TEST_F(ReplayRunTest, AFirstRunReplaysFromWhereItBeganWithItsHintsUnseen) {
  sl::PlayerPrefs::DeleteKey("HintsShown");  // the pilot taps them away like a player
  FlyRuns(1);
  const Recording recorded = Load(ReplayFolder::LastPath());
  EXPECT_NE(Check(recorded).find("matches the recording"), std::string::npos);

  // Watched, the recorded player's hints hold the replay as they held the run, but unseen,
  // and the frames under them run on before the next picture.
  ReplayDirector::Play(recorded, ReplayDirector::Purpose::Watch);
  sl::app::RunSession session(nullptr, nullptr, pilotLog, {0.0, ""});
  session.Frame(sl::app::HeadlessLoop::kDefaultFrameTime);  // the game scene is built
  ASSERT_EQ(Scene(), SceneIndex::kGame);
  sl::GameObject* overlay = scene().Find(HintOverlayUi::kOverlay);
  ASSERT_NE(overlay, nullptr);
  session.Frame(sl::app::HeadlessLoop::kDefaultFrameTime);
  EXPECT_FALSE(FirstRunHints::HoldingReplay(scene()));
  EXPECT_FALSE(overlay->activeSelf()) << "the recorded tap let the run go";
  EXPECT_EQ(sl::Time::timeScale, 1.0f);
  for (const sl::Graphic* graphic : overlay->GetComponentsInChildren<sl::Graphic>(true))
    EXPECT_EQ(graphic->color.a, 0) << graphic->gameObject().name << " would have shown over the replay";
  ASSERT_TRUE(RunUntil(session, [] { return Scene() == SceneIndex::kGameOver; }, 60 * 60));
  ASSERT_TRUE(ReplayDirector::verdict().has_value());
  EXPECT_TRUE(ReplayDirector::verdict()->matches()) << ReplayDirector::verdict()->Line();
}

TEST_F(ReplayRunTest, TheBestRunsGhostFliesBesideTheNextRunWithoutTouchingIt) {
  FlyRuns(1);
  const Recording best = Load(ReplayFolder::BestPath());
  ASSERT_GT(best.path.size(), 10u);

  // The second run, with the ghost: it follows the best run's path step for step.
  sl::app::CorridorPilot pilot;
  sl::app::RunSession session(&pilot, nullptr, pilotLog, {0.0, ""});
  ASSERT_TRUE(RunUntil(session, [] { return Scene() == SceneIndex::kGame; }, 400));
  const int64_t start = sl::Time::fixedStepCount;
  RunUntil(session, [] { return false; }, 120);
  GhostRocket* ghost = scene().FindObjectOfType<GhostRocket>();
  ASSERT_NE(ghost, nullptr);
  sl::GameObject* body = ghost->body.Get();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->activeInHierarchy());
  EXPECT_EQ(body->transform().position(), *best.path.At(static_cast<double>(sl::Time::fixedStepCount - start)));
  // Only a picture: translucent meshes, nothing that collides, sounds or is found as the rocket.
  EXPECT_FALSE(body->GetComponentsInChildren<sl::MeshRenderer>().empty());
  for (const sl::MeshRenderer* part : body->GetComponentsInChildren<sl::MeshRenderer>())
    EXPECT_NE(part->material->kind, sl::MaterialKind::Lit);
  EXPECT_TRUE(body->GetComponentsInChildren<sl::Collider>(true).empty());
  EXPECT_TRUE(body->GetComponentsInChildren<sl::Rigidbody>(true).empty());
  EXPECT_TRUE(body->GetComponentsInChildren<sl::AudioSource>(true).empty());
  EXPECT_EQ(scene().FindWithTag("Rocket")->GetComponent<RocketFly>(), Rocket());
  EXPECT_NE(scene().FindWithTag("Rocket"), body);

  // It shows behind the player's rocket, labelled "Best"; between the rocket and the camera
  // it is gone, so it never fills the picture.
  ASSERT_TRUE(ghost->label);
  EXPECT_EQ(ghost->label->text, "Best");
  sl::GameObject& camera = *scene().FindWithTag("MainCamera");
  const sl::Vector3 rocketAt = scene().FindWithTag("Rocket")->transform().position();
  const sl::Vector3 eye = camera.transform().position();
  const sl::Vector3 keptGhost = body->transform().localPosition;
  struct Seen {
    const char* what;
    float along;  // where the ghost stands on the line from the camera through the rocket
    float shown;
  };
  for (const Seen& seen : {Seen{"halfway to the rocket", 0.5f, 0.0f}, Seen{"level with it", 1.0f, 0.4f},
                           Seen{"beyond it", 1.5f, 1.0f}}) {
    SCOPED_TRACE(seen.what);
    body->transform().localPosition = eye + (rocketAt - eye) * seen.along;
    ghost->Show(*body);
    EXPECT_NEAR(ghost->shown, seen.shown, 1e-3f);
    if (seen.shown == 0.0f) {
      EXPECT_FALSE(ghost->label->gameObject().activeSelf());
    }
  }
  // "Best" stands just over the ghost as the window shows it, whatever the window's shape.
  for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1280, 720}, std::pair{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    sl::Screen::Set(width, height);
    body->transform().localPosition = eye + (rocketAt - eye) * 1.5f;
    ghost->Show(*body);
    ASSERT_TRUE(ghost->label->gameObject().activeSelf());
    const sl::Vector3 viewport = sl::Camera::Main(scene())->WorldToViewportPoint(body->transform().position(),
                                                                                  sl::Screen::aspect());
    const sl::Vector2 pixel(viewport.x * static_cast<float>(width), (1.0f - viewport.y) * static_cast<float>(height));
    const sl::Vector2 ghostAt = sl::Canvas::ScreenToCanvas(pixel, width, height);
    const sl::UiRect tag = ghost->label->GetComponent<sl::RectTransform>()->CanvasRect();
    EXPECT_NEAR(tag.center().x, ghostAt.x, 1.0f);
    EXPECT_LT(tag.max.y, ghostAt.y);
    EXPECT_GT(tag.max.y, ghostAt.y - 120.0f);
  }
  sl::Screen::Set(1080, 1920);
  body->transform().localPosition = keptGhost;

  // Where the best run ended, the ghost is gone.
  ASSERT_TRUE(RunUntil(session, [&] { return !ghost->body; }, 60 * 60));
  EXPECT_GE(sl::Time::fixedStepCount - start, best.path.endStep());
  ASSERT_TRUE(RunUntil(session, [] { return Scene() == SceneIndex::kGameOver; }, 60 * 60));

  // The run flown beside the ghost replays exactly without one: the ghost changed nothing.
  const std::string line = Check(Load(ReplayFolder::LastPath()));
  EXPECT_NE(line.find("matches the recording"), std::string::npos) << line;

  // With the setting off there is no ghost.
  sl::PlayerPrefs::SetString("Ghost", "Off");
  sl::SceneManager::LoadSceneNow(SceneIndex::kGame);
  sl::Engine::RunFrame(1.0 / 60.0);
  ASSERT_NE(scene().FindObjectOfType<GhostRocket>(), nullptr);
  EXPECT_FALSE(scene().FindObjectOfType<GhostRocket>()->body);
}

TEST_F(ReplayRunTest, EachCheckOfAReplayNamesItsFrameAndTheViewerKeepsTheirSound) {
  FlyRuns(1);
  const Recording recorded = Load(ReplayFolder::LastPath());
  ASSERT_GT(recorded.digests.size(), 4u);

  // One digest changed, nothing else: the frame it stands for is named.
  Recording digest = recorded;
  digest.digests[3] ^= 1;
  // The tape cut short of the run it claims: the frame after its last is named.
  Recording cut = recorded;
  const int64_t kept = recorded.result.frames / 2;
  {
    sl::InputTape tape = *sl::InputTapeCodec::Decode(recorded.input);
    tape.frames.resize(static_cast<size_t>(kept));
    cut.input = sl::InputTapeCodec::Encode(tape);
  }
  struct Case {
    const char* what;
    const Recording& recording;
    int64_t differsAt;
  };
  for (const Case& c : {Case{"a changed digest", digest, 4 * Recording::kDigestFrames}, Case{"a short tape", cut, kept + 1}}) {
    const std::string line = Check(c.recording);
    ASSERT_TRUE(ReplayDirector::verdict().has_value()) << c.what;
    EXPECT_EQ(ReplayDirector::verdict()->differsAt, c.differsAt) << c.what << ": " << line;
  }

  // The viewer's sound, not the recorded player's; and one replay at a time.
  Recording loud = recorded;
  std::erase_if(loud.prefs, [](const sl::PrefEntry& e) { return e.key == "Sound" || e.key == "MusicVolume"; });
  loud.prefs.push_back({.key = "Sound", .kind = sl::PrefKind::String, .stringValue = "On"});
  loud.prefs.push_back({.key = "MusicVolume", .kind = sl::PrefKind::Int, .intValue = 100});
  sl::PlayerPrefs::SetString("Sound", "Off");
  sl::PlayerPrefs::SetInt("MusicVolume", 30);
  ReplayDirector::Play(loud, ReplayDirector::Purpose::Watch);
  sl::app::RunSession session(nullptr, nullptr, pilotLog, {0.0, ""});
  session.Frame(sl::app::HeadlessLoop::kDefaultFrameTime);
  ASSERT_TRUE(ReplayDirector::playing());
  EXPECT_TRUE(sl::PlayerPrefs::inScratch());
  EXPECT_EQ(sl::PlayerPrefs::GetString("Sound"), "Off");
  EXPECT_EQ(sl::PlayerPrefs::GetInt("MusicVolume"), 30);
  EXPECT_FALSE(ReplayDirector::WatchLast()) << "a second replay while one plays";
  EXPECT_TRUE(ReplayDirector::playing());
}

TEST_F(ReplayRunTest, OnlyANewBestWritesTheBestRecordingAndARunLeftBeforeItsSaveWritesNone) {
  sl::SceneManager::LoadSceneNow(SceneIndex::kMenu);
  Frames(1);
  // A run that ends with `score`, its save and recordings done on the game-over screen.
  auto play = [&](int score, bool leaveDuringTheWait) {
    sl::SceneManager::LoadSceneNow(SceneIndex::kGame);
    Frames(2);
    Rocket()->score = score;
    Rocket()->GameOver();
    if (leaveDuringTheWait) {
      Frames(30);
      sl::SceneManager::LoadSceneNow(SceneIndex::kMenu);
      Frames(1);
      return;
    }
    for (int i = 0; i < 400 && Scene() != SceneIndex::kGameOver; ++i) {
      Rocket()->score = score;
      Frames(1);
    }
    ASSERT_EQ(Scene(), SceneIndex::kGameOver);
  };
  auto bytes = [](const std::string& path) { return sl::Files::TryReadAllBytes(path).value_or(""); };
  play(9, false);
  const std::string best = bytes(ReplayFolder::BestPath());
  ASSERT_FALSE(best.empty());
  EXPECT_EQ(best, bytes(ReplayFolder::LastPath()));
  play(4, false);
  const std::string last = bytes(ReplayFolder::LastPath());
  EXPECT_NE(last, best);
  EXPECT_EQ(bytes(ReplayFolder::BestPath()), best) << "a lower score leaves the best run's recording";
  play(20, true);
  EXPECT_EQ(bytes(ReplayFolder::LastPath()), last) << "a run left before its save is not recorded";
  EXPECT_EQ(bytes(ReplayFolder::BestPath()), best);
}

}  // namespace
}  // namespace starlift::test
