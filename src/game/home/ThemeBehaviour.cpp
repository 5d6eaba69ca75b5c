#include "game/home/ThemeBehaviour.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"

#include "engine/Sprite.h"
#include "game/core/StoredKeys.h"
#include "game/home/HomeLinks.h"

namespace vt::game {

void ThemeBehaviour::Start() {
  vt::GameObject* bg = themeBg.get();
  if (!bg) return;
  auto* sprite = bg->GetComponent<vt::Sprite>();
  if (sprite && !backgrounds.empty()) {
    const int theme = keys::IdWithin(home::StoredInt(keys::kSelectedTheme), backgrounds.size(), "theme");
    sprite->image = backgrounds[static_cast<size_t>(theme)];
  }
  bg->SetActive(true);
}

void ThemeBehaviour::Describe(nlohmann::json& out) const {
  vt::GameObject* bg = themeBg.get();
  auto* sprite = bg ? bg->GetComponent<vt::Sprite>() : nullptr;
  out["background"] = sprite ? sprite->image : "";
}

}  // namespace vt::game
