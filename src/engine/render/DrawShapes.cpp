/*
 * Computes the positions, sizes and image parts of draw items, appending them to lists the caller
 * owns. Quad makes sizes non-negative and turns negative ones into flips, and the fill and tile
 * code relies on that form. Cuts are worked out in the quad's own unrotated axes around its
 * centre, and Place then turns them onto the canvas.
 */
#include "engine/render/DrawShapes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Trail.h"

namespace vt::shapes {
namespace {
constexpr int kMaxTiles = 4096;  // a runaway tiled size must not stall the frame

Vec2 Place(const DrawItem& quad, Vec2 local) { return quad.center + Rotate(local, quad.rotation); }

// Where a ray from the centre at `deg` degrees leaves a rectangle of half sizes h.
Vec2 OnBoundary(Vec2 h, float deg) {
  Vec2 d{std::cos(deg * kDegToRad), std::sin(deg * kDegToRad)};
  // A direction almost parallel to an edge pair never meets it, so its distance is made huge; the
  // smaller distance is the edge hit first.
  float tx = std::abs(d.x) > 1e-6f ? h.x / std::abs(d.x) : 1e30f;
  float ty = std::abs(d.y) > 1e-6f ? h.y / std::abs(d.y) : 1e30f;
  return d * std::min(tx, ty);
}

void AppendRadial(std::vector<DrawItem>& out, const DrawItem& quad, float amount) {
  Vec2 h = quad.size / 2;
  // The uv computation divides by these half sizes.
  if (h.x <= 0 || h.y <= 0) return;
  float corner = std::atan2(h.y, h.x) * kRadToDeg;
  float sweep = amount * 360;
  // Clockwise from the top: the start, every corner passed, the end; edges between are straight.
  std::vector<float> offsets{0};
  // Corners are needed as vertices because a straight line between two edges would cut them off. A
  // square has them at 45, 135, 225 and 315 degrees, so an amount of 0.25 gives offsets 0, 45, 90
  // and two triangles.
  for (float c : {90 - corner, 90 + corner, 270 - corner, 270 + corner})
    if (c < sweep) offsets.push_back(c);
  offsets.push_back(sweep);
  auto vertex = [&](Vec2 local) {
    // Local y points up and image y down, hence the 1 minus.
    Vec2 uv{(local.x + h.x) / (2 * h.x), 1 - (local.y + h.y) / (2 * h.y)};
    if (quad.flipX) uv.x = 1 - uv.x;
    if (quad.flipY) uv.y = 1 - uv.y;
    return DrawVertex{Place(quad, local), uv, quad.color};
  };
  DrawItem mesh = quad;
  mesh.kind = DrawItem::Kind::Mesh;
  for (size_t i = 0; i + 1 < offsets.size(); ++i) {
    mesh.vertices.push_back(vertex({0, 0}));
    // Offsets run clockwise from the top, while OnBoundary counts counter-clockwise from the
    // right.
    mesh.vertices.push_back(vertex(OnBoundary(h, 90 - offsets[i])));
    mesh.vertices.push_back(vertex(OnBoundary(h, 90 - offsets[i + 1])));
  }
  out.push_back(std::move(mesh));
}
}  // namespace

DrawItem Quad(const ObjectRef& object, const std::string& image, Color color, Vec2 center,
              Vec2 size, float rotation) {
  DrawItem item;
  item.kind = DrawItem::Kind::Quad;
  item.object = object;
  item.image = image;
  item.color = color;
  item.center = center;
  item.size = {std::abs(size.x), std::abs(size.y)};
  item.flipX = size.x < 0;
  item.flipY = size.y < 0;
  item.rotation = rotation;
  return item;
}

bool OnScreen(const DrawItem& quad, const Rect& shown) {
  // Half the diagonal bounds the quad at any rotation, so a visible quad is not dropped, though
  // one just outside may be kept.
  float r = quad.size.Length() / 2;
  return quad.center.x + r >= shown.x && quad.center.x - r <= shown.x + shown.w &&
         quad.center.y + r >= shown.y && quad.center.y - r <= shown.y + shown.h;
}

void AppendFilled(std::vector<DrawItem>& out, DrawItem quad, Image::Fill fill, float amount) {
  amount = Clamp01(amount);
  if (fill == Image::Fill::None || amount >= 1) {
    out.push_back(std::move(quad));
    return;
  }
  if (amount <= 0) return;
  switch (fill) {
    case Image::Fill::Horizontal:
      // The centre moves before the width shrinks, since the shift uses the full width. At 200
      // wide and 0.25 it moves 75 left and the width becomes 50, so the left edge stays put.
      quad.center = Place(quad, {-quad.size.x * (1 - amount) / 2, 0});
      quad.size.x *= amount;
      // A flipped quad mirrors its uv part when shown, so the part comes from the image's other
      // end.
      quad.uv = {quad.flipX ? 1 - amount : 0, 0, amount, 1};
      out.push_back(std::move(quad));
      break;
    case Image::Fill::Vertical:
      quad.center = Place(quad, {0, -quad.size.y * (1 - amount) / 2});
      quad.size.y *= amount;
      // Filling rises from the bottom, which is the high end of the image's downward y.
      quad.uv = {0, quad.flipY ? 0 : 1 - amount, 1, amount};
      out.push_back(std::move(quad));
      break;
    case Image::Fill::Radial: AppendRadial(out, quad, amount); break;
    case Image::Fill::None: break;
  }
}

void AppendTiled(std::vector<DrawItem>& out, const DrawItem& area, Vec2 tile, const Rect& shown) {
  tile = {std::abs(tile.x), std::abs(tile.y)};
  if (tile.x <= 0 || tile.y <= 0) return;
  // The small allowance stops a rounding error in an exact fit from adding a sliver of a tile.
  float nx = std::ceil(area.size.x / tile.x - 1e-4f), ny = std::ceil(area.size.y / tile.y - 1e-4f);
  if (nx * ny > kMaxTiles) {  // draw it stretched rather than thousands of tiles
    if (OnScreen(area, shown)) out.push_back(area);
    return;
  }
  Vec2 origin = area.size / -2;
  for (int j = 0; j < static_cast<int>(ny); ++j) {
    for (int i = 0; i < static_cast<int>(nx); ++i) {
      Vec2 lo = origin + Vec2{tile.x * static_cast<float>(i), tile.y * static_cast<float>(j)};
      // The area's far corner is -origin. A width of 250 with tiles of 100 gives three columns,
      // the last 50 wide with fx 0.5.
      Vec2 hi{std::min(lo.x + tile.x, -origin.x), std::min(lo.y + tile.y, -origin.y)};
      DrawItem t = area;
      t.size = hi - lo;
      t.center = Place(area, (lo + hi) / 2);
      if (!OnScreen(t, shown)) continue;
      // A whole tile's share comes out a rounding step past 1 at some sizes: never past it.
      float fx = std::min(1.0f, t.size.x / tile.x), fy = std::min(1.0f, t.size.y / tile.y);
      t.uv = {area.flipX ? 1 - fx : 0, area.flipY ? 0 : 1 - fy, fx, fy};
      out.push_back(std::move(t));
    }
  }
}

bool TrailStrip(const Trail& trail, const std::function<Vec2(Vec2)>& toCanvas, float widthPixels,
                DrawItem& out) {
  const auto& pts = trail.points();
  if (pts.size() < 2) return false;
  std::vector<Vec2> at(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) at[i] = toCanvas(pts[i].position);
  std::vector<std::array<DrawVertex, 2>> edges(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    // An inner point takes its direction from both neighbours, which smooths the bend; an end
    // point uses its one neighbour.
    Vec2 along = at[std::min(i + 1, at.size() - 1)] - at[i == 0 ? 0 : i - 1];
    Vec2 n = Vec2{-along.y, along.x}.Normalized() * (widthPixels / 2);
    float t = trail.time > 0 ? Clamp01(pts[i].age / trail.time) : 0;
    Color c = Lerp(trail.startColor, trail.endColor, t);
    edges[i] = {DrawVertex{at[i] + n, {0, 0}, c}, DrawVertex{at[i] - n, {0, 1}, c}};
  }
  out = DrawItem{};
  out.kind = DrawItem::Kind::Mesh;
  out.object = trail.object();
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    const auto &a = edges[i], &b = edges[i + 1];
    // Two triangles per segment, sharing the diagonal from b[0] to a[1].
    out.vertices.insert(out.vertices.end(), {a[0], a[1], b[0], b[0], a[1], b[1]});
  }
  return true;
}

}  // namespace vt::shapes
