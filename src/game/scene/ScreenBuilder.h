#pragma once
// Builds a screen read from its file (UiLayoutFile) into a scene: each element in file order,
// as the game's pieces (SceneParts) make it.
//   canvas  a Canvas (sort order, modal)          rect    a RectTransform
//   panel   an Image                              text    a Text (the game's font unless given)
//   button  ButtonObject: Image, Button, sound, press look and its label
//   touch   an Image and a Button with no look or sound
//   slider  an Image and a Slider
// and an Animator on any element that names a controller. Elements marked "active no" are
// hidden once the whole screen stands.
#include "game/scene/ScreenObjects.h"

namespace vt {
class GameObject;
class Scene;
struct UiLayout;
}  // namespace vt

namespace vt::game {

struct ScreenBuilder {
  // Builds every element of layout; one without a parent stands under root (null: a root of
  // the scene). Buttons and touch areas call their click method on the first behaviour of
  // listener that has it (null: clicks call nothing).
  static ScreenObjects Build(Scene& s, const UiLayout& layout, GameObject* root,
                             GameObject* listener);
};

}  // namespace vt::game
