// The screen file format: what a file gives each element, and the message a broken file stops
// the game with.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiLayoutFile.h"

namespace vt {
namespace {

// Parses screen files held in strings and checks either the elements they give or the one message
// they fail with. A good text yields a layout whose elements are read by index or through Find,
// and Require then tests that layout for a name and kind. A bad text yields no layout and fills
// the error string. These colours are shared by the tests, and their names appear in the expected
// colour messages as (clear, ink), so a new entry here changes those messages as well.
const UiLayoutFile::ColorNames kColors{{"ink", {0.1f, 0.2f, 0.3f, 1}}, {"clear", Color::Clear()}};

// Fixes the name and colours so that a test supplies only text. The name is a label here: it heads
// each message and ends up in the layout's file field.
std::optional<UiLayout> Parse(const std::string& text, std::string* error) {
  return UiLayoutFile::Parse(text, "ui/win.txt", kColors, error);
}

TEST(UiLayoutFile, ReadsEveryFieldOfItsElementsInFileOrder) {
  std::string error;
  // The adjacent literals join into one text. It mixes spaces with tabs and \n with \r\n on
  // purpose, as the parser must treat them alike.
  auto layout = Parse(
      "# the win screen\n"
      "canvas Top\n"
      "  sort   500\n"
      "  modal  yes\n"
      "\n"
      "panel Card\n"
      "  parent  Top\n"
      "  anchor  0.5 1\n"
      "  pos     0 -130\n"
      "  size    820 140\n"
      "  pivot   0.5 0\n"
      "  image   ui/panel\n"
      "  color   0.5 0.25 1\n"
      "  active  no\n"
      "text Title\r\n"
      "\tparent    Card\r\n"
      "\ttext      LEVEL\\nCOMPLETE \\\\ #1 \r\n"
      "\tfont      DejaVuSans\n"
      "\tfontsize  76\n"
      "\tcolor     ink\n"
      "button Next\n"
      "  parent  Card\n"
      "  anchor  0 0 1 0\n"
      "  size    0 150\n"
      "  click   NextLevelBtnClick\n"
      "  animator  eggbutton\n"
      "slider Progress\n"
      "  object        Flash\n"
      "  track         ui/slider_back\n"
      "  fill          ui/slider_fill\n"
      "  handle        clear\n"
      "  interactable  no\n",
      &error);
  // Stops the test here on failure, since the lines below dereference the layout; the parser's own
  // message is printed as the reason.
  ASSERT_TRUE(layout) << error;
  ASSERT_EQ(layout->elements.size(), 5u);
  EXPECT_EQ(layout->file, "ui/win.txt");

  const UiElement& top = layout->elements[0];
  EXPECT_EQ(top.kind, UiElement::Kind::Canvas);
  EXPECT_EQ(top.sortOrder, 500);
  EXPECT_TRUE(top.modal);
  // A canvas given no parent keeps an empty name there.
  EXPECT_EQ(top.parent, "");

  const UiElement& card = *layout->Find("Card");
  EXPECT_EQ(card.line, 6);
  EXPECT_EQ(card.parent, "Top");
  EXPECT_EQ(card.rect.anchor, (Vec2{0.5f, 1}));
  // Two anchor numbers leave stretchTo unset. Next, below, gives four, and its second pair 1 0
  // becomes stretchTo.
  EXPECT_FALSE(card.rect.stretchTo);
  EXPECT_EQ(card.rect.pos, (Vec2{0, -130}));
  EXPECT_EQ(card.rect.size, (Vec2{820, 140}));
  EXPECT_EQ(card.rect.pivot, (Vec2{0.5f, 0}));
  EXPECT_EQ(card.image, "ui/panel");
  EXPECT_EQ(card.color, (Color{0.5f, 0.25f, 1, 1})) << "three numbers: opaque";
  EXPECT_FALSE(card.active);

  const UiElement& title = *layout->Find("Title");
  // The C++ compiler halves the backslashes first, so the file text holds \n as two characters and
  // then a double backslash. The parser turns these into a line break and a single backslash, and
  // drops the space and \r at the end.
  EXPECT_EQ(title.text, "LEVEL\nCOMPLETE \\ #1") << "escapes read; ends trimmed; # is text here";
  EXPECT_EQ(title.font, "DejaVuSans");
  EXPECT_EQ(title.fontSize, 76);
  // The name is resolved while parsing, so the element holds the colour itself.
  EXPECT_EQ(title.color, kColors.at("ink"));
  EXPECT_EQ(title.rect.size, (Vec2{100, 100})) << "defaults where a field is not given";

  const UiElement& next = *layout->Find("Next");
  EXPECT_EQ(next.rect.anchor, (Vec2{0, 0}));
  EXPECT_EQ(next.rect.stretchTo, (Vec2{1, 0}));
  EXPECT_EQ(next.click, "NextLevelBtnClick");
  EXPECT_EQ(next.animator, "eggbutton");
  EXPECT_TRUE(next.active);

  const UiElement& progress = *layout->Find("Progress");
  // The object field changes only what objectName gives; Find still goes by the name after the
  // kind. Title has no such field, so its objectName is its own name.
  EXPECT_EQ(progress.objectName(), "Flash");
  EXPECT_EQ(progress.trackImage, "ui/slider_back");
  EXPECT_EQ(progress.fillImage, "ui/slider_fill");
  // The handle field takes a colour name here and sets handleColor, where track and fill set
  // images.
  EXPECT_EQ(progress.handleColor, Color::Clear());
  EXPECT_FALSE(progress.interactable);
  EXPECT_EQ(layout->Find("Title")->objectName(), "Title");
}

// A value that is no finite number and one out of range get different messages for pairs: "1 inf"
// is not two numbers, while "1e20 10" breaks the range. Whole-number fields use one message for
// both, as with sort 1.5 and fontsize 0. Bad values are quoted with unprintable bytes and
// backslashes escaped. With no elements at all, no line is to blame and the number is 0.
TEST(UiLayoutFile, ABrokenFileNamesTheFileTheLineAndTheField) {
  const std::string card = "panel Card\n  size 10 10\n";  // lines 1 and 2
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  } cases[] = {
      {"a bad number", card + "text T\n  size 820 abc\n",
       "ui/win.txt:4: size: expected two numbers, got '820 abc'"},
      {"one number short", card + "text T\n  pos 3\n",
       "ui/win.txt:4: pos: expected two numbers, got '3'"},
      {"a number that is not finite", card + "text T\n  pos 1 inf\n",
       "ui/win.txt:4: pos: expected two numbers, got '1 inf'"},
      // Every number stays in the range of its field.
      {"a position past a few canvases", card + "text T\n  pos 0 99999999999999999999\n",
       "ui/win.txt:4: pos: expected numbers from -10000 to 10000, got '0 99999999999999999999'"},
      {"a huge size", card + "text T\n  size 1e20 10\n",
       "ui/win.txt:4: size: expected numbers from -10000 to 10000, got '1e20 10'"},
      {"a size far below", card + "text T\n  size 10 -20000\n",
       "ui/win.txt:4: size: expected numbers from -10000 to 10000, got '10 -20000'"},
      {"an anchor outside its parent", card + "text T\n  anchor 0.5 -1\n",
       "ui/win.txt:4: anchor: expected numbers from 0 to 1, got '0.5 -1'"},
      {"a stretch past its parent", card + "text T\n  anchor 0 0 1 1e9\n",
       "ui/win.txt:4: anchor: expected numbers from 0 to 1, got '0 0 1 1e9'"},
      {"a pivot outside the element", card + "text T\n  pivot 2 0.5\n",
       "ui/win.txt:4: pivot: expected numbers from 0 to 1, got '2 0.5'"},
      {"a huge font", card + "text T\n  fontsize 99999999999999999999\n",
       "ui/win.txt:4: fontsize: expected a whole number from 1 to 1000, got '99999999999999999999'"},
      {"a negative colour", card + "text T\n  color 0 -1 0\n",
       "ui/win.txt:4: color: expected a colour name (clear, ink) or three or four numbers from 0 "
       "to 1, got '0 -1 0'"},
      {"three anchors", card + "text T\n  anchor 0 0 1\n",
       "ui/win.txt:4: anchor: expected two numbers, or four for a stretched element, got '0 0 1'"},
      {"an unknown field", card + "text T\n  colour ink\n",
       "ui/win.txt:4: 'colour': unknown field (fields: parent, object, anchor, pos, size, pivot, "
       "image, color, text, font, fontsize, click, animator, active, sort, modal, track, fill, "
       "handle, interactable)"},
      {"an unknown parent", card + "text T\n  parent Cart\n",
       "ui/win.txt:4: parent: no element 'Cart' above this line"},
      {"a parent below", "text T\n  parent Card\n" + card,
       "ui/win.txt:2: parent: no element 'Card' above this line"},
      {"its own parent", card + "text T\n  parent T\n",
       "ui/win.txt:4: parent: no element 'T' above this line"},
      {"a duplicate name", card + "text Card\n",
       "ui/win.txt:3: the name 'Card' is used already on line 1"},
      {"a field given twice", card + "  size 20 20\n", "ui/win.txt:3: size: given twice for Card"},
      {"a field the kind does not take", card + "  fontsize 40\n",
       "ui/win.txt:3: fontsize: not a field of a panel"},
      {"a place for a canvas", "canvas C\n  pos 0 0\n",
       "ui/win.txt:2: pos: not a field of a canvas"},
      {"an unknown kind", card + "label T\n",
       "ui/win.txt:3: expected an element, KIND NAME with KIND one of canvas, rect, panel, text, "
       "button, touch, slider, got 'label T'"},
      {"a name with a space", card + "text Big Title\n",
       "ui/win.txt:3: text: expected one name after the kind, got 'text Big Title'"},
      {"a field before any element", "  size 1 1\n" + card,
       "ui/win.txt:1: size: a field before the first element"},
      {"an unknown colour name", card + "text T\n  color inc\n",
       "ui/win.txt:4: color: expected a colour name (clear, ink) or three or four numbers from 0 "
       "to 1, got 'inc'"},
      {"a colour above 1", card + "text T\n  color 1 1 2\n",
       "ui/win.txt:4: color: expected a colour name (clear, ink) or three or four numbers from 0 "
       "to 1, got '1 1 2'"},
      {"a font size of 0", card + "text T\n  fontsize 0\n",
       "ui/win.txt:4: fontsize: expected a whole number from 1 to 1000, got '0'"},
      {"a fractional sort order", "canvas C\n  sort 1.5\n",
       "ui/win.txt:2: sort: expected a whole number from -10000 to 10000, got '1.5'"},
      {"a yes-or-no field", card + "  active false\n",
       "ui/win.txt:3: active: expected yes or no, got 'false'"},
      {"a stray backslash", card + "text T\n  text a\\tb\n",
       "ui/win.txt:4: text: a backslash is followed by n (a line break) or another backslash, "
       "got 'a\\x5ctb'"},
      {"an image of two words", card + "  image ui/a b\n",
       "ui/win.txt:3: image: expected one word, got 'ui/a b'"},
      {"unprintable bytes in a value", card + "text T\n  pos \x1b[2J 0\n",
       "ui/win.txt:4: pos: expected two numbers, got '\\x1b[2J 0'"},
      {"nothing but comments", "# only\n\n", "ui/win.txt:0: no elements"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so a message left by the case before cannot satisfy this one.
    std::string error;
    EXPECT_FALSE(Parse(c.text, &error)) << c.what;
    // The whole message is compared, so its wording and the order of the listed fields and kinds
    // are fixed here. A new field or kind means new expected text.
    EXPECT_EQ(error, c.error) << c.what;
  }
}

// Require answers with an empty string when the element exists with the wanted kind, else with a
// message ready to show.
TEST(UiLayoutFile, RequireNamesWhatTheGameMisses) {
  std::string error;
  auto layout = Parse("panel Card\ntext Score\n", &error);
  ASSERT_TRUE(layout) << error;
  EXPECT_EQ(layout->Require("Score", UiElement::Kind::Text), "");
  // A missing element has no line of its own, so the message says 0.
  EXPECT_EQ(layout->Require("Best", UiElement::Kind::Text),
            "ui/win.txt:0: Best: the game needs a text of this name");
  // Here the name exists with another kind, so the message gives the line where Card stands and
  // names both kinds.
  EXPECT_EQ(layout->Require("Card", UiElement::Kind::Button),
            "ui/win.txt:1: Card: the game needs a button here, not a panel");
}

TEST(UiLayoutFile, LoadNamesAFileItCannotRead) {
  std::string error;
  // Load goes through the disk, unlike the helper above. The message has the path as passed and
  // the system's reason, but no line number, as no text was read.
  EXPECT_FALSE(UiLayoutFile::Load("/nonexistent/ui/win.txt", kColors, &error));
  EXPECT_EQ(error, "/nonexistent/ui/win.txt: cannot be read: No such file or directory");
}

}  // namespace
}  // namespace vt
