#pragma once
// Shares a level with others: a link to the game that opens the level's code. Where the
// platform has a share sheet it opens it, else the link goes to the clipboard.
#include <string>
#include <vector>

namespace vt {

class LevelSharer {
 public:
  virtual ~LevelSharer() = default;
  // Offers the link of a level code ("40;8,73,..."); the code is the game's own, never outside
  // text. What the player then does with it is the platform's business.
  virtual void Share(const std::string& levelCode) = 0;
};

// Keeps what it was asked to share (tests).
class RecordingLevelSharer final : public LevelSharer {
 public:
  void Share(const std::string& levelCode) override { shared.push_back(levelCode); }
  std::vector<std::string> shared;
};

}  // namespace vt
