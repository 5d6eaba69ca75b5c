#pragma once
// The checks every JSON asset file (animator controllers, sound clips) goes through, so that a
// mistake in any of them reads the same way: "FILE: WHERE: WHAT", where WHERE walks down to the
// value ('state "Idle": track 2 (position): "keys"') and WHAT says what is wrong with it
// ("must be a number", "missing \"time\"", "unknown field \"lenght\"").
//
// A reader calls the checks while it walks the parsed file; the first failure throws
// JsonCheck::Bad, which Read() turns into the one error line.
#include <functional>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace vt {

class JsonCheck {
 public:
  using json = nlohmann::json;

  // The failure a check throws: "WHERE: WHAT", or WHAT alone at the top of the file.
  struct Bad {
    std::string what;
  };
  [[noreturn]] static void Fail(const std::string& where, const std::string& what);

  // Parses text and hands the document to read. Returns "" when both succeed, else
  // "LABEL: " and the JSON syntax error (without the parser's own "[json.exception...]" tag)
  // or the Bad that read threw.
  static std::string Read(std::string_view text, std::string_view label,
                          const std::function<void(const json&)>& read);

  // j is an object whose every field is one of `known`.
  static void ExpectObject(const json& j, std::initializer_list<std::string_view> known,
                           const std::string& where);
  // The field key of object j: "missing \"key\"" when it is absent.
  static const json& Need(const json& j, const char* key, const std::string& where);

  // The value as a finite float (a JSON number within float's range).
  static float Number(const json& v, const std::string& where);
  // The value as an int (a whole JSON number within int's range).
  static int Integer(const json& v, const std::string& where);
  static std::string String(const json& v, const std::string& where);
  static bool Bool(const json& v, const std::string& where);
  // The value itself, checked to be a list.
  static const json& Array(const json& v, const std::string& where);

  // Places for messages: where + the quoted field ('state "Idle": "length"'), and where + the
  // 1-based item ('state "Idle": track 2').
  static std::string Field(const std::string& where, const char* key);
  static std::string Item(const std::string& where, const char* what, size_t index);
  // "\"s\"".
  static std::string Quoted(std::string_view s);
};

}  // namespace vt
