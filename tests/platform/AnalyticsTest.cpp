/*
 * Checks the analytics log that is written as one JSON object per line, and the in-memory double
 * that must record the same events. A fixed session is played into both and compared with one
 * expected list, read back from the file as well as from the object. Further tests cover keeping
 * the key out of file and log, carrying on after a broken last line, values JSON cannot hold, and
 * a directory that cannot be used. Each test with files works in its own temporary directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/analytics/JsonlAnalytics.h"
#include "platform/analytics/MemoryAnalytics.h"

namespace vt {
namespace {

using nlohmann::json;

// A file that cannot be opened gives no lines, so the tests check the number of lines before they
// index into them.
std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::unique_ptr<JsonlAnalytics> Open(const std::string& dir) {
  std::string error;
  auto analytics = JsonlAnalytics::Open(dir, &error);
  // This check does not stop the test, so after a failure the caller receives null and the printed
  // error explains the crash that follows.
  EXPECT_TRUE(analytics) << error;
  return analytics;
}

// What the game sends in one session.
void PlaySession(Analytics& analytics) {
  analytics.Initialize("vantrel-game", "s3cr3t-KEY-value");
  analytics.Initialize("vantrel-game", "s3cr3t-KEY-value");  // the next scene load
  analytics.ProgressionEvent(ProgressionStatus::Start, "Levels", "007", "");
  analytics.ProgressionEvent(ProgressionStatus::Fail, "Levels", "007", "");
  analytics.DesignEvent("gamedata:clickonrevivebtn");
  analytics.DesignEvent("gamedata:clickonselectthemebtn:3", 0.1f);
}

const std::vector<json> kSessionEvents = {
    {{"event", "initialize"}, {"gameKey", "vantrel-game"}, {"secretKeyGiven", true}},
    {{"event", "progression"}, {"status", "start"}, {"progression", {"Levels", "007"}}},
    {{"event", "progression"}, {"status", "fail"}, {"progression", {"Levels", "007"}}},
    {{"event", "design"}, {"id", "gamedata:clickonrevivebtn"}},
    {{"event", "design"}, {"id", "gamedata:clickonselectthemebtn:3"}, {"value", 0.1}},
};

TEST(JsonlAnalytics, WritesOneParsableObjectPerLineAndTheDoubleRecordsTheSame) {
  test::TempDir dir;
  auto analytics = Open(dir.Path());
  PlaySession(*analytics);

  std::vector<json> parsed;
  // The log is still open here, so every line must reach the file as it is written and not only on
  // closing.
  for (const std::string& line : Lines(dir / "analytics.jsonl")) {
    parsed.push_back(json::parse(line));
  }
  EXPECT_EQ(parsed, kSessionEvents);
  EXPECT_EQ(analytics->Events(), kSessionEvents);

  MemoryAnalytics memory;
  PlaySession(memory);
  EXPECT_EQ(memory.Events(), kSessionEvents);
}

TEST(JsonlAnalytics, NeverWritesOrLogsTheSecretKey) {
  test::TempDir dir;
  test::LogCapture log;
  // The temporary log is destroyed at the end of this statement, so the file is closed before it
  // is read.
  PlaySession(*Open(dir.Path()));
  std::ifstream in(dir / "analytics.jsonl");
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(file.find("s3cr3t"), std::string::npos);
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("s3cr3t"), std::string::npos);
  // The session initialises twice, yet the line may appear only once.
  EXPECT_EQ(log.Count("analytics: initialised with a secret key"), 1);

  MemoryAnalytics memory;
  memory.Initialize("vantrel-game", "");
  EXPECT_EQ(memory.Events().at(0)["secretKeyGiven"], false);
}

// A process killed in the middle of a line leaves it cut short: the next run ends that line,
// so its own lines parse.
TEST(JsonlAnalytics, AppendsAfterALineThatWasCutShort) {
  test::TempDir dir;
  // Each log here is a temporary that closes at the end of its statement, so the runs and the raw
  // write between them follow one another as separate processes would.
  Open(dir.Path())->DesignEvent("first");
  // Written without a line end, so text appended directly would join the fragment and spoil the
  // next event.
  std::ofstream(dir / "analytics.jsonl", std::ios::app) << R"({"event":"des)";
  Open(dir.Path())->DesignEvent("second");

  const auto lines = Lines(dir / "analytics.jsonl");
  // The three lines are the first event, the fragment and the second event. The middle one is not
  // parsed because it stays incomplete.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(json::parse(lines[0])["id"], "first");
  EXPECT_EQ(json::parse(lines[2])["id"], "second");
}

TEST(JsonlAnalytics, TextThatIsNotUtf8AndNonFiniteValuesStillMakeValidLines) {
  test::TempDir dir;
  auto analytics = Open(dir.Path());
  // The bytes ff and fe never occur in valid UTF-8, and the JSON library throws on such text by
  // default when it writes it out.
  analytics->DesignEvent("bad\xff\xfe", 1.0f);
  analytics->DesignEvent("inf", std::numeric_limits<float>::infinity());
  const auto lines = Lines(dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(json::parse(lines[0])["value"], 1.0);
  // JSON has no notation for infinity, so the value is written as null and the line still parses.
  EXPECT_TRUE(json::parse(lines[1])["value"].is_null());
}

TEST(JsonlAnalytics, AnUnusableDirectoryIsAnErrorValue) {
  test::TempDir dir;
  std::ofstream(dir / "file") << "x";
  std::string error;
  // The parent of this path is a regular file, so the directory cannot be created. The result is
  // null plus a message that names the path.
  EXPECT_EQ(JsonlAnalytics::Open(dir / "file/sub", &error), nullptr);
  EXPECT_NE(error.find(dir / "file/sub"), std::string::npos) << error;
}

}  // namespace
}  // namespace vt
