// An installed tree (`cmake --install`) runs from any folder: the game finds its assets beside
// its binary, or where VANTREL_ASSETS says, and says in one line when it finds none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "RunVantrel.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// Installs the built tree once into a temporary prefix shared by the suite, then starts the
// installed binary, or a copy of it standing alone, from other folders. RunToReady does each run
// and hands back the state dump, while the process result tells the failures apart. The tests only
// read the shared prefix; those needing a binary without assets copy it to a folder of their own.
class InstalledTree : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = new TempDir();
    std::string command = std::string("\"") + VANTREL_CMAKE + "\" --install \"" +
                          VANTREL_BUILD_DIR + "\" --prefix \"" + prefix_->str() + "\" >/dev/null";
    // The status is kept rather than checked here, so that SetUp can fail each test with the
    // reason.
    installStatus_ = std::system(command.c_str());
  }
  static void TearDownTestSuite() {
    delete prefix_;
    prefix_ = nullptr;
  }
  // A fatal failure in SetUp keeps the test body from running against a missing or partial tree.
  void SetUp() override { ASSERT_EQ(installStatus_, 0) << "cmake --install failed"; }

  static std::string Installed(const std::string& path) { return *prefix_ / path; }

  // A headless run to tap-to-start in a folder of its own; the dump it wrote.
  static nlohmann::json RunToReady(const std::string& bin, const char* assetsEnv,
                                   ProcessResult* result) {
    TempDir elsewhere;
    *result = RunProgram(bin,
                         {"--headless", "--until", "ready", "--frames", "600", "--data-dir",
                          elsewhere / "data", "--dump", elsewhere / "dump.json"},
                         elsewhere.str(), "VANTREL_ASSETS", assetsEnv);
    // The dump is parsed only after a successful run; otherwise the caller gets a null JSON value
    // and judges by the result. Reading happens before the temporary folder goes out of scope.
    if (result->status != 0) return {};
    return nlohmann::json::parse(ReadFile(elsewhere / "dump.json"));
  }

  static TempDir* prefix_;
  static int installStatus_;
};

TempDir* InstalledTree::prefix_ = nullptr;
// Starts as a failure, so only an install that ran and returned 0 lets the tests go on.
int InstalledTree::installStatus_ = -1;

TEST_F(InstalledTree, HoldsTheBinaryAndItsAssets) {
  EXPECT_TRUE(fs::is_regular_file(Installed("bin/vantrel")));
  EXPECT_TRUE(fs::is_regular_file(Installed("bin/libvantrel_window.so"))) << "the window beside it";
  for (const char* part : {"lands/000.txt", "levels", "anim", "sound/clips.json", "bird"})
    EXPECT_TRUE(fs::exists(Installed(std::string("share/vantrel/assets/") + part))) << part;
}

TEST_F(InstalledTree, RunsFromAnotherFolderWithItsOwnAssets) {
  ProcessResult r;
  nlohmann::json dump = RunToReady(Installed("bin/vantrel"), nullptr, &r);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dump["state"], "ready");
  EXPECT_EQ(dump["texts"]["TapHintTxt"], "TAP TO START");
  EXPECT_EQ(dump["texts"]["MainLevelTxt"], "Level 1");
}

TEST_F(InstalledTree, ALoneBinaryNamesWhereItLookedAndStopsWithStatusTwo) {
  TempDir lone;
  // Only the binary is copied, without its assets or the window library.
  fs::copy_file(Installed("bin/vantrel"), lone / "vantrel");
  ProcessResult r;
  RunToReady(lone / "vantrel", nullptr, &r);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.ErrLines(), 1) << r.err;
  EXPECT_NE(r.err.find(lone / "assets"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("VANTREL_ASSETS"), std::string::npos) << r.err;
}

TEST_F(InstalledTree, TheEnvironmentPointsALoneBinaryAtItsAssets) {
  TempDir lone;
  fs::copy_file(Installed("bin/vantrel"), lone / "vantrel");
  const std::string assets = Installed("share/vantrel/assets");
  ProcessResult r;
  nlohmann::json dump = RunToReady(lone / "vantrel", assets.c_str(), &r);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dump["state"], "ready");

  // The folder exists but holds just the binary, so the variable must be checked for content and
  // quoted with its value in the error.
  RunToReady(lone / "vantrel", lone.str().c_str(), &r);
  EXPECT_EQ(r.status, 2) << "a folder without lands/ is no asset folder";
  EXPECT_NE(r.err.find("VANTREL_ASSETS=" + lone.str()), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vt::test
