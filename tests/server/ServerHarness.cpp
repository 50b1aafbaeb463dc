/*
 * Gives the server tests real processes to work against: a throwaway PostgreSQL cluster, the
 * server binary itself, and recordings flown by the game binary. A test gets a database URL,
 * passes it through the argument list to a server process, and talks to that server over HTTP on
 * the port it printed at its start. The cluster and the flown recordings are shared within one
 * test process, while each server process belongs to the object that started it. Replies come back
 * as plain values, so a failed request is something a test can inspect.
 */
#include "server/ServerHarness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "support/RunProgram.h"

namespace starlift::server::test {
namespace {

// PostgreSQL refuses to run as root; under root (CI containers) the cluster belongs to
// the postgres account.
bool AsRoot() { return ::geteuid() == 0; }

std::string Quote(const std::string& word) { return "'" + word + "'"; }

// Returns the exit code, or -1 when the shell did not exit normally. As root the whole command is
// wrapped in single quotes, so a command passed here must hold none itself; that is why the
// callers use double quotes or leave paths bare.
int Shell(const std::string& command) {
  const std::string line = AsRoot() ? "runuser -u postgres -- sh -c " + Quote(command) : command;
  const int raw = std::system((line + " >/dev/null 2>&1").c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string PostgresBin() {
  for (const char* version : {"17", "16", "15", "14", "13"}) {
    const std::string bin = std::string("/usr/lib/postgresql/") + version + "/bin";
    if (std::filesystem::exists(bin + "/initdb")) return bin;
  }
  throw std::runtime_error("PostgreSQL is not installed (scripts/install-deps installs it)");
}

}  // namespace

// Binding to port 0 makes the kernel pick a free port, which getsockname then reads back. The port
// is released before returning, so another process can take it first; the cluster's start
// therefore tries several.
int FreePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t size = sizeof address;
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(s);
  return ntohs(address.sin_port);
}

// The cluster starts at the first call, so a process that runs only SQLite tests needs no
// PostgreSQL installed.
PostgresCluster& PostgresCluster::Shared() {
  static PostgresCluster cluster;
  return cluster;
}

PostgresCluster::PostgresCluster() : bin_(PostgresBin()) {
  const std::string data = folder_.Join("data");
  // This has to come before initdb, which runs as postgres and creates the data directory inside
  // this folder.
  if (AsRoot() && std::system(("chown postgres " + Quote(folder_.Path())).c_str()) != 0)
    throw std::runtime_error("cannot hand the cluster's folder to postgres");
  if (Shell(bin_ + "/initdb -A trust -U postgres -D " + data) != 0) throw std::runtime_error("initdb failed");
  // Speed over durability: the cluster lives for one test process.
  for (int attempt = 0; attempt < 5; ++attempt) {
    port_ = FreePort();
    const std::string options = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k " +
                                folder_.Path() + " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
    // With -w, pg_ctl returns success only once the server is up, so the port is usable after the
    // break. A port left at 0 marks that all five attempts failed.
    if (Shell(bin_ + "/pg_ctl -D " + data + " -w -t 30 -l " + folder_.Join("log") + " -o \"" + options + "\" start") == 0)
      break;
    port_ = 0;
  }
  if (port_ == 0) throw std::runtime_error("the test's PostgreSQL did not start (see its log)");
  // The watcher reads a pipe only this process writes to: its end (a crash, a kill, a
  // timeout of the test) stops the cluster and removes its folder.
  int ends[2];
  // Close-on-exec matters here: a server or shell started later would otherwise inherit the write
  // end and keep the pipe open after this process is gone. The watcher's copy on its standard
  // input is made by dup2, which clears the flag.
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  std::string stop = bin_ + "/pg_ctl -D " + data + " -m immediate -w stop";
  if (AsRoot()) stop = "runuser -u postgres -- " + stop;
  // cat blocks until the pipe reaches its end, and only then are the cluster stopped and the
  // folder removed. The watcher runs in its own session, so a signal to the test's process group,
  // such as Ctrl-C, does not end it before that.
  const std::string script = "cat >/dev/null; " + stop + " >/dev/null 2>&1; rm -rf " + Quote(folder_.Path());
  watcher_ = ::fork();
  if (watcher_ == 0) {
    ::setsid();
    ::dup2(ends[0], 0);
    ::execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ends[0]);
  watcherPipe_ = ends[1];
}

PostgresCluster::~PostgresCluster() {
  // Closing the pipe is what wakes the watcher, so it must come before the wait, which then lasts
  // until the cleanup is done.
  if (watcher_ > 0) {
    ::close(watcherPipe_);
    ::waitpid(watcher_, nullptr, 0);
  } else {
    Shell(bin_ + "/pg_ctl -D " + folder_.Join("data") + " -m immediate -w stop");
  }
}

std::string PostgresCluster::NewDatabase() {
  const std::string name = "boards" + std::to_string(++databases_);
  Shell(bin_ + "/createdb -h 127.0.0.1 -p " + std::to_string(port_) + " -U postgres " + name);
  return "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/" + name;
}

// PostgreSQL gets a new database at each call and ignores the folder; for SQLite the same folder
// gives the same file.
std::string NewDatabaseUrl(const std::string& backend, const sl::test::TempFolder& folder) {
  if (backend == "postgresql") return PostgresCluster::Shared().NewDatabase();
  return "sqlite:" + folder.Join("boards.sqlite3");
}

// A body that is not JSON becomes an empty object, so callers can look up fields with defaults
// without catching anything.
nlohmann::json Reply::json() const {
  nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
  return parsed.is_discarded() ? nlohmann::json::object() : parsed;
}

ServerProcess::ServerProcess(const std::vector<std::string>& args, const std::string& logFile,
                             const std::vector<std::string>& env) {
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("pipe");
  std::vector<std::string> words{STARLIFT_SERVER_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // putenv takes a mutable string and keeps the pointer, so the child needs copies that live until
  // exec.
  std::vector<std::string> extra = env;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], 1);
    const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ::dup2(log, 2);
    ::close(out[0]);
    for (auto& e : extra) ::putenv(e.data());
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  const bool verifyOnly = !args.empty() && args[0] == "verify";
  std::string seen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!verifyOnly && seen.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) continue;
    char buffer[256];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    // The end of the pipe means the server exited before printing a full line.
    if (n <= 0) break;
    seen.append(buffer, static_cast<size_t>(n));
  }
  ::close(out[0]);
  const size_t colon = seen.rfind(':');
  if (!verifyOnly) {
    if (colon == std::string::npos) throw std::runtime_error("the server did not start: " + seen);
    port_ = std::stoi(seen.substr(colon + 1));
  }
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) {
    Signal(SIGTERM);
    Wait();
  }
}

void ServerProcess::Signal(int signal) {
  if (pid_ > 0) ::kill(pid_, signal);
}

// A normal exit gives its code, a death by signal the negated number, so SIGKILL gives -9.
// Clearing the pid makes a second call return 0 and keeps the destructor from signalling a process
// already reaped.
int ServerProcess::Wait() {
  if (pid_ <= 0) return 0;
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

namespace {
Reply From(const httplib::Result& result) {
  Reply reply;
  if (!result) {
    reply.transportError = static_cast<int>(result.error());
    return reply;
  }
  reply.status = result->status;
  reply.body = result->body;
  reply.retryAfter = result->get_header_value("Retry-After");
  reply.contentType = result->get_header_value("Content-Type");
  reply.contentEncoding = result->get_header_value("Content-Encoding");
  return reply;
}
// An empty secret sends no header at all, which is how a test makes an unauthenticated request.
httplib::Headers Auth(const std::string& secret) {
  if (secret.empty()) return {};
  return {{"Authorization", "Bearer " + secret}};
}
}  // namespace

Reply ServerProcess::Get(const std::string& path, const std::string& acceptEncoding) const {
  httplib::Client client("127.0.0.1", port_);
  // The body as sent: the test looks at the encoding itself.
  client.set_decompress(false);
  if (acceptEncoding.empty()) return From(client.Get(path));
  return From(client.Get(path, {{"Accept-Encoding", acceptEncoding}}));
}

Reply ServerProcess::Post(const std::string& path, const std::string& body, const std::string& type,
                          const std::string& secret) const {
  httplib::Client client("127.0.0.1", port_);
  return From(client.Post(path, Auth(secret), body, type));
}

Reply ServerProcess::Put(const std::string& path, const std::string& body, const std::string& secret) const {
  httplib::Client client("127.0.0.1", port_);
  return From(client.Put(path, Auth(secret), body, "application/json"));
}

Player NewPlayer(const ServerProcess& server, const std::string& name) {
  const nlohmann::json reply =
      server.Post("/api/v1/players", nlohmann::json{{"name", name}}.dump(), "application/json").json();
  return {reply.value("player", ""), reply.value("secret", "")};
}

Reply SendRun(const ServerProcess& server, const Player& player, const std::string& recording) {
  return server.Post("/api/v1/runs", recording, "application/octet-stream", player.secret);
}

// Asks at least once, and returns at any status but "queued", including a reply without one. When
// time runs out, the last queued answer is returned.
nlohmann::json AwaitRun(const ServerProcess& server, const std::string& run, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  nlohmann::json status;
  do {
    status = server.Get("/api/v1/runs/" + run).json();
    if (status.value("status", "") != "queued") return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < deadline);
  return status;
}

// Each pair of seed and fuel use is flown once and then served from memory. The returned reference
// stays valid because map entries do not move and none is erased.
const std::string& FlownRecording(int seed, int fuelUse) {
  static std::mutex mutex;
  static std::map<std::pair<int, int>, std::string> flown;
  static sl::test::TempFolder folder;
  {
    std::lock_guard lock(mutex);
    auto it = flown.find({seed, fuelUse});
    if (it != flown.end()) return it->second;
  }
  // Flown outside the lock, so several threads can fly several runs at once.
  const std::string data = folder.Join("data" + std::to_string(seed) + "-" + std::to_string(fuelUse));
  std::filesystem::create_directories(data);
  // The model "Base" with a tank that is dry in seconds.
  sl::test::TempFolder::WriteBytes(
      data + "/settings.JSON",
      "{\"name\":\"Base\",\"speed\":2.0,\"levelSpeed\":0,\"fuelConsumptionSpeed\":" + std::to_string(fuelUse) +
          ".0,\"levelFuel\":0,"
          "\"control\":1.0,\"levelControl\":0,\"resourceTime\":1.0,\"levelResource\":0}\n");
  const auto outcome = sl::test::RunProgram(
      STARLIFT_BINARY, "--headless --autopilot --seconds 300 --seed " + std::to_string(seed) + " --data-dir '" + data + "'");
  std::string bytes = sl::test::TempFolder::ReadBytes(data + "/replays/last.replay");
  if (outcome.status != 0 || bytes.empty()) throw std::runtime_error("the pilot's run left no recording");
  std::lock_guard lock(mutex);
  return flown.emplace(std::make_pair(seed, fuelUse), std::move(bytes)).first->second;
}

void FlyRecordings(int firstSeed, int count, int fuelUse) {
  std::vector<std::thread> pilots;
  std::atomic<int> next{0};
  for (int t = 0; t < 4; ++t)
    pilots.emplace_back([&] {
      // The shared counter gives each index to one thread: with firstSeed 10 and count 3, seeds
      // 10, 11 and 12 are flown and the fourth thread stops at once. Distinct seeds also keep the
      // threads in separate data folders.
      for (int i; (i = next++) < count;) FlownRecording(firstSeed + i, fuelUse);
    });
  for (auto& pilot : pilots) pilot.join();
}

// Port 0 leaves the choice to the server, and ServerProcess reads it from the printed line. The
// rate limits are set high so that a test's burst of requests does not run into them.
std::vector<std::string> ServerArgs(const std::string& database, int verifiers, const std::string& game) {
  return {"--listen", "127.0.0.1:0", "--database", database, "--verifiers", std::to_string(verifiers),
          "--game", game, "--runs-per-minute", "6000", "--run-burst", "1000",
          "--requests-per-second", "10000", "--request-burst", "10000", "--players-per-hour", "100000"
#ifdef STARLIFT_SANITIZED
          , "--flight-memory", "0"
#endif
  };
}

}  // namespace starlift::server::test
