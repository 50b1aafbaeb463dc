/*
 * Carries finished runs from the outbox to the server and brings back verdicts, ranks, board rows
 * and recordings. Pump drives it: it hands over the answers that came in, then Step picks at most
 * one queue request by priority. The static fields are the state machine: busy_ marks a queue
 * request in flight, nextTry_ holds back the next one, and polling_ names the run awaiting its
 * verdict. Board and replay reads go around that gate, so a screen can load while the queue waits.
 * The player's name, id and secret live in PlayerPrefs and are read afresh for each request.
 */
#include "boards/Boards.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "boards/PlayerName.h"
#include "boards/RunOutbox.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTransaction.h"
#include "profile/GhostSetting.h"
#include "profile/PrefKeys.h"
#include "replay/GhostSource.h"
#include "replay/RecordingFile.h"
#include "replay/ReplayDirector.h"

namespace starlift {

namespace {

using sl::PlayerPrefs;

constexpr double kFirstWait = 2.0;    // seconds before the first retry
// Caps only the wait worked out here; a longer one asked for by the server still holds.
constexpr double kLongestWait = 300.0;
constexpr double kPollEvery = 1.0;    // while a run waits for its verdict
// At one poll a second this gives up on a verdict after about ten minutes.
constexpr int kMostPolls = 600;

// Ids come from the server; only plain ones go into a path.
bool PlainId(const std::string& id) {
  // Slashes, dots, percent signs and question marks all fail, so an id cannot change the shape of
  // the URL. An empty id fails too, which lets callers use this as the test for a missing field as
  // well.
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

// Parsing runs without exceptions: a broken body, or valid JSON that is not an object, becomes an
// empty object. The lookups below can then treat a bad answer like one with its fields missing.
Boards::Json Parse(const std::string& body) {
  Boards::Json json = Boards::Json::parse(body, nullptr, false);
  return json.is_object() ? json : Boards::Json::object();
}

std::string Text(const Boards::Json& json, const char* key) {
  const auto found = json.find(key);
  return found != json.end() && found->is_string() ? found->get<std::string>() : "";
}

std::optional<int> Number(const Boards::Json& json, const char* key) {
  const auto found = json.find(key);
  if (found == json.end() || !found->is_number_integer()) return std::nullopt;
  return found->get<int>();
}

// What the player reads when a request got no usable answer.
std::string ErrorOf(const sl::HttpResponse& response) {
  // The order goes from the most to the least specific cause: the transport's own error, then the
  // server's "error" text, then the bare status, such as "HTTP 503".
  if (!response.answered()) return response.error.empty() ? "no answer" : response.error;
  const std::string error = Text(Parse(response.body), "error");
  return error.empty() ? "HTTP " + std::to_string(response.status) : error;
}

sl::HttpRequest JsonRequest(const std::string& method, const std::string& url, const Boards::Json& body) {
  sl::HttpRequest request;
  request.method = method;
  request.url = url;
  request.headers = {{"Content-Type", "application/json"}};
  request.body = body.dump();
  return request;
}

std::vector<std::pair<std::string, std::string>> Authorised() {
  return {{"Authorization", "Bearer " + PlayerPrefs::GetString(PrefKeys::kPlayerSecret)}};
}

bool Registered() {
  // Both halves are needed: the id goes into the paths and the secret into the header. With either
  // one gone, Step registers again.
  return !PlayerPrefs::GetString(PrefKeys::kPlayerId).empty() &&
         !PlayerPrefs::GetString(PrefKeys::kPlayerSecret).empty();
}

}  // namespace

void Boards::Configure(const std::string& apiRoot) {
  // The key is marked before the early return below, so it counts as secret even when no boards
  // are set.
  PlayerPrefs::MarkSecret(PrefKeys::kPlayerSecret);
  apiRoot_ = apiRoot;
  while (!apiRoot_.empty() && apiRoot_.back() == '/') apiRoot_.pop_back();
  // Request paths start with their own slash, so trailing ones were cut: "/api/v1//" becomes
  // "/api/v1". A root of nothing but slashes ends up empty and turns the boards off.
  if (apiRoot_.empty()) {
    // A hook left from an earlier call must go, or finished runs would still be handed to Queue.
    ReplayDirector::onRunSaved = nullptr;
    return;
  }
  ReplayDirector::onRunSaved = [](const Recording& recording) { Queue(recording); };
  sl::Log::Info("Boards: " + apiRoot_);
}

double Boards::Now() {
  if (clock) return clock();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

size_t Boards::queued() { return configured() ? RunOutbox::Count() : 0; }

bool Boards::hasName() { return PlayerName::Problem(PlayerPrefs::GetString(PrefKeys::kPlayerName)).empty(); }

void Boards::Queue(const Recording& recording) {
  if (!configured()) return;
  // The run goes into the outbox even when there is no name yet; it waits there until Step gets
  // past its name check.
  const int64_t serial = RunOutbox::Add(RecordingFile::Encode(recording), recording.daily, recording.result.score);
  // Starting from a fresh status drops the previous run's ranks and reason. Answers still on their
  // way for older runs no longer match this serial, so they leave the new status alone.
  latest_ = RunStatus{};
  latest_.serial = serial;
  latest_.score = recording.result.score;
  latest_.daily = !recording.daily.empty();
  latest_.stage = hasName() ? RunStatus::Stage::Sending : RunStatus::Stage::None;
  // A new run goes at once, whatever the last failure made us wait for.
  nextTry_ = 0.0;
}

std::string Boards::SetName(const std::string& name) {
  const std::string problem = PlayerName::Problem(name);
  if (!problem.empty()) return "";
  const std::string trimmed = PlayerName::Trimmed(name);
  // Entering the same name again changes nothing, so a name the server refused stays refused and
  // is not sent once more.
  if (trimmed == PlayerPrefs::GetString(PrefKeys::kPlayerName)) return trimmed;
  PlayerPrefs::SetString(PrefKeys::kPlayerName, trimmed);
  // Only a registered player needs a rename; otherwise the new name simply goes out with the
  // registration.
  renamePending_ = Registered();
  refusedName_.clear();
  nextTry_ = 0.0;
  failures_ = 0;
  return trimmed;
}

void Boards::Leave() {
  // The three keys go in one transaction, so that name, id and secret are given up together.
  sl::PrefsTransaction leave;
  for (const char* key : {PrefKeys::kPlayerName, PrefKeys::kPlayerId, PrefKeys::kPlayerSecret})
    PlayerPrefs::DeleteKey(key);
  leave.Commit();
  worldRank_.reset();
  renamePending_ = false;
  // A run that already has its verdict keeps it on the screen; only one still waiting to get
  // through is reset.
  if (latest_.stage == RunStatus::Stage::Sending || latest_.stage == RunStatus::Stage::Offline)
    latest_.stage = RunStatus::Stage::None;
}

void Boards::Pump() {
  // Answers come first because their callbacks clear busy_ and may set nextTry_; Step can then
  // start the following request in the same frame.
  sl::HttpClient::Deliver();
  if (configured()) Step(Now());
}

void Boards::FetchWorldGhost() {
  // Set before the request goes out, so a failed read is not repeated on every frame; the ghost is
  // simply absent for this session.
  worldGhostAsked_ = true;
  FetchBoard("", false, [](const std::vector<BoardRow>& rows, const std::string&) {
    if (rows.empty() || rows.front().run.empty()) return;
    // The name is copied into the callback because the rows are only lent for the length of this
    // call, while the recording arrives later.
    FetchReplay(rows.front().run, [name = rows.front().name](const std::string& bytes, const std::string& error) {
      if (!error.empty()) return;
      RecordingFile::Loaded loaded = RecordingFile::Decode(bytes, "the world's best run");
      // Another version's run still shows where it flew.
      if (loaded.recording && !loaded.recording->path.empty())
        GhostSource::SetWorld(std::move(*loaded.recording), "World #1 " + name);
    });
  });
}

void Boards::Step(double now) {
  // The world's best as the ghost needs no name: it is read once a session.
  if (!worldGhostAsked_ && GhostSetting::World()) FetchWorldGhost();
  // Everything below shares one slot. Each call starts at most one step, in a fixed order: an
  // account, a pending rename, the verdict being awaited, the oldest queued run, and last the
  // player's rank once there is nothing else to do.
  if (busy_ || now < nextTry_) return;
  const std::string name = PlayerPrefs::GetString(PrefKeys::kPlayerName);
  if (!hasName() || name == refusedName_) return;
  if (!Registered()) return Register();
  if (renamePending_) return Rename();
  if (!polling_.empty()) return Poll();
  if (RunOutbox::Count() > 0) return SendOldest();
  if (!rankAsked_) {
    // Asked once a session, whether or not an answer comes; later changes to the rank arrive
    // through NoteRank.
    rankAsked_ = true;
    FetchBoard("", true, [](const std::vector<BoardRow>& rows, const std::string&) {
      const std::string me = PlayerPrefs::GetString(PrefKeys::kPlayerName);
      for (const BoardRow& row : rows)
        if (row.name == me) worldRank_ = row.rank;
    });
  }
}

void Boards::BackOff(double now, double retryAfter) {
  ++failures_;
  // Consecutive failures wait 2, 4, 8 seconds and so on: the eighth waits 256, and the ninth would
  // wait 512 but is cut to 300. Limiting the exponent to 10 keeps the power small however long the
  // server stays away.
  const double wait = std::min(kLongestWait, kFirstWait * std::pow(2.0, std::min(failures_ - 1, 10)));
  // The server's own delay wins when it is longer, even beyond the cap.
  nextTry_ = now + std::max(wait, retryAfter);
}

void Boards::Register() {
  busy_ = true;
  const std::string name = PlayerPrefs::GetString(PrefKeys::kPlayerName);
  // The name sent is captured so the answer can be compared with the name stored by then.
  sl::HttpClient::Send(JsonRequest("POST", apiRoot_ + "/players", {{"name", name}}), [name](const sl::HttpResponse& r) {
    busy_ = false;
    const Json answer = Parse(r.body);
    if (r.status == 201 || r.status == 200) {
      const std::string id = Text(answer, "player");
      const std::string secret = Text(answer, "secret");
      // A success without a usable id and secret is no account: it falls through to the back-off
      // at the end and is tried again.
      if (PlainId(id) && !secret.empty()) {
        failures_ = 0;
        // Left the boards or picked another name meanwhile: this answer is for no one.
        if (PlayerPrefs::GetString(PrefKeys::kPlayerName) != name) return;
        // Id and secret are only of use as a pair, so they are saved in one transaction.
        sl::PrefsTransaction keep;
        PlayerPrefs::SetString(PrefKeys::kPlayerId, id);
        PlayerPrefs::SetString(PrefKeys::kPlayerSecret, secret);
        keep.Commit();
        return;
      }
    }
    // Status 429 means too many requests, not a bad name, so it takes the back-off path. Any other
    // 4xx would come back the same, so the name is set aside until the player changes it.
    if (r.status >= 400 && r.status < 500 && r.status != 429) {
      refusedName_ = name;
      sl::Log::Warning("Boards: the name was refused: " + ErrorOf(r));
      if (latest_.stage == RunStatus::Stage::Sending || latest_.stage == RunStatus::Stage::Offline) {
        latest_.stage = RunStatus::Stage::NameRefused;
        latest_.reason = ErrorOf(r);
      }
      return;
    }
    // Offline is shown only when no answer came at all; after a server error such as 500 the run
    // still reads as Sending.
    if (latest_.stage == RunStatus::Stage::Sending && !r.answered()) latest_.stage = RunStatus::Stage::Offline;
    BackOff(Now(), r.retryAfterSeconds);
  });
}

void Boards::Rename() {
  busy_ = true;
  const std::string id = PlayerPrefs::GetString(PrefKeys::kPlayerId);
  const std::string name = PlayerPrefs::GetString(PrefKeys::kPlayerName);
  // Without a usable id there is no path to send to, so the rename is dropped instead of holding
  // up the steps after it in Step.
  if (!PlainId(id)) {
    busy_ = renamePending_ = false;
    return;
  }
  sl::HttpRequest request = JsonRequest("PUT", apiRoot_ + "/players/" + id, {{"name", name}});
  for (auto& header : Authorised()) request.headers.push_back(std::move(header));
  sl::HttpClient::Send(std::move(request), [name](const sl::HttpResponse& r) {
    busy_ = false;
    if (r.status >= 200 && r.status < 300) {
      renamePending_ = false;
      failures_ = 0;
    } else if (r.status >= 400 && r.status < 500 && r.status != 429) {
      // The rename is over, but refusedName_ now matches the stored name, so Step sends nothing
      // more from the queue until another name is picked.
      renamePending_ = false;
      refusedName_ = name;
      sl::Log::Warning("Boards: the new name was refused: " + ErrorOf(r));
    } else {
      BackOff(Now(), r.retryAfterSeconds);
    }
  });
}

void Boards::SendOldest() {
  // This only reads the entry. It leaves the outbox once the server has taken or finally refused
  // it, so a lost connection does not lose the run.
  std::optional<RunOutbox::Entry> oldest = RunOutbox::Oldest();
  if (!oldest) return;
  busy_ = true;
  sl::HttpRequest request;
  request.method = "POST";
  request.url = apiRoot_ + "/runs";
  request.headers = Authorised();
  request.headers.emplace_back("Content-Type", "application/octet-stream");
  request.body = std::move(oldest->bytes);
  const int64_t serial = oldest->serial;
  // An older run going out first leaves the status on the screen as it is.
  if (serial == latest_.serial) latest_.stage = RunStatus::Stage::Sending;
  sl::HttpClient::Send(std::move(request), [serial](const sl::HttpResponse& r) {
    busy_ = false;
    const Json answer = Parse(r.body);
    // Compared when the answer arrives, not when the run was sent: another run may have ended in
    // between and taken over latest_.
    const bool mine = serial == latest_.serial;
    if (r.status >= 200 && r.status < 300 && PlainId(Text(answer, "run"))) {
      failures_ = 0;
      lastAnswer_ = answer;
      RunOutbox::Remove(serial);
      if (mine) latest_.stage = RunStatus::Stage::Sending;
      // The verdict is asked for the run on the screen, and for the last of the queue; the
      // others' show on the boards without holding up the queue.
      if (mine || RunOutbox::Count() == 0) {
        // With serials 5, 6 and 7 queued and 7 on the screen, 5 and 6 are sent without a poll and
        // only 7 is followed up.
        polling_ = Text(answer, "run");
        pollingSerial_ = serial;
        polls_ = 0;
      }
      return;
    }
    // Must be tested before the general 4xx case, which would throw the run away. Here the run
    // stays queued; with the id and secret gone, Step registers first and then sends it again.
    if (r.status == 401) {
      // The server no longer knows the secret (its store was reset): a new one at the next send.
      sl::Log::Warning("Boards: the server does not know this player any more; registering again");
      sl::PrefsTransaction forget;
      PlayerPrefs::DeleteKey(PrefKeys::kPlayerId);
      PlayerPrefs::DeleteKey(PrefKeys::kPlayerSecret);
      forget.Commit();
      BackOff(Now(), r.retryAfterSeconds);
      return;
    }
    if (r.status >= 400 && r.status < 500 && r.status != 429) {
      // Refused for good (a file the server's game will not read, too large): sending it
      // again would get the same answer.
      lastAnswer_ = answer;
      // Removing the entry lets the next run move up; otherwise this one would block the queue.
      RunOutbox::Remove(serial);
      sl::Log::Warning("Boards: a run was refused: " + ErrorOf(r));
      if (mine) {
        latest_.stage = RunStatus::Stage::Rejected;
        latest_.reason = ErrorOf(r);
      }
      return;
    }
    if (mine && !r.answered()) latest_.stage = RunStatus::Stage::Offline;
    BackOff(Now(), r.retryAfterSeconds);
  });
}

void Boards::Poll() {
  busy_ = true;
  sl::HttpRequest request;
  request.url = apiRoot_ + "/runs/" + polling_;
  sl::HttpClient::Send(std::move(request), [](const sl::HttpResponse& r) {
    busy_ = false;
    const Json answer = Parse(r.body);
    const std::string status = Text(answer, "status");
    // polling_ is kept, so the same run is asked about again after the wait.
    if (r.status != 200 || status.empty()) {
      BackOff(Now(), r.retryAfterSeconds);
      return;
    }
    failures_ = 0;
    lastAnswer_ = answer;
    // The run's id is added to the answer here, while polling_ still holds it; it is cleared
    // further down.
    lastAnswer_["run"] = polling_;
    const bool mine = pollingSerial_ == latest_.serial;
    if (status == "queued") {
      if (++polls_ >= kMostPolls) polling_.clear();  // the verdict shows up on the boards later
      // Waiting for a verdict is no failure, so the pause stays at one second and does not grow.
      nextTry_ = Now() + kPollEvery;
      return;
    }
    polling_.clear();
    // Done before the check for the run on the screen, because an older run's verdict can improve
    // the player's rank too.
    NoteRank(answer);
    if (!mine) return;
    latest_.worldRank = Number(answer, "worldRank");
    latest_.dailyRank = Number(answer, "dailyRank");
    if (status == "verified") {
      latest_.stage = RunStatus::Stage::Verified;
    } else if (status == "rejected") {
      latest_.stage = RunStatus::Stage::Rejected;
      latest_.reason = Text(answer, "reason");
    } else {
      // Any status not named above ends up here.
      latest_.stage = RunStatus::Stage::NotRanked;
    }
  });
}

void Boards::NoteRank(const Json& answer) {
  if (Text(answer, "status") != "verified") return;
  const std::optional<int> rank = Number(answer, "worldRank");
  // A lower number is the better place, and only an improvement is kept: after 12, an 8 replaces
  // it, and a later 15 leaves the 8 standing.
  if (rank && (!worldRank_ || *rank < *worldRank_)) worldRank_ = rank;
}

void Boards::FetchBoard(const std::string& day, bool aroundPlayer, BoardDone done) {
  // Without boards the callback runs at once, before this function returns; otherwise it runs when
  // the answer is delivered.
  if (!configured()) return done({}, "no boards");
  std::string url = apiRoot_ + (day.empty() ? "/boards/world" : "/boards/daily/" + day) + "?limit=10";
  const std::string id = PlayerPrefs::GetString(PrefKeys::kPlayerId);
  // A player who is not registered gets the plain list, without the rows around them.
  if (aroundPlayer && PlainId(id)) url += "&around=" + id;
  sl::HttpRequest request;
  request.url = url;
  sl::HttpClient::Send(std::move(request), [done = std::move(done)](const sl::HttpResponse& r) {
    if (r.status != 200) return done({}, ErrorOf(r));
    const Json answer = Parse(r.body);
    std::vector<BoardRow> rows;
    const auto entries = answer.find("entries");
    if (entries != answer.end() && entries->is_array()) {
      for (const Json& e : *entries) {
        // One malformed entry is skipped without losing the rest; a missing field in a row becomes
        // 0 or empty text.
        if (!e.is_object()) continue;
        BoardRow row;
        row.rank = Number(e, "rank").value_or(0);
        row.name = Text(e, "name");
        row.score = Number(e, "score").value_or(0);
        row.levels = Number(e, "levels").value_or(0);
        row.model = Text(e, "model");
        row.run = Text(e, "run");
        row.date = Text(e, "date");
        rows.push_back(std::move(row));
      }
    }
    done(rows, "");
  });
}

void Boards::FetchReplay(const std::string& run, ReplayDone done) {
  // The run's id comes from a board row or another caller, so it is checked before it becomes part
  // of the path.
  if (!configured() || !PlainId(run)) return done("", "no such run");
  sl::HttpRequest request;
  request.url = apiRoot_ + "/runs/" + run + "/replay";
  sl::HttpClient::Send(std::move(request), [done = std::move(done)](const sl::HttpResponse& r) {
    if (r.status != 200) return done("", ErrorOf(r));
    // The body is passed on as raw bytes; decoding it is left to the caller, as in
    // FetchWorldGhost.
    done(r.body, "");
  });
}

// The clock is not among the fields cleared here, so a test that set one must clear it itself.
void Boards::Reset() {
  sl::HttpClient::Reset();
  apiRoot_.clear();
  ReplayDirector::onRunSaved = nullptr;
  latest_ = RunStatus{};
  worldRank_.reset();
  lastAnswer_ = Json::object();
  busy_ = false;
  nextTry_ = 0.0;
  failures_ = 0;
  polling_.clear();
  pollingSerial_ = 0;
  polls_ = 0;
  refusedName_.clear();
  renamePending_ = false;
  rankAsked_ = false;
  worldGhostAsked_ = false;
  GhostSource::Reset();
}

}  // namespace starlift
