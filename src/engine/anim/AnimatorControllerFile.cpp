/*
 * Reads a controller from JSON text, strictly, and hands it to AnimatorController::Compile. The
 * readers follow the nesting of the file, from the controller to states and on to tracks, events
 * and transitions, and pass down a label of the current place for error messages. They check shape
 * and types; whether names refer to anything is left to Compile. They count on a failed check not
 * returning, so the lines after one use the value without testing it again.
 */
#include "engine/anim/AnimatorControllerFile.h"

#include <filesystem>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonCheck.h"
#include "engine/core/TextFile.h"

namespace vt {
namespace {

using nlohmann::json;
using Property = AnimationClipTrack::Property;

using Check = JsonCheck;

// ----------------------------------------------------------------- tracks

void ReadVector(const json& v, AnimationClipTrack::Key& key, size_t minCount, size_t maxCount,
                const std::string& where) {
  // The upper bound also protects the write below, as key.value has four slots and callers ask for
  // at most 4. Slots beyond the list keep what they held, which the colour default depends on.
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
    Check::Fail(where, minCount == maxCount
                           ? "must be a list of " + std::to_string(minCount) + " numbers"
                           : "must be a list of " + std::to_string(minCount) + " to " +
                                 std::to_string(maxCount) + " numbers");
  for (size_t i = 0; i < v.size(); ++i) key.value[i] = Check::Number(v[i], where);
}

void ReadKeyValue(const json& v, Property p, AnimationClipTrack::Key& key,
                  const std::string& where) {
  switch (p) {
    case Property::Sprite: key.frame = Check::String(v, where); return;
    // Stored as 1 or 0 because a key has only floats; the track treats anything but 0 as active.
    case Property::Active: key.value[0] = Check::Bool(v, where) ? 1.0f : 0.0f; return;
    case Property::Rotation:
    case Property::FillAmount: key.value[0] = Check::Number(v, where); return;
    case Property::Color:
      // Set before the list is read, so alpha is optional: [1, 0, 0] becomes 1, 0, 0, 1, while a
      // fourth number overwrites this one.
      key.value[3] = 1;
      ReadVector(v, key, 3, 4, where);
      return;
    case Property::Scale:
      // A single number scales both axes: 2 is read as x 2, y 2. Anything else must be a pair, as
      // for the positions below.
      if (v.is_number()) {
        key.value[0] = key.value[1] = Check::Number(v, where);
        return;
      }
      [[fallthrough]];
    case Property::Position:
    case Property::AnchoredPosition:
    case Property::SizeDelta: ReadVector(v, key, 2, 2, where); return;
  }
}

AnimationClipTrack ReadTrack(const json& j, const std::string& where) {
  Check::ExpectObject(j, {"path", "property", "interpolation", "keys"}, where);
  AnimationClipTrack track;
  if (j.contains("path")) track.path = Check::String(j["path"], Check::Field(where, "path"));
  // Read ahead of the keys, wherever it stands in the object, because the property decides what
  // form a key's value must have.
  std::string name =
      Check::String(Check::Need(j, "property", where), Check::Field(where, "property"));
  auto property = AnimationClipTrack::PropertyNamed(name);
  if (!property) Check::Fail(where, "unknown property " + Check::Quoted(name));
  track.property = *property;
  std::string label = where + " (" + name + ")";
  // Leaving the mode out is accepted for any property. Writing "linear" on a track that can only
  // step is refused, since it would have no effect, while "step" there is merely redundant.
  if (j.contains("interpolation")) {
    std::string mode = Check::String(j["interpolation"], Check::Field(label, "interpolation"));
    if (mode == "step")
      track.interpolation = AnimationClipTrack::Interpolation::Step;
    else if (mode != "linear")
      Check::Fail(label,
                  "interpolation must be \"linear\" or \"step\", not " + Check::Quoted(mode));
    else if (track.IsStepped())
      Check::Fail(label, "a " + name + " track is always stepped");
  }
  const json& keys = Check::Array(Check::Need(j, "keys", label), Check::Field(label, "keys"));
  // Keys stay in file order; nothing here sorts them or compares their times.
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string at = Check::Item(label, "key", i);
    if (!keys[i].is_array() || keys[i].size() != 2) Check::Fail(at, "must be [time, value]");
    AnimationClipTrack::Key key;
    key.time = Check::Number(keys[i][0], at + ": time");
    ReadKeyValue(keys[i][1], track.property, key, at + ": value");
    track.keys.push_back(std::move(key));
  }
  return track;
}

// ----------------------------------------------------------------- events, conditions

AnimationClipEvent ReadEvent(const json& j, const std::string& where) {
  // Both targets are optional. If an event gives both, Animator::Fire uses the object; if it gives
  // neither, the path stays empty. Whether the target has the method is checked later, by
  // Animator::UnresolvedMethod.
  Check::ExpectObject(j, {"time", "method", "path", "object"}, where);
  AnimationClipEvent e;
  e.time = Check::Number(Check::Need(j, "time", where), Check::Field(where, "time"));
  e.method = Check::String(Check::Need(j, "method", where), Check::Field(where, "method"));
  if (j.contains("path")) e.path = Check::String(j["path"], Check::Field(where, "path"));
  if (j.contains("object")) e.object = Check::String(j["object"], Check::Field(where, "object"));
  return e;
}

AnimatorCondition ReadCondition(const json& j, const std::string& where) {
  using Test = AnimatorCondition::Test;
  Check::ExpectObject(j, {"trigger", "int", "equals", "notEqual", "greater", "less"}, where);
  AnimatorCondition c;
  // A new condition already has Test::Trigger, so the name is all that must be filled in. The size
  // check refuses mixtures such as a trigger together with "equals".
  if (j.contains("trigger")) {
    if (j.size() != 1) Check::Fail(where, "a trigger condition names the trigger only");
    c.parameter = Check::String(j["trigger"], Check::Field(where, "trigger"));
    return c;
  }
  c.parameter = Check::String(Check::Need(j, "int", where), Check::Field(where, "int"));
  static constexpr std::pair<const char*, Test> kTests[] = {{"equals", Test::Equals},
                                                            {"notEqual", Test::NotEqual},
                                                            {"greater", Test::Greater},
                                                            {"less", Test::Less}};
  // Counts the comparisons so that none and several are both refused. With "greater": 1 and
  // "less": 5 in one condition the count is 2; a range is written as two conditions, which must
  // both hold.
  int found = 0;
  for (auto [key, test] : kTests) {
    if (!j.contains(key)) continue;
    ++found;
    c.test = test;
    c.value = Check::Integer(j[key], Check::Field(where, key));
  }
  if (found != 1)
    Check::Fail(where, "needs exactly one of \"equals\", \"notEqual\", \"greater\", \"less\"");
  return c;
}

AnimatorTransition ReadTransition(const json& j, std::string from, const std::string& where) {
  // The source state is not a key here: it comes from where the transition stands, with an empty
  // name for the any-state list.
  Check::ExpectObject(j, {"to", "conditions", "exitTime"}, where);
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = Check::String(Check::Need(j, "to", where), Check::Field(where, "to"));
  // Left unset when absent, which differs from 0: an exit time of 0 holds at once, while a
  // transition with neither exit time nor conditions is refused by Compile.
  if (j.contains("exitTime"))
    t.exitTime = Check::Number(j["exitTime"], Check::Field(where, "exitTime"));
  if (j.contains("conditions")) {
    const json& list = Check::Array(j["conditions"], Check::Field(where, "conditions"));
    for (size_t i = 0; i < list.size(); ++i)
      t.conditions.push_back(ReadCondition(list[i], Check::Item(where, "condition", i)));
  }
  return t;
}

// ----------------------------------------------------------------- states, controller

AnimatorParameter ReadParameter(const json& j, const std::string& where) {
  Check::ExpectObject(j, {"name", "type", "default"}, where);
  AnimatorParameter p;
  p.name = Check::String(Check::Need(j, "name", where), Check::Field(where, "name"));
  std::string type = Check::String(Check::Need(j, "type", where), Check::Field(where, "type"));
  if (type == "trigger") {
    p.type = AnimatorParameter::Type::Trigger;
    // Refused rather than ignored, because Animator::ResetParameters starts triggers disarmed
    // whatever default they carry.
    if (j.contains("default")) Check::Fail(where, "a trigger has no default");
  } else if (type == "int") {
    if (j.contains("default"))
      p.defaultValue = Check::Integer(j["default"], Check::Field(where, "default"));
  } else {
    Check::Fail(where, "type must be \"int\" or \"trigger\", not " + Check::Quoted(type));
  }
  return p;
}

void ReadState(const json& j, size_t index, AnimatorController& c) {
  // The state goes by its index until its name has been read; after that, messages use the name.
  std::string where = Check::Item("", "state", index);
  Check::ExpectObject(j, {"name", "length", "loop", "tracks", "events", "transitions"}, where);
  AnimatorState s;
  s.name = Check::String(Check::Need(j, "name", where), Check::Field(where, "name"));
  where = "state " + Check::Quoted(s.name);
  s.clip.length = Check::Number(Check::Need(j, "length", where), Check::Field(where, "length"));
  if (j.contains("loop")) s.clip.loop = Check::Bool(j["loop"], Check::Field(where, "loop"));
  if (j.contains("tracks")) {
    const json& list = Check::Array(j["tracks"], Check::Field(where, "tracks"));
    for (size_t i = 0; i < list.size(); ++i)
      s.clip.tracks.push_back(ReadTrack(list[i], Check::Item(where, "track", i)));
  }
  if (j.contains("events")) {
    const json& list = Check::Array(j["events"], Check::Field(where, "events"));
    for (size_t i = 0; i < list.size(); ++i)
      s.clip.events.push_back(ReadEvent(list[i], Check::Item(where, "event", i)));
  }
  // Transitions go into the controller's single list, tagged with this state's name. They may lead
  // to states further down the file, as targets are resolved only after everything has been read.
  if (j.contains("transitions")) {
    const json& list = Check::Array(j["transitions"], Check::Field(where, "transitions"));
    for (size_t i = 0; i < list.size(); ++i)
      c.transitions.push_back(ReadTransition(list[i], s.name, Check::Item(where, "transition", i)));
  }
  // Comes last because the transitions above still copy s.name, which the move gives away.
  c.states.push_back(std::move(s));
}

AnimatorController ReadController(const json& j) {
  Check::ExpectObject(j, {"parameters", "default", "states", "anyState"}, "");
  AnimatorController c;
  if (j.contains("parameters")) {
    const json& list = Check::Array(j["parameters"], "\"parameters\"");
    for (size_t i = 0; i < list.size(); ++i)
      c.parameters.push_back(ReadParameter(list[i], Check::Item("", "parameter", i)));
  }
  if (j.contains("default")) c.defaultState = Check::String(j["default"], "\"default\"");
  // The key is required, but an empty list gets through here and is turned down by Compile.
  const json& states = Check::Array(Check::Need(j, "states", ""), "\"states\"");
  for (size_t i = 0; i < states.size(); ++i) ReadState(states[i], i, c);
  // Appended after the transitions of the states; Compile moves them to the front, so their place
  // in the file does not affect priority.
  if (j.contains("anyState")) {
    const json& list = Check::Array(j["anyState"], "\"anyState\"");
    for (size_t i = 0; i < list.size(); ++i)
      c.transitions.push_back(
          ReadTransition(list[i], "", Check::Item("any state", "transition", i)));
  }
  return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerFile::Parse(std::string_view text,
                                                                        std::string controllerName,
                                                                        std::string_view label,
                                                                        std::string* error) {
  // Filled from inside the callback and still null if reading or compiling failed, which makes it
  // the test for success below.
  std::shared_ptr<const AnimatorController> compiled;
  std::string problem = Check::Read(text, label, [&](const json& root) {
    AnimatorController c = ReadController(root);
    c.name = std::move(controllerName);
    std::string why;
    compiled = AnimatorController::Compile(std::move(c), &why);
    // Thrown so that a compile problem takes the same way out as a malformed file and ends up in
    // the same text.
    if (!compiled) throw Check::Bad{why};
  });
  if (!compiled && error) *error = problem;
  return compiled;
}

std::shared_ptr<const AnimatorController> AnimatorControllerFile::Load(const std::string& path,
                                                                       std::string* error) {
  // A file that cannot be read reports through the same error pointer, and parsing is not tried.
  std::optional<std::string> text = ReadTextFile(path, kMaxBytes, error);
  if (!text) return nullptr;
  // The controller is named after the file without folder or extension, so "assets/anim/vent.json"
  // gives "vent"; the full path serves as the label for messages.
  return Parse(*text, std::filesystem::path(path).stem().string(), path, error);
}

}  // namespace vt
