/*
 * Formats log lines to stderr and keeps a bounded list of warnings and errors until TakeRecent
 * collects them. One mutex covers both the printing and the list, so lines from several threads do
 * not interleave.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace sl {

namespace {
std::vector<std::string>& Recent() {
  static std::vector<std::string> lines;
  return lines;
}
bool quiet = false;
constexpr size_t kMaxRecent = 1000;
// Content made on several threads at start-up (ParallelFor) may log too.
std::mutex lock;

void Write(const char* level, const std::string& line, bool keep) {
  const std::lock_guard<std::mutex> guard(lock);
  if (!quiet) std::fprintf(stderr, "[%s] %s\n", level, line.c_str());
  if (keep) {
    auto& recent = Recent();
    // At the limit the oldest line is dropped, so the newest 1000 remain.
    if (recent.size() >= kMaxRecent) recent.erase(recent.begin());
    recent.push_back(std::string(level) + ": " + line);
  }
}
}  // namespace

void Log::Info(const std::string& line) { Write("info", line, false); }
void Log::Warning(const std::string& line) { Write("warning", line, true); }
void Log::Error(const std::string& line) { Write("error", line, true); }

std::vector<std::string> Log::TakeRecent() {
  const std::lock_guard<std::mutex> guard(lock);
  std::vector<std::string> out;
  // Swapping under the lock empties the list in the same step, so no line is returned twice.
  out.swap(Recent());
  return out;
}

void Log::SetQuiet(bool q) { quiet = q; }

}  // namespace sl
