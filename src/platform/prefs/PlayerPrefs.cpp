#include "platform/prefs/PlayerPrefs.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "platform/core/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/files/StorageSync.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsTables.h"

namespace sl {

namespace {

// A table's rows as the game reads them, and what the file still lacks of them.
struct Table {
  PrefTableSchema schema;
  int fileVersion = 0;
  std::vector<PrefRow> rows;
  bool pendingClear = false;
  std::vector<PrefRow> pendingAdded;
  bool pending() const { return pendingClear || !pendingAdded.empty(); }
};

// The values in memory are what the game reads; the file follows them. Changes that could
// not be saved wait in `pending` and go out with the next save that works.
struct Store {
  bool opened = false;
  bool followsDataFolder = false;  // opened by first use rather than by Open()
  unsigned folderChanges = 0;      // DataFolder::changes() when the path was last made
  std::string path;
  PrefsDatabase database;
  std::map<std::string, PrefEntry> values;
  PrefsDatabase::Changes pending;
  bool pendingClear = false;
  // Tables of the open file. Their schemas outlive Close, so a store opened later (the
  // data folder changed) reads the same tables.
  std::map<std::string, Table> tables;
  std::map<std::string, PrefTableSchema> schemas;
  int transactionDepth = 0;
  // Scratch mode: what the store held when it began, brought back when it ends.
  struct Saved {
    std::map<std::string, PrefEntry> values;
    PrefsDatabase::Changes pending;
    bool pendingClear = false;
    std::map<std::string, Table> tables;
    int transactionDepth = 0;
  };
  std::optional<Saved> scratch;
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
  // The path is made anew only when the folder was changed, not on every read.
  if (store.opened && store.folderChanges == DataFolder::changes()) return store;
  std::string path = DataFolder::Join(PlayerPrefs::kFileName);
  if (!store.opened || path != store.path) {
    PlayerPrefs::Open(path);
    store.followsDataFolder = true;
  }
  store.folderChanges = DataFolder::changes();
  return store;
}

std::vector<PrefTableChange> TableChanges(const Store& store) {
  std::vector<PrefTableChange> changes;
  for (const auto& [name, table] : store.tables)
    if (table.pending()) changes.push_back({table.schema, table.pendingClear, table.pendingAdded});
  return changes;
}

bool NothingPending(const Store& store) {
  if (!store.pending.empty() || store.pendingClear) return false;
  for (const auto& [name, table] : store.tables)
    if (table.pending()) return false;
  return true;
}

void LoadTable(Store& store, const PrefTableSchema& schema) {
  Table& table = store.tables[schema.name];
  table = Table{.schema = schema};
  if (store.database.IsOpen()) store.database.LoadTable(schema, table.rows, table.fileVersion);
}

/// Writes what the file lacks; false when it could not.
bool Save(Store& store) {
  if (store.scratch) return true;                // nothing of it is kept
  if (store.transactionDepth > 0) return false;  // the outermost end saves
  if (NothingPending(store)) return store.database.IsOpen();
  if (!store.database.IsOpen()) return false;  // memory only; opening said why
  auto result = store.database.Write(store.pendingClear, store.pending, TableChanges(store));
  if (result == PrefsDatabase::WriteResult::Damaged) {
    // The file went bad under us: set it aside, and write everything we hold anew.
    std::vector<PrefEntry> ignored;
    if (!store.database.Open(store.path, ignored)) return false;
    store.pendingClear = true;
    store.pending.clear();
    for (const auto& [key, entry] : store.values) store.pending[key] = entry;
    for (auto& [name, table] : store.tables) {
      table.pendingClear = true;
      table.pendingAdded = table.rows;
    }
    result = store.database.Write(true, store.pending, TableChanges(store));
  }
  if (result != PrefsDatabase::WriteResult::Saved) return false;
  store.pending.clear();
  store.pendingClear = false;
  for (auto& [name, table] : store.tables) {
    table.pendingClear = false;
    table.pendingAdded.clear();
  }
  return true;
}

Table* FindTable(Store& store, const std::string& name) {
  auto it = store.tables.find(name);
  return it == store.tables.end() ? nullptr : &it->second;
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
  for (const auto& [name, schema] : store.schemas) LoadTable(store, schema);
  return ok;
}

void PlayerPrefs::Close() {
  EndScratch();
  Store& store = GetStore();
  store.transactionDepth = 0;
  if (!NothingPending(store)) Save(store);
  store.database.Close();
  store.values.clear();
  store.pending.clear();
  store.pendingClear = false;
  store.tables.clear();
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
  return store.database.IsOpen() && NothingPending(store);
}

void PlayerPrefs::BeginTransaction() {
  Store& store = Opened();
  ++store.transactionDepth;
}

bool PlayerPrefs::EndTransaction() {
  Store& store = GetStore();
  if (store.transactionDepth == 0) return false;
  if (--store.transactionDepth > 0) return true;
  return Save(store);
}

bool PlayerPrefs::Backup() {
  Store& store = GetStore();
  if (store.scratch || store.transactionDepth > 0 || !store.database.IsOpen() || !NothingPending(store)) return false;
  StorageSync::KeepStorage();  // progress worth keeping was made
  return store.database.WriteBackup();
}

std::string PlayerPrefs::SaveProblem() {
  Store& store = GetStore();
  if (!store.database.IsOpen()) return "the preference file could not be opened";
  return store.database.problem();
}

bool PlayerPrefs::InTransaction() { return GetStore().transactionDepth > 0; }

void PlayerPrefs::BeginScratch(const std::vector<PrefEntry>& entries) {
  EndScratch();
  Store& store = Opened();
  store.scratch = Store::Saved{store.values, store.pending, store.pendingClear, store.tables,
                               store.transactionDepth};
  store.values.clear();
  for (const PrefEntry& entry : entries) store.values[entry.key] = entry;
  store.transactionDepth = 0;
}

void PlayerPrefs::EndScratch() {
  Store& store = GetStore();
  if (!store.scratch) return;
  Store::Saved saved = std::move(*store.scratch);
  store.scratch.reset();
  store.values = std::move(saved.values);
  store.pending = std::move(saved.pending);
  store.pendingClear = saved.pendingClear;
  store.tables = std::move(saved.tables);
  store.transactionDepth = saved.transactionDepth;
}

bool PlayerPrefs::inScratch() { return GetStore().scratch.has_value(); }

int PlayerPrefs::DefineTable(const PrefTableSchema& schema) {
  if (!PrefsTables::ValidSchema(schema)) {
    Log::Error("Preferences: the table \"" + schema.name +
               "\" has a bad name, version or column list and is not kept");
    return -1;
  }
  Store& store = Opened();
  store.schemas[schema.name] = schema;
  if (Table* table = FindTable(store, schema.name); table != nullptr && table->schema == schema)
    return table->fileVersion;
  LoadTable(store, schema);
  return store.tables[schema.name].fileVersion;
}

void PlayerPrefs::AddRow(const std::string& table, PrefRow row) {
  Store& store = Opened();
  Table* found = FindTable(store, table);
  if (found == nullptr) {
    Log::Error("Preferences: a row for the table \"" + table + "\", which is not defined, is dropped");
    return;
  }
  row = PrefsTables::Fit(found->schema, std::move(row));
  found->rows.push_back(row);
  found->pendingAdded.push_back(std::move(row));
  Save(store);
}

std::vector<PrefRow> PlayerPrefs::Rows(const std::string& table) {
  Store& store = Opened();
  const Table* found = FindTable(store, table);
  return found != nullptr ? found->rows : std::vector<PrefRow>{};
}

void PlayerPrefs::ClearTable(const std::string& table) {
  Store& store = Opened();
  Table* found = FindTable(store, table);
  if (found == nullptr) return;
  found->rows.clear();
  found->pendingAdded.clear();
  found->pendingClear = true;
  Save(store);
}

namespace {
std::set<std::string>& SecretKeys() {
  static std::set<std::string> keys;
  return keys;
}
}  // namespace

void PlayerPrefs::MarkSecret(const std::string& key) { SecretKeys().insert(key); }

bool PlayerPrefs::IsSecret(const std::string& key) { return SecretKeys().contains(key); }

}  // namespace sl
