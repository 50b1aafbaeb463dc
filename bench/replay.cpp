// Replays: how large a recording is per minute of play, and how fast a recording plays
// back headless. The built-in pilot flies one run from the menu (a model that burns fuel
// three times as fast, so the run ends by itself within a few minutes), as the program
// records every run; then that recording is played back through the game, headless, as
// `starlift --replay FILE --headless` does, and must match.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "BenchReport.h"
#include "app/CorridorPilot.h"
#include "app/HeadlessLoop.h"
#include "app/ReplayWatcher.h"
#include "app/RunSession.h"
#include "content/ContentRegistry.h"
#include "content/GameOverScene.h"
#include "content/GameScene.h"
#include "content/MenuScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/files/DataFolder.h"
#include "platform/files/Files.h"
#include "platform/files/JsonRecord.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "replay/RecordingFile.h"
#include "replay/ReplayDirector.h"
#include "replay/ReplayFolder.h"
#include "runsetup/TuningSaver.h"
#include "shared/SceneIndex.h"

namespace {

constexpr double kBoundKbPerMinute = 2.0;    // "a few KB for five minutes"
constexpr double kBoundFramesPerSecond = 600.0;  // ten times real time at 60 frames a second
// Twenty minutes of play at 60 frames a second, 72,000 frames. This caps the flying loop, so a run
// that never reaches the game-over scene cannot hang the benchmark.
constexpr int kMaxRunFrames = 60 * 60 * 20;

// An empty error means that recording and bytes hold the flown run. FlyOneRun fills either the
// error or the other two.
struct Flown {
  starlift::Recording recording;
  size_t bytes = 0;
  std::string error;
};

Flown& Run() {
  static Flown flown;
  return flown;
}

// mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array and not a
// pointer to a literal.
std::string FreshFolder() {
  char pattern[] = "/tmp/starlift-replay-bench-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) std::abort();
  return pattern;
}

// The data folder is set first because the preferences path is joined from it. The fixed seed
// gives each launch of the benchmark the same starting random state.
void StartGame(const std::string& folder) {
  sl::Log::SetQuiet(true);
  sl::DataFolder::Set(folder);
  sl::PlayerPrefs::Open(sl::DataFolder::Join(sl::PlayerPrefs::kFileName));
  sl::AudioSystem::Open(sl::AudioSystem::Mode::Silent);
  sl::Input::Install();
  sl::PhysicsWorld::InstallHook();
  sl::Random::Seed(2);
  starlift::ContentRegistry::RegisterAll();
}

void FlyOneRun() {
  starlift::TuningSaver thirsty = starlift::TuningSaver::FirstRun("Base");
  thirsty.fuelConsumptionSpeed = 3.0f;
  sl::Files::WriteAllLines(sl::DataFolder::Join("settings.JSON"), {sl::JsonRecord::ToJson(thirsty)});
  sl::SceneManager::LoadSceneNow(starlift::SceneIndex::kMenu);
  sl::app::CorridorPilot pilot;
  std::ostringstream log;
  sl::app::RunSession session(&pilot, nullptr, log, {0.0, ""});
  // Game over ends the loop only after the game scene has been seen, so the scenes before the run
  // cannot end it early.
  bool started = false;
  for (int i = 0; i < kMaxRunFrames; ++i) {
    session.Frame(sl::app::HeadlessLoop::kDefaultFrameTime);
    const int scene = sl::SceneManager::activeBuildIndex();
    started = started || scene == starlift::SceneIndex::kGame;
    if (started && scene == starlift::SceneIndex::kGameOver) break;
  }
  const std::string path = starlift::ReplayFolder::LastPath();
  starlift::RecordingFile::Loaded loaded = starlift::RecordingFile::Load(path);
  // A failure is kept as text instead of ending the program, so main can still report it and clean
  // up. The recording is dereferenced only past this check.
  if (!loaded.replayable()) {
    Run().error = "the pilot's run left no recording: " + loaded.error;
    return;
  }
  Run().recording = std::move(*loaded.recording);
  Run().bytes = static_cast<size_t>(std::filesystem::file_size(path));
}

// One whole replay, headless; its verdict.
starlift::ReplayVerdict ReplayOnce() {
  starlift::ReplayDirector::Play(Run().recording, starlift::ReplayDirector::Purpose::Check, false);
  sl::SceneManager::LoadSceneNow(starlift::SceneIndex::kGame);
  sl::app::ReplayWatcher watcher;
  std::ostringstream out;
  sl::app::RunSession session(&watcher, nullptr, out, {0.0, ""});
  sl::app::HeadlessLoop().Run(session);
  // ReplayOnce runs again in the same process, so the quit state must not carry over into the next
  // replay's loop.
  sl::Application::ResetQuit();
  return starlift::ReplayDirector::verdict().value_or(starlift::ReplayVerdict{});
}

// Written by the benchmark and read by main afterwards. It stays 0 when the benchmark is skipped
// or filtered out, which is below the bound of 600.
double framesPerSecond = 0.0;
// One mismatch in any iteration turns this false for good.
bool matched = true;

void BM_ReplayHeadless(benchmark::State& state) {
  if (!Run().error.empty()) {
    state.SkipWithError(Run().error.c_str());
    return;
  }
  int64_t frames = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const starlift::ReplayVerdict verdict = ReplayOnce();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(took);
    matched = matched && verdict.matches();
    frames += verdict.result.frames;
    seconds += took;
  }
  // Total frames over total time, not a mean of rates: two replays of 10,800 frames taking 6 s and
  // 4 s give 21,600 / 10 = 2,160.
  framesPerSecond = seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
  state.counters["frames_per_second"] = framesPerSecond;
}
BENCHMARK(BM_ReplayHeadless)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::string folder = FreshFolder();
  StartGame(folder);
  // The run is flown before the benchmarks start, so the pilot's flight is not part of the replay
  // time.
  FlyOneRun();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const Flown& flown = Run();
  bool ok = flown.error.empty();
  if (!ok) std::printf("replay bench: %s\n", flown.error.c_str());
  if (!matched) std::printf("replay bench: the replay did not match its recording\n");
  ok = ok && matched;
  const double minutes = static_cast<double>(flown.recording.result.frames) / 60.0 / 60.0;
  char figure[160];
  std::snprintf(figure, sizeof figure, "replay recording of a pilot's run (%.1f min, %zu bytes), per minute of play",
                minutes, flown.bytes);
  // At 60 frames a second, 10,800 frames are 3 minutes, so 4,608 bytes come to 4.5 KB / 3 = 1.5 KB
  // per minute. With no frames, 1e9 avoids the division by zero and misses the bound. The &= still
  // calls Report when ok is already false, so both figures are printed.
  ok &= bench::Report(figure, minutes > 0.0 ? static_cast<double>(flown.bytes) / 1024.0 / minutes : 1e9,
                      "KB", "<=", kBoundKbPerMinute);
  ok &= bench::Report("replay of that run, headless", matched ? framesPerSecond : 0.0, "frames/s", ">=",
                      kBoundFramesPerSecond, "%.0f");

  // The preferences were opened inside the data folder, so everything is closed before the folder
  // is deleted.
  starlift::ReplayDirector::Reset();
  sl::SceneManager::Reset();
  sl::Resources::Clear();
  sl::Engine::Reset();
  sl::AudioSystem::Close();
  sl::PlayerPrefs::Close();
  std::filesystem::remove_all(folder);
  return ok ? 0 : 1;
}
