// Purchases in the real game process killed at any moment: the store never holds coins taken
// without the item, nor the item without its coins.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "RunVantrel.h"
#include "game/core/StoredKeys.h"
#include "platform/RawSqlite.h"
#include "platform/store/SqliteStore.h"

namespace vt {
namespace {

using game::keys::Indexed;

constexpr int kCoins =
    6000;  // exactly the three page purchases (500, 1500, 3000) and skin 7 (1000)
constexpr int kLadder[] = {500, 1500, 3000, 5000};

// The skin menu opens once the game scene is up; the page's buy button (each time its walk has
// ended) and skin 7's coin button are pressed at moments spread over most of the run, so that
// kills at different moments find different purchases done. A headless frame on the home screen
// takes some microseconds, so the purchases lie minutes of game time apart: tens of
// milliseconds of the process's time, wider than the spread of its start-up on a loaded machine.
constexpr const char* kScript =
    "at 2.0 click SkinMenuBtn\n"
    "at 20 click SkinBuyBtn1\n"
    "at 60 click SkinCoinBtn7\n"
    "at 110 click SkinBuyBtn1\n"
    "at 160 click SkinBuyBtn1\n";
constexpr const char* kFrames = "12000";  // 200 s of game time

struct Spent {
  int coins = 0;    // coins gone from the balance
  int paidFor = 0;  // what the owned items and the page's price index cost
  int pageOwned = 0, pageIndex = 0;
};

Spent ReadStore(const std::string& dir) {
  std::string error;
  auto store = SqliteStore::OpenForReading(dir, &error);
  EXPECT_NE(store, nullptr) << error;
  Spent s;
  if (!store) return s;
  s.coins = kCoins - store->GetInt(game::keys::kCoin);
  s.pageIndex = store->GetInt(Indexed(game::keys::kCoinValInd, 1));
  for (int id = 1; id <= 6; ++id) s.pageOwned += store->GetInt(Indexed(game::keys::kIsUnlock, id));
  for (int i = 0; i < s.pageIndex; ++i) s.paidFor += kLadder[i];
  if (store->GetInt(Indexed(game::keys::kIsUnlock, 7)) == 1) s.paidFor += 1000;
  return s;
}

double RunSeconds(const std::vector<std::string>& args) {
  const auto start = std::chrono::steady_clock::now();
  test::ProcessResult r = test::RunVantrel(args);
  EXPECT_EQ(r.status, 0) << r.err;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(ShopKillTest, APurchaseKilledAtAnyMomentLosesNeitherCoinsNorItem) {
  test::TempDir scripts;
  { std::ofstream(scripts / "buy.txt") << kScript; }
  auto fresh = [&](const std::string& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    test::ProcessResult set = test::RunVantrel(
        {"store", "set", game::keys::kCoin, "int", std::to_string(kCoins), "--data-dir", dir});
    ASSERT_EQ(set.status, 0) << set.err;
  };
  auto args = [&](const std::string& dir) {
    return std::vector<std::string>{"--headless",        "--data-dir", dir,    "--input",
                                    scripts / "buy.txt", "--frames",   kFrames};
  };

  // The whole script: everything is bought and paid for.
  const std::string whole = scripts / "whole";
  fresh(whole);
  const double seconds = RunSeconds(args(whole));
  Spent all = ReadStore(whole);
  ASSERT_EQ(all.coins, kCoins);
  ASSERT_EQ(all.paidFor, kCoins);
  ASSERT_EQ(all.pageOwned, 3);

  // Killed at moments that close in on the purchases: a kill that found nothing bought moves
  // the next ones later, one that found everything bought moves them earlier (the process may
  // run slower or faster than the whole run did, as under a loaded machine or the sanitizers).
  double early = 0, late = 3 * seconds;
  int partial = 0;
  constexpr int kRounds = 24;
  constexpr double kSteps[] = {0.25, 0.5, 0.75};
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string dir = scripts / ("kill" + std::to_string(round));
    fresh(dir);
    const double delay = early + (late - early) * kSteps[round % 3];
    test::RunningVantrel run = test::StartVantrel(args(dir));
    std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    ::kill(run.pid, SIGKILL);
    test::WaitVantrel(run);
    EXPECT_EQ(test::RawSqlite(dir + "/store.db").Text("PRAGMA integrity_check"), "ok");
    Spent s = ReadStore(dir);
    EXPECT_EQ(s.coins, s.paidFor) << "coins and ownership are committed together";
    EXPECT_EQ(s.pageOwned, s.pageIndex) << "each page purchase owns exactly one skin";
    if (s.coins == 0)
      early = delay;
    else if (s.coins == kCoins)
      late = delay;
    else
      ++partial;
  }
  EXPECT_GT(partial, 0) << "no kill fell between two purchases";
}

}  // namespace
}  // namespace vt
