// An asset that is not a plain file of a sensible size (a link to /dev/zero, a FIFO, a folder,
// a file far too long) stops the game at once with exit status 2 and one line naming it: it is
// never read until memory runs out, nor waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RunVantrel.h"
#include "platform/device/AssetDir.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

enum class Damage { LinkToDevZero, Fifo, Folder, Huge };

// An asset folder like the shipped one in which the file `name` is damaged; only its own
// folder is copied, the rest are links to the shipped ones.
void CopyAssetsWithBadFile(const TempDir& dir, const std::string& name, Damage damage) {
  const fs::path root = AssetDir::Root();
  const fs::path folder = fs::path(name).parent_path();
  for (const auto& entry : fs::directory_iterator(root))
    if (entry.path().filename() != folder)
      fs::create_symlink(entry.path(), dir.path / entry.path().filename());
  fs::copy(root / folder, dir.path / folder);
  const fs::path file = dir.path / name;
  fs::remove(file);
  switch (damage) {
    case Damage::LinkToDevZero: fs::create_symlink("/dev/zero", file); break;
    case Damage::Fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
    case Damage::Folder: fs::create_directory(file); break;
    case Damage::Huge: std::ofstream(file) << std::string(8 * 1024 * 1024, '#'); break;
  }
}

TEST(BadAssetFile, StopsTheGameWithStatusTwoAndOneLineNamingTheFile) {
  struct Case {
    const char* file;
    Damage damage;
    const char* reason;
  } cases[] = {
      {"lands/007.txt", Damage::LinkToDevZero, "not a regular file"},
      {"lands/040.txt", Damage::Huge, "longer than 64 KiB"},
      {"levels/003.txt", Damage::Fifo, "not a regular file"},
      {"ui/win.txt", Damage::Folder, "Is a directory"},
      {"ui/hud.txt", Damage::LinkToDevZero, "not a regular file"},
      {"sound/clips.json", Damage::Fifo, "not a regular file"},
      {"sound/clips.json", Damage::Huge, "longer than 256 KiB"},
      {"anim/egg.json", Damage::LinkToDevZero, "not a regular file"},
  };
  for (const Case& c : cases) {
    TempDir assets, data;
    CopyAssetsWithBadFile(assets, c.file, c.damage);
    ProcessResult r =
        RunProgram(VANTREL_BINARY, {"--headless", "--frames", "5", "--data-dir", data.str()}, {},
                   AssetDir::kEnvVar, assets.str().c_str());
    EXPECT_EQ(r.status, 2) << c.file;
    const std::string named =
        (assets.path / c.file).string() + ": cannot be read: " + c.reason + "\n";
    EXPECT_EQ(r.ErrLines(), 1) << c.file << ": " << r.err;
    EXPECT_TRUE(r.err.starts_with("vantrel: ") && r.err.ends_with(named))
        << c.file << ": " << r.err;
  }
}

}  // namespace
}  // namespace vt::test
