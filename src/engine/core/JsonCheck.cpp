/*
 * Parses JSON text and checks its values, turning the first failure into one line of text. Read
 * parses and runs the caller's callback; the checks inside it throw Bad through Fail, and Read
 * catches it and puts the label in front. Field and Item build the place text that callers pass
 * down as where. References from Need and Array point into the parsed document, which lives only
 * until the callback returns.
 */
#include "engine/core/JsonCheck.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace vt {

void JsonCheck::Fail(const std::string& where, const std::string& what) {
  throw Bad{where.empty() ? what : where + ": " + what};
}

std::string JsonCheck::Read(std::string_view text, std::string_view label,
                            const std::function<void(const json&)>& read) {
  try {
    // json exceptions thrown inside the callback are caught below as well as syntax errors; other
    // exception types pass through to the caller.
    read(json::parse(text));
  } catch (const json::exception& e) {
    // nlohmann's messages start with "[json.exception.parse_error.101] ".
    std::string what = e.what();
    // The first "] " closes the parser's tag, so the text starts two characters later; a message
    // without it is kept whole.
    size_t close = what.find("] ");
    return std::string(label) + ": " + (close == std::string::npos ? what : what.substr(close + 2));
  } catch (const Bad& e) {
    return std::string(label) + ": " + e.what;
  }
  return "";
}

void JsonCheck::ExpectObject(const json& j, std::initializer_list<std::string_view> known,
                             const std::string& where) {
  if (!j.is_object()) Fail(where, "must be an object");
  for (const auto& [key, value] : j.items()) {
    bool ok = false;
    for (std::string_view k : known) ok = ok || k == key;
    if (!ok) Fail(where, "unknown field " + Quoted(key));
  }
}

const JsonCheck::json& JsonCheck::Need(const json& j, const char* key, const std::string& where) {
  // On a value that is not an object, find gives end(), so this too reports a missing field.
  auto it = j.find(key);
  if (it == j.end()) Fail(where, std::string("missing ") + Quoted(key));
  return *it;
}

float JsonCheck::Number(const json& v, const std::string& where) {
  if (!v.is_number()) Fail(where, "must be a number");
  double d = v.get<double>();
  // Tested as a double before narrowing: 1e39 is finite there but above float's maximum of about
  // 3.4e38.
  if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
    Fail(where, "is out of range");
  return static_cast<float>(d);
}

int JsonCheck::Integer(const json& v, const std::string& where) {
  // Goes by how the number was written: 2 passes, 2.0 is stored as a float and is refused.
  if (!v.is_number_integer()) Fail(where, "must be a whole number");
  // A whole number past int64 (an unsigned one) is out of range too.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<int>::max())
    Fail(where, "is out of range");
  // Cannot wrap, because large unsigned values were refused above; 18446744073709551615 would
  // otherwise arrive as -1 and pass.
  auto i = v.get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
    Fail(where, "is out of range");
  return static_cast<int>(i);
}

std::string JsonCheck::String(const json& v, const std::string& where) {
  if (!v.is_string()) Fail(where, "must be a string");
  return v.get<std::string>();
}

bool JsonCheck::Bool(const json& v, const std::string& where) {
  if (!v.is_boolean()) Fail(where, "must be true or false");
  return v.get<bool>();
}

const JsonCheck::json& JsonCheck::Array(const json& v, const std::string& where) {
  if (!v.is_array()) Fail(where, "must be a list");
  return v;
}

std::string JsonCheck::Field(const std::string& where, const char* key) {
  return where + (where.empty() ? "" : ": ") + Quoted(key);
}

std::string JsonCheck::Item(const std::string& where, const char* what, size_t index) {
  // Index 0 with what "track" under 'state "Idle"' gives 'state "Idle": track 1'.
  return where + (where.empty() ? "" : ": ") + what + " " + std::to_string(index + 1);
}

std::string JsonCheck::Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace vt
