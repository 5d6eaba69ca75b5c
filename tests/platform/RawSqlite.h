#pragma once
// A plain SQLite connection for tests that look at, or tamper with, a store file from outside.
#include <sqlite3.h>

#include <string>

namespace vt::test {

class RawSqlite {
 public:
  // Opens an existing file, or a new one.
  explicit RawSqlite(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~RawSqlite() { sqlite3_close(db_); }
  RawSqlite(const RawSqlite&) = delete;
  RawSqlite& operator=(const RawSqlite&) = delete;

  // Runs fixed SQL; true when it succeeds.
  bool Exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // The first column of the first row as text, or "error: ..." when the query fails.
  std::string Text(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string answer;
    const bool prepared =
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK;
    const int code = prepared ? sqlite3_step(statement) : SQLITE_ERROR;
    if (code == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      answer = text ? reinterpret_cast<const char*>(text) : "";
    } else if (code != SQLITE_DONE) {
      answer = std::string("error: ") + sqlite3_errmsg(db_);
    }
    sqlite3_finalize(statement);
    return answer;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace vt::test
