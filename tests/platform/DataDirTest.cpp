#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "platform/device/DataDir.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

TEST(DataDir, AGivenDirectoryIsCreatedWithItsParents) {
  test::TempDir temp;
  std::string error;
  EXPECT_EQ(DataDir::Resolve(temp / "a/b/c/", &error), temp / "a/b/c") << error;
  EXPECT_TRUE(fs::is_directory(temp / "a/b/c"));
  EXPECT_TRUE(fs::is_empty(temp / "a/b/c"));  // the write check leaves nothing behind
}

TEST(DataDir, NoDirectoryIsRefused) {
  std::string error;
  EXPECT_EQ(DataDir::Resolve("", &error), "");
  EXPECT_EQ(error, "no data directory given");
  EXPECT_EQ(DataDir::Locate("", &error), "");
}

// Tests run as root, which writes through any mode bits: these paths fail for everyone.
TEST(DataDir, AnUncreatableOrUnwritableDirectoryIsReportedInOneLine) {
  test::TempDir temp;
  std::ofstream(temp / "file") << "x";
  for (const std::string& dir :
       {temp / "file", temp / "file/sub", std::string("/proc/vantrel"), std::string("/proc")}) {
    SCOPED_TRACE(dir);
    std::string error;
    EXPECT_EQ(DataDir::Resolve(dir, &error), "");
    EXPECT_NE(error.find(dir), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace vt
