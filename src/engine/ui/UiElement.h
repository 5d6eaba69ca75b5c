#pragma once
// One element of a screen file (see UiLayoutFile): what to build and where. The builder that
// turns it into objects decides what each kind is made of; the fields a kind does not take keep
// their defaults.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace vt {

struct UiElement {
  enum class Kind {
    Canvas,  // a canvas of its own: sort order, modal
    Rect,    // a rectangle and nothing else (the game adds what it shows)
    Panel,   // an image filling the rectangle (no image: a plain rectangle of its colour)
    Text,    // a text
    Button,  // a panel that is a button with the game's press look and sound, and a label
    Touch,   // a panel that takes presses, with no look or sound of its own
    Slider,  // a panel with a slider on it
  };
  static constexpr int kKindCount = 7;

  // "canvas", "panel", ...: the kind as the file names it.
  static const char* KindName(Kind kind);
  // The kind a file's name stands for, if any.
  static std::optional<Kind> KindNamed(std::string_view name);

  Kind kind = Kind::Panel;
  std::string name;
  // The name of its object in the scene.
  const std::string& objectName() const { return object.empty() ? name : object; }
  std::string object;  // its object's name in the scene when not its own (names in a file are
                       // unique, objects under different parents may share one)
  std::string parent;  // an element above it in the file; "" for the screen's root
  int line = 0;        // where its kind and name stand in the file

  UiRect rect;
  std::string image;  // image asset of a panel, button, touch area or slider
  Color color = Color::White();
  std::string text;  // a text's string, a button's label
  std::string font;  // "" for the builder's font
  int fontSize = 48;
  std::string click;     // the listener method of a button or touch area; "" for none
  std::string animator;  // the animator controller to give it; "" for none
  bool active = true;

  // Canvas
  int sortOrder = 0;
  bool modal = false;

  // Slider
  std::string trackImage, fillImage;
  Color handleColor = Color::White();
  bool interactable = true;
};

}  // namespace vt
