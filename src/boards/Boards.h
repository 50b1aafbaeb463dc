#pragma once
// The game's side of the world and daily boards. Where the server is comes from the
// command line, the environment or the page; without one the game shows nothing of the
// boards and sends nothing. Every run that ends in game over is queued (RunOutbox) and,
// once the player has picked a name, sent from the queue one request at a time: the
// player is registered at the first send, each run goes once (the server's answer to the
// same bytes again counts as sent), and a failure waits longer each time before the next
// try. Nothing here waits on the network: Pump runs once per frame of the menus, hands the
// answers that came in to the state below and starts the next request.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "boards/BoardRow.h"

namespace starlift {

struct Recording;

/// A run on its way to the boards, as the game-over screen tells it.
struct BoardsRunStatus {
  enum class Stage {
    None,       // no run, no boards, or no name yet
    Sending,    // on its way, or waiting for its verdict
    Verified,
    NotRanked,  // the server kept it without flying it again: it beats no best of the player
    Rejected,   // the server's reason in `reason`
    Offline,    // the server could not be reached: it goes later
    NameRefused // the server would not take the name (`reason`)
  };
  Stage stage = Stage::None;
  /// The run's queue serial.
  int64_t serial = 0;
  int score = 0;
  bool daily = false;
  std::optional<int> worldRank;
  std::optional<int> dailyRank;
  std::string reason;
};


class Boards {
 public:
  using Json = nlohmann::json;

  /// The API root ("http://127.0.0.1:8080/api/v1"); "" for no boards. Also names the
  /// secret keys and queues the runs that end from now on.
  static void Configure(const std::string& apiRoot);
  static bool configured() { return !apiRoot_.empty(); }
  static const std::string& apiRoot() { return apiRoot_; }

  /// Delivers the answers that came in and starts the next request when one is due.
  static void Pump();

  /// The run that ended last in this session, as the game-over screen tells it.
  using RunStatus = BoardsRunStatus;
  static const RunStatus& latest() { return latest_; }
  /// The player's place on the world board when known.
  static std::optional<int> worldRank() { return worldRank_; }
  /// The server's last answer about a run (the automation protocol's "last").
  static const Json& lastAnswer() { return lastAnswer_; }
  static size_t queued();

  /// Queues a finished run (ReplayDirector::onRunSaved).
  static void Queue(const Recording& recording);

  /// The player's name from now on ("" when it breaks the rule: see PlayerName). A name
  /// changed after registering is sent as a rename.
  static std::string SetName(const std::string& name);
  /// Forgets the name, the id and the secret; nothing more is sent.
  static void Leave();
  static bool hasName();

  /// Reads a board: `day` "" for the world board, else "YYYY-MM-DD". `done` gets the rows
  /// (empty, with `error` set, when none came).
  using BoardDone = std::function<void(const std::vector<BoardRow>& rows, const std::string& error)>;
  static void FetchBoard(const std::string& day, bool aroundPlayer, BoardDone done);
  /// Downloads a run's recording (for watching and racing).
  using ReplayDone = std::function<void(const std::string& bytes, const std::string& error)>;
  static void FetchReplay(const std::string& run, ReplayDone done);

  /// Seconds on a steady clock (tests move it by hand).
  static inline std::function<double()> clock;
  /// Forgets everything of this session (tests).
  static void Reset();

 private:
  static void Step(double now);
  static void Register();
  static void Rename();
  static void SendOldest();
  static void Poll();
  /// The world's first place's recording, for the "World" ghost.
  static void FetchWorldGhost();
  /// A request failed without a usable answer: the next try waits longer.
  static void BackOff(double now, double retryAfter);
  static void NoteRank(const Json& answer);
  static double Now();

  static inline std::string apiRoot_;
  static inline RunStatus latest_;
  static inline std::optional<int> worldRank_;
  static inline Json lastAnswer_ = Json::object();
  static inline bool busy_ = false;
  static inline double nextTry_ = 0.0;
  static inline int failures_ = 0;
  /// The run sent last whose verdict is awaited, and when to ask again.
  static inline std::string polling_;
  static inline int64_t pollingSerial_ = 0;
  static inline int polls_ = 0;
  /// A name the server refused: not tried again until the name changes.
  static inline std::string refusedName_;
  static inline bool renamePending_ = false;
  static inline bool rankAsked_ = false;
  static inline bool worldGhostAsked_ = false;
};

}  // namespace starlift
