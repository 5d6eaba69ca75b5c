#pragma once
// CollectionManifest: assets/collection.txt, the list of every bird skin and level theme with
// the file of each of its pictures, and the pieces of the shop menus. One line per entry:
//
//   skin ID KIND NAME ROLE=PATH ...   KIND: default | shop | minigame | popup
//   theme ID NAME ROLE=PATH ...
//   piece NAME=PATH ...
//
// Blank lines and lines starting with '#' are skipped. Paths are relative to the assets folder.
// Skins and themes are numbered from 0 in file order, each with every role of its kind once.
#include <string>
#include <vector>

namespace vt {

class CollectionManifest {
 public:
  // A skin's pictures in the order they are drawn: three idle frames, two running frames, the
  // dead face, the end-of-level picture, the shop's locked and unlocked pictures, its egg.
  static constexpr const char* kSkinRoles[] = {"idle0", "idle1", "idle2", "run0",   "run1",
                                               "dead",  "end",   "lock",  "unlock", "egg"};
  // A theme's pictures: breakable block, ground with grass, the dirt under it, hard block,
  // ceiling block, ceiling cover, background.
  static constexpr const char* kThemeRoles[] = {"block", "bottom", "earth",     "hard",
                                                "top",   "cover",  "background"};
  static constexpr const char* kSkinKinds[] = {"default", "shop", "minigame", "popup"};

  struct Picture {
    std::string role;  // one of the roles above, or a piece's name
    std::string path;  // relative to the assets folder
    int line = 0;      // where the manifest names it
  };
  struct Entry {
    int id = 0;
    std::string kind;  // skins only
    std::string name;
    std::vector<Picture> pictures;  // a skin or theme: in the order of its roles
    int line = 0;
  };

  // The longest manifest Load reads: room for tens of thousands of skins.
  static constexpr size_t kMaxBytes = 16 * 1024 * 1024;

  // Reads the manifest; on a fault returns false with "FILE:LINE: reason" in *error.
  bool Load(const std::string& file, std::string* error);
  // The same from text, FILE naming it in errors.
  bool Parse(const std::string& text, const std::string& file, std::string* error);

  const std::vector<Entry>& skins() const { return skins_; }
  const std::vector<Entry>& themes() const { return themes_; }
  const std::vector<Picture>& pieces() const { return pieces_; }
  const std::string& file() const { return file_; }

 private:
  std::vector<Entry> skins_, themes_;
  std::vector<Picture> pieces_;
  std::string file_;
};

}  // namespace vt
