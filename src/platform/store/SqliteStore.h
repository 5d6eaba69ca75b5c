#pragma once
// The desktop key/value store: one SQLite file, store.db, in the data directory.
//
// Every entry is loaded at open; reads are served from memory. Writes change memory at once and
// mark the key dirty; Commit() writes the dirty keys in one transaction, so a killed process
// loses at most the frame it was in and never leaves a half-written frame behind.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vt {

class SqliteStore final : public KeyValueStore {
 public:
  // Opens DIR/store.db, creating the directory and the file when missing. A store.db that is
  // not a sound database is moved aside as store.db.corrupt-<unix time> and a new store takes
  // every key that still reads from it (Health().mended), with one line on standard error. On a
  // disk too full to open it as usual the store is read all the same and kept to itself (no
  // shared-memory file), its commits failing until there is space (Health().diskFull), with one
  // line on standard error. Returns null and sets *error (one line) when the directory cannot
  // be created or written, or the file cannot be opened or read.
  static std::unique_ptr<SqliteStore> Open(const std::string& dir, std::string* error);
  // Opens DIR/store.db only to read it: nothing is created, checked into WAL or moved aside in
  // DIR. Where its shared-memory file cannot be made there (a read-only directory, a full
  // disk), a private copy of store.db and its WAL is read instead. Returns null and sets *error
  // (one line) when there is no store.db, or it cannot be opened or is not a sound database.
  // Its Commit() fails on writes.
  static std::unique_ptr<SqliteStore> OpenForReading(const std::string& dir, std::string* error);
  // Commits what is still pending, then closes the file.
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::vector<StoreEntry> List() const override;
  // Writes the keys changed since the last commit in one transaction (none changed: nothing
  // to do). On failure they stay pending and one log line says so, once until it works again.
  bool Commit() override;
  StoreHealth Health() const override;

  // How many commits have written to the file so far (a commit with nothing to write is not
  // counted): whoever copies the file elsewhere after a change watches it.
  std::uint64_t WrittenCommits() const;

  // The path of store.db.
  const std::string& Path() const;

 private:
  enum class OpenResult { Ok, Corrupt, DiskFull, CannotOpen, Failed };
  // ReadWrite: as usual, WAL with its shared-memory file. ReadOnly: reads only. WithoutSpace: a
  // connection that keeps the WAL's index in its own memory (exclusive locking), for a disk on
  // which no shared-memory file can be made; it writes nothing until a commit.
  enum class Access { ReadWrite, ReadOnly, WithoutSpace };

  explicit SqliteStore(std::string path);

  const StoreValue* Find(const std::string& key) const override;
  void Put(const std::string& key, StoreValue value) override;
  void Erase(const std::string& key) override;

  OpenResult Connect(Access access, const std::string& file, std::string* error);
  OpenResult Fail(int code, const std::string& what, std::string* error) const;
  int CheckFile(Access access);
  bool PrepareToWrite();
  int PrepareStatements();
  int LoadEntries();
  void CloseConnection();
  void Disconnect();
  bool ReadCopy(std::string* error);
  bool MoveAside(std::string& target, std::string* error) const;
  void CarryOver(const std::string& damaged);

  bool WriteDirtyKeys();
  bool WriteKey(const std::string& key);
  bool Run(sqlite3_stmt* statement);
  void ReportCommitFailure();

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  std::map<std::string, StoreValue> values_;
  std::set<std::string> dirty_;
  bool commitFailing_ = false;
  std::uint64_t writtenCommits_ = 0;
  bool tableReady_ = false;  // the entries table exists and the statements are prepared
  StoreHealth health_;
};

}  // namespace vt
