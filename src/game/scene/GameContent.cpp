/*
 * Loads lands, levels and screens in that order into one object, then checks that the canvas and
 * home screens find what they need. The first fault ends the loading and stays in error, so later
 * steps run only while error is empty.
 */
#include "game/scene/GameContent.h"

#include "game/level/LandTemplateFile.h"
#include "game/scene/HomeScreens.h"
#include "game/scene/Palette.h"
#include "game/scene/SceneCanvas.h"
#include "platform/device/AssetDir.h"

namespace vt::game {

const GameContent& GameContent::Shared() {
  // The function's static is filled once, so later calls return the same object without reading
  // the disk.
  static const GameContent content = Load(AssetDir::Root());
  return content;
}

GameContent GameContent::Load(const std::string& root) {
  GameContent c;
  c.error = LandTemplateFile::LoadSet(root + "/lands", LandTemplateFile::Kind::Land, c.lands);
  if (c.error.empty())
    c.error = LandTemplateFile::LoadSet(root + "/levels", LandTemplateFile::Kind::HandMadeLevel,
                                        c.levels);
  for (const char* name : kScreens) {
    if (!c.error.empty()) return c;
    // A layout that fails to load leaves its message in c.error, which the next pass or the checks
    // below see.
    if (auto layout = UiLayoutFile::Load(root + "/ui/" + name + ".txt", Colors(), &c.error))
      c.screens.emplace(name, std::move(*layout));
  }
  if (c.error.empty()) c.error = SceneCanvas::Check(c);
  if (c.error.empty()) c.error = HomeScreens::Check(c);
  return c;
}

const UiLayoutFile::ColorNames& GameContent::Colors() {
  static const UiLayoutFile::ColorNames colors{
      {"white", Color::White()}, {"clear", Color::Clear()},  {"black", Color::Black()},
      {"ink", palette::kInk},    {"panel", palette::kPanel}, {"shade", palette::kShade},
      {"gold", palette::kGold},  {"dim", palette::kDim},     {"imposter", palette::kImposter}};
  return colors;
}

const UiLayout& GameContent::Screen(std::string_view name) const {
  // Static, so the reference returned for an unknown name stays valid after the call.
  static const UiLayout empty;
  auto it = screens.find(name);
  return it == screens.end() ? empty : it->second;
}

}  // namespace vt::game
