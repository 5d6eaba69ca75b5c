// The command line as tests and tools use it: strict options, the headless run, the store tool.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "RunVantrel.h"

namespace vt::test {
namespace {

TEST(CommandLineTest, BadOptionsAreOneLineNamingThemAndStatusTwo) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--headless", "--frames", "ten"}, "--frames"},
      {{"--headless", "--frames", "-3"}, "--frames"},
      {{"--headless", "--seed"}, "--seed"},
      {{"--headless", "--seed", "1.5"}, "--seed"},
      {{"--headless", "--until", "lunch"}, "--until"},
      {{"--headless", "--ads", "sometimes"}, "--ads"},
      {{"--headless", "--ads-order", "first"}, "--ads-order"},
      {{"--headless", "--ads-reports", "paid"}, "--ads-reports"},
      {{"--headless", "--ads-reports", "paid,closed,closed"}, "--ads-reports"},
      {{"--headless", "--ads-reports", "paid,,closed"}, "--ads-reports"},
      {{"--headless", "--ads-reports", "closed,paid", "--ads-order", "paid"}, "--ads-reports"},
      {{"--headless", "--ads-late", "-1"}, "--ads-late"},
      {{"--headless", "--ads-late", "soon"}, "--ads-late"},
      {{"store"}, "store"},
      {{"store", "get"}, "store"},
      {{"store", "list", "--verbose"}, "--verbose"},
      {{"render-lands"}, "render-lands"},
      {{"render-lands", "a.png", "b.png"}, "render-lands"},
      {{"--headless", "--input", dir / "missing.txt"}, "missing.txt"},
  };
  for (auto& c : cases) {
    auto args = c.args;
    args.insert(args.end(), {"--data-dir", dir.str()});
    ProcessResult r = RunVantrel(args);
    EXPECT_EQ(r.status, 2) << c.mentions;
    EXPECT_EQ(r.ErrLines(), 1) << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
  }
}

TEST(CommandLineTest, InputScriptErrorNamesItsLineNumberAndText) {
  TempDir dir;
  std::ofstream(dir / "in.txt") << "# taps\nat 0.5 press 10 20\nat 1 jump\n";
  ProcessResult r = RunVantrel({"--headless", "--frames", "5", "--data-dir", dir.str(),
                                "--input", dir / "in.txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.ErrLines(), 1);
  EXPECT_NE(r.err.find("line 3: at 1 jump"), std::string::npos) << r.err;
}

TEST(CommandLineTest, HeadlessRunWritesTheDumpAndASoundStore) {
  TempDir dir;
  ProcessResult r = RunVantrel({"--headless", "--frames", "60", "--seed", "3", "--dump",
                                dir / "out.json", "--data-dir", dir.str()});
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json dump = nlohmann::json::parse(ReadFile(dir / "out.json"));
  EXPECT_EQ(dump["frame"], 60);
  EXPECT_NEAR(dump["gameTime"].get<double>(), 1.0, 1e-9);
  for (const char* key : {"scene", "state", "store", "objects", "controllers", "texts",
                          "analytics"})
    EXPECT_TRUE(dump.contains(key)) << key;
  ASSERT_FALSE(dump["objects"].empty());
  for (const char* key : {"name", "tag", "active", "x", "y", "parent"})
    EXPECT_TRUE(dump["objects"][0].contains(key)) << key;

  std::string check = "sqlite3 '" + (dir / "store.db") + "' 'pragma integrity_check' 2>&1";
  FILE* p = popen(check.c_str(), "r");
  char buf[64] = {};
  ASSERT_NE(std::fgets(buf, sizeof buf, p), nullptr);
  pclose(p);
  EXPECT_STREQ(buf, "ok\n");
}

// Level 1 lost against its first wall (taps end the pause blocks), the revive bought from the
// loss screen, the simulated service reporting the payment twice and once more late.
TEST(CommandLineTest, ReportsInAnyOrderFromTheCommandLinePayTheReviveOnce) {
  TempDir dir;
  {
    std::ofstream script(dir / "revive.txt");
    script << "at 1.5 hold 0.1\nat 5 hold 0.05\nat 6 hold 0.05\nat 15 click ReviveBtn\n";
  }
  ProcessResult r = RunVantrel({"--headless", "--seed", "3", "--frames", "1500", "--input",
                                dir / "revive.txt", "--ads-reports", "paid,paid,closed,late",
                                "--ads-late", "3", "--log", "-", "--dump", dir / "out.json",
                                "--data-dir", dir.str()});
  ASSERT_EQ(r.status, 0) << r.err;
  auto count = [&](const std::string& text) {
    int n = 0;
    for (size_t at = r.out.find(text); at != std::string::npos; at = r.out.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("ad event RewardedVideoRewarded"), 3);
  EXPECT_EQ(count("call setrevivereward revive"), 1);
  EXPECT_EQ(count("Revive: bird position"), 1);
  nlohmann::json dump = nlohmann::json::parse(ReadFile(dir / "out.json"));
  EXPECT_EQ(dump["controllers"]["BirdManager2"]["isRevive"], true);
  EXPECT_EQ(dump["store"]["vantrel_isrevive"], 0);
  int revives = 0;
  for (auto& e : dump["analytics"]) revives += e.value("id", "") == "gamedata:clickonrevivebtn";
  EXPECT_EQ(revives, 1);
}

TEST(CommandLineTest, StoreToolSetsGetsAndListsTypedValues) {
  TempDir dir;
  auto store = [&](std::vector<std::string> args) {
    args.insert(args.end(), {"--data-dir", dir.str()});
    args.insert(args.begin(), "store");
    return RunVantrel(args);
  };
  EXPECT_EQ(store({"set", "vantrel_levelno", "int", "40"}).status, 0);
  EXPECT_EQ(store({"set", "vantrel_speed", "float", "5.2"}).status, 0);
  EXPECT_EQ(store({"set", "vantrel_levelcodex", "string", "1,2 3"}).status, 0);
  EXPECT_EQ(store({"get", "vantrel_levelno"}).out, "40\n");
  EXPECT_EQ(store({"get", "vantrel_speed"}).out, "5.2\n");
  EXPECT_EQ(store({"list"}).out,
            "vantrel_levelcodex string 1,2 3\nvantrel_levelno int 40\nvantrel_speed float 5.2\n");
  ProcessResult missing = store({"get", "vantrel_nothing"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.ErrLines(), 1);
  struct Bad {
    std::string type, value;
  } bad[] = {{"int", "4.5"}, {"int", "99999999999"}, {"float", "nan"}, {"float", "x"},
             {"bool", "1"}};
  for (auto& b : bad) {
    ProcessResult r = store({"set", "k", b.type, b.value});
    EXPECT_EQ(r.status, 2) << b.type << " " << b.value;
    EXPECT_EQ(r.ErrLines(), 1);
  }
  EXPECT_EQ(store({"get", "k"}).status, 1) << "a refused value writes nothing";

  // The game reads what the tool wrote.
  ProcessResult run = RunVantrel({"--headless", "--frames", "1", "--dump", dir / "d.json",
                                  "--data-dir", dir.str()});
  ASSERT_EQ(run.status, 0);
  nlohmann::json d = nlohmann::json::parse(ReadFile(dir / "d.json"));
  EXPECT_TRUE(d["store"]["vantrel_levelno"].is_number_integer());
  EXPECT_EQ(d["store"]["vantrel_levelno"], 40);
  EXPECT_TRUE(d["store"]["vantrel_speed"].is_number_float());
  EXPECT_EQ(d["store"]["vantrel_speed"].get<float>(), 5.2f);
  EXPECT_EQ(d["store"]["vantrel_levelcodex"], "1,2 3");
}

TEST(CommandLineTest, UnusableDataDirectoryIsOneLineAndStatusTwo) {
  TempDir dir;
  std::ofstream(dir / "file") << "not a directory";
  ProcessResult r = RunVantrel({"--headless", "--frames", "1", "--data-dir", dir / "file/sub"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.ErrLines(), 1) << r.err;
}

TEST(CommandLineTest, CorruptStoreIsMovedAsideAndTheGameStartsFresh) {
  TempDir dir;
  std::ofstream(dir / "store.db") << std::string(4096, 'x');
  ProcessResult r = RunVantrel({"--headless", "--frames", "2", "--data-dir", dir.str()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.ErrLines(), 1) << r.err;
  int moved = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path))
    moved += e.path().filename().string().starts_with("store.db.corrupt-");
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(RunVantrel({"store", "list", "--data-dir", dir.str()}).status, 0);
}

TEST(CommandLineTest, LogOptionWritesDebugLinesToStandardOutput) {
  TempDir dir;
  ProcessResult r = RunVantrel({"--headless", "--until", "ready", "--autoplay", "--log", "-",
                                "--data-dir", dir.str()});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("bm init"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace vt::test
