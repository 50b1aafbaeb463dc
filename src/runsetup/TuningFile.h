#pragma once
// "settings.JSON" in the data folder: one TuningSaver per line, one line per catalogue
// model in catalogue order. Written whole on first start, rewritten whole (a line kept at
// its index) by the tuning shop, read by the run controller. A model's line is the first
// one, from the top, that contains its name.
#include <optional>
#include <string>
#include <vector>

#include "platform/files/Files.h"
#include "runsetup/TuningSaver.h"

namespace starlift {

class TuningFile {
 public:
  static constexpr const char* kFileName = "settings.JSON";

  /// The file's full path in the data folder.
  static std::string Path();
  /// The largest file the game reads. Ten records take about 1.5 kB; anything near this is
  /// not a tuning file, and is left as it is without being read into memory.
  static constexpr size_t kMaxBytes = 1 << 20;
  /// The file's lines, or why they cannot be had (missing, no file at that path, too large,
  /// unreadable); logs nothing.
  static sl::Files::ReadLinesResult ReadLines();

  /// Writes the first-run file (one default record per catalogue model) when there is no
  /// file yet; an existing file is left exactly as it is. True when it wrote the file. A
  /// path where no file can be (a folder named "settings.JSON") is not written to, with
  /// one warning.
  static bool CreateIfMissing();
  /// The lines of the first-run file, in catalogue order.
  static std::vector<std::string> FirstRunLines();

  /// Index of the first line that contains `rocketName`, or nullopt.
  static std::optional<size_t> FindLine(const std::vector<std::string>& lines,
                                        const std::string& rocketName);
  /// The record a line holds, or nullopt when it is not a JSON object.
  static std::optional<TuningSaver> Parse(const std::string& line);
  /// One compact JSON line.
  static std::string Serialize(const TuningSaver& record);

  /// The tuning a run gives `rocketName`: its record when the line is there and readable
  /// (within the flight limits below); the all-zero record when the file is missing (the
  /// menu writes it before any run); otherwise the first-run values, with one warning
  /// saying why: the path holds no file, the file is too large or unreadable, has no
  /// readable line for the model, or is missing because the menu could not write it.
  static TuningSaver ReadForRun(const std::string& rocketName);

  /// The largest tuning value a run accepts; the shop's highest is 5 (speed level 3).
  static constexpr float kMaxTuningValue = 20.0f;
  /// The record with every flight value outside (0, kMaxTuningValue] (a hand-edited file)
  /// put back to its first-run value, with one warning naming line `index` + 1.
  static TuningSaver WithinFlightLimits(TuningSaver record, size_t index);
};

}  // namespace starlift
