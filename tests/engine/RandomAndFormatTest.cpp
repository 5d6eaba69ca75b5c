// The seeded generator and the one way numbers print.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Format.h"
#include "engine/Random.h"

namespace vt {
namespace {

TEST(RandomTest, IntegerRangeExcludesTheUpperBoundAndReachesEveryValue) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(3, 8);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 8);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomTest, SameSeedReplaysTheSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(FormatTest, NumbersAndVectorsPrintOneWay) {
  struct Case {
    float v;
    const char* text;
  } cases[] = {{5.2f, "5.2"}, {3, "3"}, {-0.75f, "-0.75"}, {0.14f, "0.14"}, {1e-7f, "1e-07"}};
  for (auto& c : cases) EXPECT_EQ(FormatNumber(c.v), c.text);
  EXPECT_EQ(FormatVec(Vec3{1.5f, 0.5f, 0}), "(1.50, 0.50, 0.00)");
  EXPECT_EQ(FormatVec(Vec3{-0.001f, 2.345f, -7}), "(0.00, 2.35, -7.00)");
}

TEST(FormatTest, ExcerptIsShortAndEscapesEveryUnprintableByte) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    std::size_t limit;
    const char* excerpt;
  } cases[] = {
      {"at 1 jump", 60, "at 1 jump"},
      {"abcdef", 3, "abc..."},
      {"abc", 3, "abc"},
      {"a\tb\x1b[2J\r"s, 60, "a\\x09b\\x1b[2J\\x0d"},
      {"nul\0end"s, 60, "nul\\x00end"},
      {"back\\slash", 60, "back\\x5cslash"},
      {"\xc3\xa9t\xc3\xa9", 60, "\\xc3\\xa9t\\xc3\\xa9"},
      {"", 60, ""},
  };
  for (auto& c : cases) EXPECT_EQ(Excerpt(c.text, c.limit), c.excerpt) << c.excerpt;
  EXPECT_EQ(Excerpt(std::string(100'000'000, 'x')).size(), 63u);
}

}  // namespace
}  // namespace vt
