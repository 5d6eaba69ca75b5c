/*
 * Renders text to white textures and keeps them by font, pixel size and string. Get() looks in
 * lines_ first; on a miss Font() takes the face from Face(), sets its size, and the line is
 * rendered and stored. One open face serves all sizes of a font, so sizes_ must match what SDL_ttf
 * was last told. EndFrame() has to run once a frame for unused lines to age.
 */
#include "engine/sdl/SdlTextCache.h"

#include <algorithm>
#include <filesystem>

#include "platform/device/AssetDir.h"
#include "platform/core/Log.h"

namespace vt {
namespace {
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kFallbackFont = "DejaVuSans";

// The name becomes part of a path, so separators and ".." are refused to keep the lookup inside
// the font folders.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
}
}  // namespace

SdlTextCache::~SdlTextCache() {
  std::set<TTF_Font*> open;  // a missing font's entries share the fallback's
  for (auto& [key, font] : fonts_)
    if (font) open.insert(font);
  for (TTF_Font* font : open) TTF_CloseFont(font);
}

TTF_Font* SdlTextCache::Open(const std::string& name, int pixels) {
  if (!IsPlainName(name)) return nullptr;
  std::error_code ec;
  for (const std::string& path :
       {AssetDir::Root() + "/fonts/" + name + ".ttf", std::string(kSystemFonts) + name + ".ttf"})
    if (std::filesystem::is_regular_file(path, ec))
      if (TTF_Font* f = TTF_OpenFont(path.c_str(), pixels)) return f;
  return nullptr;
}

// Each name is looked up on disk once, as the result is stored even when null. A missing font
// calls this again with the fallback's name, which cannot recurse further because that name takes
// the last branch. `pixels` matters only when the face is first opened.
TTF_Font* SdlTextCache::Face(const std::string& name, int pixels) {
  if (auto it = fonts_.find(name); it != fonts_.end()) return it->second;
  TTF_Font* font = Open(name, pixels);
  if (font) {
    sizes_[font] = pixels;
  } else if (name != kFallbackFont) {
    if (reported_.insert(name).second)
      Log("font \"" + name + "\" not found, drawn in " + kFallbackFont);
    font = Face(kFallbackFont, pixels);
  } else if (reported_.insert(name).second) {
    Log("font \"" + name + "\" not found");
  }
  fonts_[name] = font;
  return font;
}

TTF_Font* SdlTextCache::Font(const std::string& name, int pixels) {
  TTF_Font* font = Face(name, pixels);
  if (!font) return nullptr;
  int& size = sizes_[font];
  // A face opened at 24 and then asked for 32 and 24 again is resized twice; lines that follow at
  // the same size cost nothing. When resizing fails, the recorded size stays, so the next call
  // tries again.
  if (size != pixels) {
    if (TTF_SetFontSize(font, pixels) != 0) return nullptr;
    size = pixels;
  }
  return font;
}

int SdlTextCache::LineSkip(const std::string& font, int pixels) {
  auto key = std::make_pair(font, pixels);
  if (auto it = skips_.find(key); it != skips_.end()) return it->second;
  TTF_Font* f = Font(font, pixels);
  // A failure is stored as 0 too and is not tried again.
  return skips_[key] = f ? TTF_FontLineSkip(f) : 0;
}

const SdlTextCache::Line* SdlTextCache::Get(const std::string& font, int pixels,
                                            const std::string& text) {
  if (text.empty()) return nullptr;
  auto key = std::make_tuple(font, pixels, text);
  if (const Line* kept = lines_.Find(key)) return kept;
  TTF_Font* f = Font(font, pixels);
  if (!f) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  Line line{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
  SDL_FreeSurface(s);
  if (!line.texture) return nullptr;
  SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
  return &lines_.Add(key, line);
}

// A line last used in frame 10 survives the end of frame 310 and goes at the end of frame 311, so
// pointers from Get() should not be kept across frames.
void SdlTextCache::EndFrame() { lines_.EndFrame(); }

}  // namespace vt
