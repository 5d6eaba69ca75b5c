/*
 * Finds image files by asset name and works out their native size without decoding the picture.
 * NativeSize answers from a cache shared by every thread; on a miss PathOf turns the name into a
 * file path and ReadSize picks the PNG header reader or the SVG parser. A failed lookup is cached
 * like a found size. ParseSvgSize needs no file or cache and works on text alone.
 */
#include "engine/core/ImageAssets.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/core/TextFile.h"
#include "platform/device/AssetDir.h"

namespace vt {
namespace {
// Shared by the engines of every thread, under SizeCacheMutex().
std::map<std::string, std::optional<Vec2>, std::less<>>& SizeCache() {
  // The transparent comparator lets find take a string_view without building a string. A stored
  // nullopt means the name was tried and gave no size.
  static std::map<std::string, std::optional<Vec2>, std::less<>> cache;
  return cache;
}

std::mutex& SizeCacheMutex() {
  static std::mutex mutex;
  return mutex;
}

// Parts are compared whole, so "a/../b" is refused while "a..b" passes. A leading slash is refused
// too, and so is a backslash anywhere.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
    return false;
  for (const auto& part : std::filesystem::path(name))
    if (part == "..") return false;
  return true;
}

// "24" and "24px" both give 24; "50%" stops at the percent sign and gives nullopt, so the caller
// can fall back to the viewBox.
std::optional<float> ParseLength(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || v <= 0) return std::nullopt;
  std::string_view unit(end, static_cast<size_t>(text.data() + text.size() - end));
  if (!unit.empty() && unit != "px") return std::nullopt;  // percentages and the like
  return v;
}

// The value of attribute `name` inside one tag's text, matched as a whole word.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // Skips matches inside longer names: in stroke-width="2" the character before "width" is a
    // hyphen.
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t eq = tag.find_first_not_of(" \t\r\n", at + name.size());
    if (eq == std::string_view::npos || tag[eq] != '=') continue;
    size_t open = tag.find_first_not_of(" \t\r\n", eq + 1);
    if (open == std::string_view::npos || (tag[open] != '"' && tag[open] != '\'')) continue;
    size_t close = tag.find(tag[open], open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return tag.substr(open + 1, close - open - 1);
  }
  return std::nullopt;
}

std::optional<Vec2> ViewBoxSize(std::string_view box) {
  std::string text(box);
  for (char& c : text)
    if (c == ',') c = ' ';
  std::istringstream in(text);
  // Keeps the point as decimal separator whatever the global locale is.
  in.imbue(std::locale::classic());
  float x, y, w, h;
  if (!(in >> x >> y >> w >> h) || w <= 0 || h <= 0) return std::nullopt;
  return Vec2{w, h};
}

std::optional<Vec2> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Holds the 8-byte signature, the first chunk's length and type (4 bytes each), then width and
  // height at offsets 16 and 20.
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(kSignature, kSignature + 8, head)) return std::nullopt;
  auto be32 = [&](int at) {
    // Big-endian: bytes 0, 0, 1, 0 give 256. Each byte widens to uint32_t first, so the shift by
    // 24 stays unsigned.
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) |
           (uint32_t{head[at + 2]} << 8) | uint32_t{head[at + 3]};
  };
  uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0) return std::nullopt;
  return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

std::optional<Vec2> ReadSize(const std::string& path) {
  if (path.ends_with(".png")) return PngSize(path);
  std::optional<std::string> text = ReadTextFile(path, ImageAssets::kMaxSvgBytes);
  return text ? ImageAssets::ParseSvgSize(*text) : std::nullopt;
}
}  // namespace

std::string ImageAssets::PathOf(std::string_view name) {
  if (!IsSafeName(name)) return {};
  std::string base = AssetDir::Root() + "/" + std::string(name);
  std::error_code ec;
  for (const char* ext : {".svg", ".png"})
    if (std::filesystem::is_regular_file(base + ext, ec)) return base + ext;
  if (std::filesystem::path(name).has_extension() && std::filesystem::is_regular_file(base, ec))
    return base;
  return {};
}

std::optional<Vec2> ImageAssets::NativeSize(std::string_view name) {
  // Held across the file read, so threads asking for the same new name read it once.
  std::lock_guard lock(SizeCacheMutex());
  auto& cache = SizeCache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::string path = PathOf(name);
  std::optional<Vec2> size = path.empty() ? std::nullopt : ReadSize(path);
  cache.emplace(std::string(name), size);
  return size;
}

std::optional<Vec2> ImageAssets::ParseSvgSize(std::string_view svg) {
  size_t start = svg.find("<svg");
  if (start == std::string_view::npos) return std::nullopt;
  size_t end = svg.find('>', start);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view tag = svg.substr(start, end - start);
  auto w = Attribute(tag, "width"), h = Attribute(tag, "height");
  std::optional<float> wv = w ? ParseLength(*w) : std::nullopt;
  std::optional<float> hv = h ? ParseLength(*h) : std::nullopt;
  // Both lengths must parse; with width="100%" the viewBox decides even if the height is fine.
  if (wv && hv) return Vec2{*wv, *hv};
  if (auto box = Attribute(tag, "viewBox")) return ViewBoxSize(*box);
  return std::nullopt;
}

}  // namespace vt
