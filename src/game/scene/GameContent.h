#pragma once
// The game's content, read from the asset folder once (it does not change while the game
// runs): the land templates, the hand-made levels and the screens of assets/ui/.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLayoutFile.h"
#include "game/level/LandDescription.h"

namespace vt::game {

class GameContent {
 public:
  // The screen files, by name: "win" is assets/ui/win.txt.
  static constexpr std::array<const char*, 15> kScreens{
      "boot",  "hud", "start", "guide", "win",    "popup",    "loss",  "rate",
      "pause", "ad",  "home",  "skins", "themes", "minigame", "notice"};

  // The content of AssetDir::Root(), read on the first call.
  static const GameContent& Shared();
  // Reads the content of an asset folder. `error` is "" when all of it loads and the screens
  // hold every element the game's scene uses, else the first fault (file, line, what).
  static GameContent Load(const std::string& root);
  // The colours a screen file may name.
  static const UiLayoutFile::ColorNames& Colors();

  // The screen of that name (one of kScreens); an empty one when it did not load.
  const UiLayout& Screen(std::string_view name) const;

  std::vector<LandDescription> lands, levels;
  std::map<std::string, UiLayout, std::less<>> screens;
  std::string error;
};

}  // namespace vt::game
