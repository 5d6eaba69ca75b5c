#pragma once
// The geometry of draw items: plain and turned quads, partly filled images, tiled areas and
// trail strips, all in canvas pixels.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenArea.h"

namespace vt {

class Trail;

namespace shapes {

// A quad centred at `center`, `size` pixels, turned `rotation` degrees counter-clockwise.
DrawItem Quad(const ObjectRef& object, const std::string& image, Color color, Vec2 center,
              Vec2 size, float rotation);
// Whether any of a quad can show in `shown` (canvas pixels: the canvas, or the screen's area).
bool OnScreen(const DrawItem& quad, const Rect& shown = ScreenArea::kCanvas);
// Appends the quad with only `amount` (0..1) of it shown, the way `fill` fills.
void AppendFilled(std::vector<DrawItem>& out, DrawItem quad, Image::Fill fill, float amount);
// Appends the quad's area covered by tiles of `tile` pixels from its bottom-left corner;
// the edge tiles are cut, and tiles outside `shown` are left out.
void AppendTiled(std::vector<DrawItem>& out, const DrawItem& area, Vec2 tile,
                 const Rect& shown = ScreenArea::kCanvas);
// A strip through the trail's points, `widthPixels` wide, coloured by age; false with fewer
// than two points.
bool TrailStrip(const Trail& trail, const std::function<Vec2(Vec2)>& toCanvas, float widthPixels,
                DrawItem& out);

}  // namespace shapes
}  // namespace vt
