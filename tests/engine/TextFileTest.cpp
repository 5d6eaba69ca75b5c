// Reading a file whole: its bytes as they are, or one message that names the file and the reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/TextFile.h"
#include "platform/TempDir.h"

namespace vt {
namespace {

using namespace std::string_literals;

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(TextFileTest, ReadsEveryByteOrSaysWhyNot) {
  test::TempDir dir;
  constexpr size_t kCap = 256 * 1024;
  const std::string big(200 * 1024 + 7, 'x');  // more than one read's buffer
  const std::string full(kCap, 'y');
  Write(dir / "plain.txt", "width 8\r\nrow ..\n");
  Write(dir / "empty.txt", "");
  Write(dir / "nul.txt", "a\0b"s);
  Write(dir / "big.txt", big);
  Write(dir / "full.txt", full);
  Write(dir / "over.txt", full + "y");
  std::filesystem::create_directory(dir / "folder.txt");
  // What never ends and what never answers: neither is read nor waited on.
  std::filesystem::create_symlink("/dev/zero", dir / "zero.txt");
  ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
  struct Case {
    std::string name;
    std::optional<std::string> text;
    const char* reason;  // the end of the message when nothing is read
  } cases[] = {
      {"plain.txt", "width 8\r\nrow ..\n", nullptr},
      {"empty.txt", "", nullptr},
      {"nul.txt", "a\0b"s, nullptr},
      {"big.txt", big, nullptr},
      {"full.txt", full, nullptr},
      {"over.txt", std::nullopt, ": cannot be read: longer than 256 KiB"},
      {"zero.txt", std::nullopt, ": cannot be read: not a regular file"},
      {"pipe.txt", std::nullopt, ": cannot be read: not a regular file"},
      {"missing.txt", std::nullopt, ": cannot be read: No such file or directory"},
      {"folder.txt", std::nullopt, ": cannot be read: Is a directory"},
      {"missing/inside.txt", std::nullopt, ": cannot be read: No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string error = "untouched";
    std::optional<std::string> text = ReadTextFile(dir / c.name, kCap, &error);
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(error, c.reason ? (dir / c.name) + c.reason : "untouched") << c.name;
    EXPECT_EQ(ReadTextFile(dir / c.name, kCap), c.text) << c.name << " without an error string";
  }
}

}  // namespace
}  // namespace vt
