#pragma once
// The objects a screen file was built into, found by their element names. The game asks only
// for the elements its content check required (UiLayout::Require), so every lookup finds one;
// asking for any other is a fault of the game's code and stops it with a message.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace vt::game {

class ScreenObjects {
 public:
  // The objects of the screen read from file (named in messages).
  explicit ScreenObjects(std::string file) : file_(std::move(file)) {}

  // Notes the object built for an element.
  void Add(const std::string& name, GameObject& o) { objects_[name] = &o; }

  // The object of that element.
  GameObject& operator[](std::string_view name) const { return Object(name); }
  // Whether the file has an element of that name (for elements numbered on as far as they go).
  bool Has(std::string_view name) const { return objects_.find(name) != objects_.end(); }
  // Its component of type T (the kind of the element gives it: Text for a text, Image for a
  // panel, Button for a button or touch area, Slider for a slider).
  template <class T>
  T& Get(std::string_view name) const {
    T* c = Object(name).GetComponent<T>();
    if (!c) Missing(name, "the component asked for");
    return *c;
  }

 private:
  GameObject& Object(std::string_view name) const;
  [[noreturn]] void Missing(std::string_view name, const char* what) const;

  std::string file_;
  std::map<std::string, GameObject*, std::less<>> objects_;
};

}  // namespace vt::game
