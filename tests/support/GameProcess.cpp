/*
 * Runs a child process over three pipes and talks to it in lines of JSON. Send writes a request at
 * once; Reply reads stdout into pending_ and cuts off the oldest line, emptying stderr into log_
 * on the way. Kill and Finish both join the killer thread before they reap the child and set pid_
 * to -1, after which another call of either has nothing to end. A closed stdin or stdout pipe is
 * marked with -1, which is tested before use.
 */
#include "support/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace quality {

namespace {
using Clock = std::chrono::steady_clock;

// O_CLOEXEC keeps the parent's ends out of the started program: if the child held the write end of
// its own stdin, closing in_ would not give it an end of input. dup2 drops the flag, so 0, 1 and 2
// stay open.
void Pipe(int fds[2]) {
  if (::pipe2(fds, O_CLOEXEC) != 0) std::abort();
}
}  // namespace

GameProcess::GameProcess(const std::string& binary, const std::string& dataDir,
                         const std::vector<std::string>& extra) {
  // A write to a game that has just been killed must fail, not end the test.
  ::signal(SIGPIPE, SIG_IGN);
  int in[2], out[2], err[2];
  Pipe(in);
  Pipe(out);
  Pipe(err);
  std::vector<std::string> args = {binary, "--automate", "--data-dir", dataDir};
  args.insert(args.end(), extra.begin(), extra.end());
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
  ::fcntl(err_, F_SETFL, O_NONBLOCK);
}

GameProcess::~GameProcess() {
  Kill();
  for (int fd : {in_, out_, err_})
    if (fd >= 0) ::close(fd);
}

bool GameProcess::Send(const nlohmann::json& request) {
  if (in_ < 0) return false;
  const std::string line = request.dump() + "\n";
  size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(in_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::optional<nlohmann::json> GameProcess::Reply(std::chrono::milliseconds timeout) {
  // One deadline for the whole call: a game that only logs cannot stretch it.
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // A read may bring several lines or half of one. Lines already held are given out first, even
    // when stdout has closed or the timeout is 0.
    if (const size_t end = pending_.find('\n'); end != std::string::npos) {
      const std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      auto reply = nlohmann::json::parse(line, nullptr, false);
      if (reply.is_discarded()) reply = {{"ok", false}, {"unreadable", line}};
      return reply;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (out_ < 0 || left.count() <= 0) return std::nullopt;
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (::poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) return std::nullopt;
    if (fds[1].revents != 0) Drain(err_, log_);
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      char buffer[1 << 14];
      const ssize_t n = ::read(out_, buffer, sizeof buffer);
      if (n > 0) {
        pending_.append(buffer, static_cast<size_t>(n));
      } else if (n == 0) {
        ::close(out_);
        out_ = -1;
      }
    }
  }
}

// Reply gives the oldest unread line, so after a bare Send its reply must be taken first, or it is
// returned here.
std::optional<nlohmann::json> GameProcess::Request(const nlohmann::json& request) {
  if (!Send(request)) return std::nullopt;
  return Reply();
}

void GameProcess::KillAfter(std::chrono::microseconds delay) {
  const pid_t pid = pid_;
  // The thread holds copies and does not touch the object. Assigning over a thread that is still
  // joinable ends the program, so call KillAfter once per process.
  killer_ = std::thread([pid, delay] {
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);  // not yet reaped, so the id is still this game's
  });
}

void GameProcess::Kill() {
  if (killer_.joinable()) killer_.join();
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
  Drain(err_, log_);
}

int GameProcess::Finish(std::chrono::milliseconds timeout) {
  if (killer_.joinable()) killer_.join();
  if (pid_ <= 0) return -1;
  ::close(in_);
  in_ = -1;
  const auto deadline = Clock::now() + timeout;
  int status = 0;
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    Drain(err_, log_);
    if (out_ >= 0) {  // keep its stdout flowing so it never blocks on a full pipe
      char buffer[1 << 14];
      pollfd fd = {out_, POLLIN, 0};
      if (::poll(&fd, 1, 10) > 0 && ::read(out_, buffer, sizeof buffer) <= 0) {
        ::close(out_);
        out_ = -1;
      }
    } else {
      ::usleep(10'000);
    }
    if (Clock::now() > deadline) {
      Kill();
      return -1;
    }
  }
  pid_ = -1;
  Drain(err_, log_);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string& GameProcess::log() {
  Drain(err_, log_);
  return log_;
}

// err_ is non-blocking, so read ends the loop with -1 once the pipe is empty; on a blocking
// descriptor it would wait for the game.
void GameProcess::Drain(int fd, std::string& into) {
  if (fd < 0) return;
  char buffer[1 << 14];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) into.append(buffer, static_cast<size_t>(n));
}

}  // namespace quality
