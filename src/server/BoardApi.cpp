/*
 * Serves the board's HTTP interface: each route checks its request, works on the store and answers
 * in JSON, while replays and site files go out as raw bytes. Requests under "/api/" pass a
 * per-address limiter before routing; new players and submitted runs have a further limiter of
 * their own. A run is only stored as it arrives and answered 202 with its status; the verifiers
 * are then woken, and the client asks for the outcome by run id. Bind() must succeed before
 * Serve(). Handlers run on several pool threads at once and share the store and the limiters.
 */
#include "server/BoardApi.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "replay/DailySeed.h"
#include "replay/RecordingFile.h"
#include "server/Clock.h"
#include "server/PlayerName.h"
#include "server/Secrets.h"
#include "server/Verifiers.h"

namespace starlift::server {
namespace {

using nlohmann::json;
using httplib::Request;
using httplib::Response;

constexpr int64_t kDefaultLimit = 10;
// Board() accepts at most three digits before it compares with this, so a maximum above 999 needs
// that length test changed too.
constexpr int64_t kMaxLimit = 100;

// Indent -1 gives one compact line. With the library's default error handling dump() would throw
// on a bad byte, and the exception handler would turn a good answer into a 503.
void Reply(Response& response, int status, const json& body) {
  response.status = status;
  // Names and reasons are text: any byte that is not UTF-8 goes out replaced, never raw.
  response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

// Returns void so that a handler can refuse and leave in one statement, `return Fail(...)`. The
// body it sets is also what makes the error handler leave the response alone.
void Fail(Response& response, int status, const std::string& error) { Reply(response, status, {{"error", error}}); }

// Time for the limiters: unlike Clock::Now(), it does not jump when the system time is set. Its
// zero point is arbitrary, so only differences between two readings mean anything.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string DateOf(int64_t unixSeconds) { return DailySeed::Format(DailySeed::UtcDateOf(unixSeconds)); }

// The checked name, or nullopt once a 400 has been written to `response`; the caller then returns
// without replying again.
std::optional<std::string> NameFromBody(const Request& request, Response& response) {
  // With exceptions off, a malformed body comes back as a discarded value and gets a 400; a throw
  // would end as a 503.
  const json body = json::parse(request.body, nullptr, false);
  if (body.is_discarded() || !body.is_object() || !body.contains("name") || !body["name"].is_string()) {
    Fail(response, 400, "the body must be JSON: {\"name\":\"...\"}");
    return std::nullopt;
  }
  const PlayerName::Checked checked = PlayerName::Check(body["name"].get<std::string>());
  if (!checked.error.empty()) {
    Fail(response, 400, checked.error);
    return std::nullopt;
  }
  return checked.name;
}

}  // namespace

// The limiters take rates per second, so hourly and per-minute options are divided down. Half the
// hourly allowance may come as a burst, but at least 1: for 1 player an hour the half is 0.5,
// raised to 1. `verifiers` may be null; runs are then stored and nobody is woken.
BoardApi::BoardApi(BoardStore& store, Verifiers* verifiers, const ServerOptions& options)
    : store_(store),
      verifiers_(verifiers),
      options_(options),
      http_(std::make_unique<httplib::Server>()),
      perAddress_(options.requestsPerSecond, options.requestBurst),
      newPlayers_(options.playersPerHour / 3600.0, std::max(1.0, options.playersPerHour / 2)),
      perPlayer_(options.runsPerMinute / 60.0, options.runBurst) {
  // Must come before Route(), which adds the site's route only when `site_` is set.
  if (!options.site.empty()) site_ = std::make_unique<StaticSite>(options.site);
  const int threads = options.threads;
  // The library calls this when it starts listening, after the constructor has returned, hence the
  // copy of `threads`. It owns the pool it is given.
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  // Slow clients and big requests cost a bounded amount: the body's size is capped (a
  // larger one is a 413 before it is read), and reads and writes time out.
  http_->set_payload_max_length(kMaxRecordingBytes);
  http_->set_read_timeout(10, 0);
  http_->set_write_timeout(10, 0);
  // An open connection occupies a pool thread even while idle, so it is dropped after 5 idle
  // seconds or 1000 requests.
  http_->set_keep_alive_timeout(5);
  http_->set_keep_alive_max_count(1000);
  Route();
}

// Defined here, where httplib::Server is a complete type, as deleting it through a unique_ptr
// requires.
BoardApi::~BoardApi() = default;

// The HTTP library listens with a backlog of 5: a burst of new connections beyond it waits
// for the kernel's retries (seconds), so clients time out. Its listening socket (the one
// bound to our port) gets a backlog fit for many clients.
static void WidenBacklog(int port) {
  // Starts past the three standard streams. Closed descriptors, plain files and connected sockets
  // drop out at the SO_ACCEPTCONN test.
  for (int fd = 3; fd < 4096; ++fd) {
    int listening = 0;
    socklen_t size = sizeof listening;
    if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) continue;
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) continue;
    // The port is stored in network byte order: without ntohs, port 8080 (0x1F90) would read as
    // 36895 (0x901F) on a little-endian machine and match nothing.
    const int bound = address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                                                    : ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    // Calling listen() again on a listening socket only changes its backlog; the kernel may cap
    // the number at its own limit.
    if (bound == port) ::listen(fd, 1024);
  }
}

// Port 0 lets the system pick a free port, and `port_` records the one it gave. The library
// already listens once bound, so WidenBacklog() finds the socket here, and early clients queue
// until Serve() accepts them.
bool BoardApi::Bind(const std::string& host, int port) {
  if (port == 0) {
    port_ = http_->bind_to_any_port(host);
    if (port_ > 0) {
      WidenBacklog(port_);
      return true;
    }
  } else if (http_->bind_to_port(host, port)) {
    port_ = port;
    WidenBacklog(port_);
    return true;
  }
  sl::Log::Error("board server: cannot listen on " + host + ":" + std::to_string(port));
  return false;
}

// Blocks its thread until Stop() is called from another one.
void BoardApi::Serve() { http_->listen_after_bind(); }
void BoardApi::Stop() { http_->stop(); }

// The key of both per-address limiters. Without a proxy the forwarding header is ignored, since a
// client can write anything there.
std::string BoardApi::AddressOf(const Request& request) const {
  if (options_.behindProxy) {
    // The proxy appends the address it saw last; what comes before is the client's word.
    const std::string forwarded = request.get_header_value("X-Forwarded-For");
    // "a, b" yields "b"; a header without a comma is taken whole. A missing header, or one ending
    // in a comma, leaves nothing and falls back to the peer's address.
    const size_t comma = forwarded.rfind(',');
    std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
    while (!last.empty() && last.front() == ' ') last.erase(0, 1);
    if (!last.empty()) return last;
  }
  return request.remote_addr;
}

// Finds the player by the hash of the secret, the only form the store has. An overlong header is
// refused before any hashing.
std::optional<std::string> BoardApi::Authorized(const Request& request) {
  const std::string header = request.get_header_value("Authorization");
  constexpr std::string_view kBearer = "Bearer ";
  if (!header.starts_with(kBearer) || header.size() > 256) return std::nullopt;
  return store_.PlayerOfSecret(Secrets::Sha256Hex(header.substr(kBearer.size())));
}

void BoardApi::Route() {
  http_->set_pre_routing_handler([this](const Request& request, Response& response) {
    if (!request.path.starts_with("/api/")) return httplib::Server::HandlerResponse::Unhandled;
    // Take() yields the seconds to wait when it refuses and nothing when it grants, so the branch
    // is the refusal.
    if (auto wait = perAddress_.Take(AddressOf(request), SteadySeconds())) {
      response.set_header("Retry-After", std::to_string(*wait));
      Fail(response, 429, "too many requests from this address: try again in " + std::to_string(*wait) + " s");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  http_->set_error_handler([](const Request& request, Response& response) {
    // A response a handler wrote stands; these are the ones the HTTP layer made.
    if (!response.body.empty()) return;
    // The size is spelled out here and in SubmitRun(), while kMaxRecordingBytes sets the limit;
    // change them together.
    if (response.status == 413) return Fail(response, 413, "the body is larger than 256 KB");
    if (response.status == 404) return Fail(response, 404, "no such resource: " + request.path);
    if (response.status == 400) return Fail(response, 400, "the request does not read as HTTP");
    Fail(response, response.status, "the request failed");
  });
  // Whatever a handler throws ends here. The details go to the log, and the client gets only a
  // general 503.
  http_->set_exception_handler([](const Request&, Response& response, std::exception_ptr error) {
    try {
      if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
      sl::Log::Error(std::string("board server: ") + e.what());
    } catch (...) {
    }
    Fail(response, 503, "the board store is unavailable; try again later");
  });

  // The routes keep this pointer, so the object must stay in place while the server runs.
  auto* self = this;
  http_->Get("/api/v1", [self](const Request&, Response& r) { self->Info(r); });
  http_->Post("/api/v1/players", [self](const Request& q, Response& r) { self->NewPlayer(q, r); });
  // The group in parentheses is what handlers read as matches[1]. A pattern must match the whole
  // path, so a run's "/replay" does not reach RunStatus(), and an id with capitals gets a 404.
  http_->Put(R"(/api/v1/players/([0-9a-f]{1,64}))", [self](const Request& q, Response& r) { self->RenamePlayer(q, r); });
  http_->Post("/api/v1/runs", [self](const Request& q, Response& r) { self->SubmitRun(q, r); });
  http_->Get(R"(/api/v1/runs/([0-9a-f]{1,64}))", [self](const Request& q, Response& r) { self->RunStatus(q, r); });
  http_->Get(R"(/api/v1/runs/([0-9a-f]{1,64})/replay)", [self](const Request& q, Response& r) { self->RunReplay(q, r); });
  http_->Get("/api/v1/boards/world", [self](const Request& q, Response& r) { self->Board(q, r, kWorldBoard); });
  http_->Get(R"(/api/v1/boards/daily/([^/]{1,32}))", [self](const Request& q, Response& r) {
    const std::optional<CalendarDate> date = DailySeed::Parse(q.matches[1].str());
    if (!date) return Fail(r, 400, "a day is YYYY-MM-DD");
    // The board is named by the date formatted afresh, the same spelling SubmitRun() gives
    // `dailyDate`.
    self->Board(q, r, DailySeed::Format(*date));
  });
  http_->Get("/api/v1/daily", [self](const Request&, Response& r) { self->Daily(r); });
  // The lookahead keeps unknown "/api/" paths away from the site, so they get the JSON 404 of the
  // error handler.
  if (site_) http_->Get(R"(/(?!api/).*)", [self](const Request& q, Response& r) { self->SiteFile(q, r); });
}

void BoardApi::Info(Response& response) {
  Reply(response, 200, {{"game", RecordingFile::GameVersion()}, {"replayFormat", RecordingFile::kFormat}});
}

void BoardApi::NewPlayer(const Request& request, Response& response) {
  // Taken before the name is checked, so a request with a bad name uses up allowance too.
  if (auto wait = newPlayers_.Take(AddressOf(request), SteadySeconds())) {
    response.set_header("Retry-After", std::to_string(*wait));
    return Fail(response, 429, "too many new players from this address: try again in " + std::to_string(*wait) + " s");
  }
  const std::optional<std::string> name = NameFromBody(request, response);
  if (!name) return;
  const std::string id = Secrets::RandomHex(8);
  // Shown once, to this reply; the store keeps only its hash.
  const std::string secret = Secrets::RandomHex(32);
  store_.CreatePlayer(id, *name, Secrets::Sha256Hex(secret), Clock::Now());
  Reply(response, 201, {{"player", id}, {"secret", secret}, {"name", *name}});
}

void BoardApi::RenamePlayer(const Request& request, Response& response) {
  const std::string header = request.get_header_value("Authorization");
  if (!header.starts_with("Bearer ")) return Fail(response, 401, "send the player's secret: Authorization: Bearer ...");
  const std::optional<std::string> name = NameFromBody(request, response);
  if (!name) return;
  const std::string id = request.matches[1].str();
  // Skips the 7 characters of "Bearer ". Passing the id along with the hash lets the store tell an
  // unknown player (404) from a wrong secret (401), which Authorized() cannot.
  switch (store_.RenamePlayer(id, Secrets::Sha256Hex(header.substr(7)), *name)) {
    case BoardStore::Rename::Done: return Reply(response, 200, {{"player", id}, {"name", *name}});
    case BoardStore::Rename::NoSuchPlayer: return Fail(response, 404, "no such player");
    case BoardStore::Rename::WrongSecret: return Fail(response, 401, "that is not this player's secret");
  }
}

void BoardApi::SubmitRun(const Request& request, Response& response) {
  const std::optional<std::string> player = Authorized(request);
  if (!player) return Fail(response, 401, "send a player's secret: Authorization: Bearer ...");
  // Counted by player, not address, so it can only follow the check of the secret.
  if (auto wait = perPlayer_.Take(*player, SteadySeconds())) {
    response.set_header("Retry-After", std::to_string(*wait));
    return Fail(response, 429, "too many runs from this player: try again in " + std::to_string(*wait) + " s");
  }
  if (request.body.size() > kMaxRecordingBytes) return Fail(response, 413, "the body is larger than 256 KB");
  // The game's own reader: a file it refuses (another version included) is refused here
  // with its line, before anything is stored.
  const RecordingFile::Loaded loaded = RecordingFile::Decode(request.body, "the recording");
  if (!loaded.replayable()) return Fail(response, 400, loaded.error.empty() ? "the recording does not read" : loaded.error);
  const Recording& recording = *loaded.recording;

  // A run counts on day D's board when it flew D's seed and arrives by the end of D + 1.
  const int64_t now = Clock::Now();
  const int64_t today = DailySeed::DaysSinceEpoch(DailySeed::UtcDateOf(now));
  NewRun run;
  // Received on day 101, a recording with day 100's seed misses on the first pass and matches on
  // the second. On day 102 neither matches, and `dailyDate` stays unset.
  for (int64_t day : {today, today - 1}) {
    const CalendarDate date = DailySeed::FromDays(day);
    if (recording.seed == DailySeed::Of(date)) {
      run.dailyDate = DailySeed::Format(date);
      break;
    }
  }
  run.id = Secrets::RandomHex(8);
  run.player = *player;
  // Taken over the bytes exactly as received, so the same file sent twice has the same digest.
  run.digest = Secrets::Sha256Hex(request.body);
  run.recording = request.body;
  run.received = now;
  run.seed = recording.seed;
  run.model = recording.model;
  // Score and levels are the recording's own statement, hence stored as claims.
  run.claimedScore = recording.result.score;
  run.claimedLevels = recording.result.levels;
  const Submitted submitted = store_.SubmitRun(run);
  // Woken after the store has the run, so there is something to find. A duplicate brings no new
  // work, yet is answered like a new run, with the id and status the store gives.
  if (!submitted.duplicate && submitted.status == "queued" && verifiers_) verifiers_->Wake();
  Reply(response, 202, {{"run", submitted.run}, {"status", submitted.status}});
}

void BoardApi::RunStatus(const Request& request, Response& response) {
  const std::optional<RunInfo> run = store_.Run(request.matches[1].str());
  if (!run) return Fail(response, 404, "no such run");
  // The fields added below are left out, not sent as null, when they do not apply.
  json body{{"status", run->status}, {"score", run->score}, {"levels", run->levels}, {"model", run->model}};
  if (run->status == "rejected") body["reason"] = run->reason;
  if (run->worldRank) body["worldRank"] = *run->worldRank;
  if (run->dailyRank) body["dailyRank"] = *run->dailyRank;
  if (run->dailyDate) body["daily"] = *run->dailyDate;
  Reply(response, 200, body);
}

void BoardApi::RunReplay(const Request& request, Response& response) {
  const std::optional<std::string> bytes = store_.Recording(request.matches[1].str());
  if (!bytes) return Fail(response, 404, "no such run");
  response.status = 200;
  response.set_content(*bytes, "application/octet-stream");
}

void BoardApi::Board(const Request& request, Response& response, const std::string& board) {
  int64_t limit = kDefaultLimit;
  if (request.has_param("limit")) {
    const std::string text = request.get_param_value("limit");
    // Length and digits are tested first so that stoll cannot throw. "1000" fails on length, "-5"
    // on digits, "0" and "101" on range; "007" passes as 7.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos ||
        std::stoll(text) < 1 || std::stoll(text) > kMaxLimit)
      return Fail(response, 400, "limit is 1 to " + std::to_string(kMaxLimit));
    limit = std::stoll(text);
  }
  const std::vector<BoardEntry> entries = request.has_param("around")
                                              ? store_.Around(board, request.get_param_value("around"), limit)
                                              : store_.Top(board, limit);
  // Made an array up front, so an empty board answers [] and not null.
  json list = json::array();
  // A daily board dates its entries by its own day, the world board by arrival: a run sent the day
  // after its seed's day shows different dates on the two.
  const bool daily = board != kWorldBoard;
  for (const BoardEntry& e : entries)
    list.push_back({{"rank", e.rank}, {"name", e.name}, {"score", e.score}, {"levels", e.levels}, {"model", e.model},
                    {"run", e.run}, {"date", daily ? board : DateOf(e.received)}});
  Reply(response, 200, {{"entries", list}});
}

void BoardApi::Daily(Response& response) {
  // The clock is read once, so date and seed belong to the same day even around midnight UTC.
  const CalendarDate today = DailySeed::UtcDateOf(Clock::Now());
  Reply(response, 200, {{"date", DailySeed::Format(today)}, {"seed", DailySeed::Of(today)}});
}

// Reached only through the route that needs `site_`, so it is not tested here.
void BoardApi::SiteFile(const Request& request, Response& response) {
  const bool gzip = request.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
  std::optional<StaticSite::File> file = site_->Find(request.path, gzip);
  if (!file) {
    response.status = 404;
    return response.set_content("not found\n", "text/plain; charset=utf-8");
  }
  response.status = 200;
  if (file->gzipped) response.set_header("Content-Encoding", "gzip");
  // Sent with both forms, so that a cache does not hand a gzipped body to a client that cannot
  // read it.
  response.set_header("Vary", "Accept-Encoding");
  response.set_content(std::move(file->body), file->contentType);
}

}  // namespace starlift::server
