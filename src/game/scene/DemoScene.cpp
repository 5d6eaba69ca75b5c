/*
 * Builds a small physics playground in code: a floor, a pile of boxes, and a canvas with a title,
 * a counter and a button. Pressing the button calls DemoDropper::Drop, which copies the box
 * template into the pile and rewrites the counter. The dropper reaches the template and the text
 * through handles that Build sets, so both are made before it is wired.
 */
#include "game/scene/DemoScene.h"

#include <nlohmann/json.hpp>

#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace vt::game {
namespace {

constexpr Color kBoxColors[] = {{0.98f, 0.76f, 0.18f, 1},
                                {0.94f, 0.36f, 0.31f, 1},
                                {0.35f, 0.78f, 0.55f, 1},
                                {0.40f, 0.62f, 0.95f, 1}};

// Adds a collider but no body, which is what the floor needs; a block that should fall gets its
// Rigidbody2D from the caller, as the pile's boxes do.
GameObject& Block(Scene& s, const char* name, Vec2 pos, Vec2 size, Color color, GameObject* parent) {
  GameObject& o = s.CreateObject(name, parent);
  o.SetLocalPosition({pos.x, pos.y, 0});
  auto& sprite = o.AddComponent<Sprite>();
  sprite.image = "engine/square";
  sprite.size = size;
  sprite.color = color;
  o.AddComponent<BoxCollider2D>(size);
  return o;
}

// Both anchor corners get the same point, so the rectangle hangs off one spot of its parent
// instead of stretching between two.
RectTransform& Place(GameObject& o, Vec2 anchor, Vec2 pos, Vec2 size) {
  auto& r = o.AddComponent<RectTransform>();
  r.anchorMin = r.anchorMax = anchor;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return r;
}

}  // namespace

void DemoScene::Build(Scene& s) {
  GameObject& cam = s.CreateObject(Camera::kMainName);
  cam.SetLocalPosition({0, 4.5f, -10});
  cam.AddComponent<Camera>().size = 8;

  Block(s, "Floor", {0, -1}, {10, 1}, {0.25f, 0.55f, 0.30f, 1}, nullptr).SetTag("BottomBlock");

  // The template carries its own body, collider and tag, because Drop sets only the place, angle,
  // parent and colour of a copy.
  GameObject& box = s.CreateTemplate("Box");
  auto& sprite = box.AddComponent<Sprite>();
  sprite.image = "engine/square";
  sprite.color = kBoxColors[0];
  box.AddComponent<BoxCollider2D>(Vec2{1, 1});
  box.AddComponent<Rigidbody2D>();
  box.SetTag("Block");

  GameObject& pile = s.CreateObject("Pile");
  for (int i = 0; i < 12; ++i) {
    // Two rows of six; i / 6 has to stay an integer division. Box 7 is column 1 of row 1: x is -3
    // + 1.15 = -1.85 and y is 3 + 2.5 + 0.4 = 5.9.
    GameObject& b = Block(s, "Box", {-3.0f + (i % 6) * 1.15f, 3.0f + (i / 6) * 2.5f + (i % 3) * 0.4f},
                          {1, 1}, kBoxColors[i % 4], &pile);
    // A fixed scatter between -20 and 19, the same on every build: box 3 gives 51 % 40 - 20 = -9.
    b.SetLocalRotation(static_cast<float>(i * 17 % 40) - 20);
    b.AddComponent<Rigidbody2D>();
    b.SetTag("Block");
  }

  GameObject& ui = s.CreateObject("Canvas");
  ui.AddComponent<Canvas>();
  GameObject& title = s.CreateObject("Title", &ui);
  Place(title, {0.5f, 1}, {0, -180}, {1000, 260});
  auto& titleText = title.AddComponent<Text>();
  titleText.text = "Vantrel\nengine demo";
  titleText.fontSize = 96;

  GameObject& count = s.CreateObject("DropCount", &ui);
  Place(count, {0.5f, 0}, {0, 290}, {1000, 80});
  auto& countText = count.AddComponent<Text>();
  countText.text = "12 boxes";
  countText.fontSize = 56;

  GameObject& button = s.CreateObject("DropButton", &ui);
  Place(button, {0.5f, 0}, {0, 150}, {560, 160});
  button.AddComponent<Image>().color = {0.98f, 0.76f, 0.18f, 1};
  auto& dropper = button.AddComponent<DemoDropper>();
  dropper.boxTemplate = &box;
  dropper.counter = &countText;
  // Drop counts on from here, so this has to match the pile loop's count and the counter's first
  // text.
  dropper.dropped = 12;
  // The listener is bound by name, so the string must match the entry in DemoDropper::kMethods.
  button.AddComponent<Button>().AddListener(button.ref(), "Drop");
  GameObject& label = s.CreateObject("DropLabel", &button);
  Place(label, {0.5f, 0.5f}, {0, 0}, {560, 160});
  auto& labelText = label.AddComponent<Text>();
  labelText.text = "Drop a box";
  labelText.fontSize = 64;
  labelText.color = {0.15f, 0.12f, 0.05f, 1};
}

void DemoDropper::Drop() {
  GameObject* tmpl = boxTemplate.get();
  if (!tmpl) return;
  Engine& engine = Engine::Get();
  float x = engine.random().Range(-3.5f, 3.5f);
  float angle = engine.random().Range(-30.0f, 30.0f);
  // y 15 is above the view, whose top is 4.5 + 8 = 12.5, and x within 3.5 of the middle keeps the
  // box over the floor, which spans -5 to 5.
  GameObject* box = engine.Instantiate(*tmpl, {x, 15, 0}, angle, engine.Find("Pile"));
  // The colour is picked before the count goes up: the first drop has dropped at 12 and takes
  // colour 0, which follows the pile's last box, 11 % 4 = 3.
  if (auto* sprite = box->GetComponent<Sprite>()) sprite->color = kBoxColors[dropped % 4];
  ++dropped;
  if (counter) counter->text = std::to_string(dropped) + " boxes";
}

void DemoDropper::Describe(nlohmann::json& out) const { out["dropped"] = dropped; }

}  // namespace vt::game
