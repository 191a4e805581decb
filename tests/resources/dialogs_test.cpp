// The dialog template registry and the about box template.
#include "resources/dialogs.h"

#include <gtest/gtest.h>

#include <set>

#include "resources/icons.h"

namespace volmar {
namespace {

// Finds the about box in the template registry by name and by number, then checks its layout as
// plain data without opening a dialog. Both lookups must return the same object, which is also the
// first in the registry. The later tests walk its controls to check bounds, styles and the pairing
// of each count with its label, using the control ids that code filling in the box depends on.
TEST(DialogTemplates, AboutBoxIsFirstAndFoundByNameAndNumber) {
  ASSERT_FALSE(DialogTemplates().empty());
  const DialogTemplate* about = FindDialogTemplate("ABOUT");
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(DialogTemplates().front(), about);
  EXPECT_EQ(FindDialogTemplate(1), about);
  EXPECT_EQ(FindDialogTemplate("about"), nullptr);
  EXPECT_EQ(FindDialogTemplate(99), nullptr);
}

TEST(DialogTemplates, AboutBoxControls) {
  const DialogTemplate& about = *FindDialogTemplate("ABOUT");
  std::set<int> ids;
  int icons = 0;
  bool name = false, version = false;
  for (const ControlTemplate& c : about.controls) {
    // Controls without a number of their own share kUnnamedControl, so they are left out of the
    // uniqueness check; insert reports false in second for a repeated id.
    if (c.id != kUnnamedControl) {
      EXPECT_TRUE(ids.insert(c.id).second) << c.id;
    }
    EXPECT_GE(c.rect.x, 0);
    EXPECT_GE(c.rect.y, 0);
    // A control may touch the right or bottom edge of the box but not cross it.
    EXPECT_LE(c.rect.x + c.rect.width, about.rect.width) << c.text;
    EXPECT_LE(c.rect.y + c.rect.height, about.rect.height) << c.text;
    if (c.kind == ControlKind::Icon) {
      ++icons;
      // The text of an icon control is the name of its icon, so it has to resolve in the icon
      // table.
      EXPECT_NE(FindIcon(c.text), nullptr) << c.text;
    }
    // The flags gather over the whole loop, so control order doesn't matter, but text and centring
    // must be found on the same control.
    name = name || (c.text == "Volmar" && (c.style & kAlignCentre));
    version = version || (c.text == "Version   1.3" && (c.style & kAlignCentre));
  }
  EXPECT_EQ(icons, 2);
  EXPECT_TRUE(name);
  EXPECT_TRUE(version);

  const ControlTemplate* ok = FindControl(about, kAboutOk);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text, "Ok");
  EXPECT_EQ(ok->kind, ControlKind::DefaultButton);
}

TEST(DialogTemplates, EachCountStandsRightAlignedBeforeItsLabel) {
  const DialogTemplate& about = *FindDialogTemplate("ABOUT");
  const std::pair<int, std::string_view> counts[] = {
      {kAboutObjects, "Objects"}, {kAboutClones, "Clones"}, {kAboutPoints, "Points"}, {kAboutPolygons, "Polygons"}};
  for (const auto& [id, label] : counts) {
    const ControlTemplate* number = FindControl(about, id);
    ASSERT_NE(number, nullptr) << id;
    EXPECT_EQ(number->kind, ControlKind::StaticText);
    EXPECT_TRUE(number->style & kAlignRight) << id;
    const ControlTemplate* text = nullptr;
    for (const ControlTemplate& c : about.controls)
      if (c.text == label) text = &c;
    ASSERT_NE(text, nullptr) << label;
    // Equal tops put number and label on one row, and the next check keeps the label from starting
    // before the number's right edge.
    EXPECT_EQ(text->rect.y, number->rect.y) << label;
    EXPECT_GE(text->rect.x, number->rect.x + number->rect.width) << label;
  }
}

}  // namespace
}  // namespace volmar
