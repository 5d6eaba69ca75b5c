/*
 * Turns short parameter lists into finished objects, so the scene code can name a thing, a place
 * and a picture in one call. The helpers build on each other: a box is a sprite object, which is a
 * plain object placed under its parent, and a button is a panel with more components and perhaps a
 * label on top. No state is kept here; each helper returns a reference through which the caller
 * can still change or extend what was made.
 */
#include "game/scene/SceneParts.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/scene/PressFeedback.h"

namespace vt::game::parts {

GameObject& Object(Scene& s, const std::string& name, GameObject* parent, Vec2 localPos) {
  GameObject& o = s.CreateObject(name, parent);
  o.SetLocalPosition({localPos.x, localPos.y, 0});
  return o;
}

GameObject& SpriteObject(Scene& s, const std::string& name, const std::string& image, Vec2 size,
                         GameObject* parent, Vec2 localPos, int order) {
  GameObject& o = Object(s, name, parent, localPos);
  auto& sprite = o.AddComponent<Sprite>();
  sprite.image = image;
  sprite.size = size;
  sprite.order = order;
  return o;
}

// The sprite and the collider take the same size and centre, so what is seen is what is hit.
GameObject& Box(Scene& s, const std::string& name, const std::string& tag, const std::string& image,
                Vec2 center, Vec2 size, GameObject* parent, bool trigger, int order) {
  GameObject& o = SpriteObject(s, name, image, size, parent, center, order);
  o.SetTag(tag);
  auto* sprite = o.GetComponent<Sprite>();
  // A 12 by 4 ground repeats its image once per unit instead of stretching it. The 0.01 of slack
  // keeps a box of one unit on the plain sprite path despite float rounding.
  if (size.x > 1.01f || size.y > 1.01f) {
    sprite->drawMode = Sprite::DrawMode::Tiled;
    sprite->tileSize = {1, 1};
  }
  o.AddComponent<BoxCollider2D>(size, Vec2{}, trigger);
  return o;
}

ParticleSystem& Burst(GameObject& o, Color color, int count, float speed, float size,
                      const std::string& image) {
  auto& p = o.AddComponent<ParticleSystem>();
  p.emission = ParticleSystem::Emission::Burst;
  p.playOnAwake = false;
  p.count = count;
  p.speed = speed;
  p.size = size;
  p.lifetime = 0.6f;
  p.startColor = color;
  p.image = image;
  return p;
}

GameObject& Panel(Scene& s, const std::string& name, GameObject* parent, const UiRect& rect,
                  const std::string& image, Color color) {
  GameObject& o = s.CreateObject(name, parent);
  rect.AddTo(o);
  auto& img = o.AddComponent<Image>();
  img.sprite = image;
  img.color = color;
  return o;
}

Text& Label(Scene& s, const std::string& name, GameObject* parent, const UiRect& rect,
            const std::string& text, int fontSize, Color color, const std::string& font) {
  GameObject& o = s.CreateObject(name, parent);
  rect.AddTo(o);
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.font = font;
  return t;
}

Button& ButtonObject(Scene& s, const std::string& name, GameObject* parent, const UiRect& rect,
                     const std::string& image, const std::string& label, int fontSize,
                     GameObject* target, const std::string& method) {
  GameObject& o = Panel(s, name, parent, rect, image);
  auto& button = o.AddComponent<Button>();
  // Both a target and a method name are needed; with either missing the button still gets its
  // sound source and press feedback.
  if (target && !method.empty()) button.AddListener(target->ref(), method);
  o.AddComponent<AudioSource>();
  o.AddComponent<PressFeedback>();
  if (!label.empty())
    Label(s, name + "Label", &o, {{0.5f, 0.5f}, {0, 8}, rect.size}, label, fontSize,
          {0.16f, 0.12f, 0.05f, 1});
  return button;
}

}  // namespace vt::game::parts
