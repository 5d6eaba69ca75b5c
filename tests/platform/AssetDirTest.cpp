// Where the game finds its assets at run time: the environment's folder, else beside the
// program (a build tree's assets/, an installed tree's share/vantrel/assets).
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "TempDir.h"
#include "platform/device/AssetDir.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

void MakeAssetFolder(const std::string& dir) { fs::create_directories(dir + "/lands"); }

struct FindCase {
  const char* name;
  bool buildTreeAssets;    // <tree>/bin/assets/lands
  bool installedAssets;    // <tree>/share/vantrel/assets/lands
  const char* env;         // relative to <tree>; null: unset
  const char* expected;    // relative to <tree>; "": not found
  const char* errorNames;  // what the error line names when not found
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class AssetDirFind : public testing::TestWithParam<FindCase> {};

TEST_P(AssetDirFind, PicksTheFirstAssetFolderOrSaysWhatItTried) {
  const FindCase& c = GetParam();
  test::TempDir tree;
  fs::create_directories(tree / "bin");
  if (c.buildTreeAssets) MakeAssetFolder(tree / "bin/assets");
  if (c.installedAssets) MakeAssetFolder(tree / "share/vantrel/assets");
  fs::create_directories(tree / "plain");  // a folder without lands/
  std::string env = c.env ? (*c.env ? tree / c.env : std::string()) : std::string();

  std::string error;
  std::string found = AssetDir::FindFrom(c.env ? env.c_str() : nullptr, tree / "bin/", &error);
  if (*c.expected) {
    EXPECT_EQ(found, tree / c.expected) << error;
  } else {
    EXPECT_EQ(found, "");
    EXPECT_NE(error.find(c.errorNames), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetDirFind,
    testing::Values(
        FindCase{"BuildTree", true, false, nullptr, "bin/assets", ""},
        FindCase{"Installed", false, true, nullptr, "share/vantrel/assets", ""},
        FindCase{"BuildTreeFirst", true, true, nullptr, "bin/assets", ""},
        FindCase{"EnvOverrides", true, true, "share/vantrel/assets/", "share/vantrel/assets", ""},
        FindCase{"EmptyEnvIsUnset", false, true, "", "share/vantrel/assets", ""},
        FindCase{"EnvNotAnAssetFolder", true, false, "plain", "", "VANTREL_ASSETS="},
        FindCase{"EnvMissing", true, false, "nowhere", "", "nowhere"},
        FindCase{"NoneBesideTheProgram", false, false, nullptr, "", "share/vantrel/assets"}),
    [](const testing::TestParamInfo<FindCase>& c) { return c.param.name; });

TEST(AssetDir, WithoutTheProgramsFolderOnlyTheEnvironmentCanSay) {
  std::string error;
  EXPECT_EQ(AssetDir::FindFrom(nullptr, "", &error), "");
  EXPECT_NE(error.find("VANTREL_ASSETS"), std::string::npos) << error;
}

}  // namespace
}  // namespace vt
