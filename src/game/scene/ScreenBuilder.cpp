/*
 * Turns a layout's element list into scene objects in one pass and leaves the hiding to a second.
 * For each element Build finds the parent, BuildElement creates the object with the components its
 * kind calls for, and Build then records it by name so that later elements can hang under it. The
 * layout therefore has to list a parent before its children.
 */
#include "game/scene/ScreenBuilder.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "game/scene/SceneParts.h"

namespace vt::game {
namespace {

using Kind = UiElement::Kind;

GameObject& BuildElement(Scene& s, const UiElement& e, GameObject* parent, GameObject* listener) {
  switch (e.kind) {
    case Kind::Canvas: {
      GameObject& o = s.CreateObject(e.objectName(), parent);
      auto& canvas = o.AddComponent<Canvas>();
      canvas.sortOrder = e.sortOrder;
      canvas.modal = e.modal;
      return o;
    }
    case Kind::Rect: {
      GameObject& o = s.CreateObject(e.objectName(), parent);
      e.rect.AddTo(o);
      return o;
    }
    case Kind::Panel: return parts::Panel(s, e.objectName(), parent, e.rect, e.image, e.color);
    case Kind::Text:
      return parts::Label(s, e.objectName(), parent, e.rect, e.text, e.fontSize, e.color,
                          e.font.empty() ? parts::kFont : e.font)
          .gameObject();
    case Kind::Button: {
      GameObject& o = parts::ButtonObject(s, e.objectName(), parent, e.rect, e.image, e.text,
                                          e.fontSize, listener, e.click)
                          .gameObject();
      // ButtonObject is given no colour, so the tint goes on afterwards; the pointer is not
      // checked, which relies on the Image sitting on the returned object itself.
      o.GetComponent<Image>()->color = e.color;
      return o;
    }
    case Kind::Touch: {
      GameObject& o = parts::Panel(s, e.objectName(), parent, e.rect, e.image, e.color);
      auto& button = o.AddComponent<Button>();
      // Without a listener or a click name the Button is still added, only with nothing attached
      // here.
      if (listener && !e.click.empty()) button.AddListener(listener->ref(), e.click);
      return o;
    }
    case Kind::Slider: {
      GameObject& o = parts::Panel(s, e.objectName(), parent, e.rect, e.image, e.color);
      auto& slider = o.AddComponent<Slider>();
      slider.interactable = e.interactable;
      slider.trackImage = e.trackImage;
      slider.fillImage = e.fillImage;
      slider.handleColor = e.handleColor;
      return o;
    }
  }
  // Reached only by a kind outside the cases above, which all return; such an element becomes a
  // bare object.
  return s.CreateObject(e.objectName(), parent);
}

}  // namespace

ScreenObjects ScreenBuilder::Build(Scene& s, const UiLayout& layout, GameObject* root,
                                   GameObject* listener) {
  ScreenObjects objects(layout.file);
  std::vector<GameObject*> hidden;
  for (const UiElement& e : layout.elements) {
    GameObject* parent = e.parent.empty() ? root : &objects[e.parent];
    GameObject& o = BuildElement(s, e, parent, listener);
    if (!e.animator.empty()) o.AddComponent<Animator>(e.animator);
    if (!e.active) hidden.push_back(&o);
    // A repeated name replaces the earlier entry, so lookups and later children then go to the
    // newer object.
    objects.Add(e.name, o);
  }
  for (GameObject* o : hidden) o->SetActive(false);
  return objects;
}

}  // namespace vt::game
