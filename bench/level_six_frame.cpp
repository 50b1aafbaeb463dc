// The frame of the level-six moment (two asteroid series in flight, black holes, pick-ups,
// planets), rendered offscreen as the window would show it: draw calls and triangles per
// frame and the main thread's CPU time per frame. Offscreen rendering is Mesa's software
// rasteriser, which shades vertices on the calling thread, so the drawn frame's CPU time
// follows the triangles the levels of detail leave. The same frame without drawing, as
// the headless loop runs it, is mostly the physics step.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "LevelSixMoment.h"
#include "app/Display.h"
#include "platform/render/Renderer.h"

namespace {

constexpr double kHeadlessFrameMs = 2.0;
constexpr double kSoftwareGlFrameMs = 25.0;
constexpr int kDrawCallBound = 60;
// What the levels of detail leave of the moment: about 87,000 (467,000 without them).
constexpr int kTriangleBound = 100000;

std::unique_ptr<sl::app::Display> display;
std::unique_ptr<bench::LevelSixMoment> moment;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

void HeadlessFrame() { sl::Engine::RunFrame(bench::kFrame); }

void DrawnFrame() {
  sl::Engine::RunFrame(bench::kFrame);
  display->Draw();
  display->Present();
}

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

void BM_LevelSixFrameDrawn(benchmark::State& state) {
  for (auto _ : state) {
    DrawnFrame();
    moment->KeepFlying();
  }
  state.counters["drawCalls"] = display->drawCalls();
  state.counters["triangles"] = sl::Renderer::stats().triangles;
}
BENCHMARK(BM_LevelSixFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_LevelSixFrameHeadless(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessFrame();
    moment->KeepFlying();
  }
}
BENCHMARK(BM_LevelSixFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(60);

// The most draw calls and triangles of the frames measured.
struct FrameCost {
  int drawCalls = 0;
  int triangles = 0;
};

template <class Frame>
std::vector<double> CpuTimes(Frame&& frame, int n, FrameCost* cost) {
  std::vector<double> times;
  for (int i = 0; i < n; ++i) {
    const double start = ThreadCpuSeconds();
    frame();
    times.push_back((ThreadCpuSeconds() - start) * 1e3);
    if (cost) {
      cost->drawCalls = std::max(cost->drawCalls, display->drawCalls());
      cost->triangles = std::max(cost->triangles, sl::Renderer::stats().triangles);
    }
    moment->KeepFlying();
  }
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  sl::WindowOptions options;
  options.offscreen = true;
  display = sl::app::Display::Open(options);
  if (!display) {
    std::printf("level-six frame: no offscreen GL context, nothing measured\n");
    bench::Report("draw calls per frame at the level-six moment", 1e9, "calls", "<=", kDrawCallBound, "%.0f");
    return 1;
  }
  moment = std::make_unique<bench::LevelSixMoment>();
  const bench::Moment at = moment->Reach(DrawnFrame);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  FrameCost cost;
  const double drawn = Median(CpuTimes(DrawnFrame, 120, &cost));
  const double headless = Median(CpuTimes(HeadlessFrame, 120, nullptr));
  std::printf("level-six frame: %d asteroids, %d black holes, %d objects, %d x %d offscreen\n",
              at.asteroids, at.blackHoles, at.objects, options.width, options.height);
  bool ok = bench::Report("draw calls per frame at the level-six moment (most of 120 frames)",
                          cost.drawCalls, "calls", "<=", kDrawCallBound, "%.0f");
  ok &= bench::Report("triangles per drawn frame at the level-six moment (most of 120 frames)",
                      cost.triangles, "triangles", "<=", kTriangleBound, "%.0f");
  ok &= bench::Report("CPU time per drawn frame at the level-six moment, software GL (median)",
                      drawn, "ms", "<=", kSoftwareGlFrameMs);
  ok &= bench::Report("CPU time per headless frame at the level-six moment (median)", headless,
                      "ms", "<=", kHeadlessFrameMs);
  moment.reset();
  display.reset();
  return ok ? 0 : 1;
}
