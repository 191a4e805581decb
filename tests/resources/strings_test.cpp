// The string table: known numbers, buffers, character-file names and "%%" substitution.
#include "resources/strings.h"

#include <gtest/gtest.h>

namespace volmar {
namespace {

// Pins the string table by number and then the message formatting built on top of it. Texts are
// read through two accessors that must agree, and each number has a buffer length its text must
// fit. Names for character files live in the same table at 23000 plus the character code, which
// CharacterFileName uses after limiting the code. The last two tests substitute values for the
// \"%%\" marks, first with one value and then with a list.
TEST(StringTable, KnownNumbers) {
  struct Case {
    int id;
    std::string_view text;
  };
  const Case cases[] = {
      {400, "Volmar"},
      {500, "About Volmar..."},
      {502, "Volmar Preferences..."},
      {701, "F \nR \nO \nN \nT "},
      {707, "C \nA \nM \nE \nR \nA "},
      {710, "Z \nO \nO \nM "},
      {801, "New Object Shade"},
      {820, "Full Si&ze View"},
      {821, "Resi&ze View"},
      {826, " Degrees"},
      {827, " Percent"},
      {845, "Include &Both..."},
      {890, "&New Solid"},
      {1007, "Ambient Light"},
      {1008, "Perspective"},
      {1050, "Scene Title"},
      {1051, "Object Title"},
      {1089, "&Cancel Merge"},
      {1090, "&Enter Merge"},
      {1114, "View Window"},
      {1115, "ViewSubWin"},
      {kStrHasChanged, "%% has changed.  Save current changes?"},
      {kStrCouldntCompleteMerge, "Couldn't Complete Merge"},
      {kStrLoadingMesh, "Loading Mesh"},
      {kStrMeshTooLarge, "The mesh is larger than the scene can hold; nothing was added."},
      {kStrNotAReadableMesh, "Not a mesh Volmar can read: %%"},
      {kStrExportMesh, "Export Mesh"},
      {kStrCharacterFilesEntry, "Character files in the font folder"},
      {kStrCantMakeLetters, "Can't make the letters of %%"},
      {kStrMakingLetters, "Making the letters of %%"},
      {kStrCharacterTitle, "Character: %%"},
      {kStrMeshTitle, "Mesh: %%"},
      {kStrMeshBadIndex, "a face uses a vertex that is not there"},
      {kStrMeshNoFaceLeft, "no face with an area is left once its points are rounded to model units"},
      {kStrMeshScaled, "%% scaled to %% % to fit the universe"},
      {kStrMeshAtLine, "line %%: %%"},
      {kStrHelpMenu, "&Help"},
      {kStrBadValue, "bad value for %%: '%%'"},
      {kStrRenderMessage, "volmar-render: %%"},
      {23033, "EXCLAMAT"},
      {23000 + '5', "5"},
      {23000 + 'A', "UP_A"},
      {23000 + 'z', "LO_Z"},
      {23000 + '\\', "BK_SLASH"},
      {23126, "TILDE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadString(c.id), c.text) << c.id;
    // StringText gives a zero-terminated string, so this view ends at the first zero byte and
    // would show a text cut short by one.
    EXPECT_EQ(std::string_view(StringText(c.id)), c.text) << c.id;
  }
}

TEST(StringTable, UnknownNumbersAreEmpty) {
  // 23032 and 23127 lie just outside the character names, which run from 23033 for code 33 to
  // 23126 for code 126. 501 and 999 are command numbers, which the string table doesn't share.
  for (int id : {0, -1, 399, 501, 999, 23032, 23127}) {
    EXPECT_EQ(LoadString(id), "") << id;
    EXPECT_EQ(StringBufferLength(id), 0) << id;
    // An unknown number gives an empty string, not null, so the result can be used without a
    // check.
    EXPECT_STREQ(StringText(id), "") << id;
  }
}

TEST(StringTable, EveryTextFitsItsBuffer) {
  const std::vector<int> ids = StringIds();
  ASSERT_FALSE(ids.empty());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) {
      // Strictly rising numbers mean the ids are sorted and none occurs twice.
      EXPECT_LT(ids[i - 1], ids[i]);
    }
    const std::string_view text = LoadString(ids[i]);
    EXPECT_FALSE(text.empty()) << ids[i];
    EXPECT_LE(static_cast<int>(text.size()), StringBufferLength(ids[i])) << ids[i] << " " << text;
  }
  // The length depends on the kind of string: caption, short message or file message.
  EXPECT_EQ(StringBufferLength(kStrProgramName), kCaptionStringLength);
  EXPECT_EQ(StringBufferLength(kStrFileError), kShortStringLength);
  EXPECT_EQ(StringBufferLength(kStrInvalidFilename), kFileStringLength);
}

TEST(StringTable, CharacterFileNamesClampTheCode) {
  EXPECT_EQ(CharacterFileName('!'), "EXCLAMAT");
  // Codes are limited to 33 through 126, so a space (32) and 0 both become 33, the exclamation
  // mark, and 200 becomes 126, the tilde.
  EXPECT_EQ(CharacterFileName(' '), "EXCLAMAT");
  EXPECT_EQ(CharacterFileName(0), "EXCLAMAT");
  EXPECT_EQ(CharacterFileName(200), "TILDE");
  EXPECT_EQ(CharacterFileName('|'), "VERT_BAR");
  for (int c = 33; c <= 126; ++c) EXPECT_LE(CharacterFileName(c).size(), 8u) << c;
}

TEST(FormatMessage, ReplacesTheFirstMarkOnly) {
  struct Case {
    std::string_view text, name, result;
  };
  // Two adjacent marks are told apart: with one value the first is replaced and the second stays,
  // giving \"a%%\". An empty value simply removes the mark.
  const Case cases[] = {
      {"%% has changed.  Save current changes?", "UNTITLED.SOL", "UNTITLED.SOL has changed.  Save current changes?"},
      {"Replace existing %%?", "A.SOL", "Replace existing A.SOL?"},
      {"Error opening %%", "", "Error opening "},
      {"No mark here", "X.SOL", "No mark here"},
      {"%%%%", "a", "a%%"},
      {"", "X", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatMessageText(c.text, c.name), c.result) << c.text;
  // A single character can be passed as the value too.
  EXPECT_EQ(FormatMessageText(LoadString(kStrNoCharacterFile), 'Q'), "Can't find character file for Q   Continue?");
}

TEST(FormatMessage, FillsTheMarksInOrderInOnePass) {
  EXPECT_EQ(FormatMessageText(LoadString(kStrBadValue), {"--zoom", "x"}), "bad value for --zoom: 'x'");
  // The lone percent sign after the second mark is ordinary text. The marks take \"big.stl\" and
  // \"12.5\", and that sign stays behind the number.
  EXPECT_EQ(FormatMessageText(LoadString(kStrMeshScaled), {"big.stl", "12.5"}), "big.stl scaled to 12.5 % to fit the universe");
  // A value holding a mark is not filled again; missing values leave their marks.
  EXPECT_EQ(FormatMessageText("%% and %%", {"%%", "b"}), "%% and b");
  EXPECT_EQ(FormatMessageText("%% and %%", {"a"}), "a and %%");
  // Values left over once the marks run out are ignored.
  EXPECT_EQ(FormatMessageText("no marks", {"a", "b"}), "no marks");
}

}  // namespace
}  // namespace volmar
