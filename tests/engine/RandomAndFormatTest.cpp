// The seeded generator, the one way numbers print and the one way they read back.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Random.h"

namespace vt {
namespace {

// Pins exact results of the seeded integer generator and of the text helpers that print, shorten,
// split and parse. Each test builds its own values and shares no state, so they can run in any
// order. Tables feed their rows to one helper or a pair of them, and Excerpt also labels failures
// of the splitting test, whose lines hold tabs and a NUL.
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
  // With no value between the bounds the lower one comes back, both for equal bounds and for
  // reversed ones such as 5 and 2.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomTest, SameSeedReplaysTheSameSequence) {
  // The third generator is the control: without it, one that ignored its seed would pass too.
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
  // Two decimals turn -0.001 into zero, which must lose its minus sign. The float nearest 2.345
  // lies slightly above it, so it rounds up to 2.35.
  EXPECT_EQ(FormatVec(Vec3{-0.001f, 2.345f, -7}), "(0.00, 2.35, -7.00)");
}

// The backslash is escaped too, so text that already held \x09 cannot pass for an escaped tab. The
// 63 at the end is 60 kept characters plus three dots.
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
  // NOLINTNEXTLINE(bugprone-string-constructor): a text far longer than any limit is the case
  EXPECT_EQ(Excerpt(std::string(100'000'000, 'x')).size(), 63u);
}

TEST(FormatTest, SplitWordsCutsAtEveryKindOfWhiteSpaceAndDropsEmptyWords) {
  using namespace std::literals;
  struct Case {
    std::string line;
    std::vector<std::string_view> words;
  } cases[] = {
      {"at 1 press 540 960", {"at", "1", "press", "540", "960"}},
      {"  width\t\t12  ", {"width", "12"}},
      {"a\rb\vc\fd\ne", {"a", "b", "c", "d", "e"}},
      {"one", {"one"}},
      {"", {}},
      {" \t \r", {}},
      {"nul\0inside x"s, {"nul\0inside"sv, "x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitWords(c.line), c.words) << Excerpt(c.line);
  // The words are views into the line itself.
  const std::string line = "egg tower";
  // "tower" starts four bytes in, after "egg ", and the equal address proves nothing was copied.
  // The line must therefore outlive its words.
  EXPECT_EQ(SplitWords(line)[1].data(), line.data() + 4);
}

TEST(FormatTest, ParseWholeTakesOnlyAWholeDecimalNumberAndLeavesTheTargetOnFailure) {
  struct Case {
    const char* text;
    std::optional<int> asInt;
    std::optional<double> asDouble;  // what ParseWhole gives; ParseFinite refuses the non-finite
  } cases[] = {
      {"42", 42, 42.0},
      {"-7", -7, -7.0},
      {"0", 0, 0.0},
      {"007", 7, 7.0},
      {"2147483647", 2147483647, 2147483647.0},
      {"2147483648", std::nullopt, 2147483648.0},  // past int: no int
      {"-2147483649", std::nullopt, -2147483649.0},
      {"1.5", std::nullopt, 1.5},
      {"1e3", std::nullopt, 1000.0},
      {"1e999", std::nullopt, std::nullopt},  // past double
      {"inf", std::nullopt, HUGE_VAL},
      {"", std::nullopt, std::nullopt},
      {"+1", std::nullopt, std::nullopt},
      {" 1", std::nullopt, std::nullopt},
      {"1 ", std::nullopt, std::nullopt},
      {"1x", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      {"1,5", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // No row holds -99, so finding it afterwards shows that a refused text left the target
    // unwritten.
    int i = -99;
    EXPECT_EQ(ParseWhole(c.text, i), c.asInt.has_value()) << c.text;
    EXPECT_EQ(i, c.asInt.value_or(-99)) << c.text;
    double d = -99;
    EXPECT_EQ(ParseWhole(c.text, d), c.asDouble.has_value()) << c.text;
    EXPECT_EQ(d, c.asDouble.value_or(-99)) << c.text;
    double f = -99;
    // "inf" separates the two parsers: ParseWhole accepts it, ParseFinite must refuse it and leave
    // -99.
    const bool finite = c.asDouble && std::isfinite(*c.asDouble);
    EXPECT_EQ(ParseFinite(c.text, f), finite) << c.text;
    EXPECT_EQ(f, finite ? *c.asDouble : -99) << c.text;
  }
  // NaN stays out of the table because it is unequal even to itself, so EXPECT_EQ would fail on a
  // right answer.
  double nan = 0;
  EXPECT_TRUE(ParseWhole("nan", nan));
  EXPECT_TRUE(std::isnan(nan));
  EXPECT_FALSE(ParseFinite("nan", nan));
  unsigned long long seed = 5;
  EXPECT_FALSE(ParseWhole("-1", seed));  // no sign for an unsigned target
  EXPECT_EQ(seed, 5u);
  EXPECT_TRUE(ParseWhole("18446744073709551615", seed));
  EXPECT_EQ(seed, 18446744073709551615ull);
}

}  // namespace
}  // namespace vt
