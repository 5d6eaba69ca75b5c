/*
 * Applies the stored theme in two steps: Awake rewrites picture names throughout the scene, then
 * Start sets and shows the background. Both get the id from SelectedTheme with the size of
 * backgrounds as its limit, so they agree on the theme. The key is read only in those two calls,
 * so a later choice shows once the scene is loaded again.
 */
#include "game/home/ThemeBehaviour.h"

#include "engine/core/DumpFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/core/StoredKeys.h"
#include "game/home/HomeLinks.h"
#include "game/run/BlockBehaviour.h"

namespace vt::game {

namespace {

int SelectedTheme(size_t themes) {
  return keys::IdWithin(keys::StoredInt(keys::kSelectedTheme), themes, "theme");
}

void Dress(vt::GameObject& o, const std::vector<std::string>& from, const std::string& suffix) {
  // The exemption covers only this object's own sprite; its children are still visited below.
  if (!o.GetComponent<BlockBehaviour>()) {
    if (auto* sprite = o.GetComponent<vt::Sprite>()) {
      // The match is on the whole name: with theme 3, "blocks/earth0" becomes "blocks/earth3", and
      // a picture outside the list stays.
      for (const std::string& image : from)
        if (sprite->image == image) sprite->image = image.substr(0, image.size() - 1) + suffix;
    }
  }
  for (vt::GameObject* child : o.children()) Dress(*child, from, suffix);
}

}  // namespace

void ThemeBehaviour::Awake() {
  const int theme = SelectedTheme(backgrounds.size());
  vt::Scene* scene = gameObject().scene();
  // Theme 0 needs no pass, since the listed pictures are already its own.
  if (theme == 0 || !scene) return;
  const std::string suffix = std::to_string(theme);
  for (vt::GameObject* root : scene->roots()) Dress(*root, themedImages, suffix);
  for (vt::GameObject* pattern : scene->templates()) Dress(*pattern, themedImages, suffix);
}

void ThemeBehaviour::Start() {
  vt::GameObject* bg = themeBg.get();
  if (!bg) return;
  auto* sprite = bg->GetComponent<vt::Sprite>();
  if (sprite && !backgrounds.empty()) {
    const int theme = SelectedTheme(backgrounds.size());
    sprite->image = backgrounds[static_cast<size_t>(theme)];
  }
  bg->SetActive(true);
}

void ThemeBehaviour::Describe(nlohmann::json& out) const {
  vt::GameObject* bg = themeBg.get();
  auto* sprite = bg ? bg->GetComponent<vt::Sprite>() : nullptr;
  VANTREL_FIELDS(out, themeBg);
  out["background"] = sprite ? sprite->image : "";
}

}  // namespace vt::game
