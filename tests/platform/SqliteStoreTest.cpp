// The SQLite store's own behaviour: frames and commits, the file on disk, damaged files,
// unusable directories, and a process killed in the middle of its frames.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "CapturedStderr.h"
#include "LogCapture.h"
#include "RawSqlite.h"
#include "TempDir.h"
#include "platform/store/SqliteStore.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<SqliteStore> Open(const std::string& dir) {
  std::string error;
  auto store = SqliteStore::Open(dir, &error);
  EXPECT_TRUE(store) << error;
  return store;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

std::vector<std::string> FilesMatching(const std::string& dir, const std::regex& pattern) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (std::regex_match(name, pattern)) names.push_back(name);
  }
  return names;
}

TEST(SqliteStoreFrames, WritesAreReadAtOnceButReachTheFileOnlyOnCommit) {
  test::TempDir dir;
  auto store = Open(dir.Path());
  store->SetInt("vantrel_coin", 5);
  store->SetString("vantrel_deadpos", "1.5,2");
  EXPECT_EQ(store->GetInt("vantrel_coin"), 5);
  EXPECT_EQ(store->GetString("vantrel_deadpos"), "1.5,2");

  EXPECT_FALSE(Open(dir.Path())->HasKey("vantrel_coin"));
  EXPECT_EQ(test::RawSqlite(dir / "store.db").Text("SELECT count(*) FROM entries"), "0");

  ASSERT_TRUE(store->Commit());
  auto second = Open(dir.Path());
  EXPECT_EQ(second->GetInt("vantrel_coin"), 5);
  EXPECT_EQ(second->GetString("vantrel_deadpos"), "1.5,2");
}

TEST(SqliteStoreFrames, ClosingCommitsWhatIsPending) {
  test::TempDir dir;
  Open(dir.Path())->SetInt("vantrel_levelno", 40);
  EXPECT_EQ(Open(dir.Path())->GetInt("vantrel_levelno"), 40);
}

// A commit that cannot take the write lock keeps its writes and saves them on a later commit.
TEST(SqliteStoreFrames, AFailedCommitKeepsItsWritesForTheNextOne) {
  test::TempDir dir;
  auto store = Open(dir.Path());
  store->SetInt("vantrel_coin", 1);
  ASSERT_TRUE(store->Commit());
  test::LogCapture log;

  test::RawSqlite locker(dir / "store.db");
  ASSERT_TRUE(locker.Exec("BEGIN IMMEDIATE"));
  store->SetInt("vantrel_coin", 2);
  EXPECT_FALSE(store->Commit());
  store->SetInt("vantrel_best", 9);
  EXPECT_FALSE(store->Commit());
  EXPECT_EQ(log.Count("store: cannot save"), 1);
  ASSERT_TRUE(locker.Exec("ROLLBACK"));

  EXPECT_TRUE(store->Commit());
  auto second = Open(dir.Path());
  EXPECT_EQ(second->GetInt("vantrel_coin"), 2);
  EXPECT_EQ(second->GetInt("vantrel_best"), 9);
}

// The browser build copies the file out after each commit that wrote: a commit with nothing
// to write or one that failed must not count, and every one that saved must.
TEST(SqliteStoreFrames, CountsOnlyTheCommitsThatWroteTheFile) {
  test::TempDir dir;
  auto store = Open(dir.Path());
  EXPECT_EQ(store->WrittenCommits(), 0u);
  ASSERT_TRUE(store->Commit());
  EXPECT_EQ(store->WrittenCommits(), 0u) << "nothing was pending";
  store->SetInt("vantrel_coin", 1);
  ASSERT_TRUE(store->Commit());
  EXPECT_EQ(store->WrittenCommits(), 1u);

  test::LogCapture log;
  test::RawSqlite locker(dir / "store.db");
  ASSERT_TRUE(locker.Exec("BEGIN IMMEDIATE"));
  store->SetInt("vantrel_coin", 2);
  EXPECT_FALSE(store->Commit());
  EXPECT_EQ(store->WrittenCommits(), 1u) << "a failed commit wrote nothing";
  ASSERT_TRUE(locker.Exec("ROLLBACK"));
  ASSERT_TRUE(store->Commit());
  EXPECT_EQ(store->WrittenCommits(), 2u);
}

// A reader sees what was saved, saves nothing itself, and never replaces a damaged file.
TEST(SqliteStoreFile, OpenedForReadingItReadsAndNeverWrites) {
  test::TempDir dir;
  std::string error;
  EXPECT_EQ(SqliteStore::OpenForReading(dir.Path(), &error), nullptr);
  EXPECT_NE(error.find("store.db is missing"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(dir / "store.db"));

  Open(dir.Path())->SetInt("vantrel_levelno", 40);
  {
    auto reader = SqliteStore::OpenForReading(dir.Path(), &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->GetInt("vantrel_levelno"), 40);
    reader->SetInt("vantrel_levelno", 41);
    EXPECT_FALSE(reader->Commit());
  }
  EXPECT_EQ(Open(dir.Path())->GetInt("vantrel_levelno"), 40);

  WriteFile(dir / "store.db", std::string(4096, 'x'));
  EXPECT_EQ(SqliteStore::OpenForReading(dir.Path(), &error), nullptr);
  EXPECT_EQ(ReadFile(dir / "store.db"), std::string(4096, 'x'));
}

TEST(SqliteStoreFile, IsAWalDatabaseWithOneTypedRowPerKey) {
  test::TempDir dir;
  auto store = Open(dir.Path());
  store->SetInt("i", -3);
  store->SetFloat("f", 0.5f);
  store->SetString("s", "x");
  ASSERT_TRUE(store->Commit());

  test::RawSqlite raw(dir / "store.db");
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(raw.Text("SELECT group_concat(key || ':' || type || ':' || value, ' ') FROM "
                     "(SELECT * FROM entries ORDER BY key)"),
            "f:float:1056964608 i:int:-3 s:string:x");
}

// Stored data is outside input: rows that do not hold a valid value of their type read as
// missing, and writing the key again repairs the row.
TEST(SqliteStoreFile, RowsWithInvalidValuesReadAsMissing) {
  test::TempDir dir;
  Open(dir.Path());
  {
    test::RawSqlite raw(dir / "store.db");
    ASSERT_TRUE(raw.Exec(
        "INSERT INTO entries VALUES ('good', 'int', 7), ('too_big', 'int', 5000000000),"
        "('text_int', 'int', 'abc'), ('real_float', 'float', 1.5), ('neg_float', 'float', -1),"
        "('blob_string', 'string', x'00ff'), ('bad_type', 'double', 1)"));
  }
  test::LogCapture log;
  auto store = Open(dir.Path());
  for (const char* key :
       {"too_big", "text_int", "real_float", "neg_float", "blob_string", "bad_type"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(store->HasKey(key));
    EXPECT_EQ(store->GetInt(key), 0);
  }
  EXPECT_EQ(log.Count("store: ignoring"), 6);
  ASSERT_EQ(store->List().size(), 1u);
  EXPECT_EQ(store->GetInt("good"), 7);

  store->SetInt("too_big", 8);
  store.reset();
  EXPECT_EQ(Open(dir.Path())->GetInt("too_big"), 8);
}

TEST(SqliteStoreFile, ATableOfAnotherLayoutIsAnErrorAndIsLeftAlone) {
  test::TempDir dir;
  ASSERT_TRUE(test::RawSqlite(dir / "store.db")
                  .Exec("CREATE TABLE entries (x); INSERT INTO entries VALUES (1)"));
  std::string error;
  EXPECT_EQ(SqliteStore::Open(dir.Path(), &error), nullptr);
  EXPECT_NE(error.find("store.db"), std::string::npos) << error;
  EXPECT_EQ(test::RawSqlite(dir / "store.db").Text("SELECT x FROM entries"), "1");
}

// A store.db of random bytes, with a write-ahead log of random bytes beside it.
void WriteRandomFiles(const std::string& dir) {
  WriteFile(dir + "/store.db", RandomBytes(8192, 1));
  WriteFile(dir + "/store.db-wal", RandomBytes(4096, 2));
}

// A sound store.db of a few hundred keys whose second and third pages are overwritten.
void DamagePages(const std::string& dir) {
  {
    auto store = Open(dir);
    for (int i = 0; i < 400; ++i)
      store->SetString("key" + std::to_string(i), std::string(200, 'v'));
  }
  std::string bytes = ReadFile(dir + "/store.db");
  ASSERT_GT(bytes.size(), 12288u);
  bytes.replace(4096, 8192, RandomBytes(8192, 3));
  WriteFile(dir + "/store.db", bytes);
}

struct DamagedFile {
  const char* name;
  void (*damage)(const std::string& dir);
};

// A damaged store.db is kept under a new name, reported in one line, and replaced by a new
// store; a stale write-ahead log goes with it, as SQLite would replay it into the new file.
class SqliteStoreDamage : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(SqliteStoreDamage, IsMovedAsideWithOneLineAndTheStoreStartsFresh) {
  test::TempDir dir;
  GetParam().damage(dir.Path());
  const std::string damaged = ReadFile(dir / "store.db");

  test::CapturedStderr captured;
  std::string error;
  auto store = SqliteStore::Open(dir.Path(), &error);
  const std::string stderrText = captured.Release();

  ASSERT_TRUE(store) << error;
  EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << stderrText;
  const auto moved = FilesMatching(dir.Path(), std::regex(R"(store\.db\.corrupt-\d+)"));
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_NE(stderrText.find(moved[0]), std::string::npos) << stderrText;
  EXPECT_EQ(ReadFile(dir / moved[0]), damaged);
  EXPECT_TRUE(store->List().empty());

  store->SetInt("vantrel_levelno", 2);
  store.reset();
  test::CapturedStderr again;
  EXPECT_EQ(Open(dir.Path())->GetInt("vantrel_levelno"), 2);
  EXPECT_EQ(again.Release(), "");
  EXPECT_EQ(test::RawSqlite(dir / "store.db").Text("PRAGMA integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteStoreDamage,
                         ::testing::Values(DamagedFile{"RandomBytes", WriteRandomFiles},
                                           DamagedFile{"DamagedPages", DamagePages}),
                         [](const auto& c) { return std::string(c.param.name); });

// One damaged page among many costs only the keys on it: a new store takes every key that
// still reads, the damaged file is kept aside as it was, and the store says it was mended.
TEST(SqliteStoreFile, ADamagedPageCostsOnlyItsOwnKeys) {
  test::TempDir dir;
  {
    auto store = Open(dir.Path());
    for (int i = 0; i < 400; ++i)
      store->SetString("key" + std::to_string(1000 + i), std::string(200, 'v'));
    store->SetInt("vantrel_levelno", 40);
    store->SetInt("vantrel_coin", 1234);
  }
  std::string bytes = ReadFile(dir / "store.db");
  const size_t page = 4096, damagedPage = 10;
  ASSERT_GT(bytes.size(), (damagedPage + 2) * page);
  bytes.replace((damagedPage - 1) * page, 40, RandomBytes(40, 4));  // its page header and more
  WriteFile(dir / "store.db", bytes);

  test::CapturedStderr captured;
  std::string error;
  auto store = SqliteStore::Open(dir.Path(), &error);
  const std::string stderrText = captured.Release();
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(store->GetInt("vantrel_levelno"), 40);
  EXPECT_EQ(store->GetInt("vantrel_coin"), 1234);
  const int kept = static_cast<int>(store->List().size());
  EXPECT_LT(kept, 402);  // the keys of the damaged page are gone
  EXPECT_GT(kept, 402 - 40);
  EXPECT_TRUE(store->HasKey("key1000"));
  EXPECT_TRUE(store->HasKey("key1399"));
  EXPECT_TRUE(store->Health().mended);
  EXPECT_EQ(store->Health().keptKeys, kept);
  EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << stderrText;
  EXPECT_NE(stderrText.find("carried the " + std::to_string(kept) + " keys that still read"),
            std::string::npos)
      << stderrText;
  const auto moved = FilesMatching(dir.Path(), std::regex(R"(store\.db\.corrupt-\d+)"));
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadFile(dir / moved[0]), bytes);

  store.reset();
  auto again = Open(dir.Path());
  EXPECT_EQ(again->GetInt("vantrel_levelno"), 40);
  EXPECT_EQ(static_cast<int>(again->List().size()), kept);
  EXPECT_FALSE(again->Health().mended);
  EXPECT_EQ(test::RawSqlite(dir / "store.db").Text("PRAGMA integrity_check"), "ok");
}

TEST(SqliteStoreDirectory, AnUnusableDirectoryIsAnErrorValue) {
  test::TempDir dir;
  WriteFile(dir / "file", "not a directory");
  for (const std::string& path :
       {dir / "file/sub", std::string("/proc/vantrel"), std::string("/proc")}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_EQ(SqliteStore::Open(path, &error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// The child plays frames as fast as it can: each frame sets every key to the frame number and
// commits. It reports -N through the pipe when it starts to commit frame N and N when that
// commit is done. It never returns.
[[noreturn]] void PlayFramesUntilKilled(const std::string& dir, int reportFd) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  std::string error;
  auto store = SqliteStore::Open(dir, &error);
  if (!store) ::_exit(3);
  auto report = [reportFd](int value) {
    if (::write(reportFd, &value, sizeof value) != sizeof value) ::_exit(4);
  };
  const int first = store->GetInt("key0") + 1;
  for (int frame = first; frame < first + 1000000; ++frame) {
    for (int k = 0; k < 20; ++k) store->SetInt("key" + std::to_string(k), frame);
    store->SetString("payload", std::string(3000, static_cast<char>('a' + frame % 26)));
    report(-frame);
    if (!store->Commit()) ::_exit(5);
    report(frame);
  }
  ::_exit(6);
}

// Reads the child's reports until it starts to commit frame UNTIL (or the pipe closes);
// returns the last frame it reported committed.
int ReadReportsUntilCommitOf(int fd, int until) {
  int committed = 0;
  for (int value = 0; ::read(fd, &value, sizeof value) == sizeof value;) {
    if (value > 0) committed = value;
    if (value <= -until) break;
  }
  return committed;
}

// Each round kills the child in the middle of a commit, a little later into it than the last
// round, then checks the file and the frame that survived. A frame is all or nothing.
TEST(SqliteStoreCrash, AKilledProcessLosesAtMostTheFrameInFlight) {
  test::TempDir dir;
  int committed = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      PlayFramesUntilKilled(dir.Path(), pipeFds[1]);
    }
    ::close(pipeFds[1]);
    const int reported = ReadReportsUntilCommitOf(pipeFds[0], committed + 20);
    for (int delay = 0; delay < round * 40; ++delay) ::getppid();  // a few syscalls later
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child stopped by itself, status " << status;

    EXPECT_EQ(test::RawSqlite(dir / "store.db").Text("PRAGMA integrity_check"), "ok");
    auto store = Open(dir.Path());
    committed = store->GetInt("key0");
    EXPECT_GE(committed, reported);
    for (int k = 1; k < 20; ++k) EXPECT_EQ(store->GetInt("key" + std::to_string(k)), committed);
    EXPECT_EQ(store->GetString("payload"),
              std::string(3000, static_cast<char>('a' + committed % 26)));
  }
}

}  // namespace
}  // namespace vt
