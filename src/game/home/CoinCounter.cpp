/*
 * Polls the stored coin balance on enable and each frame, comparing it as text with the Text on
 * the same object and writing only a difference.
 */
#include "game/home/CoinCounter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/StoredKeys.h"

namespace vt::game {

void CoinCounter::OnEnable() { Refresh(); }

void CoinCounter::Update() { Refresh(); }

void CoinCounter::Refresh() {
  auto* text = gameObject().GetComponent<vt::Text>();
  if (!text) return;
  std::string stored = std::to_string(keys::StoredInt(keys::kCoin));
  if (text->text != stored) text->text = std::move(stored);
}

}  // namespace vt::game
