// Start-up to the first menu frame, headless, from outside: the time from starting the
// program (`starlift --automate`) to its answer to a request for one frame, which it gives
// once the menu scene is built and its first frame has run. Measured for a first start
// (an empty data folder: first-run preferences and "settings.JSON" are written) and for
// a returning player's start; and a returning player's start offscreen (`--offscreen`, as
// the tests, screenshots and CI draw), which adds opening Mesa's software GL context and the
// first frame's drawing: its programs, buffers and textures. The program is the `starlift`
// beside this benchmark, or $STARLIFT_BINARY.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchReport.h"

namespace {

constexpr double kBoundMs = 100.0;
constexpr double kOffscreenBoundMs = 150.0;

std::string Binary() {
  if (const char* env = std::getenv("STARLIFT_BINARY"); env && *env) return env;
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "starlift").string();
}

// Milliseconds from fork to the reply of the first frame; negative on failure.
double StartOnce(const std::string& binary, const std::string& dataDir, bool offscreen = false) {
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return -1;
  const std::string request = "{\"cmd\":\"frames\",\"n\":1}\n";
  if (::write(in[1], request.data(), request.size()) != static_cast<ssize_t>(request.size())) return -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 2);
    if (offscreen)
      ::execl(binary.c_str(), binary.c_str(), "--automate", "--offscreen", "--data-dir", dataDir.c_str(), nullptr);
    else
      ::execl(binary.c_str(), binary.c_str(), "--automate", "--data-dir", dataDir.c_str(), nullptr);
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  std::string reply;
  char buffer[4096];
  double ms = -1;
  pollfd fd{out[0], POLLIN, 0};
  while (::poll(&fd, 1, 10000) > 0) {
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    reply.append(buffer, static_cast<size_t>(n));
    if (reply.find('\n') != std::string::npos) {
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      break;
    }
  }
  ::close(in[1]);  // end of input ends the program
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (reply.rfind("{\"ok\":true", 0) != 0) return -1;
  return ms;
}

std::string FreshFolder() {
  char pattern[] = "/tmp/starlift-startup-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) std::abort();
  return pattern;
}

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

void BM_StartUpToFirstMenuFrame(benchmark::State& state) {
  const std::string binary = Binary(), dir = FreshFolder();
  StartOnce(binary, dir);  // the first start writes the player's data
  for (auto _ : state) {
    const double ms = StartOnce(binary, dir);
    if (ms < 0) state.SkipWithError("the program did not answer");
    state.SetIterationTime(ms / 1e3);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartUpToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const std::string binary = Binary();
  std::vector<double> first, returning, offscreen;
  for (int i = 0; i < 9; ++i) {
    const std::string dir = FreshFolder();
    first.push_back(StartOnce(binary, dir));
    returning.push_back(StartOnce(binary, dir));
    offscreen.push_back(StartOnce(binary, dir, true));
    std::filesystem::remove_all(dir);
  }
  auto anyFailed = [](const std::vector<double>& v) {
    return std::any_of(v.begin(), v.end(), [](double ms) { return ms < 0; });
  };
  const bool failed = anyFailed(first) || anyFailed(returning) || anyFailed(offscreen);
  if (failed) std::printf("start-up: %s did not answer every time\n", binary.c_str());
  bool ok = bench::Report("start-up to the first menu frame, headless, first start (median of 9)",
                          failed ? 1e9 : Median(first), "ms", "<=", kBoundMs, "%.1f");
  ok &= bench::Report("start-up to the first menu frame, headless, returning player (median of 9)",
                      failed ? 1e9 : Median(returning), "ms", "<=", kBoundMs, "%.1f");
  ok &= bench::Report("start-up to the first menu frame drawn offscreen, returning player (median of 9)",
                      failed ? 1e9 : Median(offscreen), "ms", "<=", kOffscreenBoundMs, "%.1f");
  return ok ? 0 : 1;
}
