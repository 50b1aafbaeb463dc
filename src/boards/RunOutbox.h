#pragma once
// The runs waiting to go to the boards, oldest first, in a table of the preference store
// ("boards_outbox"): a run that ends in game over goes in right after its save, so a run
// finished offline, or in a tab closed at once, goes out at a later start. A run leaves
// the table once the server has it (or refused it for good). At most kMaxRuns wait; an
// older one makes room for a new one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace starlift {

class RunOutbox {
 public:
  static constexpr const char* kTable = "boards_outbox";
  /// Version 1: serial, recording (its bytes in hex), daily (the date of a daily run or
  /// ""), score.
  static constexpr int kVersion = 1;
  static constexpr size_t kMaxRuns = 50;

  struct Entry {
    /// Counts up across the runs ever queued on this device.
    int64_t serial = 0;
    std::string bytes;
    std::string daily;
    int score = 0;
  };

  /// Queues a run's recording; its serial.
  static int64_t Add(const std::string& bytes, const std::string& daily, int score);
  static std::optional<Entry> Oldest();
  static std::vector<Entry> All();
  static size_t Count();
  /// Takes the run with that serial out (nothing when it is not there).
  static void Remove(int64_t serial);
  static void Clear();

  static std::string Hex(const std::string& bytes);
  /// Nothing when `hex` is not an even run of hex digits.
  static std::optional<std::string> FromHex(const std::string& hex);
};

}  // namespace starlift
