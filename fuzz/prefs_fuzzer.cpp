// The preference store under random keys and values (any bytes, empty, long, kinds that
// change from one set to the next): every read must agree with what was set last, and
// after closing and reopening the file every value must be back, byte for byte.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "FuzzTempDir.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using Value = std::variant<int, std::string>;
using Model = std::map<std::string, Value>;

// One folder serves every input of the process, so each input has to clear away the store left by
// the one before.
const fuzz::FuzzTempDir& Scratch() {
  static fuzz::FuzzTempDir dir;
  return dir;
}

// The game's own keys mixed with arbitrary ones, so keys are overwritten and change kind.
std::string PickKey(FuzzedDataProvider& in) {
  static const char* kKnown[] = {"Sound", "Selected", "Coins", "Score", "Best", "Base",
                                 "USA(watch video)", ""};
  // The range includes both ends, hence the size less one.
  if (in.ConsumeBool()) return kKnown[in.ConsumeIntegralInRange<size_t>(0, std::size(kKnown) - 1)];
  return in.ConsumeRandomLengthString(48);
}

void Check(const Model& model, const std::string& key) {
  auto it = model.find(key);
  if (sl::PlayerPrefs::HasKey(key) != (it != model.end())) fuzz::Fail("HasKey disagrees");
  // At most one of these two pointers is set. Reading a key as the other kind must give the
  // caller's default: after SetString("Coins", "5"), GetInt("Coins", 7) has to return 7.
  const int* number = it == model.end() ? nullptr : std::get_if<int>(&it->second);
  const std::string* text = it == model.end() ? nullptr : std::get_if<std::string>(&it->second);
  if (sl::PlayerPrefs::GetInt(key, 7) != (number ? *number : 7)) fuzz::Fail("GetInt disagrees");
  if (sl::PlayerPrefs::GetString(key, "none") != (text ? *text : "none"))
    fuzz::Fail("GetString disagrees");
}

// The map is sorted by key, so comparing with this list also checks that the store lists its
// entries in ascending key order. The value field of the other kind keeps its default.
std::vector<sl::PrefEntry> Expected(const Model& model) {
  std::vector<sl::PrefEntry> entries;
  for (const auto& [key, value] : model) {
    sl::PrefEntry e;
    e.key = key;
    if (const int* number = std::get_if<int>(&value)) {
      e.kind = sl::PrefKind::Int;
      e.intValue = *number;
    } else {
      e.kind = sl::PrefKind::String;
      e.stringValue = std::get<std::string>(value);
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sl::Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Scratch().Join("prefs.sqlite3");
  // The previous input leaves its store open, so it is closed before its file is removed.
  sl::PlayerPrefs::Close();
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  if (!sl::PlayerPrefs::Open(path)) fuzz::Fail("a fresh store could not be opened");

  FuzzedDataProvider in(data, size);
  Model model;
  // At most 64 operations, which bounds the cost of a long input.
  for (int op = 0; op < 64 && in.remaining_bytes() > 0; ++op) {
    const std::string key = PickKey(in);
    // Once the bytes run out the provider returns the lowest value of a range, so an input that
    // ends with the key still does a SetInt, with the smallest int.
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
      case 0: {
        const int value = in.ConsumeIntegral<int>();
        sl::PlayerPrefs::SetInt(key, value);
        model[key] = value;
        break;
      }
      case 1: {
        std::string value = in.ConsumeRandomLengthString(256);
        sl::PlayerPrefs::SetString(key, value);
        // The move must follow SetString, which still needs the text.
        model[key] = std::move(value);
        break;
      }
      case 2:
        sl::PlayerPrefs::DeleteKey(key);
        model.erase(key);
        break;
      default:
        break;  // a read only
    }
    // Looks only at the key just used; harm done to other keys shows in the full listings after
    // the loop.
    Check(model, key);
  }
  // Asked before Close, so a change that was not saved is told apart from one lost in reopening.
  if (!sl::PlayerPrefs::AllSaved()) fuzz::Fail("a change did not reach the file");
  if (sl::PlayerPrefs::AllEntries() != Expected(model)) fuzz::Fail("the listing disagrees");

  sl::PlayerPrefs::Close();
  if (!sl::PlayerPrefs::Open(path)) fuzz::Fail("the store could not be reopened");
  // The model outlives the closed store, so this compares what came back from the file with what
  // was set.
  if (sl::PlayerPrefs::AllEntries() != Expected(model))
    fuzz::Fail("values changed across closing and reopening the store");
  sl::Log::TakeRecent();
  return 0;
}
