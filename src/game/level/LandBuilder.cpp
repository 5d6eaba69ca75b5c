/*
 * Builds the objects of a land piece from its grid of characters. BuildLand and BuildLevel make
 * the root with its points first, then BuildCells goes over the grid twice: along the rows for
 * runs and single objects, then up the columns for the pause strips, which the row pass skips. The
 * LandCellRow legend settles each kind's look, its collider and whether it joins a run. Every
 * character of the grid must be in that legend, because the result of CellOf is used without a
 * test.
 */
#include "game/level/LandBuilder.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/Tags.h"
#include "game/imposter/StackImposter.h"
#include "game/level/HMLevelBehaviour.h"
#include "game/level/LandBehaviour2.h"
#include "game/level/LandCell.h"
#include "game/level/LandCellRow.h"
#include "game/level/MovingPlatfromBehaviour.h"
#include "game/level/OwlBehaviour.h"
#include "game/level/PauseHint.h"
#include "game/level/StarBehaviour.h"
#include "game/run/BlockBehaviour.h"
#include "game/run/EnemyBehaviour.h"
#include "game/scene/Palette.h"
#include "game/scene/SceneParts.h"

namespace vt::game {
namespace {

constexpr int kEarthOrder = -1;  // under everything a piece draws, grass just above it

// A rectangle of cells in local units: left, bottom, width, height.
struct Box {
  float x, y, w, h;
};

// The object sits at the centre of its box, so the collider shift and any children are measured
// from there. For one standing spike the inset {0.2, 0.5} leaves a collider 0.8 by 0.5, and the
// shift of -0.25 puts it in the lower half of the cell. The inset is taken once per box, so a run
// of three spikes gets a collider 2.8 wide.
GameObject& MakeCellObject(Scene& scene, GameObject& root, LandCell cell, Box box) {
  const LandCellRow::Look& style = LandCellRow::Of(cell).look;
  GameObject& o = scene.CreateObject(style.name, &root);
  o.SetTag(style.tag);
  o.SetLocalPosition({box.x + box.w * 0.5f, box.y + box.h * 0.5f, 0});
  Vec2 size{box.w - style.inset.x, box.h - style.inset.y};
  o.AddComponent<BoxCollider2D>(size, Vec2{0, style.shiftY}, style.trigger);
  // An empty image, as the pause strip has, leaves a collider with no sprite.
  if (*style.image) {
    auto& sprite = o.AddComponent<Sprite>();
    sprite.image = style.image;
    sprite.drawMode = Sprite::DrawMode::Tiled;
    sprite.size = {box.w, box.h};
    sprite.tileSize = {1, 1};
    sprite.order = style.order;
    sprite.flipY = style.flipY;
  }
  return o;
}

// Ground cells with something solid right above them are earth inside a wall: no grass there.
bool OpenAbove(const LandDescription& d, int x, int y) {
  // The top row of the grid counts as open. A mover above does not count as solid, so grass still
  // grows under it.
  return y + 1 >= d.height() || !IsSolid(*CellOf(d.At(x, y + 1)));
}

// The grass of a ground run: one strip per stretch of its cells with open sky above.
void DressGroundRun(Scene& scene, GameObject& o, const LandDescription& d, int x0, int x1, int y) {
  // Strips are given in units from the left edge of the run, not of the piece. For a run from
  // column 2 up to 8 with walls above columns 4 and 5, the strips go from 0 to 2 and from 4 to 6.
  int x = x0;
  while (x < x1) {
    if (!OpenAbove(d, x, y)) {
      ++x;
      continue;
    }
    int end = x + 1;
    while (end < x1 && OpenAbove(d, end, y)) ++end;
    LandBuilder::DressGround(scene, o, static_cast<float>(x - x0), static_cast<float>(end - x0));
    x = end;
  }
}

// The pause strip's first child: the hint shown while the game waits for a press, its hand
// tapping on the strip's circle and "TAP!" above it.
void AddPauseHint(Scene& scene, GameObject& strip) {
  GameObject& hint = scene.CreateObject("Hint", &strip);
  hint.SetLocalPosition({1.5f, 0, 0});
  auto& sprite = hint.AddComponent<Sprite>();
  sprite.image = "markers/pause";
  sprite.size = {2, 2};
  sprite.order = 3;
  GameObject& hand = scene.CreateObject("Hand", &hint);
  auto& handSprite = hand.AddComponent<Sprite>();
  handSprite.image = "markers/pause_hand";
  handSprite.size = {2, 2};
  handSprite.order = 4;
  GameObject& tap = scene.CreateObject("Tap", &hint);
  tap.SetLocalPosition({0, 1.6f, 0});
  auto& text = tap.AddComponent<Text>();
  text.text = "TAP!";
  text.font = parts::kFont;
  text.worldHeight = 0.6f;
  text.color = palette::kGold;
  text.order = 5;
  auto& behaviour = hint.AddComponent<PauseHint>();
  behaviour.hand = &hand;
  behaviour.tapText = &tap;
  // Switched off only after the hand and the text are wired, so the hint starts hidden but
  // complete.
  hint.SetActive(false);
}

// The tower stands on its cell's floor; its figure (the first child) starts in the cell and
// rises one unit on each egg stacked under it.
void MakeEggTower(Scene& scene, GameObject& root, Box cell, int eggCount,
                  const LandBuilder::Links& links) {
  // The tower's origin is the middle of the cell's floor, and the figure's centre is half a unit
  // higher, which puts the figure exactly in the cell.
  GameObject& tower = scene.CreateObject(tags::kStackImposter, &root);
  tower.SetLocalPosition({cell.x + 0.5f, cell.y, 0});
  GameObject& figure = scene.CreateObject("Figure", &tower);
  figure.SetTag(tags::kStackImposter);
  figure.SetLocalPosition({0, 0.5f, 0});
  figure.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.9f}, Vec2{}, true);
  auto& sprite = figure.AddComponent<Sprite>();
  // The picture depends on the egg count: three eggs use "imposter/tower3".
  sprite.image = "imposter/tower" + std::to_string(eggCount);
  sprite.size = {1, 1};
  sprite.order = 4;
  auto& behaviour = tower.AddComponent<StackImposter>();
  behaviour.eggCount = eggCount;
  behaviour.stackImposter = &figure;
  behaviour.stackImposterEgg = links.towerEgg;
}

GameObject& MakeTarget(Scene& scene, GameObject& root, Vec3 at) {
  GameObject& target = scene.CreateObject("Target", &root);
  target.SetLocalPosition(at);
  return target;
}

Vec2 MoverOffset(const LandDescription& d, int x, int y) {
  // The first path listed for the cell wins. A cell with no path gets a zero offset, so its target
  // lies on the block itself.
  for (const MoverPath& m : d.movers)
    if (m.col == x && m.row == y) return m.offset;
  return {};
}

// The burst a block or an enemy leaves when fever breaks it: chunks flying up and falling.
void AddBurst(GameObject& o, const char* image, float width) {
  // The amount grows with the width: 12 for one cell, 28 for a block three cells wide.
  auto& p = parts::Burst(o, Color::White(), static_cast<int>(8 * width) + 4, 6, 0.32f, image);
  p.lifetime = 0.7f;
  p.gravity = 14;
  p.direction = 80;
  p.spread = 160;
  p.order = 12;
}

// Wall blocks above the ground line break in fever; the ground line never does (the bird
// would fall through the level).
bool Breakable(LandCell cell, int y) {
  return cell == LandCell::Block || cell == LandCell::Mover ||
         (cell == LandCell::BottomBlock && y > 0);
}

// What makes a block, an enemy, a star, an owl or a moving block more than its look.
void AddBehaviours(Scene& scene, GameObject& root, GameObject& o, LandCell cell,
                   const LandDescription& d, int x, int y, const LandBuilder::Links& links) {
  if (Breakable(cell, y)) {
    o.AddComponent<BlockBehaviour>();
    // Relies on each breakable kind having an image in the legend, since the sprite is read
    // without a test. Its width is that of the whole run, so a wide box bursts along with more
    // chunks.
    AddBurst(o, "effects/debris", o.GetComponent<Sprite>()->size.x);
  }
  // A hard block gets the block behaviour but no burst, as it never breaks.
  if (cell == LandCell::HardBlock) o.AddComponent<BlockBehaviour>();
  if (cell == LandCell::Eagle || cell == LandCell::Owl) {
    o.AddComponent<EnemyBehaviour>().enemyId = cell == LandCell::Owl ? 1 : 0;
    AddBurst(o, "effects/feather", 1);
  }
  if (cell == LandCell::Star) {
    o.AddComponent<StarBehaviour>().startarget = links.starTarget;
  } else if (cell == LandCell::Owl) {
    auto& owl = o.AddComponent<MovingPlatfromBehaviour>();
    owl.isOwl = 1;
    owl.triggerDistance = LandBuilder::kOwlTriggerDistance;
    // The target is a child of the root and not of the owl, otherwise it would move along with the
    // owl and never be reached. An owl at x 30.5 gets its target at 6.5, at the same height.
    owl.target = &MakeTarget(scene, root, o.localPosition() + Vec3{-LandBuilder::kOwlFlight, 0, 0});
    o.AddComponent<OwlBehaviour>().owlWarning = links.owlWarning;
  } else if (cell == LandCell::Mover) {
    auto& mover = o.AddComponent<MovingPlatfromBehaviour>();
    Vec2 offset = MoverOffset(d, x, y);
    // The path's offset counts from the block's centre, and this target too hangs from the root so
    // that it stays put while the block slides.
    mover.target = &MakeTarget(scene, root, o.localPosition() + Vec3{offset.x, offset.y, 0});
  }
}

LandCell CellAt(const LandDescription& d, int x, int y) { return *CellOf(d.At(x, y)); }

// The end column x1 is not included: columns 3 to 5 of row 2 are RowBox(3, 6, 2), which gives left
// 3, bottom 1, width 3 and height 1.
Box RowBox(int x0, int x1, int y) {
  return {static_cast<float>(x0), static_cast<float>(y - 1), static_cast<float>(x1 - x0), 1};
}

void BuildRow(Scene& scene, GameObject& root, const LandDescription& d, int y,
              const LandBuilder::Links& links) {
  int x = 0;
  while (x < d.width) {
    LandCell cell = CellAt(d, x, y);
    int end = x + 1;
    // Kinds that stand alone keep end at x + 1, so two stars side by side become two objects,
    // while "###" becomes one box three units wide.
    if (!LandCellRow::Of(cell).standsAlone)
      while (end < d.width && CellAt(d, end, y) == cell) ++end;
    if (cell == LandCell::EggTower) {
      // The character itself is needed here, because the three tower characters share one kind and
      // differ only in their egg count.
      MakeEggTower(scene, root, RowBox(x, end, y), TowerEggCount(d.At(x, y)), links);
    } else if (cell != LandCell::Empty && cell != LandCell::PauseBlock) {
      Box box = RowBox(x, end, y);
      // Solid cells of the ground line are stretched down to the footing with their top still at
      // 0. Spikes and movers in that row are not solid in this sense and keep their one-unit box.
      if (y == 0 && IsSolid(cell))
        box = {box.x, -LandBuilder::kFooting, box.w, LandBuilder::kFooting};
      GameObject& o = MakeCellObject(scene, root, cell, box);
      if (cell == LandCell::BottomBlock) DressGroundRun(scene, o, d, x, end, y);
      AddBehaviours(scene, root, o, cell, d, x, y, links);
    }
    x = end;
  }
}

// Pause cells stacked in a column make one strip, so the bird meets it at any height.
void BuildPauseStrips(Scene& scene, GameObject& root, const LandDescription& d) {
  for (int x = 0; x < d.width; ++x) {
    int y = 0;
    while (y < d.height()) {
      if (CellAt(d, x, y) != LandCell::PauseBlock) {
        ++y;
        continue;
      }
      int top = y + 1;
      while (top < d.height() && CellAt(d, x, top) == LandCell::PauseBlock) ++top;
      // Pause cells in rows 1 to 3 of column 5 stop at top = 4 and give a box at x 5 and y 0, 1
      // wide and 3 high. The hint then sits level with the middle of the strip.
      Box box{static_cast<float>(x), static_cast<float>(y - 1), 1, static_cast<float>(top - y)};
      AddPauseHint(scene, MakeCellObject(scene, root, LandCell::PauseBlock, box));
      y = top;
    }
  }
}

GameObject& MakePoint(Scene& scene, GameObject& root, const char* name, Vec2 p) {
  GameObject& o = scene.CreateObject(name, &root);
  o.SetLocalPosition({p.x, p.y, 0});
  return o;
}

}  // namespace

void LandBuilder::DressGround(Scene& scene, GameObject& box, float from, float to) {
  auto* earth = box.GetComponent<Sprite>();
  // A box without a sprite has no size to work from and is left as it is.
  if (!earth) return;
  earth->order = kEarthOrder;
  GameObject& grass = scene.CreateObject(names::kGrass, &box);
  const Vec2 size = earth->size;
  // from and to count from the left edge, but a child is placed from the box's centre, hence the
  // half width taken off. In a box 6 wide and 4 high, a strip from 0 to 2 lands at x -2 and y 1.5,
  // so its upper edge meets the top of the box.
  grass.SetLocalPosition({(from + to) * 0.5f - size.x * 0.5f, size.y * 0.5f - 0.5f, 0});
  auto& sprite = grass.AddComponent<Sprite>();
  sprite.image = "blocks/bottom0";
  sprite.drawMode = Sprite::DrawMode::Tiled;
  sprite.size = {to - from, 1};
  sprite.tileSize = {1, 1};
  sprite.order = kEarthOrder + 1;
}

// The first step of both kinds of template: the width set here is what places the next piece, and
// the safe point is a child, so it moves with the piece.
GameObject& LandBuilder::BuildRoot(Scene& scene, const LandDescription& d,
                                   const std::string& templateName) {
  GameObject& root = scene.CreateTemplate(templateName);
  auto& land = root.AddComponent<LandBehaviour2>();
  land.landwidth = static_cast<float>(d.width);
  land.safePoint = &MakePoint(scene, root, "SafePoint", d.safePoint);
  return root;
}

void LandBuilder::BuildCells(Scene& scene, GameObject& root, const LandDescription& d,
                             const Links& links) {
  for (int y = 0; y < d.height(); ++y) BuildRow(scene, root, d, y, links);
  BuildPauseStrips(scene, root, d);
}

GameObject& LandBuilder::BuildLand(Scene& scene, const LandDescription& d,
                                   const std::string& templateName, const Links& links) {
  GameObject& root = BuildRoot(scene, d, templateName);
  BuildCells(scene, root, d, links);
  return root;
}

GameObject& LandBuilder::BuildLevel(Scene& scene, const LandDescription& d,
                                    const std::string& templateName, const Links& links) {
  GameObject& root = BuildRoot(scene, d, templateName);
  auto& level = root.AddComponent<HMLevelBehaviour>();
  // A level that names no home point gets one at its right end at ground height: {120, 0} for a
  // width of 120.
  level.homePos = &MakePoint(scene, root, "HomePoint",
                             d.homePoint.value_or(Vec2{static_cast<float>(d.width), 0}));
  BuildCells(scene, root, d, links);
  return root;
}

}  // namespace vt::game
