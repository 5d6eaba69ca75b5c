/*
 * Turns the JSON text of an animator controller into a compiled AnimatorController. Parse has
 * nlohmann build the document, ReadController descends through parameters, states and transitions,
 * and AnimatorController::Compile gets the assembled value. Most readers take a JSON value and a
 * `where` text naming its place; a mismatch throws BadFile through Fail, so they need no error
 * returns, and Parse turns the exception into the error string. Objects are checked for unknown
 * fields, so a misspelt optional key is reported and not silently ignored.
 */
#include "engine/AnimatorControllerFile.h"

#include <filesystem>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/TextFile.h"

namespace vt {
namespace {

using nlohmann::json;
using Property = AnimationClipTrack::Property;

// Thrown while reading one file, turned into the error string at the top.
struct BadFile {
  std::string what;
};

// An empty `where` stands for the top level and adds no prefix. Otherwise the place comes first,
// as in "state 1: must be an object".
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw BadFile{where.empty() ? what : where + ": " + what};
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Checks only the shape and the field names; absent fields are caught by Need and wrong types by
// the typed readers. It runs first in each object reader because the lookups after it rely on j
// being an object.
void ExpectObject(const json& j, std::initializer_list<std::string_view> known,
                  const std::string& where) {
  if (!j.is_object()) Fail(where, "must be an object");
  for (const auto& [key, value] : j.items()) {
    bool ok = false;
    for (std::string_view k : known) ok = ok || k == key;
    if (!ok) Fail(where, "unknown field " + Quoted(key));
  }
}

// The reference points into j, so it is good only while the parsed document lives.
const json& Need(const json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) Fail(where, std::string("missing ") + Quoted(key));
  return *it;
}

float Number(const json& v, const std::string& where) {
  if (!v.is_number()) Fail(where, "must be a number");
  // Read as a double so that a value such as 1e39, beyond the float range, is refused before the
  // cast, which would be undefined for it.
  double d = v.get<double>();
  if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
    Fail(where, "is out of range");
  return static_cast<float>(d);
}

int Integer(const json& v, const std::string& where) {
  // A number written as 2.0 is refused too, since nlohmann keeps it as a floating-point value.
  if (!v.is_number_integer()) Fail(where, "must be a whole number");
  auto i = v.get<int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
    Fail(where, "is out of range");
  return static_cast<int>(i);
}

std::string String(const json& v, const std::string& where) {
  if (!v.is_string()) Fail(where, "must be a string");
  return v.get<std::string>();
}

bool Bool(const json& v, const std::string& where) {
  if (!v.is_boolean()) Fail(where, "must be true or false");
  return v.get<bool>();
}

const json& Array(const json& v, const std::string& where) {
  if (!v.is_array()) Fail(where, "must be a list");
  return v;
}

std::string Field(const std::string& where, const char* key) {
  return where + (where.empty() ? "" : ": ") + Quoted(key);
}

// Counts from 1 for the reader of the message: index 0 of the states is "state 1", and a nested
// place reads like "state 1: track 2".
std::string Item(const std::string& where, const char* what, size_t i) {
  return where + (where.empty() ? "" : ": ") + what + " " + std::to_string(i + 1);
}

// ----------------------------------------------------------------- tracks

void ReadVector(const json& v, AnimationClipTrack::Key& key, size_t minCount, size_t maxCount,
                const std::string& where) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
    Fail(where, minCount == maxCount ? "must be a list of " + std::to_string(minCount) + " numbers"
                                     : "must be a list of " + std::to_string(minCount) + " to " +
                                           std::to_string(maxCount) + " numbers");
  // Slots past the end of the list keep what the caller put there, which ReadKeyValue uses for a
  // colour's alpha.
  for (size_t i = 0; i < v.size(); ++i) key.value[i] = Number(v[i], where);
}

void ReadKeyValue(const json& v, Property p, AnimationClipTrack::Key& key,
                  const std::string& where) {
  // The property decides both the JSON type that is accepted and where it lands: a sprite fills
  // key.frame, everything else fills key.value from slot 0.
  switch (p) {
    case Property::Sprite: key.frame = String(v, where); return;
    case Property::Active: key.value[0] = Bool(v, where) ? 1.0f : 0.0f; return;
    case Property::Rotation:
    case Property::FillAmount: key.value[0] = Number(v, where); return;
    case Property::Color:
      // Set before the list is read, so that [1, 0, 0] becomes opaque (1, 0, 0, 1) while a fourth
      // number overwrites the default.
      key.value[3] = 1;
      ReadVector(v, key, 3, 4, where);
      return;
    case Property::Scale:
      // One number scales both axes: 2 gives (2, 2). Anything else falls through and must be a
      // pair, such as [1, 2].
      if (v.is_number()) {
        key.value[0] = key.value[1] = Number(v, where);
        return;
      }
      [[fallthrough]];
    case Property::Position:
    case Property::AnchoredPosition:
    case Property::SizeDelta: ReadVector(v, key, 2, 2, where); return;
  }
}

AnimationClipTrack ReadTrack(const json& j, const std::string& where) {
  ExpectObject(j, {"path", "property", "interpolation", "keys"}, where);
  AnimationClipTrack track;
  if (j.contains("path")) track.path = String(j["path"], Field(where, "path"));
  std::string name = String(Need(j, "property", where), Field(where, "property"));
  // Resolved before the keys, because ReadKeyValue needs the property to know what a key's value
  // looks like.
  auto property = AnimationClipTrack::PropertyNamed(name);
  if (!property) Fail(where, "unknown property " + Quoted(name));
  track.property = *property;
  // From here on messages carry the property name as well as the track's number.
  std::string label = where + " (" + name + ")";
  // "step" is accepted for every property, but an explicit "linear" is an error on a track whose
  // property is always stepped. When the field is absent, the track's own default stays.
  if (j.contains("interpolation")) {
    std::string mode = String(j["interpolation"], Field(label, "interpolation"));
    if (mode == "step")
      track.interpolation = AnimationClipTrack::Interpolation::Step;
    else if (mode != "linear")
      Fail(label, "interpolation must be \"linear\" or \"step\", not " + Quoted(mode));
    else if (track.IsStepped())
      Fail(label, "a " + name + " track is always stepped");
  }
  const json& keys = Array(Need(j, "keys", label), Field(label, "keys"));
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string at = Item(label, "key", i);
    // Must come before the indexing below, which needs exactly two elements. Keys are stored in
    // the order of the list.
    if (!keys[i].is_array() || keys[i].size() != 2) Fail(at, "must be [time, value]");
    AnimationClipTrack::Key key;
    key.time = Number(keys[i][0], at + ": time");
    ReadKeyValue(keys[i][1], track.property, key, at + ": value");
    track.keys.push_back(std::move(key));
  }
  return track;
}

// ----------------------------------------------------------------- events, conditions

AnimationClipEvent ReadEvent(const json& j, const std::string& where) {
  ExpectObject(j, {"time", "method", "path", "object"}, where);
  AnimationClipEvent e;
  e.time = Number(Need(j, "time", where), Field(where, "time"));
  e.method = String(Need(j, "method", where), Field(where, "method"));
  if (j.contains("path")) e.path = String(j["path"], Field(where, "path"));
  if (j.contains("object")) e.object = String(j["object"], Field(where, "object"));
  return e;
}

AnimatorCondition ReadCondition(const json& j, const std::string& where) {
  using Test = AnimatorCondition::Test;
  // The known fields cover both kinds of condition; the checks below refuse a mixture of them.
  ExpectObject(j, {"trigger", "int", "equals", "notEqual", "greater", "less"}, where);
  AnimatorCondition c;
  if (j.contains("trigger")) {
    // With the size held to 1, a trigger cannot carry a comparison that would be dropped unseen.
    // The condition returned keeps its default test and value.
    if (j.size() != 1) Fail(where, "a trigger condition names the trigger only");
    c.parameter = String(j["trigger"], Field(where, "trigger"));
    return c;
  }
  c.parameter = String(Need(j, "int", where), Field(where, "int"));
  static constexpr std::pair<const char*, Test> kTests[] = {
      {"equals", Test::Equals}, {"notEqual", Test::NotEqual},
      {"greater", Test::Greater}, {"less", Test::Less}};
  // Counts the comparisons present. {"int": "n", "greater": 1, "less": 5} reaches 2 and is
  // refused, as is a condition with none, so a value overwritten in the loop never leaves this
  // function.
  int found = 0;
  for (auto [key, test] : kTests) {
    if (!j.contains(key)) continue;
    ++found;
    c.test = test;
    c.value = Integer(j[key], Field(where, key));
  }
  if (found != 1)
    Fail(where, "needs exactly one of \"equals\", \"notEqual\", \"greater\", \"less\"");
  return c;
}

// The JSON does not name the source state, so the caller passes it: the enclosing state's name, or
// an empty string for an "anyState" transition.
AnimatorTransition ReadTransition(const json& j, std::string from, const std::string& where) {
  ExpectObject(j, {"to", "conditions", "exitTime"}, where);
  AnimatorTransition t;
  t.from = std::move(from);
  // Taken as plain text; whether a state of that name exists is not looked up here.
  t.to = String(Need(j, "to", where), Field(where, "to"));
  if (j.contains("exitTime")) t.exitTime = Number(j["exitTime"], Field(where, "exitTime"));
  if (j.contains("conditions")) {
    const json& list = Array(j["conditions"], Field(where, "conditions"));
    for (size_t i = 0; i < list.size(); ++i)
      t.conditions.push_back(ReadCondition(list[i], Item(where, "condition", i)));
  }
  return t;
}

// ----------------------------------------------------------------- states, controller

AnimatorParameter ReadParameter(const json& j, const std::string& where) {
  ExpectObject(j, {"name", "type", "default"}, where);
  AnimatorParameter p;
  p.name = String(Need(j, "name", where), Field(where, "name"));
  std::string type = String(Need(j, "type", where), Field(where, "type"));
  // Only the trigger branch sets the type; an int parameter keeps the one AnimatorParameter starts
  // with.
  if (type == "trigger") {
    p.type = AnimatorParameter::Type::Trigger;
    if (j.contains("default")) Fail(where, "a trigger has no default");
  } else if (type == "int") {
    if (j.contains("default")) p.defaultValue = Integer(j["default"], Field(where, "default"));
  } else {
    Fail(where, "type must be \"int\" or \"trigger\", not " + Quoted(type));
  }
  return p;
}

void ReadState(const json& j, size_t index, AnimatorController& c) {
  // The name is not known yet, so errors up to that point give the position, such as "state 3".
  // Once the name is read, `where` is rebuilt from it and later messages are easier to match to
  // the JSON.
  std::string where = Item("", "state", index);
  ExpectObject(j, {"name", "length", "loop", "tracks", "events", "transitions"}, where);
  AnimatorState s;
  s.name = String(Need(j, "name", where), Field(where, "name"));
  where = "state " + Quoted(s.name);
  s.clip.length = Number(Need(j, "length", where), Field(where, "length"));
  if (j.contains("loop")) s.clip.loop = Bool(j["loop"], Field(where, "loop"));
  if (j.contains("tracks")) {
    const json& list = Array(j["tracks"], Field(where, "tracks"));
    for (size_t i = 0; i < list.size(); ++i)
      s.clip.tracks.push_back(ReadTrack(list[i], Item(where, "track", i)));
  }
  if (j.contains("events")) {
    const json& list = Array(j["events"], Field(where, "events"));
    for (size_t i = 0; i < list.size(); ++i)
      s.clip.events.push_back(ReadEvent(list[i], Item(where, "event", i)));
  }
  if (j.contains("transitions")) {
    const json& list = Array(j["transitions"], Field(where, "transitions"));
    // Transitions go into the controller's one shared list, not into the state, so each must carry
    // s.name. This has to happen before s is moved into c.states below.
    for (size_t i = 0; i < list.size(); ++i)
      c.transitions.push_back(ReadTransition(list[i], s.name, Item(where, "transition", i)));
  }
  c.states.push_back(std::move(s));
}

// Only "states" is required. Transitions are appended state by state in document order, with the
// "anyState" ones after all of them.
AnimatorController ReadController(const json& j) {
  ExpectObject(j, {"parameters", "default", "states", "anyState"}, "");
  AnimatorController c;
  if (j.contains("parameters")) {
    const json& list = Array(j["parameters"], "\"parameters\"");
    for (size_t i = 0; i < list.size(); ++i)
      c.parameters.push_back(ReadParameter(list[i], Item("", "parameter", i)));
  }
  if (j.contains("default")) c.defaultState = String(j["default"], "\"default\"");
  const json& states = Array(Need(j, "states", ""), "\"states\"");
  for (size_t i = 0; i < states.size(); ++i) ReadState(states[i], i, c);
  if (j.contains("anyState")) {
    const json& list = Array(j["anyState"], "\"anyState\"");
    for (size_t i = 0; i < list.size(); ++i)
      c.transitions.push_back(ReadTransition(list[i], "", Item("any state", "transition", i)));
  }
  return c;
}

// nlohmann's messages start with "[json.exception.parse_error.101] ".
std::string ParseMessage(const json::exception& e) {
  std::string what = e.what();
  size_t close = what.find("] ");
  return close == std::string::npos ? what : what.substr(close + 2);
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerFile::Parse(
    std::string_view text, std::string controllerName, std::string_view label,
    std::string* error) {
  std::string problem;
  // Stays null when reading throws or Compile returns null, so one test after the try block covers
  // every failure. In each case the reason is in problem.
  std::shared_ptr<const AnimatorController> compiled;
  try {
    // The parsed document is a temporary that lives until the end of this statement. That is
    // enough, because ReadController copies what it keeps into the value it returns.
    AnimatorController c = ReadController(json::parse(text));
    c.name = std::move(controllerName);
    compiled = AnimatorController::Compile(std::move(c), &problem);
  } catch (const json::exception& e) {
    problem = ParseMessage(e);
  } catch (const BadFile& e) {
    problem = e.what;
  }
  // The caller may pass a null error when only the result matters.
  if (!compiled && error) *error = std::string(label) + ": " + problem;
  return compiled;
}

std::shared_ptr<const AnimatorController> AnimatorControllerFile::Load(const std::string& path,
                                                                       std::string* error) {
  std::optional<std::string> text = ReadTextFile(path, error);
  if (!text) return nullptr;
  // The controller is named after the file without its folder and last extension: "anim/Door.json"
  // gives "Door". The whole path serves as the label in messages.
  return Parse(*text, std::filesystem::path(path).stem().string(), path, error);
}

}  // namespace vt
