/*
 * Points XDG_DATA_HOME at a temporary directory and checks that the per-user path, once passed
 * through DataDir::Resolve, lands beneath it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ScopedEnv.h"
#include "platform/TempDir.h"
#include "platform/device/DataDir.h"
#include "platform/sdl/SdlPaths.h"

namespace vt {
namespace {

TEST(SdlPaths, ThePerUserDirectoryFollowsXdgDataHome) {
  test::TempDir temp;
  test::ScopedEnv dataHome("XDG_DATA_HOME", temp.Path());
  std::string error;
  const std::string dir = SdlPaths::PerUserDir(&error);
  ASSERT_FALSE(dir.empty()) << error;
  EXPECT_EQ(DataDir::Resolve(dir, &error), temp / "Vantrel/vantrel") << error;
  // A matching path alone would not prove this: the directory must also exist on disk by now.
  EXPECT_TRUE(std::filesystem::is_directory(temp / "Vantrel/vantrel"));
}

}  // namespace
}  // namespace vt
