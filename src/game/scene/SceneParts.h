#pragma once
// Small builders for the pieces scenes are made of: world sprites and boxes, and UI elements on
// a canvas. They only create objects and components; the wiring stays with the scene.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace vt {
class ParticleSystem;
class Scene;
class Image;
class Button;
}  // namespace vt

namespace vt::game::parts {

// The font of the game's texts.
inline constexpr const char* kFont = "DejaVuSans-Bold";

// An object at a local position under parent (null: a root).
GameObject& Object(Scene& s, const std::string& name, GameObject* parent = nullptr,
                   Vec2 localPos = {});
// An object with a sprite of the given image and world size.
GameObject& SpriteObject(Scene& s, const std::string& name, const std::string& image, Vec2 size,
                         GameObject* parent = nullptr, Vec2 localPos = {}, int order = 0);
// A solid (or trigger) box of a tag with a sprite, tiled when it is larger than one unit.
GameObject& Box(Scene& s, const std::string& name, const std::string& tag, const std::string& image,
                Vec2 center, Vec2 size, GameObject* parent, bool trigger = false, int order = 0);

// A one-shot burst of `count` particles of an image flying out at `speed`, played by code.
ParticleSystem& Burst(GameObject& o, Color color, int count, float speed, float size,
                      const std::string& image = "effects/hit");

// UI, under parent (null: a root of the scene). An image filling the rectangle (no image: a
// plain rectangle of the colour).
GameObject& Panel(Scene& s, const std::string& name, GameObject* parent, const UiRect& rect,
                  const std::string& image, Color color = Color::White());
Text& Label(Scene& s, const std::string& name, GameObject* parent, const UiRect& rect,
            const std::string& text, int fontSize, Color color = Color::White(),
            const std::string& font = kFont);
// A button whose click calls `method` on the first behaviour of `target` that has it (no
// target: nothing is called); it sinks and clicks when pressed (PressFeedback). A label, when
// given, stands on it as its child "<name>Label".
Button& ButtonObject(Scene& s, const std::string& name, GameObject* parent, const UiRect& rect,
                     const std::string& image, const std::string& label, int fontSize,
                     GameObject* target, const std::string& method);

}  // namespace vt::game::parts
