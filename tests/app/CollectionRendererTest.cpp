// The skin and theme collection: the manifest the shops read, every picture it names, the
// sheet of `render-collection` and the errors that stop it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "DecodedPng.h"
#include "RunVantrel.h"
#include "app/CollectionManifest.h"
#include "app/CollectionRenderer.h"
#include "platform/device/AssetDir.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;
using M = CollectionManifest;
using R = CollectionRenderer;

// The tests load the shipped manifest, open the pictures it names with SDL_image, and draw the
// sheet to a PNG that is decoded again and sampled. Sample positions come from a renderer built on
// the same manifest, so they follow the layout when it changes. The fault tests start from the
// small valid manifest of OneOfEach, add one bad line, and pass the text to Parse or, through a
// folder, to the sheet command. A failed load here is reported but doesn't stop the calling test.
M Shipped() {
  M manifest;
  std::string error;
  EXPECT_TRUE(manifest.Load(AssetDir::Root() + "/collection.txt", &error)) << error;
  return manifest;
}

// The size an SVG declares in its root element.
std::pair<int, int> DeclaredSize(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::smatch m;
  // The match results point into this string, so it needs a name and must outlive them.
  const std::string s = text.str();
  // Width and height must be whole numbers, next to each other and inside the opening tag:
  // width="128" height="128" gives {128, 128}, while "128px" or the reverse order gives {0, 0} and
  // so fails a size check.
  if (!std::regex_search(s, m, std::regex(R"re(<svg[^>]*width="(\d+)" height="(\d+)")re")))
    return {0, 0};
  return {std::stoi(m[1]), std::stoi(m[2])};
}

TEST(CollectionTest, ShipsThirtyNineSkinsAndFourThemesWithTheirKinds) {
  M manifest = Shipped();
  ASSERT_EQ(manifest.skins().size(), 39u);
  EXPECT_GE(manifest.themes().size(), 4u);
  for (const M::Entry& skin : manifest.skins()) {
    // The highest range is tested first, as 33 and up would also pass for 27 and up. Ids 1 to 26
    // are left for the shop, 27 to 32 for the minigame, 33 to 38 for popups.
    const char* kind = skin.id == 0    ? "default"
                       : skin.id >= 33 ? "popup"
                       : skin.id >= 27 ? "minigame"
                                       : "shop";
    EXPECT_EQ(skin.kind, kind) << "skin " << skin.id;
  }
  EXPECT_FALSE(manifest.pieces().empty());
}

TEST(CollectionTest, EveryPictureExistsLoadsAndHasItsSize) {
  M manifest = Shipped();
  // A width of 0 means that no size is asked for; the picture then only has to load.
  auto check = [&](const M::Picture& p, std::pair<int, int> size) {
    const std::string path = AssetDir::Root() + "/" + p.path;
    SDL_Surface* s = IMG_Load(path.c_str());
    EXPECT_NE(s, nullptr) << p.path << ": " << IMG_GetError();
    if (s) SDL_FreeSurface(s);
    if (size.first) {
      EXPECT_EQ(DeclaredSize(path), size) << p.path;
    }
  };
  // One set serves skins and themes together, so a theme can't reuse a skin's picture either.
  // Pieces are not entered in it and may share files.
  std::set<std::string> seen;
  for (const M::Entry& skin : manifest.skins())
    for (const M::Picture& p : skin.pictures) {
      check(p, {128, 128});
      // Each skin its own pictures: no file stands in for two skins.
      EXPECT_TRUE(seen.insert(p.path).second) << p.path << " named twice";
    }
  for (const M::Entry& theme : manifest.themes())
    for (const M::Picture& p : theme.pictures) {
      check(p, p.role == "background" ? std::pair{256, 256} : std::pair{128, 128});
      EXPECT_TRUE(seen.insert(p.path).second) << p.path << " named twice";
    }
  // Pieces have no common size, so loading is all that is checked.
  for (const M::Picture& p : manifest.pieces()) check(p, {0, 0});
}

TEST(CollectionTest, TheSheetHoldsEveryPictureAtItsPlace) {
  TempDir dir;
  std::ostringstream err;
  ASSERT_EQ(RunRenderCollection(dir / "collection.png", AssetDir::Root(), err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  R renderer(Shipped());
  Decoded png = Decode(dir / "collection.png");
  // The sizes must agree before the pixels are sampled, or the positions below would not mean the
  // pictures they are meant for.
  ASSERT_EQ(png.width, renderer.width());
  ASSERT_EQ(png.height, renderer.height());
  // The first skin's first picture: its cell's colour in the corner, the bird in the middle.
  EXPECT_EQ(png.At(renderer.SkinX(0) + 1, renderer.SkinY(0) + 1), R::kCellColor);
  EXPECT_NE(png.At(renderer.SkinX(0) + 60, renderer.SkinY(0) + 62), R::kCellColor);
  // The last skin's egg, the last picture of its row.
  const int egg = static_cast<int>(std::size(M::kSkinRoles)) - 1;
  // From the left edge of the last skin (id 38), one picture and one gap are stepped over for each
  // role before the egg, then half a picture to reach its middle.
  const int eggX = renderer.SkinX(38) + egg * (R::kSkinPixels + R::kGap) + R::kSkinPixels / 2;
  EXPECT_NE(png.At(eggX, renderer.SkinY(38) + R::kSkinPixels / 2), R::kCellColor);
  // Each theme's land: ground along its bottom row, never the sheet's background.
  for (int t = 0; t < 4; ++t)
    EXPECT_NE(png.At(R::kGap + R::kLabelWidth + 5,
                     renderer.ThemeY(t) + (R::kLandRows - 1) * R::kTilePixels + 10),
              R::kBackground)
        << "theme " << t;
}

TEST(CollectionTest, TheCommandWritesTheSheet) {
  TempDir dir;
  ProcessResult r = RunVantrel({"render-collection", dir / "sheet.png"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_GT(Decode(dir / "sheet.png").width, 0);
}

// A manifest of one skin and one theme whose every picture is one good file, plus the line.
std::string OneOfEach(const std::string& extra = "") {
  std::string text = "# test\nskin 0 default plain";
  for (const char* role : M::kSkinRoles) text += std::string(" ") + role + "=p.svg";
  text += "\ntheme 0 flat";
  for (const char* role : M::kThemeRoles) text += std::string(" ") + role + "=p.svg";
  return text + "\n" + extra;
}

TEST(CollectionTest, ManifestFaultsNameTheFileAndLine) {
  // Every role but idle0 is given, so that the missing picture is the one fault in the line.
  std::string idle;
  for (const char* role : M::kSkinRoles)
    if (std::string(role) != "idle0") idle += std::string(" ") + role + "=p.svg";
  // The row without a skin names no line, because that fault belongs to the whole file.
  struct Case {
    std::string text, says;
  } cases[] = {
      {OneOfEach("skin 2 shop x idle0=p.svg"), "m.txt:4: id 2 out of order: expected 1"},
      {OneOfEach("skin 1 shop x" + idle), "m.txt:4: no \"idle0\" picture"},
      {OneOfEach("skin 1 rare x idle0=p.svg"), "m.txt:4: unknown skin kind \"rare\""},
      {OneOfEach("skin 1 shop x wave=p.svg"), "m.txt:4: unknown role \"wave\""},
      {OneOfEach("skin 1 shop x idle0=p.svg idle0=p.svg"), "m.txt:4: \"idle0\" given twice"},
      {OneOfEach("skin one shop x"), "m.txt:4: \"one\" is not an id"},
      {OneOfEach("piece a=../secret.svg"), "m.txt:4: \"../secret.svg\" is not a path inside"},
      {OneOfEach("piece a=/etc/passwd"), "m.txt:4: \"/etc/passwd\" is not a path inside"},
      {OneOfEach("piece a"), "m.txt:4: \"a\" is not ROLE=PATH"},
      {OneOfEach("shop 1"), "m.txt:4: unknown entry \"shop\""},
      {"# nothing\n", "m.txt: no skin"},
  };
  for (const Case& c : cases) {
    M manifest;
    std::string error;
    EXPECT_FALSE(manifest.Parse(c.text, "m.txt", &error)) << c.says;
    // Only the start of the message is compared; more text may follow it.
    EXPECT_EQ(error.substr(0, c.says.size()), c.says) << error;
  }
  // The base manifest with a good piece, a blank line and a comment must parse, which shows that
  // the faults above come from the added lines.
  M manifest;
  std::string error;
  EXPECT_TRUE(manifest.Parse(OneOfEach("piece a=p.svg\n\n# done\n"), "m.txt", &error)) << error;
}

TEST(CollectionTest, ASheetTooLargeToDrawIsRefused) {
  TempDir dir;
  std::string text = OneOfEach();
  // Ids have to follow one another without a gap, or the order check would refuse the file first.
  // With skin 0 from OneOfEach this makes 30000 skins.
  for (int id = 1; id < 30000; ++id) {
    text += "skin " + std::to_string(id) + " shop x";
    for (const char* role : M::kSkinRoles) text += std::string(" ") + role + "=p.svg";
    text += "\n";
  }
  std::ofstream(dir / "collection.txt") << text;
  std::ostringstream err;
  // No p.svg exists in this folder, yet the complaint looked for is about the size, not about a
  // missing picture.
  EXPECT_EQ(RunRenderCollection(dir / "out.png", dir.str(), err), 2);
  EXPECT_NE(err.str().find("more than the"), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(dir / "out.png"));
}

TEST(CollectionTest, AMissingOrBrokenPictureStopsTheSheetNamingItsLine) {
  const std::string good = ReadFile(AssetDir::Root() + "/egg/egg0.svg");
  struct Case {
    std::string extra, says;
  } cases[] = {
      {"piece frame=ui/gone.svg", "collection.txt:4: ui/gone.svg (the frame picture) is missing"},
      {"piece frame=broken.png", "collection.txt:4: broken.png (the frame picture) cannot be read"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::ofstream(dir / "p.svg") << good;
    // The file is there but does not decode, which has to be told apart from the missing file of
    // the first case.
    std::ofstream(dir / "broken.png") << "not a picture";
    std::ofstream(dir / "collection.txt") << OneOfEach(c.extra);
    std::ostringstream err;
    EXPECT_EQ(RunRenderCollection(dir / "out.png", dir.str(), err), 2);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dir / "out.png"));
  }
}

}  // namespace
}  // namespace vt::test
