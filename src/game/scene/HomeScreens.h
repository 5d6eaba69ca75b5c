#pragma once
// The home screen's controls and menus: the settings with the music and vibration switches,
// the skin menu (four pages on a sliding strip: three shop pages with a buy button and per-skin
// buttons, and the prize skins), the theme menu (a card per theme, a random buy button and a
// coin video) and the new-skin notice. Every menu is a modal canvas of its own, hidden until
// its button opens it; the buttons stand on the tap-to-start screen.
#include "engine/GameObject.h"

namespace vt {
class Scene;
}

namespace vt::game {

class UIHandler;
class UIHandlerHome;

struct HomeScreens {
  // The skin ids of the four skin pages: the random buy slots and the per-skin buttons.
  static constexpr int kSkinCount = 39;
  static constexpr int kThemeCount = 4;

  // homeLines: the tap-to-start screen the menu buttons stand on. Wires the home controller's
  // buttons, pictures and menus, and the flow controller's theme-menu coin video.
  static void Build(Scene& s, GameObject& homeLines, UIHandlerHome& home, UIHandler& ui);
};

}  // namespace vt::game
