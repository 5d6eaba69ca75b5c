#pragma once
// The home screen's controls and menus: the settings with the music and vibration switches,
// the skin menu (four pages on a sliding strip: three shop pages with a buy button and per-skin
// buttons, and the prize skins) and the theme menu (a card per theme, a random buy button and a
// coin video). Every menu is a modal canvas of its own, hidden until its button opens it; the
// buttons stand on the tap-to-start screen.
#include <string>

#include "engine/core/GameObject.h"

namespace vt {
class Scene;
}

namespace vt::game {

class GameContent;
class UIHandler;
class UIHandlerHome;

struct HomeScreens {
  // Skins 0 to 38 and themes 0 to 3.
  static constexpr int kSkinCount = 39;
  static constexpr int kThemeCount = 4;

  // The background of a theme id.
  static std::string ThemeBackground(int theme);
  // "" when the screens home, skins and themes hold every element the scene wires, of the kind
  // it wires it as; else the first one missing, naming the file.
  static std::string Check(const GameContent& content);
  // homeLines: the tap-to-start screen the home screen's controls stand on (home.txt). Builds
  // the skin and theme menus (skins.txt, themes.txt, with the slots and buttons of the skin and
  // theme tables), and wires the home controller's buttons, pictures and menus and the flow
  // controller's theme-menu coin video.
  static void Build(Scene& s, const GameContent& content, GameObject& homeLines,
                    UIHandlerHome& home, UIHandler& ui);
};

}  // namespace vt::game
