// The frame in which an asteroid wave is placed while two series are in flight, as after a
// level change from five to six: level five's series began a second earlier, level six's
// routine places its waves in between, so the eighth wave of level six lands on about
// 1,200 asteroids already falling and brings them to 1,280. The wave is created in the
// routines' part of one frame (its bodies join the physics there); the 80 new asteroids
// start, launch and take their first physics step in the next one, so both frames are
// timed, headless, with the game's own asteroid template, asteroid routine, rocket flight
// model and physics. A quiet frame with the same crowd is timed for comparison. A 60 Hz
// frame lasts 16.7 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "content/AsteroidTemplate.h"
#include "levels/LevelFive.h"
#include "levels/LevelSix.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "rocket/RocketFly.h"
#include "world/Asteroid.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
/// Level six's routine starts this many frames after level five's (1.05 s).
constexpr int kSecondSeriesFrame = 63;
/// Frames between two waves of a series (0.3 s).
constexpr int kWaveFrames = 18;
/// Two whole series of 80-asteroid waves.
constexpr size_t kCrowd = 2 * 8 * 80;

/// Hosts the routines, as the run controller does in the game.
class Host : public sl::Component {
  SL_COMPONENT(Host)
};

struct Flight {
  std::shared_ptr<starlift::LevelFive> five;
  std::shared_ptr<starlift::LevelSix> six;
  Host* host = nullptr;
};

template <class Level>
void Arm(Level& level, sl::GameObject& rocket) {
  level.rocket = sl::Ref<sl::GameObject>(&rocket);
  level.gameTunnel = 250.0f;
  level.asteroid = sl::Resources::Load(starlift::AsteroidTemplate::kPath);
}

Flight BuildRun() {
  sl::SceneManager::Reset();
  sl::Engine::Reset();
  sl::Time::time = 0.0;
  sl::Time::frameCount = 0;
  sl::Random::Seed(2024);
  starlift::AsteroidTemplate::Register();
  sl::SceneManager::Register(1, "game", [](sl::Scene&) {});
  sl::SceneManager::LoadSceneNow(1);
  sl::Scene& scene = sl::SceneManager::ActiveScene();

  scene.BeginBuild();
  sl::GameObject& rocket = scene.CreateObject("Base");
  rocket.tag = "Rocket";
  auto& fly = rocket.AddComponent<starlift::RocketFly>();
  fly.speed = 2.0f;
  fly.control = 1.0f;
  fly.resourceTime = 1.0f;
  fly.fuelConsumptionSpeed = 1.0f;
  auto& body = rocket.AddComponent<sl::Rigidbody>();
  body.isKinematic = true;
  auto& hull = rocket.AddComponent<sl::CapsuleCollider>();
  hull.radius = 1.5f;
  hull.height = 8.0f;
  Flight flight;
  flight.host = &scene.CreateObject("GameController").AddComponent<Host>();
  scene.EndBuild();

  flight.five = std::make_shared<starlift::LevelFive>();
  flight.six = std::make_shared<starlift::LevelSix>();
  Arm(*flight.five, rocket);
  Arm(*flight.six, rocket);
  return flight;
}

size_t Asteroids() {
  size_t n = 0;
  for (const sl::GameObject* go : sl::SceneManager::ActiveScene().objects())
    if (!go->destroyed() && go->GetComponent<starlift::Asteroid>()) ++n;
  return n;
}

double TimeFrame() {
  const auto start = std::chrono::steady_clock::now();
  sl::Engine::RunFrame(kFrame);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Runs a fresh run, level six's routine starting 1.05 s after level five's, until the
/// frame that places the last wave of the two series (the count reaches `crowd`); that
/// frame is timed, and returned with the count it started from.
struct WaveFrame {
  Flight flight;
  size_t before = 0;
  double seconds = 0.0;
};
WaveFrame RunToLastWave(size_t crowd) {
  WaveFrame wave{BuildRun()};
  wave.flight.host->StartRoutine(wave.flight.five->SpawnAsteroidWaves());
  for (int frame = 1; frame < kSecondSeriesFrame; ++frame) sl::Engine::RunFrame(kFrame);
  wave.flight.host->StartRoutine(wave.flight.six->SpawnAsteroidWaves());
  for (int frame = 0; frame < 20 * kWaveFrames; ++frame) {
    wave.before = Asteroids();
    wave.seconds = TimeFrame();
    if (Asteroids() >= crowd && wave.before < crowd) return wave;
  }
  std::fprintf(stderr, "the waves never reached %zu asteroids\n", crowd);
  std::abort();
}

void BM_WaveFrames(benchmark::State& state) {
  double worst = 0.0;
  size_t before = 0, after = 0;
  for (auto _ : state) {
    WaveFrame wave = RunToLastWave(kCrowd);
    const double starting = TimeFrame();  // the new asteroids launch and step with the rest
    before = wave.before;
    after = Asteroids();
    worst = std::max({worst, wave.seconds, starting});
    state.SetIterationTime(wave.seconds + starting);
  }
  state.counters["inFlightBefore"] = static_cast<double>(before);
  state.counters["inFlightAfter"] = static_cast<double>(after);
  state.counters["worstFrameMs"] = worst * 1e3;
  std::printf("wave frames: %zu -> %zu asteroids, worst single frame %.2f ms (60 Hz frame 16.7 ms)\n",
              before, after, worst * 1e3);
}
BENCHMARK(BM_WaveFrames)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

void BM_QuietFrameWithTheSameCrowd(benchmark::State& state) {
  for (auto _ : state) {
    WaveFrame wave = RunToLastWave(kCrowd);
    sl::Engine::RunFrame(kFrame);
    // Both routines now wait (0.3 s, then the pause): no wave in the next frames.
    state.SetIterationTime(TimeFrame());
  }
}
BENCHMARK(BM_QuietFrameWithTheSameCrowd)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  sl::Log::SetQuiet(true);
  const std::string prefs = (std::filesystem::temp_directory_path() /
                             ("starlift-bench-prefs-" + std::to_string(::getpid()) + ".sqlite3"))
                                .string();
  sl::PlayerPrefs::Open(prefs);  // keeps the player's own store out of it
  sl::PhysicsWorld::InstallHook();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  sl::SceneManager::Reset();
  sl::PlayerPrefs::Close();
  std::filesystem::remove(prefs);
  return 0;
}
