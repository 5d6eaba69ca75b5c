// The command line as tests and tools use it: strict options, the headless run, the store tool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunVantrel.h"
#include "platform/RawSqlite.h"
#include "platform/ScopedEnv.h"
#include "platform/device/ScreenshotFileName.h"
#include "platform/store/SqliteStore.h"

namespace vt::test {
namespace {

// Each test runs the built program as a child process and judges it from outside, by its exit
// status, its output and the files it leaves. Status 2 stands for refused input or unusable data,
// and 1 for a command that went ahead but failed, such as a key not found, a click that hit
// nothing or a save that didn't get through. The store tool, the game and the dump meet in the
// data directory: keys and scripts are written first, the game reads them, and its dump is parsed
// after the process has ended. Each test has its own temporary directory, so none sees another's
// store.
TEST(CommandLineTest, BadOptionsAreOneLineNamingThemAndStatusTwo) {
  TempDir dir;
  std::filesystem::create_directories(dir / "scripts");
  // At 2 MiB this is twice the script limit. Its content is one long comment, so the size is what
  // is wrong with it.
  std::ofstream(dir / "huge.txt") << std::string(2 * 1024 * 1024, '#');
  // The line is well formed except for the key's name; the game's name for it is `space`.
  std::ofstream(dir / "keys.txt") << "at 1 key spacebar\n";
  // `mentions` may stand anywhere in the message. Among the dates, 2027-02-30 has the right shape
  // but is no day of the calendar, 2027-1-3 is a real day without its zeros, and 1969-12-31 is the
  // day before the Unix epoch.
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
      {{"--headless", "--renderer", "gpu"}, "--renderer"},
      {{"--headless", "--ads-reports", "paid"}, "--ads-reports"},
      {{"--headless", "--ads-reports", "paid,closed,closed"}, "--ads-reports"},
      {{"--headless", "--ads-reports", "paid,,closed"}, "--ads-reports"},
      {{"--headless", "--ads-reports", "closed,paid", "--ads-order", "paid"}, "--ads-reports"},
      {{"--headless", "--ads-late", "-1"}, "--ads-late"},
      {{"--headless", "--ads-late", "soon"}, "--ads-late"},
      {{"--headless", "--date", "2027-02-30"}, "--date"},
      {{"--headless", "--date", "27-01-03"}, "--date"},
      {{"--headless", "--date", "1969-12-31"}, "--date"},
      {{"--headless", "--date", "2027-1-3"}, "--date"},
      {{"--headless", "--level-code="}, "--level-code"},
      {{"store"}, "store"},
      {{"store", "get"}, "store"},
      {{"store", "list", "--verbose"}, "--verbose"},
      {{"render-lands"}, "render-lands"},
      {{"render-lands", "a.png", "b.png"}, "render-lands"},
      {{"render-collection"}, "render-collection"},
      {{"render-collection", "--headless"}, "render-collection"},
      {{"render-collection", "a.png", "b.png"}, "render-collection"},
      {{"--headless", "--input", dir / "missing.txt"}, "missing.txt"},
      // A path option never takes the next option, nor an empty path.
      {{"--headless", "--dump", "--autoplay"}, "--dump"},
      {{"--headless", "--log", "--frames", "3"}, "--log"},
      {{"--headless", "--capture", "--headless"}, "--capture"},
      {{"--headless", "--input", "--autoplay"}, "--input"},
      {{"--headless", "--data-dir", ""}, "--data-dir"},
      {{"--headless", "--data-dir="}, "--data-dir"},
      {{"--headless", "--dump="}, "--dump"},
      {{"store", "list", "--data-dir", "--force"}, "--data-dir"},
      // The attached form checks its value as strictly; a flag takes none.
      {{"--headless", "--frames="}, "--frames"},
      {{"--headless", "--frames=ten"}, "--frames"},
      {{"--headless", "--autoplay=1"}, "--autoplay"},
      {{"--headless", "--bogus=1"}, "--bogus"},
      // Input scripts: regular files of a bounded size, known key names.
      {{"--headless", "--input", "/dev/zero"}, "/dev/zero"},
      {{"--headless", "--input", dir / "scripts"}, "scripts: cannot be read: Is a directory"},
      {{"--headless", "--input", dir / "huge.txt"}, "longer than 1024 KiB"},
      {{"--headless", "--input", dir / "keys.txt"}, "spacebar"},
      // The store: types the game defines, --force only for set.
      {{"store", "set", "vantrel_levelno", "string", "x"}, "as int, not string"},
      {{"store", "set", "vantrel_revivepoint1", "int", "3"}, "as float, not int"},
      {{"store", "set", "vantrel_isunlock27", "float", "1"}, "as int, not float"},
      {{"store", "set", "vantrel_revivepoint1", "float", "inf"}, "finite"},
      {{"store", "get", "vantrel_levelno", "--force"}, "--force"},
  };
  for (auto& c : cases) {
    auto args = c.args;
    // The good directory goes last. A bare --seed is thus followed by another option instead of a
    // value, and an empty --data-dir must be refused even though a usable one comes after it.
    args.insert(args.end(), {"--data-dir", dir.str()});
    ProcessResult r = RunVantrel(args);
    EXPECT_EQ(r.status, 2) << c.mentions;
    EXPECT_EQ(r.ErrLines(), 1) << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    // Paths in the temporary directory are part of some messages, so the bound leaves room for
    // them.
    EXPECT_LT(r.err.size(), 200u) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "--autoplay"));
}

TEST(CommandLineTest, AttachedValuesSayWhatSeparateOnesSay) {
  TempDir dir;
  ProcessResult r = RunVantrel({"--headless", "--frames=10", "--seed=3", "--until=win",
                                "--dump=" + (dir / "out.json"), "--data-dir=" + dir.str()});
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json dump = nlohmann::json::parse(ReadFile(dir / "out.json"));
  // A run can't be won in ten frames, so it is the frame count that ends it, which shows that
  // --frames= was taken. The dump and the store below show the same for the two paths.
  EXPECT_EQ(dump["frame"], 10);
  EXPECT_TRUE(std::filesystem::exists(dir / "store.db"));
}

TEST(CommandLineTest, BadScriptLineIsQuotedShortAndEscaped) {
  TempDir dir;
  // Binary mode keeps the bytes as written. The first line is valid, so the reader has to get past
  // it and count to 2.
  std::ofstream(dir / "in.txt", std::ios::binary)
      << "at 0.5 press 10 20\nat 1 \x1b[2J\r\x07" << std::string(100'000, 'x') << "\n";
  ProcessResult r = RunVantrel(
      {"--headless", "--frames", "5", "--data-dir", dir.str(), "--input", dir / "in.txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.ErrLines(), 1) << r.err;
  // The escape, the carriage return and the bell each appear as a backslash, an x and two hex
  // digits, while printable bytes such as [2J stay as they are.
  EXPECT_NE(r.err.find("line 2: at 1 \\x1b[2J\\x0d\\x07xxx"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
  // The bad line is over 100 KB long, so this bound holds only when an excerpt is quoted.
  EXPECT_LT(r.err.size(), 300u);
}

// A bad argument is quoted as a short excerpt with its unprintable bytes escaped, wherever it
// stands: no escape byte reaches the terminal and a 100 KB argument is not a 100 KB line.
TEST(CommandLineTest, BadArgumentsAreQuotedShortAndEscaped) {
  TempDir dir;
  // This creates the store. Without it the last case would end with the message about a missing
  // store.db instead of the one about an unknown key.
  ASSERT_EQ(RunVantrel({"store", "set", "a", "int", "1", "--data-dir", dir.str()}).status, 0);
  // `escapes` is 6 bytes long and `huge` 100000, which gives the lengths in the messages: 100006
  // for the two together, 100004 for `huge` with ".png".
  const std::string escapes = "\x1b[2J\r\x07", huge(100'000, 'x');
  struct Case {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"--headless", "--frames", escapes + huge},
       "--frames needs a whole number from 0, got '\\x1b[2J\\x0d\\x07xxx"},
      {{"--headless", "--bogus" + escapes + huge}, "unknown option: --bogus\\x1b[2J"},
      {{"--headless", "--autoplay=" + escapes + huge}, "--autoplay takes no value, got '\\x1b[2J"},
      {{"--headless", "--until", escapes},
       "--until needs boot, ready, running, win or loss, got '\\x1b[2J\\x0d\\x07'"},
      {{"--headless", "--dump", dir / ("a" + escapes)},
       "--dump needs a file, got a path with control bytes: '"},
      {{"--headless", "--input", huge},
       "--input needs a file, got a path of 100000 bytes, longer than 4096: 'xxx"},
      {{"--headless", "--data-dir", huge + escapes},
       "--data-dir needs a directory, got a path of 100006 bytes"},
      {{"render-lands", huge + ".png"},
       "render-lands needs one FILE.png, got a path of 100004 bytes"},
      {{"store", "list", "--verbose" + escapes}, "unknown option for store: --verbose\\x1b[2J"},
      {{"validate-lands", "--players" + escapes},
       "unknown option for validate-lands: --players\\x1b"},
      {{"store", "get", escapes + huge}, "no stored key '\\x1b[2J\\x0d\\x07xxx"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // render-lands takes one file and nothing else, so an added option would be a second fault.
    // The case that tests --data-dir itself gets no other directory.
    if (c.args[0] != "render-lands" && c.args[1] != "--data-dir")
      args.insert(args.end(), {"--data-dir", dir.str()});
    ProcessResult r = RunVantrel(args);
    // The status is not the same for all cases: an unknown key ends with 1, a bad option with 2.
    EXPECT_NE(r.status, 0) << c.says;
    EXPECT_EQ(r.ErrLines(), 1) << r.err.substr(0, 300);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err.substr(0, 300);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << c.says;
    EXPECT_LT(r.err.size(), 300u) << c.says;
  }
}

// An animator event that calls a method no behaviour has stops the game before its first
// frame, as broken content does, naming the controller file, the state and the method.
TEST(CommandLineTest, MisspeltAnimatorEventIsStatusTwoNamingFileStateAndMethod) {
  namespace fs = std::filesystem;
  TempDir dir;
  // The whole folder is copied rather than linked, because one of its files is rewritten below and
  // the originals must stay untouched.
  fs::copy(fs::path(VANTREL_TEST_DIR) / ".." / "assets", dir / "assets",
           fs::copy_options::recursive);
  std::string vent = ReadFile(dir / "assets/anim/vent.json");
  // The quotes are part of the search, so a longer name that contains StartGame isn't matched.
  // With them the text is 11 characters long, the length replaced below.
  size_t at = vent.find("\"StartGame\"");
  // replace would throw on npos, so a controller that no longer has the event must stop the test
  // here, with the file shown.
  ASSERT_NE(at, std::string::npos) << vent;
  vent.replace(at, 11, "\"StartGam\"");
  std::ofstream(dir / "assets/anim/vent.json", std::ios::trunc) << vent;
  // The variable has to be set before the run starts and stay set until it ends, so this object
  // must live as long as the test.
  ScopedEnv assets("VANTREL_ASSETS", dir / "assets");
  ProcessResult r = RunVantrel({"--headless", "--frames", "60", "--data-dir", dir / "data"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.ErrLines(), 1) << r.err;
  EXPECT_NE(r.err.find("object \"Vent\": Animator (" + (dir / "assets/anim/vent.json") +
                       ", state \"VentOpen\"): event \"StartGam\": no behaviour of \"Vent\" "
                       "has that method"),
            std::string::npos)
      << r.err;
}

// The README's example script, as it stands there, runs without a complaint.
TEST(CommandLineTest, ReadmeInputScriptRunsAsWritten) {
  std::string readme = ReadFile(std::string(VANTREL_TEST_DIR) + "/../README.md");
  // This sentence of the README is the anchor: the example is the first fenced block after it.
  // Rewording the sentence or putting another block in between needs a change here.
  size_t intro = readme.find("Input scripts, one command a line");
  ASSERT_NE(intro, std::string::npos);
  size_t start = readme.find("```\n", intro);
  ASSERT_NE(start, std::string::npos);
  // Four characters are skipped, the three backticks and the line break, so the example starts
  // with its first command and ends before the closing fence.
  start += 4;
  std::string example = readme.substr(start, readme.find("```", start) - start);
  // Guards against having cut out an empty or different block, which could run without complaint
  // and prove nothing.
  ASSERT_NE(example.find("click"), std::string::npos) << example;
  TempDir dir;
  std::ofstream(dir / "in.txt") << example;
  ProcessResult r = RunVantrel({"--headless", "--frames", "300", "--data-dir", dir.str(), "--input",
                                dir / "in.txt", "--dump", dir / "out.json"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Status 0 alone would not be enough: a warning on a run that otherwise succeeds also fails the
  // test.
  EXPECT_EQ(r.err, "");
  nlohmann::json dump = nlohmann::json::parse(ReadFile(dir / "out.json"));
  EXPECT_EQ(dump["state"], "running");
}

TEST(CommandLineTest, ClickThatFindsNothingClickableIsSaidAndFailsTheRun) {
  TempDir dir;
  // The first run stops at the ready screen to show that the dump's list of clickable names agrees
  // with what the clicks below find there: TapToStart is in it, RetryBtn is not.
  ProcessResult ready = RunVantrel(
      {"--headless", "--until", "ready", "--data-dir", dir.str(), "--dump", dir / "ready.json"});
  ASSERT_EQ(ready.status, 0) << ready.err;
  nlohmann::json clickable = nlohmann::json::parse(ReadFile(dir / "ready.json"))["clickable"];
  EXPECT_NE(std::find(clickable.begin(), clickable.end(), "TapToStart"), clickable.end())
      << clickable;
  EXPECT_EQ(std::find(clickable.begin(), clickable.end(), "RetryBtn"), clickable.end());

  std::ofstream(dir / "in.txt") << "at 0.5 click RetryBtn  # no loss screen yet\n"
                                << "at 1 click TapToStart\n"
                                << "at 1.5 click No Such Thing\n";
  ProcessResult r = RunVantrel({"--headless", "--frames", "120", "--data-dir", dir.str(), "--input",
                                dir / "in.txt", "--dump", dir / "out.json"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.ErrLines(), 2) << r.err;
  EXPECT_NE(r.err.find("input line 1: no clickable object named RetryBtn"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("input line 3: no clickable object named No Such Thing"), std::string::npos)
      << r.err;
  // A missed click doesn't end the run. The later click still starts the game and the dump is
  // still written; the failure shows in the status at the end.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(dir / "out.json"))["state"], "running");
}

// Stored extremes play through: the last level number stays the last, and a level code with
// far more pieces than its level composes is built anew.
TEST(CommandLineTest, ExtremeLevelNumbersAndCodesPlayThrough) {
  // The code names level 40, the same as the stored level, followed by 5000 pieces: 10002 bytes in
  // all.
  std::string thousands = "40;8";
  for (int i = 1; i < 5000; ++i) thousands += ",8";
  struct Case {
    std::string level, code;
    int levelAfter;  // 0: any level from the one played on
    // The expected RightTxt, one above the level played: 41 for level 40. The largest int has no
    // number above it and shows itself, and the smallest shows 2, as level 1 would.
    const char* right;
  } cases[] = {
      {"2147483647", "0;0", 2147483647, "2147483647"},
      {"-2147483648", "0;0", 0, "2"},
      {"40", thousands, 0, "41"},
  };
  for (auto& c : cases) {
    TempDir dir;
    auto set = [&](const char* key, const char* type, const std::string& value) {
      return RunVantrel({"store", "set", key, type, value, "--data-dir", dir.str()}).status;
    };
    ASSERT_EQ(set("vantrel_levelno", "int", c.level), 0);
    ASSERT_EQ(set("vantrel_levelcodex", "string", c.code), 0);
    // 900 frames are 15 seconds of game time, enough for the bot to play on the stored values and
    // not merely load them.
    ProcessResult r = RunVantrel({"--headless", "--autoplay", "--seed", "2", "--frames", "900",
                                  "--data-dir", dir.str(), "--dump", dir / "out.json"});
    ASSERT_EQ(r.status, 0) << c.level << r.err;
    nlohmann::json dump = nlohmann::json::parse(ReadFile(dir / "out.json"));
    EXPECT_EQ(dump["texts"]["RightTxt"], c.right) << c.level;
    if (c.levelAfter) {
      EXPECT_EQ(dump["store"]["vantrel_levelno"], c.levelAfter);
    }
    // The 10002 bytes given in the last case can't have been kept, since whatever code is stored
    // at the end must be short.
    EXPECT_LT(dump["store"]["vantrel_levelcodex"].get<std::string>().size(), 200u);
  }
}

// In the window: a run that --until ends before --frames does keeps its last drawn frame.
TEST(CommandLineTest, CaptureWritesTheLastDrawnFrameOfARunThatUntilEnded) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display";
  // Under the sanitizers, the display driver that the window loads and unloads again leaves
  // allocations that the leak check can only place in an unloaded library: not ours to free.
  // (Headless runs are checked for leaks by every other test here.)
  const char* asan = std::getenv("ASAN_OPTIONS");
  // The option is added after a colon, so that sanitizer options already set stay in force.
  ScopedEnv noLeakCheck("ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0");
  TempDir dir;
  // 3000 frames are just an upper limit; the ready state is expected to end the run earlier, at a
  // frame that can't be known beforehand.
  ProcessResult r = RunVantrel({"--frames", "3000", "--until", "ready", "--capture",
                                dir / "ready.png", "--data-dir", dir.str()});
  EXPECT_EQ(r.status, 0) << r.err;
  // A PNG file begins with these four bytes, so an empty file or another format fails.
  EXPECT_EQ(ReadFile(dir / "ready.png").substr(0, 4), "\x89PNG");
  // Stopped before any frame was drawn: said, not silently nothing.
  ProcessResult boot =
      RunVantrel({"--until", "boot", "--capture", dir / "boot.png", "--data-dir", dir.str()});
  EXPECT_EQ(boot.status, 2);
  EXPECT_NE(boot.err.find("--capture: the run stopped before the frame"), std::string::npos)
      << boot.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "boot.png"));
}

// SIGINT and SIGTERM end a run as --frames would, with the conventional status.
TEST(CommandLineTest, StopSignalEndsTheFrameSavesWritesTheDumpAndExitsWith128PlusIt) {
  // SIGINT is 2 and SIGTERM is 15, hence 128 + 2 = 130 and 128 + 15 = 143.
  struct Case {
    int signal;
    int status;
  } cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
  for (auto& c : cases) {
    TempDir dir;
    // Started without waiting, since the test has to act while the game runs. No --frames is
    // given, so the signal is what ends it.
    RunningVantrel run =
        StartVantrel({"--headless", "--autoplay", "--seed", "5", "--data-dir", dir.str(), "--log",
                      dir / "log.txt", "--dump", dir / "out.json"});
    // Well into the run: the bot has laid eggs.
    for (int i = 0; i < 6000 && ReadFile(dir / "log.txt").find("vibrate") == std::string::npos; ++i)
      usleep(10'000);
    // The loop above polls the log every 10 ms and gives up after about a minute; the signal is
    // sent in either case, so the wait below can still end.
    kill(run.pid, c.signal);
    // The dump and the store are complete only once the process has exited, so both are read after
    // this.
    ProcessResult r = WaitVantrel(run, 60);
    EXPECT_EQ(r.status, c.status) << c.signal << r.err;
    EXPECT_EQ(r.err, "");
    nlohmann::json dump = nlohmann::json::parse(ReadFile(dir / "out.json"));
    EXPECT_GT(dump["frame"].get<int>(), 0);
    // What the run had at its end is what it saved.
    ProcessResult saved = RunVantrel({"store", "get", "vantrel_levelno", "--data-dir", dir.str()});
    // The tool prints the bare number and a line break, and dump() writes an integer the same way,
    // so the two texts can be compared directly.
    EXPECT_EQ(saved.out, dump["store"]["vantrel_levelno"].dump() + "\n") << saved.err;
  }
}

// A store whose write lock another connection holds: every commit of the run fails.
TEST(CommandLineTest, FailedLastSaveIsOneLineAndStatusOne) {
  TempDir dir;
  // The store file must exist before the second connection can lock it, and the seeded key gives
  // it something to hold.
  ProcessResult seeded =
      RunVantrel({"store", "set", "vantrel_coin", "int", "5", "--data-dir", dir.str()});
  ASSERT_EQ(seeded.status, 0) << seeded.err;
  test::RawSqlite locker(dir / "store.db");
  // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write, so it is held
  // before the game starts.
  ASSERT_TRUE(locker.Exec("BEGIN IMMEDIATE"));
  ProcessResult r = RunVantrel({"--headless", "--frames", "3", "--data-dir", dir.str()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.ErrLines(), 1) << r.err;
  EXPECT_NE(r.err.find("could not save the progress"), std::string::npos) << r.err;
  // The lock must be gone before the commands below, as the last of them has to save.
  ASSERT_TRUE(locker.Exec("ROLLBACK"));
  // Nothing of the run reached the file: the seeded level number is not there.
  EXPECT_EQ(RunVantrel({"store", "get", "vantrel_levelno", "--data-dir", dir.str()}).status, 1);
  // The same run succeeds once the lock is released, so the lock was the cause of the failure
  // above.
  EXPECT_EQ(RunVantrel({"--headless", "--frames", "3", "--data-dir", dir.str()}).status, 0);
}

TEST(CommandLineTest, StoreReadersNeitherCreateNorChangeTheStore) {
  TempDir dir;
  for (const char* verb : {"list", "get"}) {
    std::vector<std::string> args = {"store", verb};
    if (std::string(verb) == "get") args.push_back("vantrel_coin");
    // The directory itself is missing, not just the file in it, so a reader that creates either
    // one is caught below.
    args.insert(args.end(), {"--data-dir", dir / "none"});
    ProcessResult r = RunVantrel(args);
    EXPECT_EQ(r.status, 2) << verb;
    EXPECT_EQ(r.ErrLines(), 1) << r.err;
    EXPECT_NE(r.err.find("store.db is missing"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "none")) << verb;
  }
  // The file has the size of a database page but not SQLite's header, so it cannot be opened as a
  // store.
  std::ofstream(dir / "store.db") << std::string(4096, 'x');
  ProcessResult damaged = RunVantrel({"store", "list", "--data-dir", dir.str()});
  EXPECT_EQ(damaged.status, 2);
  EXPECT_EQ(damaged.ErrLines(), 1) << damaged.err;
  // The file must keep every byte. Moving a damaged store aside is what the game does when it
  // starts, not what a reader may do.
  EXPECT_EQ(ReadFile(dir / "store.db"), std::string(4096, 'x')) << "a reader moves nothing aside";
}

TEST(CommandLineTest, InputScriptErrorNamesItsLineNumberAndText) {
  TempDir dir;
  std::ofstream(dir / "in.txt") << "# taps\nat 0.5 press 10 20\nat 1 jump\n";
  ProcessResult r = RunVantrel(
      {"--headless", "--frames", "5", "--data-dir", dir.str(), "--input", dir / "in.txt"});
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
  // The headless game advances by a fixed step of a sixtieth of a second: 60 frames make 1.0
  // second, whatever the time on the clock.
  EXPECT_NEAR(dump["gameTime"].get<double>(), 1.0, 1e-9);
  for (const char* key :
       {"scene", "state", "store", "objects", "controllers", "texts", "analytics"})
    EXPECT_TRUE(dump.contains(key)) << key;
  // The first object is looked into below, so an empty list must end the test here.
  ASSERT_FALSE(dump["objects"].empty());
  for (const char* key : {"name", "tag", "active", "x", "y", "parent"})
    EXPECT_TRUE(dump["objects"][0].contains(key)) << key;

  // The sqlite3 command line tool judges the file independently of the game's own code, and has to
  // be installed. Its errors are sent to the same pipe, so they show up in the comparison when it
  // fails.
  std::string check = "sqlite3 '" + (dir / "store.db") + "' 'pragma integrity_check' 2>&1";
  FILE* p = popen(check.c_str(), "r");
  char buf[64] = {};
  // A null result means that there was no output at all; the buffer would then have nothing to
  // compare.
  ASSERT_NE(std::fgets(buf, sizeof buf, p), nullptr);
  pclose(p);
  EXPECT_STREQ(buf, "ok\n");
}

// Level 1 lost against its first wall (taps end the pause blocks), the revive bought from the
// loss screen, the simulated service reporting the payment twice and once more late.
TEST(CommandLineTest, ReportsInAnyOrderFromTheCommandLinePayTheReviveOnce) {
  TempDir dir;
  {
    // The inner block closes the stream, so the script is completely on disk before the game opens
    // it.
    std::ofstream script(dir / "revive.txt");
    script << "at 1.5 hold 0.1\nat 5 hold 0.05\nat 6 hold 0.05\nat 15 click ReviveBtn\n";
  }
  // 1500 frames are 25 seconds of game time, which leaves ten after the click at 15 for the ad and
  // its late report.
  ProcessResult r =
      RunVantrel({"--headless", "--seed", "3", "--frames", "1500", "--input", dir / "revive.txt",
                  "--ads-reports", "paid,paid,closed,late", "--ads-late", "3", "--log", "-",
                  "--dump", dir / "out.json", "--data-dir", dir.str()});
  ASSERT_EQ(r.status, 0) << r.err;
  // Counts how often a text occurs in the log by searching again from one character after the last
  // find.
  auto count = [&](const std::string& text) {
    int n = 0;
    for (size_t at = r.out.find(text); at != std::string::npos; at = r.out.find(text, at + 1)) ++n;
    return n;
  };
  // The payment is reported three times, twice by `paid` and once by `late`. The counts below must
  // stay at one, so the repeats arrive but grant nothing.
  EXPECT_EQ(count("ad event RewardedVideoRewarded"), 3);
  EXPECT_EQ(count("call setrevivereward revive"), 1);
  EXPECT_EQ(count("Revive: bird position"), 1);
  nlohmann::json dump = nlohmann::json::parse(ReadFile(dir / "out.json"));
  EXPECT_EQ(dump["controllers"]["BirdManager2"]["isRevive"], true);
  EXPECT_EQ(dump["store"]["vantrel_isrevive"], 0);
  int revives = 0;
  // An event without an id counts as an empty one, so it is passed over instead of throwing.
  for (auto& e : dump["analytics"]) revives += e.value("id", "") == "gamedata:clickonrevivebtn";
  EXPECT_EQ(revives, 1);
}

TEST(CommandLineTest, StoreToolSetsGetsAndListsTypedValues) {
  TempDir dir;
  // The directory is added at the end and the command name in front, so the calls below list just
  // the verb and its arguments.
  auto store = [&](std::vector<std::string> args) {
    args.insert(args.end(), {"--data-dir", dir.str()});
    args.insert(args.begin(), "store");
    return RunVantrel(args);
  };
  EXPECT_EQ(store({"set", "vantrel_levelno", "int", "40"}).status, 0);
  EXPECT_EQ(store({"set", "vantrel_deadpos", "int", "7", "--force"}).status, 0);
  // Not a number is refused without --force, as the table of bad values below shows; forced, it is
  // stored and can be listed.
  EXPECT_EQ(store({"set", "vantrel_revivepoint1", "float", "nan", "--force"}).status, 0);
  EXPECT_EQ(store({"set", "vantrel_speed", "float", "5.2"}).status, 0);
  EXPECT_EQ(store({"set", "vantrel_levelcodex", "string", "1,2 3"}).status, 0);
  EXPECT_EQ(store({"get", "vantrel_levelno"}).out, "40\n");
  EXPECT_EQ(store({"get", "vantrel_speed"}).out, "5.2\n");
  // The list is sorted by key, not by the order in which the values were set: levelno was set
  // first and comes third.
  EXPECT_EQ(store({"list"}).out,
            "vantrel_deadpos int 7\nvantrel_levelcodex string 1,2 3\nvantrel_levelno int 40\n"
            "vantrel_revivepoint1 float nan\nvantrel_speed float 5.2\n");
  ProcessResult missing = store({"get", "vantrel_nothing"});
  // A key that isn't there gives 1, so a script can tell it from a refused command, which gives 2.
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.ErrLines(), 1);
  // 99999999999 has the form of an int but is above the largest one, 2147483647. The key `k` isn't
  // one of the game's, so the type and the value alone decide.
  struct Bad {
    std::string type, value;
  } bad[] = {
      {"int", "4.5"}, {"int", "99999999999"}, {"float", "nan"}, {"float", "x"}, {"bool", "1"}};
  for (auto& b : bad) {
    ProcessResult r = store({"set", "k", b.type, b.value});
    EXPECT_EQ(r.status, 2) << b.type << " " << b.value;
    EXPECT_EQ(r.ErrLines(), 1);
  }
  EXPECT_EQ(store({"get", "k"}).status, 1) << "a refused value writes nothing";

  // The game reads what the tool wrote.
  ProcessResult run = RunVantrel(
      {"--headless", "--frames", "1", "--dump", dir / "d.json", "--data-dir", dir.str()});
  ASSERT_EQ(run.status, 0);
  nlohmann::json d = nlohmann::json::parse(ReadFile(dir / "d.json"));
  // The type is checked separately, because the JSON library treats 40 and 40.0 as equal.
  EXPECT_TRUE(d["store"]["vantrel_levelno"].is_number_integer());
  EXPECT_EQ(d["store"]["vantrel_levelno"], 40);
  EXPECT_TRUE(d["store"]["vantrel_speed"].is_number_float());
  // 5.2 has no exact binary form and rounds differently as a float and as a double, so both sides
  // are compared as floats.
  EXPECT_EQ(d["store"]["vantrel_speed"].get<float>(), 5.2f);
  EXPECT_EQ(d["store"]["vantrel_levelcodex"], "1,2 3");
}

TEST(CommandLineTest, UnusableDataDirectoryIsOneLineAndStatusTwo) {
  TempDir dir;
  // A plain file stands where a parent directory is needed, so the directory below it can't be
  // created.
  std::ofstream(dir / "file") << "not a directory";
  ProcessResult r = RunVantrel({"--headless", "--frames", "1", "--data-dir", dir / "file/sub"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.ErrLines(), 1) << r.err;
}

TEST(CommandLineTest, CorruptStoreIsMovedAsideAndTheGameStartsFresh) {
  TempDir dir;
  std::ofstream(dir / "store.db") << std::string(4096, 'x');
  ProcessResult r = RunVantrel({"--headless", "--frames", "2", "--data-dir", dir.str()});
  // The damage is reported in one line, but the run itself counts as good.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.ErrLines(), 1) << r.err;
  // The end of the new name isn't fixed, so the files are counted by its beginning.
  int moved = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path))
    moved += e.path().filename().string().starts_with("store.db.corrupt-");
  EXPECT_EQ(moved, 1);
  // A store that reads without error now stands at the old place, so the tool works again after
  // the move.
  EXPECT_EQ(RunVantrel({"store", "list", "--data-dir", dir.str()}).status, 0);
}

// A store with one damaged page: the game keeps every key that still reads, level 40 and its
// coins among them, and says so on the tap-to-start screen.
TEST(CommandLineTest, ADamagedPageKeepsWhatStillReadsAndTheScreenSaysSo) {
  TempDir dir;
  {
    // The block closes the store before its file is read as bytes, so everything written is in it.
    std::string error;
    auto store = SqliteStore::Open(dir.str(), &error);
    ASSERT_TRUE(store) << error;
    // 400 values of 200 characters come to 80000 bytes, close to twenty pages of 4096, so damage
    // to one page leaves many others that still read.
    for (int i = 0; i < 400; ++i)
      store->SetString("key" + std::to_string(1000 + i), std::string(200, 'v'));
    store->SetInt("vantrel_levelno", 40);
    store->SetInt("vantrel_coin", 1234);
  }
  std::string bytes = ReadFile(dir / "store.db");
  // The page damaged below is the tenth, so the file must be longer than ten pages for the write
  // to stay inside it.
  ASSERT_GT(bytes.size(), 10u * 4096);
  // Overwrites the first 40 bytes of the tenth page, where SQLite keeps the page's header. Its
  // first byte becomes 0xA5, which is no valid page type, so the page can't be read as part of a
  // table.
  for (size_t i = 0; i < 40; ++i) bytes[9 * 4096 + i] = static_cast<char>(0xA5 ^ (i * 37));
  std::ofstream(dir / "store.db", std::ios::binary | std::ios::trunc) << bytes;

  ProcessResult r = RunVantrel(
      {"--headless", "--until", "ready", "--data-dir", dir.str(), "--dump", dir / "dump.json"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.ErrLines(), 1) << r.err;
  EXPECT_NE(r.err.find("keys that still read into a new store"), std::string::npos) << r.err;
  nlohmann::json dump = nlohmann::json::parse(ReadFile(dir / "dump.json"));
  EXPECT_EQ(dump["store"]["vantrel_levelno"], 40);
  EXPECT_EQ(dump["store"]["vantrel_coin"], 1234);
  EXPECT_EQ(dump["texts"]["MainLevelTxt"], "Level 40");
  // The notice has its own state in the dump, so the reason is checked apart from the wording
  // below.
  EXPECT_EQ(dump["controllers"]["StoreNotice"]["shown"], "mended");
  EXPECT_EQ(dump["texts"]["MendedTxt"],
            "Your saved game was damaged:\nwhat could still be read was kept.");
}

TEST(CommandLineTest, LogOptionWritesDebugLinesToStandardOutput) {
  TempDir dir;
  // A dash instead of a file name sends the log to standard output, where the test can read it
  // without a file.
  ProcessResult r = RunVantrel(
      {"--headless", "--until", "ready", "--autoplay", "--log", "-", "--data-dir", dir.str()});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("bm init"), std::string::npos) << r.out;
}

// In the window: Space writes the drawn frame as one PNG named by the local time in the data
// directory.
TEST(CommandLineTest, SpaceInTheWindowWritesOnePngIntoTheDataDirectory) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display";
  const char* asan = std::getenv("ASAN_OPTIONS");  // see the capture test above
  ScopedEnv noLeakCheck("ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0");
  TempDir dir;
  // The key is pressed at second 1 and the run lasts 120 frames, so there is time left to draw and
  // write the picture.
  std::ofstream(dir / "keys.txt") << "at 1 key space\n";
  ProcessResult r = RunVantrel({"--frames", "120", "--input", dir / "keys.txt", "--data-dir",
                                dir.str(), "--renderer", "software"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::filesystem::path> shots;
  // The store lies in the same directory, so files are picked by their extension.
  for (const auto& e : std::filesystem::directory_iterator(dir.path))
    if (e.path().extension() == ".png") shots.push_back(e.path());
  ASSERT_EQ(shots.size(), 1u) << r.err;
  std::string name = shots[0].filename().string();  // yyyy-MM-dd-HHmmss.png
  // Ten characters for the date, a dash, six for the time and four for ".png" make 21. The dashes
  // are then at positions 4, 7 and 10.
  EXPECT_EQ(name.size(), 21u) << name;
  EXPECT_EQ(name.substr(4, 1) + name.substr(7, 1) + name.substr(10, 1), "---") << name;
  EXPECT_EQ(ReadFile(shots[0]).substr(0, 4), "\x89PNG");

  // Every name the next half minute can give is taken by a folder: the write fails, which is
  // one log line, and the run ends as it would have.
  TempDir blocked;
  std::time_t now = std::time(nullptr);
  // Covers the names from now to 29 seconds on, so the key press must come within that time of
  // this loop. A folder can't be overwritten by a file of the same name.
  for (int s = 0; s < 30; ++s)
    std::filesystem::create_directories(blocked / ScreenshotFileName(now + s));
  // The log goes to the other directory, away from the one where writing is made to fail.
  ProcessResult failed =
      RunVantrel({"--frames", "120", "--input", dir / "keys.txt", "--data-dir", blocked.str(),
                  "--renderer", "software", "--log", dir / "log.txt"});
  EXPECT_EQ(failed.status, 0) << failed.err;
  std::string log = ReadFile(dir / "log.txt");
  size_t at = log.find("screenshot not written: ");
  EXPECT_NE(at, std::string::npos) << log;
  // The second search starts just after the first find, so a failure that is logged again on a
  // later frame would be caught.
  EXPECT_EQ(log.find("screenshot not written: ", at + 1), std::string::npos) << log;
}

}  // namespace
}  // namespace vt::test
