#include "platform/prefs/PlayerPrefs.h"

#include <filesystem>
#include <map>

#include "platform/files/DataFolder.h"
#include "platform/prefs/PrefsDatabase.h"

namespace sl {

namespace {

// The values in memory are what the game reads; the file follows them. Changes that could
// not be saved wait in `pending` and go out with the next save that works.
struct Store {
  bool opened = false;
  bool followsDataFolder = false;  // opened by first use rather than by Open()
  std::string path;
  PrefsDatabase database;
  std::map<std::string, PrefEntry> values;
  PrefsDatabase::Changes pending;
  bool pendingClear = false;
};

Store& GetStore() {
  static Store store;
  return store;
}

// Without an explicit Open() the store is the data folder's, and moves with it when the
// folder is changed (tests give every case a folder of its own).
Store& Opened() {
  Store& store = GetStore();
  if (store.opened && !store.followsDataFolder) return store;
  std::string path = DataFolder::Join(PlayerPrefs::kFileName);
  if (!store.opened || path != store.path) {
    PlayerPrefs::Open(path);
    store.followsDataFolder = true;
  }
  return store;
}

void Save(Store& store) {
  if (!store.database.IsOpen()) return;  // memory only; opening said why
  auto result = store.database.Write(store.pendingClear, store.pending);
  if (result == PrefsDatabase::WriteResult::Damaged) {
    // The file went bad under us: set it aside, and write everything we hold anew.
    std::vector<PrefEntry> ignored;
    if (!store.database.Open(store.path, ignored)) return;
    store.pendingClear = true;
    store.pending.clear();
    for (const auto& [key, entry] : store.values) store.pending[key] = entry;
    result = store.database.Write(true, store.pending);
  }
  if (result == PrefsDatabase::WriteResult::Saved) {
    store.pending.clear();
    store.pendingClear = false;
  }
}

void Set(PrefEntry entry) {
  Store& store = Opened();
  std::string key = entry.key;
  store.pending[key] = entry;
  store.values[key] = std::move(entry);
  Save(store);
}

const PrefEntry* Find(const std::string& key) {
  Store& store = Opened();
  auto it = store.values.find(key);
  return it == store.values.end() ? nullptr : &it->second;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
  Close();
  Store& store = GetStore();
  store.opened = true;
  store.path = path;
  std::error_code error;
  if (auto folder = std::filesystem::path(path).parent_path(); !folder.empty())
    std::filesystem::create_directories(folder, error);  // if it fails, opening says so
  std::vector<PrefEntry> entries;
  bool ok = store.database.Open(path, entries);
  for (PrefEntry& entry : entries) store.values[entry.key] = std::move(entry);
  return ok;
}

void PlayerPrefs::Close() {
  Store& store = GetStore();
  if (!store.pending.empty() || store.pendingClear) Save(store);
  store.database.Close();
  store.values.clear();
  store.pending.clear();
  store.pendingClear = false;
  store.opened = false;
  store.followsDataFolder = false;
  store.path.clear();
}

std::string PlayerPrefs::Path() { return GetStore().path; }

bool PlayerPrefs::HasKey(const std::string& key) { return Find(key) != nullptr; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  const PrefEntry* entry = Find(key);
  return entry != nullptr && entry->kind == PrefKind::Int ? entry->intValue : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  Set(PrefEntry{.key = key, .kind = PrefKind::Int, .intValue = value});
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  const PrefEntry* entry = Find(key);
  return entry != nullptr && entry->kind == PrefKind::String ? entry->stringValue
                                                             : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Set(PrefEntry{.key = key, .kind = PrefKind::String, .stringValue = value});
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  Store& store = Opened();
  if (store.values.erase(key) == 0) return;
  store.pending[key] = std::nullopt;
  Save(store);
}

void PlayerPrefs::DeleteAll() {
  Store& store = Opened();
  store.values.clear();
  store.pending.clear();
  store.pendingClear = true;
  Save(store);
}

std::vector<PrefEntry> PlayerPrefs::AllEntries() {
  Store& store = Opened();
  std::vector<PrefEntry> entries;
  entries.reserve(store.values.size());
  for (const auto& [key, entry] : store.values) entries.push_back(entry);
  return entries;
}

bool PlayerPrefs::AllSaved() {
  const Store& store = GetStore();
  return store.database.IsOpen() && store.pending.empty() && !store.pendingClear;
}

}  // namespace sl
