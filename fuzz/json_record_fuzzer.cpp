// The one-line JSON record reader on arbitrary text: it must never crash or throw, and
// whatever it accepts must survive a write and a second read unchanged, which is what
// keeps a hand-edited "settings.JSON" from drifting a little more at every save.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "FuzzTempDir.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/files/JsonRecord.h"
#include "runsetup/TuningSaver.h"

namespace {

// Every kind of field a record can hold, so each reader branch is reached.
struct AllKinds {
  bool flag = false;
  int whole = 0;
  uint8_t small = 0;
  int64_t big = 0;
  float single = 0.0f;
  double precise = 0.0;
  std::string text;
  sl::Vector2 flat{0.0f};
  sl::Vector3 point{0.0f};
  sl::Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
  sl::Color32 tint{};

  void Reflect(sl::FieldVisitor& v) {
    SL_FIELD(flag);
    SL_FIELD(whole);
    SL_FIELD(small);
    SL_FIELD(big);
    SL_FIELD(single);
    SL_FIELD(precise);
    SL_FIELD(text);
    SL_FIELD(flat);
    SL_FIELD(point);
    SL_FIELD(turn);
    SL_FIELD(tint);
  }
};

bool AllFinite(const starlift::TuningSaver& r) {
  return std::isfinite(r.speed) && std::isfinite(r.fuelConsumptionSpeed) &&
         std::isfinite(r.control) && std::isfinite(r.resourceTime);
}

// Reads, writes, reads again: the second line must equal the first.
template <class R>
void RoundTrip(const std::string& line) {
  auto first = sl::JsonRecord::FromJson<R>(line);
  if (!first) {
    if (first.error.empty()) fuzz::Fail("a refused line came without a reason");
    return;
  }
  const std::string written = sl::JsonRecord::ToJson(*first.value);
  if (written.find_first_of("\r\n") != std::string::npos)
    fuzz::Fail("a record was written over more than one line");
  auto second = sl::JsonRecord::FromJson<R>(written);
  if (!second) fuzz::Fail("a written record did not read back");
  if (sl::JsonRecord::ToJson(*second.value) != written)
    fuzz::Fail("a record changed between two writes");
  if constexpr (std::is_same_v<R, starlift::TuningSaver>) {
    if (AllFinite(*first.value) && !(*second.value == *first.value))
      fuzz::Fail("a tuning record came back different");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sl::Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  RoundTrip<starlift::TuningSaver>(line);
  RoundTrip<AllKinds>(line);
  sl::Log::TakeRecent();
  return 0;
}
