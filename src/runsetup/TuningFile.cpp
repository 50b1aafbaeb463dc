#include "runsetup/TuningFile.h"

#include "platform/core/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/files/Files.h"
#include "platform/files/JsonRecord.h"
#include "runsetup/StaticPrefabs.h"

namespace starlift {

namespace {
// Whether this process tried to write the first-run file and could not (a full disk, a
// read-only folder): its absence then is no first run, and a run must not fly all-zero.
bool firstRunWriteFailed = false;
}  // namespace

std::string TuningFile::Path() { return sl::DataFolder::Join(kFileName); }

sl::Files::ReadLinesResult TuningFile::ReadLines() { return sl::Files::ReadLines(Path(), kMaxBytes); }

bool TuningFile::CreateIfMissing() {
  const std::string path = Path();
  if (sl::Files::Exists(path)) return false;
  if (const std::string why = sl::Files::NotAFile(path); !why.empty()) {
    sl::Log::Warning(std::string(kFileName) + ": " + why +
                     "; tuning cannot be kept, and every model flies with its first-run tuning");
    return false;
  }
  firstRunWriteFailed = !sl::Files::WriteAllLines(path, FirstRunLines());  // logged if failed
  return !firstRunWriteFailed;
}

std::vector<std::string> TuningFile::FirstRunLines() {
  std::vector<std::string> lines;
  for (const char* name : StaticPrefabs::kRocketNames)
    lines.push_back(Serialize(TuningSaver::FirstRun(name)));
  return lines;
}

std::optional<size_t> TuningFile::FindLine(const std::vector<std::string>& lines,
                                           const std::string& rocketName) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(rocketName) != std::string::npos) return i;
  return std::nullopt;
}

std::optional<TuningSaver> TuningFile::Parse(const std::string& line) {
  return sl::JsonRecord::FromJson<TuningSaver>(line).value;
}

std::string TuningFile::Serialize(const TuningSaver& record) {
  return sl::JsonRecord::ToJson(record);
}

TuningSaver TuningFile::ReadForRun(const std::string& rocketName) {
  using Status = sl::Files::ReadLinesResult::Status;
  // Anything short of a readable line for the model flies it untuned rather than frozen
  // in place with zero speed; the file itself is left for the tuning shop to mend.
  const auto fallback = [&](const std::string& why) {
    sl::Log::Warning(std::string(kFileName) + ": " + why + "; \"" + rocketName +
                     "\" flies with its first-run tuning");
    return TuningSaver::FirstRun(rocketName);
  };
  const auto read = ReadLines();
  if (read.status == Status::Missing) {
    if (firstRunWriteFailed) return fallback(read.problem + " (it could not be written)");
    return TuningSaver{};
  }
  if (read.status != Status::Read) return fallback(read.problem);
  const auto& lines = read.lines;
  const auto index = FindLine(lines, rocketName);
  if (!index) return fallback("no line names the model");
  auto parsed = sl::JsonRecord::FromJson<TuningSaver>(lines[*index]);
  if (!parsed)
    return fallback("line " + std::to_string(*index + 1) + " is not a record (" +
                    parsed.error + ")");
  return WithinFlightLimits(*parsed.value, *index);
}

TuningSaver TuningFile::WithinFlightLimits(TuningSaver record, size_t index) {
  // A hand-edited value far beyond anything the shop sells (speed 1e30, a negative
  // control) would wreck the run; such a value flies at its first-run setting instead.
  const TuningSaver firstRun = TuningSaver::FirstRun(record.name);
  struct Value {
    const char* name;
    float& value;
    float firstRun;
  } values[] = {{"speed", record.speed, firstRun.speed},
                {"fuelConsumptionSpeed", record.fuelConsumptionSpeed, firstRun.fuelConsumptionSpeed},
                {"control", record.control, firstRun.control},
                {"resourceTime", record.resourceTime, firstRun.resourceTime}};
  std::string replaced;
  for (Value& v : values) {
    if (v.value > 0.0f && v.value <= kMaxTuningValue) continue;
    replaced += (replaced.empty() ? "" : ", ") + std::string(v.name);
    v.value = v.firstRun;
  }
  if (!replaced.empty())
    sl::Log::Warning(std::string(kFileName) + ": line " + std::to_string(index + 1) + " holds " +
                     replaced + " outside 0.." + std::to_string(static_cast<int>(kMaxTuningValue)) +
                     "; \"" + record.name + "\" flies with the first-run value instead");
  return record;
}

}  // namespace starlift
