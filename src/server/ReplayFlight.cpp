/*
 * Writes a recording into a throwaway folder, forks the game to replay it, and turns the child's
 * output and exit status into a verdict. The parent reads the child's stdout through a pipe while
 * watching the wall clock and `stillWanted`, then reaps the child and judges how it ended. Trouble
 * in setting up the flight or running the game is thrown; anything the replay itself does wrong
 * comes back as a rejected verdict.
 */
#include "server/ReplayFlight.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>


namespace starlift::server {
namespace {

// Once this much output is held, further bytes are still read but dropped, so a chatty game never
// blocks on a full pipe.
constexpr size_t kMaxOutput = 64 * 1024;

struct TempDir {
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "starlift-flight-XXXXXX").string();
    // mkdtemp fills in the X's in place. On failure `path` stays empty, which Fly checks and the
    // destructor skips.
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

// Soft and hard limit are set alike, so the game cannot raise its own limit again.
void SetLimit(int resource, rlim_t value) {
  const rlimit limit{value, value};
  ::setrlimit(resource, &limit);
}

}  // namespace

ReplayFlight::ReplayFlight(std::string gameBinary, FlightLimits limits)
    : game_(std::move(gameBinary)), limits_(limits) {}

std::optional<Verdict> ReplayFlight::ParseMatch(const std::string& line) {
  // The whole line must match, and the digit counts keep every number within stoll's range.
  // "replay: score 4200, levels 3, frames 9000, matches the recording" gives a verified verdict
  // with 4200, 3 and 9000.
  static const std::regex kMatch(R"(^replay: score (\d{1,10}), levels (\d{1,3}), frames (\d{1,15}), matches the recording$)");
  std::smatch m;
  if (!std::regex_match(line, m, kMatch)) return std::nullopt;
  return Verdict{true, std::stoll(m[1]), std::stoll(m[2]), std::stoll(m[3]), {}};
}

Verdict ReplayFlight::Fly(const std::string& recording, const std::function<bool()>& stillWanted) const {
  auto rejected = [](std::string why) { return Verdict{false, 0, 0, 0, std::move(why)}; };
  TempDir folder;
  if (folder.path.empty()) throw std::runtime_error("no temporary folder for a flight");
  const std::string file = folder.path + "/run.replay";
  const std::string data = folder.path + "/data";
  std::filesystem::create_directory(data);
  {
    std::ofstream out(file, std::ios::binary);
    out.write(recording.data(), static_cast<std::streamsize>(recording.size()));
    if (!out) throw std::runtime_error("cannot write " + file);
  }

  // Everything the child needs is made before fork: after it, only calls that are safe
  // in the copy of a threaded process.
  std::vector<std::string> args{game_, "--replay", file, "--headless", "--data-dir", data};
  std::vector<std::string> env{"PATH=/usr/bin:/bin", "HOME=" + folder.path, "TMPDIR=" + folder.path,
                               "XDG_DATA_HOME=" + data, "XDG_CONFIG_HOME=" + data, "XDG_CACHE_HOME=" + data};
  // These pointers aim into `args` and `env`, so neither vector may change until the child has
  // called execve.
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const rlim_t cpu = static_cast<rlim_t>(limits_.cpuSeconds);
  const rlim_t memory = static_cast<rlim_t>(limits_.memoryBytes);
  const char* cwd = folder.path.c_str();

  int out[2];
  // Close-on-exec keeps the pipe out of programs other threads may start meanwhile; the child's
  // dup2 onto descriptor 1 clears the flag for that copy.
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for a flight");
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(out[0]);
    ::close(out[1]);
    throw std::runtime_error("cannot start the game for a flight");
  }
  if (child == 0) {
    ::setpgid(0, 0);
    // The game gets the signals the server's threads keep blocked, as a shell would give them.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    const int devnull = ::open("/dev/null", O_RDWR);
    ::dup2(devnull, 0);
    ::dup2(out[1], 1);
    ::dup2(devnull, 2);
    ::close_range(3, ~0u, 0);
    SetLimit(RLIMIT_CPU, cpu);
    // 0 means no address-space limit, so the call is skipped rather than made with 0.
    if (memory > 0) SetLimit(RLIMIT_AS, memory);
    SetLimit(RLIMIT_FSIZE, 16u << 20);
    SetLimit(RLIMIT_CORE, 0);
    // From here a relative game path would be looked up in the flight's folder, and execve does
    // not search PATH. Status 126 ends as a rejection, 127 as a thrown error.
    if (::chdir(cwd) != 0) ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(out[1]);

  std::string output;
  bool cutOff = false, timedOut = false;
  const auto start = std::chrono::steady_clock::now();
  auto lastAsked = start;
  for (;;) {
    pollfd p{out[0], POLLIN, 0};
    // Waking at least every 250 ms lets a silent game still meet the deadline and the
    // `stillWanted` checks below.
    const int ready = ::poll(&p, 1, 250);
    if (ready > 0) {
      char buffer[4096];
      const ssize_t n = ::read(out[0], buffer, sizeof buffer);
      // End of file comes once no process holds the pipe's write end, which is why the parent
      // closed its own copy first.
      if (n == 0) break;
      if (n > 0 && output.size() < kMaxOutput) output.append(buffer, static_cast<size_t>(n));
      if (n < 0 && errno != EINTR && errno != EAGAIN) break;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - start > std::chrono::seconds(limits_.wallSeconds)) {
      timedOut = true;
      break;
    }
    if (now - lastAsked >= std::chrono::seconds(1)) {
      lastAsked = now;
      if (!stillWanted()) {
        cutOff = true;
        break;
      }
    }
  }
  ::close(out[0]);
  // The group kill also takes processes the game started; the second kill covers a child that has
  // not yet made its group.
  if (timedOut || cutOff) ::kill(-child, SIGKILL), ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }

  // Both cases come before the status check: they leave a SIGKILL status, which would otherwise
  // read as the CPU limit.
  if (cutOff) return rejected("replay: stopped (the verifier lost the run)");
  if (timedOut) return rejected("replay: took longer than " + std::to_string(limits_.wallSeconds) + " s");
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    // With equal soft and hard CPU limits the kernel may send SIGKILL instead of SIGXCPU, so both
    // count.
    if (signal == SIGXCPU || signal == SIGKILL)
      return rejected("replay: used more than " + std::to_string(limits_.cpuSeconds) + " s of CPU time");
    return rejected("replay: the game crashed (signal " + std::to_string(signal) + ")");
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) throw std::runtime_error("cannot run the game " + game_);

  // The summary is the game's last line; the temporary file's name is the server's business.
  std::string line;
  std::istringstream lines(output);
  for (std::string next; std::getline(lines, next);) {
    while (!next.empty() && next.back() == '\r') next.pop_back();
    if (!next.empty()) line = next;
  }
  // "/tmp/starlift-flight-ab12cd/run.replay: bad header" becomes "the recording: bad header". The
  // loop ends because the replacement never contains the path.
  for (size_t at; (at = line.find(file)) != std::string::npos;) line.replace(at, file.size(), "the recording");
  // A match counts only with exit status 0; a matching line from a game that then failed is
  // rejected.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    if (auto match = ParseMatch(line)) return *match;
  }
  if (line.empty()) line = "replay: the game ended (status " + std::to_string(WEXITSTATUS(status)) + ") without a verdict";
  return rejected(line);
}

}  // namespace starlift::server
