#pragma once
// The screens of the game scene, read from assets/ui/ (GameContent) and wired to the
// controllers that fill them in and show them: the game canvas with the run's counters, the
// guide, tap to start, the win and the loss screen; and the pause screen over everything.
#include <string>

namespace vt {
class GameObject;
class Scene;
}  // namespace vt

namespace vt::game {

class BirdManager2;
class PauseMenu;
class GameContent;
class UIHandler;

struct SceneCanvas {
  // "" when the screens hold every element the scene wires, of the kind it wires it as; else
  // the first one missing, naming the file.
  static std::string Check(const GameContent& content);
  // The game canvas and its screens; buttons call the methods of the flow controller on uiObj.
  static void Build(Scene& s, const GameContent& content, GameObject& uiObj, UIHandler& ui,
                    BirdManager2& bm);
  // The pause screen: a canvas of its own, shown by its PauseMenu while the game is paused.
  static PauseMenu& BuildPauseMenu(Scene& s, const GameContent& content, UIHandler& ui);
  // The card that tells the player of a mended store or a disk too full to save.
  static void BuildStoreNotice(Scene& s, const GameContent& content, const UIHandler& ui);
};

}  // namespace vt::game
