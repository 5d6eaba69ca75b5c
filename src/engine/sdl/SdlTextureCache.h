#pragma once
// Textures kept while they are drawn. Each entry remembers the frame it was last used in;
// EndFrame() destroys the textures of the entries not used in the last `keepFrames` frames (and
// of those a cache's own rule lets go early), so art and lines that leave the screen free their
// memory a few seconds later. The image and the text caches keep their textures in one of these.
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <utility>

namespace vt {

// Entry: any copyable type with a member `SDL_Texture* texture`, which the cache owns from Add()
// on and destroys when the entry goes (null is allowed). Key: any type std::map can order.
template <class Key, class Entry>
class SdlTextureCache {
 public:
  explicit SdlTextureCache(std::uint64_t keepFrames) : keepFrames_(keepFrames) {}
  ~SdlTextureCache() {
    for (auto& [key, kept] : kept_) SDL_DestroyTexture(kept.entry.texture);
  }
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  // The entry of key, marked used in this frame; null when there is none.
  Entry* Find(const Key& key) {
    auto it = kept_.find(key);
    if (it == kept_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second.entry;
  }
  // The entry with the lowest score(entry) below `limit`, marked used in this frame; null when
  // none scores below it.
  template <class Score>
  Entry* FindBest(Score score, double limit) {
    Kept* best = nullptr;
    for (auto& [key, kept] : kept_) {
      const double s = score(kept.entry);
      if (s < limit) {
        limit = s;
        best = &kept;
      }
    }
    if (!best) return nullptr;
    best->lastUsed = frame_;
    return &best->entry;
  }
  // Keeps the entry under key, marked used in this frame; replaces (and destroys) one there.
  Entry& Add(const Key& key, Entry entry) {
    auto [it, added] = kept_.try_emplace(key, Kept{entry, frame_});
    if (!added) {
      SDL_DestroyTexture(it->second.entry.texture);
      it->second = Kept{entry, frame_};
    }
    return it->second.entry;
  }
  // Destroys at once the entries for which drop(entry, frame it was last used in) is true. A
  // texture drawn in this frame may still be queued for drawing: keep those out of `drop`.
  template <class Drop>
  void EraseIf(Drop drop) {
    for (auto it = kept_.begin(); it != kept_.end();) {
      if (drop(it->second.entry, it->second.lastUsed)) {
        SDL_DestroyTexture(it->second.entry.texture);
        it = kept_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Calls f(entry) for each entry.
  template <class F>
  void ForEach(F f) const {
    for (const auto& [key, kept] : kept_) f(kept.entry);
  }
  // True when pred(entry) holds for some entry.
  template <class Pred>
  bool AnyOf(Pred pred) const {
    for (const auto& [key, kept] : kept_)
      if (pred(kept.entry)) return true;
    return false;
  }
  // Ends the frame: destroys the entries not used in the last keepFrames frames, and those for
  // which dropEarly(entry, frame it was last used in, this frame) is true.
  template <class DropEarly>
  void EndFrame(DropEarly dropEarly) {
    EraseIf([&](const Entry& entry, std::uint64_t lastUsed) {
      return frame_ - lastUsed > keepFrames_ || dropEarly(entry, lastUsed, frame_);
    });
    ++frame_;
  }
  void EndFrame() {
    EndFrame([](const Entry&, std::uint64_t, std::uint64_t) { return false; });
  }

  // The frame being drawn: the number of frames ended so far.
  std::uint64_t frame() const { return frame_; }
  std::size_t size() const { return kept_.size(); }

 private:
  struct Kept {
    Entry entry;
    std::uint64_t lastUsed;
  };
  std::map<Key, Kept> kept_;
  std::uint64_t keepFrames_;
  std::uint64_t frame_ = 0;
};

}  // namespace vt
