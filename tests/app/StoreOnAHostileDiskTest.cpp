// The stored progress on a disk that will not take writes: a read-only data directory still
// answers the store's readers, and a full disk lets the game start and play, says so, and saves
// what is pending once there is space. Each case runs in a mount namespace of its own (a
// read-only bind mount, a small tmpfs), which needs no privileges where user namespaces are on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "RunVantrel.h"
#include "platform/store/SqliteStore.h"

namespace vt::test {
namespace {

const char* const kUnshare = "/usr/bin/unshare";

bool CanMountInANamespace() {
  return RunProgram(kUnshare, {"-Urm", "sh", "-c", "mount -t tmpfs tmpfs /mnt"}).status == 0;
}

// Runs a shell script in a new user and mount namespace; $V is the game.
ProcessResult RunInNamespace(const std::string& script) {
  return RunProgram(kUnshare,
                    {"-Urm", "sh", "-c", std::string("V=") + VANTREL_BINARY + "; " + script});
}

TEST(StoreOnAHostileDisk, AReadOnlyDirectoryAnswersStoreGetAndList) {
  if (!CanMountInANamespace()) GTEST_SKIP() << "no mount namespace here";
  // A store closed as the game closes it (no WAL beside it), and one whose last commits are
  // still in its WAL with no shared-memory file (a copy taken while the game ran).
  TempDir closed, open;
  ASSERT_EQ(RunVantrel({"store", "set", "vantrel_levelno", "int", "40", "--data-dir", closed.str()})
                .status,
            0);
  {
    std::string error;
    auto store = SqliteStore::Open(closed.str(), &error);
    ASSERT_TRUE(store) << error;
    store->SetInt("vantrel_coin", 1234);
    ASSERT_TRUE(store->Commit());
    std::filesystem::copy_file(closed / "store.db", open / "store.db");
    std::filesystem::copy_file(closed / "store.db-wal", open / "store.db-wal");
  }
  for (const TempDir* dir : {&closed, &open}) {
    const std::string d = dir->str();
    ProcessResult r =
        RunInNamespace("mount --bind " + d + " " + d + " && mount -o remount,bind,ro " + d +
                       " && $V store get vantrel_coin --data-dir " + d +
                       " && $V store list --data-dir " + d + " && touch " + d + "/x");
    EXPECT_NE(r.status, 0) << "the directory was not read-only";
    EXPECT_EQ(r.out, "1234\nvantrel_coin int 1234\nvantrel_levelno int 40\n") << r.err;
    EXPECT_EQ(r.err.find("vantrel:"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir->path / "store.db-shm"));
  }
}

TEST(StoreOnAHostileDisk, AFullDiskPlaysSaysSoAndSavesOnceThereIsSpace) {
  if (!CanMountInANamespace()) GTEST_SKIP() << "no mount namespace here";
  TempDir mount, out;
  const std::string m = mount.str(), dump = out / "dump.json";
  ProcessResult r = RunInNamespace(
      "mount -t tmpfs -o size=512k tmpfs " + m +
      " && $V store set vantrel_levelno int 40 --data-dir " + m +
      "/a && $V store set vantrel_coin int 5 --data-dir " + m + "/b && (dd if=/dev/zero of=" + m +
      "/filler bs=4k 2>/dev/null; true) && "
      // The first game starts on the full disk and waits for its first tap.
      "$V --headless --until ready --data-dir " +
      m + "/a --dump " + dump +
      "; echo status $?; "
      // The second wins level 1 while the disk is full, then space is made and it stops.
      "$V --headless --autoplay --seed 1 --frames 100000000 --data-dir " +
      m + "/b & sleep 1; rm " + m +
      "/filler; sleep 1; kill -TERM $!; wait $!; echo status $?; "
      "$V store get vantrel_levelno --data-dir " +
      m + "/a; $V store get vantrel_levelno --data-dir " + m + "/b");
  ASSERT_EQ(r.out, "status 1\nstatus 143\n40\n2\n") << r.err;
  const std::string full = "vantrel: the disk holding " + m +
                           "/a/store.db is full: the game goes on, "
                           "and saves its progress once there is space\n";
  EXPECT_NE(r.err.find(full), std::string::npos) << r.err;
  EXPECT_NE(
      r.err.find("could not save the progress to " + m + "/a/store.db (5 tries, the disk is full)"),
      std::string::npos)
      << r.err;
  nlohmann::json shown = nlohmann::json::parse(ReadFile(dump));
  EXPECT_EQ(shown["store"]["vantrel_levelno"], 40);
  EXPECT_EQ(shown["state"], "ready");
  EXPECT_EQ(shown["controllers"]["StoreNotice"]["shown"], "diskFull");
}

}  // namespace
}  // namespace vt::test
