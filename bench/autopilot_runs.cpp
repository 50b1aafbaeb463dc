// The autopilot's runs from outside, as the soak, the endurance tests and CI's offscreen
// pictures run them: how many frames a second the headless pilot plays (frames over the
// program's CPU time, so other work on the machine disturbs it less than the clock would),
// and the peak memory of a 60 s offscreen run, which draws every frame with Mesa's software
// rasteriser. The program is the `starlift` beside this benchmark, or $STARLIFT_BINARY.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchReport.h"

namespace {

constexpr double kHeadlessSeconds = 300.0;  // game time: 18,000 frames
constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kHeadlessFramesPerSecondBound = 4000.0;
constexpr double kOffscreenSeconds = 60.0;
constexpr double kOffscreenPeakBoundMb = 200.0;

std::string Binary() {
  if (const char* env = std::getenv("STARLIFT_BINARY"); env && *env) return env;
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "starlift").string();
}

struct Usage {
  bool ok = false;
  double cpuSeconds = 0.0;
  double peakMb = 0.0;
};

/// Runs the program with `args` and a data folder of its own; its CPU time and peak
/// resident memory.
Usage Run(const std::vector<std::string>& args) {
  char pattern[] = "/tmp/starlift-pilot-bench-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return {};
  const std::string binary = Binary(), data = pattern;
  std::vector<std::string> all{binary};
  all.insert(all.end(), args.begin(), args.end());
  all.insert(all.end(), {"--seed", "1", "--data-dir", data});
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  const bool waited = pid > 0 && ::wait4(pid, &status, 0, &usage) == pid;
  std::filesystem::remove_all(data);
  if (!waited || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  Usage u;
  u.ok = true;
  u.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  u.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return u;
}

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

std::string Seconds(double s) { return std::to_string(static_cast<int>(s)); }

}  // namespace

int main() {
  std::vector<double> rates;
  bool failed = false;
  for (int i = 0; i < 3; ++i) {
    const Usage u = Run({"--headless", "--autopilot", "--seconds", Seconds(kHeadlessSeconds)});
    failed |= !u.ok || u.cpuSeconds <= 0.0;
    if (u.ok && u.cpuSeconds > 0.0) rates.push_back(kHeadlessSeconds / kFrameTime / u.cpuSeconds);
  }
  const Usage offscreen = Run({"--offscreen", "--autopilot", "--seconds", Seconds(kOffscreenSeconds)});
  if (failed || !offscreen.ok) std::printf("autopilot runs: %s did not finish every run\n", Binary().c_str());
  else
    std::printf("autopilot runs: the offscreen run took %.1f s of CPU time\n", offscreen.cpuSeconds);
  bool ok = bench::Report("headless autopilot frames per CPU second, 300 s of play (median of 3)",
                          failed ? 0.0 : Median(rates), "frames/s", ">=", kHeadlessFramesPerSecondBound,
                          "%.0f");
  ok &= bench::Report("peak memory of a 60 s offscreen autopilot run", offscreen.ok ? offscreen.peakMb : 1e9,
                      "MB", "<=", kOffscreenPeakBoundMb, "%.1f");
  return ok ? 0 : 1;
}
