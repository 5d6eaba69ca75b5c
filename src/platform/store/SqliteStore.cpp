#include "platform/store/SqliteStore.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/device/DataDir.h"
#include "platform/core/Log.h"

namespace vt {
namespace {

constexpr const char* kFileName = "store.db";
// Another connection (the store command of the CLI) holds the write lock for a moment at most;
// a commit that still finds it busy is retried by the next frame.
constexpr int kBusyTimeoutMs = 100;

// Floats are kept as their 32-bit pattern in an INTEGER: a REAL column would turn NaN into NULL
// and may store -0.0 as the integer 0, and every float must come back bit for bit.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM entries";
constexpr const char* kUpsert =
    "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM entries WHERE key = ?1";

bool IsCorruption(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A write that found no room: SQLite says so itself, or the system does under an I/O error
// (the shared-memory file that cannot grow).
bool IsDiskFull(sqlite3* db, int code) {
  int primary = code & 0xff;
  if (primary == SQLITE_FULL) return true;
  const int system = db ? sqlite3_system_errno(db) : 0;
  return primary == SQLITE_IOERR && (system == ENOSPC || system == EDQUOT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// The value of one row, or nothing when the row does not hold a value of its stated type.
std::optional<StoreValue> DecodeValue(sqlite3_stmt* statement) {
  std::optional<StoreType> type = StoreValue::ParseType(ColumnText(statement, 1));
  if (!type) return std::nullopt;
  int storage = sqlite3_column_type(statement, 2);
  if (*type == StoreType::String) {
    if (storage != SQLITE_TEXT) return std::nullopt;
    return StoreValue::OfString(ColumnText(statement, 2));
  }
  if (storage != SQLITE_INTEGER) return std::nullopt;
  sqlite3_int64 number = sqlite3_column_int64(statement, 2);
  if (*type == StoreType::Int) {
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return StoreValue::OfInt(static_cast<std::int32_t>(number));
  }
  if (number < 0 || number > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return StoreValue::OfFloat(std::bit_cast<float>(static_cast<std::uint32_t>(number)));
}

int BindValue(sqlite3_stmt* statement, const StoreValue& value) {
  switch (value.Type()) {
    case StoreType::Int: return sqlite3_bind_int64(statement, 3, value.AsInt());
    case StoreType::Float:
      return sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(value.AsFloat()));
    case StoreType::String:
      return sqlite3_bind_text64(statement, 3, value.AsString().data(), value.AsString().size(),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  return SQLITE_MISUSE;
}

int BindKey(sqlite3_stmt* statement, const std::string& key) {
  return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The first column of the first row of a fixed query, e.g. a pragma's answer.
int QueryText(sqlite3* db, const char* sql, std::string* answer) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
      *answer = ColumnText(statement, 0);
      code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
      code = SQLITE_OK;
    }
  }
  sqlite3_finalize(statement);
  return code;
}

std::string FreeCorruptName(const std::string& path) {
  const std::string base = path + ".corrupt-" + std::to_string(std::time(nullptr));
  std::string name = base;
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(name, ec) || std::filesystem::exists(name + "-wal", ec);
       ++n) {
    name = base + "." + std::to_string(n);
  }
  return name;
}

}  // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& dir, std::string* error) {
  if (!DataDir::Prepare(dir, error)) return nullptr;
  std::unique_ptr<SqliteStore> store(
      new SqliteStore((std::filesystem::path(dir) / kFileName).string()));
  OpenResult result = store->Connect(Access::ReadWrite, store->path_, error);
  std::string damaged;  // where a damaged file was moved
  if (result == OpenResult::Corrupt) {
    store->Disconnect();
    if (!store->MoveAside(damaged, error)) return nullptr;
    result = store->Connect(Access::ReadWrite, store->path_, error);
  }
  if (result == OpenResult::DiskFull) {
    store->Disconnect();
    result = store->Connect(Access::WithoutSpace, store->path_, error);
    if (result == OpenResult::Ok) {
      store->health_.diskFull = true;
      const std::string line =
          "vantrel: the disk holding " + store->path_ +
          " is full: the game goes on, and saves its progress once there is space";
      std::fprintf(stderr, "%s\n", line.c_str());
      Log(line);
    }
  }
  if (result != OpenResult::Ok) return nullptr;
  if (!damaged.empty()) store->CarryOver(damaged);
  return store;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenForReading(const std::string& dir,
                                                         std::string* error) {
  const std::string path = (std::filesystem::path(dir) / kFileName).string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    *error = "no stored progress: " + path + " is missing";
    return nullptr;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(path));
  OpenResult result = store->Connect(Access::ReadOnly, path, error);
  if (result == OpenResult::CannotOpen || result == OpenResult::DiskFull) {
    store->Disconnect();
    if (!store->ReadCopy(error)) return nullptr;
    result = OpenResult::Ok;
  }
  if (result != OpenResult::Ok) return nullptr;
  return store;
}

// A reader that cannot make the WAL's shared-memory file beside store.db reads a copy of it
// and its WAL in a private folder, where SQLite makes its own; the copy goes once read.
bool SqliteStore::ReadCopy(std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string folder = (fs::temp_directory_path(ec) / "vantrel-store-XXXXXX").string();
  if (ec || ::mkdtemp(folder.data()) == nullptr) {
    *error = "cannot read " + path_ +
             ": its folder takes no shared-memory file, and no private "
             "copy can be made either";
    return false;
  }
  const std::string copy = (fs::path(folder) / kFileName).string();
  bool copied = fs::copy_file(path_, copy, ec);
  if (copied && fs::exists(path_ + "-wal", ec))
    copied = fs::copy_file(path_ + "-wal", copy + "-wal", ec);
  OpenResult result = OpenResult::Failed;
  if (copied) {
    result = Connect(Access::ReadOnly, copy, error);
  } else {
    *error = "cannot read " + path_ +
             ": its folder takes no shared-memory file, and copying it "
             "failed: " +
             ec.message();
  }
  CloseConnection();  // the values stay in memory
  fs::remove_all(folder, ec);
  return result == OpenResult::Ok;
}

SqliteStore::~SqliteStore() {
  if (!dirty_.empty()) Commit();
  Disconnect();
}

std::uint64_t SqliteStore::WrittenCommits() const { return writtenCommits_; }

const std::string& SqliteStore::Path() const { return path_; }

SqliteStore::OpenResult SqliteStore::Connect(Access access, const std::string& file,
                                             std::string* error) {
  const bool readOnly = access == Access::ReadOnly;
  int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int code = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (code != SQLITE_OK) return Fail(code, "cannot open", error);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  code = CheckFile(access);
  if (code != SQLITE_OK) return Fail(code, "cannot read", error);
  // Without space the table may be missing yet (a new store): it is made by the first commit
  // that finds room, and until then there is nothing to load.
  if (!readOnly && !PrepareToWrite() && access != Access::WithoutSpace)
    return Fail(sqlite3_errcode(db_), "cannot use", error);
  code = readOnly || tableReady_ ? LoadEntries() : SQLITE_OK;
  if (code != SQLITE_OK) return Fail(code, "cannot load", error);
  return OpenResult::Ok;
}

SqliteStore::OpenResult SqliteStore::Fail(int code, const std::string& what,
                                          std::string* error) const {
  if (IsDiskFull(db_, code)) {
    *error = "the disk holding " + path_ + " is full: " + what + " it";
    return OpenResult::DiskFull;
  }
  *error = what + " " + path_ + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
  if ((code & 0xff) == SQLITE_CANTOPEN) return OpenResult::CannotOpen;
  return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
}

// Checks the file (a damaged one answers SQLITE_CORRUPT or SQLITE_NOTADB), then sets it up.
// The quick check reads the whole file, which is cheap for a store of a few hundred keys.
// synchronous=NORMAL: in WAL mode a commit is then safe from a killed process as soon as it
// returns, and a power cut may only drop the last commits, never corrupt the file. FULL would
// add an fsync to every frame that writes, for no gain against a kill. A reader only checks;
// a connection without space keeps the journal mode the file has, as setting it writes.
int SqliteStore::CheckFile(Access access) {
  std::string answer;
  int code = SQLITE_OK;
  // Before the first read: SQLite then keeps the WAL's index in this connection's memory.
  if (access == Access::WithoutSpace)
    code = QueryText(db_, "PRAGMA locking_mode=EXCLUSIVE", &answer);
  if (code != SQLITE_OK) return code;
  code = QueryText(db_, "PRAGMA quick_check", &answer);
  if (code != SQLITE_OK) return code;
  if (answer != "ok") return SQLITE_CORRUPT;
  if (access == Access::ReadOnly) return SQLITE_OK;
  if (access == Access::ReadWrite) {
    code = QueryText(db_, "PRAGMA journal_mode=WAL", &answer);
    if (code != SQLITE_OK) return code;
    if (answer != "wal") Log("store: " + path_ + " runs in journal mode " + answer + ", not wal");
  }
  return sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

// Makes the entries table when it is missing and prepares the statements that write it.
bool SqliteStore::PrepareToWrite() {
  if (tableReady_) return true;
  if (sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  tableReady_ = PrepareStatements() == SQLITE_OK;
  return tableReady_;
}

int SqliteStore::PrepareStatements() {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"}, {&commit_, "COMMIT"}, {&rollback_, "ROLLBACK"},
      {&upsert_, kUpsert},          {&delete_, kDelete},
  };
  for (const auto& [statement, sql] : statements) {
    int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (code != SQLITE_OK) return code;
  }
  return SQLITE_OK;
}

// Rows that do not hold a valid value of their type are skipped (they read as missing) and
// stay in the file until the key is written again.
int SqliteStore::LoadEntries() {
  sqlite3_stmt* select = nullptr;
  int code = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
  while (code == SQLITE_OK && (code = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key = ColumnText(select, 0);
    if (std::optional<StoreValue> value = DecodeValue(select)) {
      values_.insert_or_assign(std::move(key), std::move(*value));
    } else {
      Log("store: ignoring " + key + ", its stored value is not a valid " + ColumnText(select, 1));
    }
    code = SQLITE_OK;
  }
  sqlite3_finalize(select);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

void SqliteStore::CloseConnection() {
  for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &upsert_, &delete_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
  tableReady_ = false;
}

void SqliteStore::Disconnect() {
  CloseConnection();
  values_.clear();
  dirty_.clear();
}

// The old file and its journals are kept under the new name, so nothing is destroyed; a stale
// WAL must not stay beside the new file, which SQLite would otherwise replay into it.
bool SqliteStore::MoveAside(std::string& target, std::string* error) const {
  target = FreeCorruptName(path_);
  std::error_code ec;
  std::filesystem::rename(path_, target, ec);
  if (ec) {
    *error = "cannot move the damaged " + path_ + " aside: " + ec.message();
    return false;
  }
  for (const char* journal : {"-wal", "-journal"}) {
    if (std::filesystem::exists(path_ + journal, ec)) {
      std::filesystem::rename(path_ + journal, target + journal, ec);
    }
  }
  std::filesystem::remove(path_ + "-shm", ec);
  return true;
}

// Reads the rows of the damaged file that still read into the new store and commits them:
// forwards until the first damaged page, then backwards from the end to it, each row checked
// as a fresh load checks it. The file stays as it is.
void SqliteStore::CarryOver(const std::string& damaged) {
  sqlite3* old = nullptr;
  if (sqlite3_open_v2(damaged.c_str(), &old, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    for (const char* order : {"SELECT key, type, value FROM entries ORDER BY key",
                              "SELECT key, type, value FROM entries ORDER BY key DESC"}) {
      sqlite3_stmt* select = nullptr;
      if (sqlite3_prepare_v2(old, order, -1, &select, nullptr) == SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) {
          std::string key = ColumnText(select, 0);
          if (values_.count(key)) break;  // met the rows read from the other end
          if (std::optional<StoreValue> value = DecodeValue(select)) Put(key, std::move(*value));
        }
      }
      sqlite3_finalize(select);
    }
  }
  sqlite3_close(old);
  std::error_code ec;
  std::filesystem::remove(damaged + "-shm", ec);
  health_.mended = true;
  health_.keptKeys = static_cast<int>(values_.size());
  const std::string carried = values_.empty() ? "started a new store (no key could be read)"
                                              : "carried the " + std::to_string(values_.size()) +
                                                    " keys that still read into a new store";
  const std::string line =
      "vantrel: " + path_ + " was damaged; moved it aside as " + damaged + " and " + carried;
  std::fprintf(stderr, "%s\n", line.c_str());
  Log(line);
  Commit();
}

std::vector<StoreEntry> SqliteStore::List() const {
  std::vector<StoreEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  return entries;
}

const StoreValue* SqliteStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void SqliteStore::Put(const std::string& key, StoreValue value) {
  values_.insert_or_assign(key, std::move(value));
  dirty_.insert(key);
}

void SqliteStore::Erase(const std::string& key) {
  if (values_.erase(key) > 0) dirty_.insert(key);
}

bool SqliteStore::Commit() {
  if (dirty_.empty()) return true;
  if (!WriteDirtyKeys()) {
    health_.diskFull = db_ && IsDiskFull(db_, sqlite3_extended_errcode(db_));
    if (db_ && sqlite3_get_autocommit(db_) == 0) Run(rollback_);
    ReportCommitFailure();
    return false;
  }
  dirty_.clear();
  ++writtenCommits_;
  if (commitFailing_) Log("store: saving " + path_ + " works again");
  commitFailing_ = false;
  health_.diskFull = false;
  return true;
}

StoreHealth SqliteStore::Health() const { return health_; }

bool SqliteStore::WriteDirtyKeys() {
  if (db_ == nullptr || (begin_ == nullptr && !PrepareToWrite())) return false;  // a reader
  if (!Run(begin_)) return false;
  for (const std::string& key : dirty_) {
    if (!WriteKey(key)) return false;
  }
  return Run(commit_);
}

bool SqliteStore::WriteKey(const std::string& key) {
  auto it = values_.find(key);
  sqlite3_stmt* statement = it == values_.end() ? delete_ : upsert_;
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  int code = BindKey(statement, key);
  if (code == SQLITE_OK && it != values_.end()) {
    const std::string_view type = StoreValue::TypeName(it->second.Type());
    code =
        sqlite3_bind_text(statement, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
    if (code == SQLITE_OK) code = BindValue(statement, it->second);
  }
  return code == SQLITE_OK && Run(statement);
}

bool SqliteStore::Run(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  return code == SQLITE_DONE;
}

void SqliteStore::ReportCommitFailure() {
  if (commitFailing_) return;
  commitFailing_ = true;
  Log("store: cannot save " + path_ + " (" + (db_ ? sqlite3_errmsg(db_) : "opened for reading") +
      "); " + std::to_string(dirty_.size()) + " changed keys are kept for the next commit");
}

}  // namespace vt
