// The checks of the JSON asset files: each wrong value gives one line that names the file, the
// place and what is wrong.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/JsonCheck.h"

namespace vt {
namespace {

using json = nlohmann::json;

// Reads {"v": ...} the way an asset reader would: an object of known fields, "v" required.
enum class As { Number, Integer, String, Bool, Array };
// Returns the text that Read gives back: empty when the callback finishes without a complaint,
// otherwise the one-line error.
std::string ReadV(const std::string& text, As as) {
  return JsonCheck::Read(text, "a.json", [&](const json& root) {
    // Runs first, so the root is known to be an object before "v" is looked up. The empty place
    // leaves only the file name in front of the message.
    JsonCheck::ExpectObject(root, {"v", "w"}, "");
    const json& v = JsonCheck::Need(root, "v", "thing 1");
    const std::string where = JsonCheck::Field("thing 1", "v");
    switch (as) {
      case As::Number: JsonCheck::Number(v, where); break;
      case As::Integer: JsonCheck::Integer(v, where); break;
      case As::String: JsonCheck::String(v, where); break;
      case As::Bool: JsonCheck::Bool(v, where); break;
      case As::Array: JsonCheck::Array(v, where); break;
    }
  });
}

// Integer accepts -2147483648 and refuses 2147483648, the bounds of a signed 32-bit value.
// 18446744073709551615 is 2^64 - 1, which would turn into -1 if narrowed before the range check.
// For Number, 1e300 fits a double but not a float, and is refused.
TEST(JsonCheckTest, EachCheckNamesTheFileThePlaceAndTheFault) {
  struct Case {
    const char* text;
    As as;
    const char* error;  // "" when the value passes
  } cases[] = {
      {R"({"v": 1.5})", As::Number, ""},
      {R"({"v": -3})", As::Number, ""},
      {R"({"v": "1"})", As::Number, "a.json: thing 1: \"v\": must be a number"},
      {R"({"v": 1e300})", As::Number, "a.json: thing 1: \"v\": is out of range"},
      {R"({"v": 7})", As::Integer, ""},
      {R"({"v": -2147483648})", As::Integer, ""},
      {R"({"v": 2147483648})", As::Integer, "a.json: thing 1: \"v\": is out of range"},
      {R"({"v": 18446744073709551615})", As::Integer, "a.json: thing 1: \"v\": is out of range"},
      {R"({"v": 1.5})", As::Integer, "a.json: thing 1: \"v\": must be a whole number"},
      {R"({"v": "x"})", As::String, ""},
      {R"({"v": 1})", As::String, "a.json: thing 1: \"v\": must be a string"},
      {R"({"v": true})", As::Bool, ""},
      {R"({"v": 0})", As::Bool, "a.json: thing 1: \"v\": must be true or false"},
      {R"({"v": []})", As::Array, ""},
      {R"({"v": {}})", As::Array, "a.json: thing 1: \"v\": must be a list"},
      {R"({"w": 1})", As::Number, "a.json: thing 1: missing \"v\""},
      {R"({"v": 1, "lenght": 2})", As::Number, "a.json: unknown field \"lenght\""},
      {R"([1])", As::Number, "a.json: must be an object"},
      {R"({"v": )", As::Number, nullptr},  // a syntax error: the parser's message
  };
  for (const Case& c : cases) {
    const std::string error = ReadV(c.text, c.as);
    // A null error marks the syntax error case, where only the start of the message is compared
    // because the rest is the parser's wording.
    if (c.error) {
      EXPECT_EQ(error, c.error) << c.text;
    } else {
      // The text is six characters long, so the parser meets the end of input at column 7.
      EXPECT_TRUE(error.starts_with("a.json: parse error at line 1, column 7")) << error;
      // The library's own exception tag must not reach the reader of the message.
      EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
  }
}

TEST(JsonCheckTest, PlacesReadFromTheTopDown) {
  EXPECT_EQ(JsonCheck::Field("", "states"), "\"states\"");
  // Item takes an index from 0 and prints it from 1, so index 1 reads as track 2.
  EXPECT_EQ(JsonCheck::Item("state \"Idle\"", "track", 1), "state \"Idle\": track 2");
  EXPECT_EQ(JsonCheck::Item("", "state", 0), "state 1");
  EXPECT_EQ(JsonCheck::Field(JsonCheck::Item("", "state", 0), "name"), "state 1: \"name\"");
}

}  // namespace
}  // namespace vt
