// A broken screen file stops the game before it starts, with exit status 2 and one line that
// names the file, the line and what is wrong, like a broken land.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RunVantrel.h"
#include "platform/device/AssetDir.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// An asset folder like the shipped one, its ui/ a copy with `from` replaced by `to` in one file.
void CopyAssetsWithBrokenScreen(const TempDir& dir, const std::string& screen,
                                const std::string& from, const std::string& to) {
  const fs::path root = AssetDir::Root();
  for (const auto& entry : fs::directory_iterator(root))
    if (entry.path().filename() != "ui")
      fs::create_symlink(entry.path(), dir.path / entry.path().filename());
  fs::copy(root / "ui", dir.path / "ui");
  const fs::path file = dir.path / "ui" / (screen + ".txt");
  std::string text = ReadFile(file);
  size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  std::ofstream(file, std::ios::trunc) << text;
}

TEST(BrokenScreen, StopsTheGameWithStatusTwoNamingTheFileAndTheField) {
  struct Case {
    const char* screen;
    std::string from, to, message;
  } cases[] = {
      {"win", "size      820 120", "size      820 abc",
       "ui/win.txt:29: size: expected two numbers, got '820 abc'"},
      {"hud", "text ScoreTxt", "text Score",
       "ui/hud.txt:0: ScoreTxt: the game needs a text of this name"},
      // The ad overlay is built with the engine, after the scene's content check.
      {"ad", "text AdTitle", "text Title",
       "ui/ad.txt:0: AdTitle: the game needs a text of this name"},
  };
  for (const Case& c : cases) {
    TempDir assets, data;
    CopyAssetsWithBrokenScreen(assets, c.screen, c.from, c.to);
    ProcessResult r =
        RunProgram(VANTREL_BINARY, {"--headless", "--frames", "5", "--data-dir", data.str()}, {},
                   AssetDir::kEnvVar, assets.str().c_str());
    EXPECT_EQ(r.status, 2) << c.screen;
    EXPECT_EQ(r.err, "vantrel: " + (assets.path / c.message).string() + "\n") << c.screen;
  }
}

}  // namespace
}  // namespace vt::test
