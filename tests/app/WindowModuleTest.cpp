// The window, its sound and SDL's services live in a module the program loads only when it
// needs them: the headless game and the tools load no SDL library, the window does, and a
// program without its module still plays headless and says what is missing for a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RunVantrel.h"
#include "app/WindowLibrary.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// The run of build/vantrel with the dynamic loader telling each library it loads (on standard
// error); the program's status in *status.
std::string LoadedLibraries(const std::vector<std::string>& args, int* status) {
  ProcessResult r = RunProgram(VANTREL_BINARY, args, {}, "LD_DEBUG", "libs");
  *status = r.status;
  return r.err;
}

bool LoadsSdl(const std::string& loaderLog) {
  return loaderLog.find("libSDL2") != std::string::npos;
}

TEST(WindowModuleTest, HeadlessRunsAndToolsLoadNoSdlLibrary) {
  TempDir dir;
  const std::string data = dir / "data";
  const std::vector<std::vector<std::string>> commands = {
      {"store", "set", "vantrel_levelno", "int", "40", "--data-dir", data},
      {"store", "list", "--data-dir", data},
      {"--headless", "--frames", "120", "--data-dir", data},
      {"--headless", "--autoplay", "--seed", "3", "--frames", "400", "--data-dir", data},
      {"validate-lands", "--seeds", "1", "--levels", "13-13"},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    int status = -1;
    std::string log = LoadedLibraries(args, &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(log.find("libsqlite3"), std::string::npos) << "the loader said what it loaded";
    EXPECT_FALSE(LoadsSdl(log)) << "SDL loaded";
  }
}

TEST(WindowModuleTest, TheWindowAndThePictureToolsLoadIt) {
  TempDir dir;
  int status = -1;
  EXPECT_TRUE(LoadsSdl(LoadedLibraries({"render-lands", dir / "lands.png"}, &status)));
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(fs::file_size(dir / "lands.png") > 1000);
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "the window needs a display";
  EXPECT_TRUE(LoadsSdl(LoadedLibraries({"--frames", "2", "--data-dir", dir / "data"}, &status)));
  EXPECT_EQ(status, 0);
}

TEST(WindowModuleTest, WithoutItsModuleTheGamePlaysHeadlessAndSaysWhatTheWindowLacks) {
  TempDir lone;
  fs::copy_file(VANTREL_BINARY, lone / "vantrel");
  const std::string assets = std::string(VANTREL_BUILD_DIR) + "/assets";
  ProcessResult headless =
      RunProgram(lone / "vantrel", {"--headless", "--frames", "60", "--data-dir", lone / "d"}, {},
                 "VANTREL_ASSETS", assets.c_str());
  EXPECT_EQ(headless.status, 0) << headless.err;

  struct Case {
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {{"--frames", "1", "--data-dir", lone / "d"}},
      {{"render-lands", lone / "x.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    ProcessResult r = RunProgram(lone / "vantrel", c.args, {}, "VANTREL_ASSETS", assets.c_str());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.ErrLines(), 1) << r.err;
    EXPECT_NE(r.err.find(lone / WindowLibrary::kFileName), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("cannot be loaded"), std::string::npos) << r.err;
  }
  EXPECT_FALSE(fs::exists(lone / "x.png"));
}

TEST(WindowModuleTest, AFileThatIsNoModuleIsRefusedWithTheReason) {
  TempDir dir;
  std::string error;
  EXPECT_EQ(WindowLibrary::OpenFile(dir / "missing.so", &error), nullptr);
  EXPECT_NE(error.find(dir / "missing.so"), std::string::npos) << error;
  // A real shared library that is not the module: no entry point.
  error.clear();
  EXPECT_EQ(WindowLibrary::OpenFile("libsqlite3.so.0", &error), nullptr);
  EXPECT_NE(error.find("vantrel_window_module"), std::string::npos) << error;
}

}  // namespace
}  // namespace vt::test
