#pragma once
// Reads animator controllers from their JSON files (one controller per file):
//
//   {
//     "parameters": [{"name": "VentOpen", "type": "trigger"},
//                    {"name": "RocketLaunch", "type": "int", "default": 0}],
//     "default": "VentIdle",
//     "states": [
//       {"name": "VentOpen", "length": 1.0, "loop": false,
//        "tracks": [{"path": "Lid", "property": "rotation", "interpolation": "linear",
//                    "keys": [[0, 0], [0.4, 80]]}],
//        "events": [{"time": 1.0, "method": "StartGame"},
//                   {"time": 0.5, "method": "Flash", "object": "UIHandler"}],
//        "transitions": [{"to": "VentIdle", "exitTime": 2.0,
//                         "conditions": [{"int": "RocketLaunch", "equals": 1}]}]}
//     ],
//     "anyState": [{"to": "VentOpen", "conditions": [{"trigger": "VentOpen"}]}]
//   }
//
// Key values: [x, y] for position, scale (or one number: both), anchoredPosition and
// sizeDelta; a number for rotation and fillAmount; [r, g, b] or [r, g, b, a] for color; an
// asset name for sprite; true / false for active. Conditions: {"trigger": name} or
// {"int": name, "equals" | "notEqual" | "greater" | "less": value}. Unknown fields are errors.
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace vt {

class AnimatorControllerFile {
 public:
  // The longest controller file Load reads.
  static constexpr size_t kMaxBytes = 256 * 1024;

  // Parses and compiles a controller named controllerName; label names the source in errors.
  // Null with *error = "<label>: <what is wrong>" when the text is not a valid controller.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view text,
                                                         std::string controllerName,
                                                         std::string_view label,
                                                         std::string* error);
  // Reads the file at path and parses it, naming the controller after the file's stem.
  static std::shared_ptr<const AnimatorController> Load(const std::string& path,
                                                        std::string* error);
};

}  // namespace vt
