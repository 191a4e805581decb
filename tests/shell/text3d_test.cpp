// Include 3-D Text: the dialog's rules and the builder's line of letters, built from the block
// font written into a fresh font directory for each test.
#include "shell/modelling_dialogs.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/file_dialogs.h"
#include "files/scene_settings.h"
#include "modelling/block_font.h"
#include "modelling/modelling_fixture.h"
#include "modelling/text3d.h"
#include "platform/memory.h"
#include "resources/dialogs.h"
#include "resources/strings.h"
#include "store/heap.h"
#include "store/scene_edit.h"

namespace volmar {
namespace {

struct Extent {
  std::int16_t min = 32767, max = -32767;
  int Size() const { return max - min; }
};

class TextTest : public ModellingTest {
 protected:
  void SetUp() override {
    ModellingTest::SetUp();
    ResetTextSettings();
    char pattern[] = "/tmp/volmar-font-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_EQ(WriteFontDirectory(dir_), 0);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    DestroyAllFootprints();
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
    ResetTextSettings();
    ModellingTest::TearDown();
  }

  // Queues one showing of the dialog: the text typed, the other fields, then OK.
  static void QueueText(const std::string& text, std::vector<DialogAction> fields = {}) {
    std::vector<DialogAction> actions = {TypeAction(kTextString, text)};
    actions.insert(actions.end(), fields.begin(), fields.end());
    actions.push_back(ClickAction(kTextOk));
    QueueDialogScript("STR3DDLG", actions);
  }
  static void QueueCancel() { QueueDialogScript("STR3DDLG", {ClickAction(kTextCancel)}); }
  static DialogAction Manual(int scale) { return TypeAction(kTextScale, std::to_string(scale)); }

  static std::vector<int> Objects() {
    std::vector<int> ids;
    for (std::uint32_t i = 0; i < ListCount(kSceneListId); ++i) {
      int b = ListId(kSceneListId, 0, i);
      if (KindByte(b) == kObjectRecord) ids.push_back(b);
    }
    return ids;
  }
  static Extent Along(int b, int axis) {
    Extent e;
    ObjectExtent(b, axis, e.min, e.max);
    return e;
  }
  // The first object's extent along an axis after building text with these fields.
  static Extent FirstLetter(const std::string& text, std::vector<DialogAction> fields, int axis) {
    QueueText(text, std::move(fields));
    Include3DText();
    std::vector<int> objects = Objects();
    EXPECT_FALSE(objects.empty());
    return objects.empty() ? Extent{} : Along(objects.front(), axis);
  }
  // Takes every object out of the scene again, for the next case.
  static void ClearLetters() {
    DestroyAllFootprints();
    for (int b : Objects()) RemoveFromScene(b);
  }
  void RemoveFile(int c) { std::filesystem::remove(dir_ + "/" + std::string(CharacterFileName(c)) + ".SOL"); }

  std::string dir_;
  std::filesystem::path previous_;
};

// Writing the font replaces a link at a character's name instead of writing through it.
TEST_F(TextTest, WritingTheFontReplacesLinksInsteadOfWritingThroughThem) {
  const std::filesystem::path victim = dir_ + ".victim", letter = std::filesystem::path(dir_) / "UP_A.SOL";
  { std::ofstream(victim) << "not to be touched"; }
  std::filesystem::remove(letter);
  std::filesystem::create_symlink(victim, letter);
  ASSERT_EQ(WriteFontDirectory(dir_), 0);
  std::ifstream in(victim);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "not to be touched");
  EXPECT_FALSE(std::filesystem::is_symlink(letter));
  std::filesystem::remove(victim);
}

TEST_F(TextTest, FontDirectoryHoldsOneFilePerCharacter) {
  for (int c = 33; c <= 126; ++c)
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/" + std::string(CharacterFileName(c)) + ".SOL")) << c;
}

TEST_F(TextTest, BuildsSelectedLettersLeftToRightCentred) {
  AddCube(0, 9000, 0);
  QueueText("Hi!");
  Include3DText();
  ASSERT_TRUE(DialogScriptWentAsPlanned());
  std::vector<int> objects = Objects();
  ASSERT_EQ(objects.size(), 4u);
  EXPECT_FALSE(Selected(objects[0]));
  Extent line;
  for (std::size_t i = 1; i < objects.size(); ++i) {
    EXPECT_TRUE(Selected(objects[i]));
    Extent e = Along(objects[i], 1);
    if (i > 1) {
      EXPECT_LT(Along(objects[i - 1], 1).max, e.min);
    }
    line.min = std::min(line.min, e.min);
    line.max = std::max(line.max, e.max);
  }
  EXPECT_LE(std::abs(line.min + line.max), 2);
  EXPECT_EQ(TextSettingsState().scale, 150);  // short lines reach the largest automatic scale
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(TextTest, BlankAddsOneWordAmount) {
  auto gap = [&](const std::string& text) {
    QueueText(text, {Manual(100)});
    Include3DText();
    std::vector<int> objects = Objects();
    EXPECT_EQ(objects.size(), 2u);
    int g = objects.size() == 2 ? Along(objects[1], 1).min - Along(objects[0], 1).max : 0;
    ClearLetters();
    return g;
  };
  const int joined = gap("Hi");
  const int apart = gap("H i");
  EXPECT_NEAR(joined, kStandardLetterGap, 4);
  EXPECT_NEAR(apart - joined, kStandardWordGap, 4);
}

TEST_F(TextTest, SettingsShapeTheLetters) {
  struct Case {
    std::vector<DialogAction> fields;
    int axis;
    int expected;  // the H's extent, 3200 wide, 4480 high, 1280 deep at 100 %
  };
  const Case cases[] = {
      {{Manual(100)}, 1, 3200},
      {{Manual(50)}, 0, 2240},
      {{Manual(100), TypeAction(kTextWidth, "50")}, 1, 1600},
      {{Manual(100), TypeAction(kTextDepth, "200")}, 2, 2560},
      {{Manual(100), ClickAction(kTextItalic), TypeAction(kTextItalicAngle, "20")}, 0, 4480},
  };
  for (const Case& c : cases) {
    Extent e = FirstLetter("H", c.fields, c.axis);
    EXPECT_NEAR(e.Size(), c.expected, 8) << c.axis;
    ClearLetters();
  }
}

TEST_F(TextTest, ItalicLeansTheLetters) {
  Extent upright = FirstLetter("H", {Manual(100)}, 1);
  ClearLetters();
  Extent leaning = FirstLetter("H", {Manual(100), ClickAction(kTextItalic)}, 1);
  // tan 20 degrees of the 4480 height is added to the width.
  EXPECT_NEAR(leaning.Size() - upright.Size(), 4480 * 3640 / 10000, 40);
}

TEST_F(TextTest, DeepTextIsCappedAtFullSize) {
  QueueText("Hi", {TypeAction(kTextDepth, "200")});
  Include3DText();
  EXPECT_TRUE(TextSettingsState().autoScale);
  EXPECT_EQ(TextSettingsState().scale, 100);
}

// A character beyond ASCII is one letter, made from the file of "~" as every code above
// 126 is, however many bytes it takes; without that file it is asked about as typed.
TEST_F(TextTest, ACharacterBeyondAsciiIsOneLetter) {
  const std::string word = "H\xc3\xa9 \xe2\x82\xac\xf0\x9f\x98\x80";  // H, e acute, blank, euro, a smiling face
  EXPECT_EQ(TextCharacters(word), "H\x7f \x7f\x7f");
  EXPECT_EQ(TextCharacters("\xe2\x82"), "\xe2\x82") << "a cut-off sequence is its bytes";
  QueueText(word, {Manual(50)});
  Include3DText();
  std::vector<int> objects = Objects();
  ASSERT_EQ(objects.size(), 4u);
  // The blank stands between the second and the third letter: one word amount there.
  const int letterGap = Along(objects[1], 1).min - Along(objects[0], 1).max;
  const int wordGap = Along(objects[2], 1).min - Along(objects[1], 1).max;
  EXPECT_NEAR(wordGap - letterGap, kStandardWordGap / 2, 4);
  ClearLetters();

  RemoveFile('~');
  QueueAnswer(kAnswerOk, "Can't find character file for \xc3\xa9   Continue?");
  QueueText("H\xc3\xa9");
  Include3DText();
  EXPECT_TRUE(ScriptWentAsPlanned());
  EXPECT_EQ(Objects().size(), 1u);
}

TEST_F(TextTest, MissingCharacterAsksToContinue) {
  RemoveFile('!');
  QueueAnswer(kAnswerOk, "Can't find character file for !   Continue?");
  QueueText("Hi!");
  Include3DText();
  EXPECT_TRUE(ScriptWentAsPlanned());
  ASSERT_EQ(Objects().size(), 2u);
  for (int b : Objects()) EXPECT_TRUE(Selected(b));
}

TEST_F(TextTest, CancelAtAMissingCharacterLeavesLettersUnplaced) {
  RemoveFile('!');
  QueueAnswer(kAnswerCancel);
  QueueText("H!i");
  Include3DText();
  ASSERT_EQ(Objects().size(), 1u);
  EXPECT_FALSE(Selected(Objects()[0]));
  EXPECT_EQ(ShownDialogs().size(), 1u);
}

TEST_F(TextTest, LetterFallsBackToTheOtherCase) {
  RemoveFile('i');
  RemoveFile('H');
  QueueText("Hi");
  Include3DText();
  EXPECT_TRUE(ShownMessageBoxes().empty());
  ASSERT_EQ(Objects().size(), 2u);
  // The capital I is three pixels wide like the small i, but seven high.
  EXPECT_NEAR(Along(Objects()[1], 0).Size(), 7 * Along(Objects()[1], 1).Size() / 3, 8);
}

TEST_F(TextTest, BlanksOnlyFindNoCharacters) {
  QueueText("   ");
  QueueCancel();
  Include3DText();
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "No Characters Found!");
  EXPECT_EQ(ShownDialogs().size(), 2u);
  EXPECT_TRUE(Objects().empty());
}

// A manual scale that would put letters outside the universe is refused, counting the
// letter and word spacing as well as the letters; the dialog opens again as entered.
TEST_F(TextTest, ManualScaleBeyondTheUniverseAborts) {
  struct Case {
    const char* text;
    std::vector<DialogAction> fields;
    const char* scale;
  };
  const Case cases[] = {
      {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", {Manual(150)}, "150"},
      {"IIIIIIIIII", {Manual(100), TypeAction(kTextLetterSpacing, "1000")}, "100"},
      {"I I I", {Manual(100), TypeAction(kTextWordSpacing, "1000")}, "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ResetDialogs();
    ResetMessageBoxes();
    QueueText(c.text, c.fields);
    QueueCancel();
    Include3DText();
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text,
              "Aborting!\nScaling places text out of the universe.\nUse Automatic Scaling.");
    EXPECT_TRUE(Objects().empty());
    ASSERT_EQ(ShownDialogs().size(), 2u);
    EXPECT_EQ(ShownDialogs()[1].Text(kTextScale), c.scale);
    EXPECT_TRUE(ShownDialogs()[1].Control(kTextManual)->checked);
  }
}

// Italic letters are set side by side by their slanted extents: the gap between neighbours
// is the letter gap, upright or leaning.
TEST_F(TextTest, ItalicNeighboursKeepTheLetterGap) {
  for (bool italic : {false, true}) {
    SCOPED_TRACE(italic);
    std::vector<DialogAction> fields = {Manual(100)};
    if (italic) fields.push_back(ClickAction(kTextItalic));
    QueueText("HH", fields);
    Include3DText();
    std::vector<int> objects = Objects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_NEAR(Along(objects[1], 1).min - Along(objects[0], 1).max, kStandardLetterGap, 8);
    ClearLetters();
  }
}

// A character file that is there but finds no room in a full scene is not "missing": the
// builder says that the scene is full and stops.
TEST_F(TextTest, FullSceneSaysSo) {
  SetMemoryCeiling(MemoryInUse());
  QueueText("bc");
  QueueCancel();  // should the dialog open again
  Include3DText();
  SetMemoryCeiling(0);
  ASSERT_FALSE(ShownMessageBoxes().empty());
  for (const ShownMessageBox& box : ShownMessageBoxes()) EXPECT_EQ(box.text.find("Can't find"), std::string::npos);
  EXPECT_EQ(ShownMessageBoxes().back().text, "The scene is full: no more letters fit in it.");
  EXPECT_EQ(ShownDialogs().size(), 1u);
  EXPECT_TRUE(Objects().empty());
}

// Font Directory... chooses the font folder for the letters; the file dialogs keep their
// own folder (the process's current one).
TEST_F(TextTest, FontDirectoryIsASettingOfItsOwn) {
  const std::filesystem::path saves = std::filesystem::path(dir_) / "saves";
  std::filesystem::create_directory(saves);
  std::filesystem::current_path(saves);
  QueueDialogScript("DLGFNOPEN", {DoubleClickAction(kFileDialogList, "[..]"), ClickAction(kFileDialogCancel)});
  QueueText("H", {ClickAction(kTextFontDirectory)});
  Include3DText();
  EXPECT_EQ(std::filesystem::current_path(), saves);
  EXPECT_EQ(std::filesystem::path(TextSettingsState().fontFolder), std::filesystem::canonical(dir_));
  EXPECT_EQ(ShownDialogs().back().Text(kTextDirectory), TextSettingsState().fontFolder);
  EXPECT_EQ(Objects().size(), 1u) << "the H came from the font folder";
}

TEST_F(TextTest, DialogClampsAndFallsBack) {
  QueueText("x", {TypeAction(kTextScale, "abc"), TypeAction(kTextLetterSpacing, "-900"), TypeAction(kTextWordSpacing, "?"),
                  TypeAction(kTextDepth, "0"), TypeAction(kTextWidth, "5000"), ClickAction(kTextItalic),
                  TypeAction(kTextItalicAngle, "-60")});
  QueueCancel();
  const DialogTemplate* t = FindDialogTemplate("STR3DDLG");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(DialogBox(*t, 0, TextDialogProc), 1);
  const TextSettings& s = TextSettingsState();
  EXPECT_TRUE(s.autoScale);  // the scale box selected Manual, but held no number
  EXPECT_EQ(s.scale, 100);
  EXPECT_EQ(s.letterSpacing, -800);
  EXPECT_EQ(s.wordSpacing, 100);
  EXPECT_EQ(s.depth, 1);
  EXPECT_EQ(s.width, 1000);
  EXPECT_TRUE(s.italic);
  EXPECT_EQ(s.italicAngle, -45);
  EXPECT_EQ(s.slantAngle, -45);
  EXPECT_EQ(DialogBox(*t, 0, TextDialogProc), 0);
  EXPECT_EQ(ShownDialogs()[1].Text(kTextLetterSpacing), "-800");
  EXPECT_EQ(ShownDialogs()[1].Text(kTextDirectory), CurrentFolderText());
}

TEST_F(TextTest, EmptyTextActsAsCancel) {
  QueueDialogScript("STR3DDLG", {ClickAction(kTextOk)});
  Include3DText();
  EXPECT_EQ(ShownDialogs().size(), 1u);
  EXPECT_EQ(ShownDialogs()[0].result, 0);
}

}  // namespace
}  // namespace volmar
