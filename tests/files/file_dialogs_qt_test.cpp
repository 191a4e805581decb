// The open dialog as a real Qt dialog on the offscreen platform: Include Both driven through
// its widgets, found by their object names (the control ids).
#include <gtest/gtest.h>

#include "support/widget_application.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "dialog_fixture.h"
#include "files/solid_file.h"
#include "platform/qt/qt_dialogs.h"
#include "store/primitives.h"

namespace volmar {
namespace {

const ::testing::Environment* const kWidgetApplication = ::testing::AddGlobalTestEnvironment(new WidgetApplication);

class QtFileDialogTest : public DialogFileTest {
 protected:
  void SetUp() override {
    DialogFileTest::SetUp();
    ASSERT_TRUE(HasWidgetApplication());
    ASSERT_TRUE(InstallQtDialogBackend());
  }
  void TearDown() override {
    SetDialogBackend({});
    DialogFileTest::TearDown();
  }

  // The widget of a control of the dialog on screen.
  template <typename W>
  static W* Item(int id) {
    QWidget* dialog = QApplication::activeModalWidget();
    return dialog ? dialog->findChild<W*>(QString::number(id)) : nullptr;
  }
};

TEST_F(QtFileDialogTest, IncludeBothOpensTheTypedFileThroughTheWidgets) {
  ASSERT_EQ(CreateCube(), 0);
  ASSERT_EQ(WriteFileSafely(Path("SHIP.SOL"), WriteSolidFile), 1);
  Recorded().resetScene();
  ASSERT_EQ(ObjectCount(), 0);

  QStringList listed;
  QString folder;
  bool greyedWhenEmpty = false;
  auto user = [&] {
    auto* name = Item<QLineEdit>(kFileDialogName);
    auto* open = Item<QPushButton>(kFileDialogOk);
    auto* list = Item<QListWidget>(kFileDialogList);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(open, nullptr);
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
    folder = Item<QLabel>(kFileDialogFolder)->text();
    name->setText("");
    greyedWhenEmpty = !open->isEnabled();
    name->setText("ship");
    open->click();
  };
  QTimer::singleShot(0, [&] {
    user();
    // A user who did not finish gets the dialog closed, so that a failure cannot hang.
    if (QWidget* still = QApplication::activeModalWidget()) still->close();
  });
  EXPECT_EQ(IncludeWithDialog(0, IncludeMode::kBoth, "Include &Both..."), 1);
  EXPECT_EQ(listed, QStringList({"SHIP.SOL", "[..]"}));
  EXPECT_EQ(folder.toStdString(), dir_.string());
  EXPECT_TRUE(greyedWhenEmpty);
  EXPECT_EQ(ObjectCount(), 1);
  EXPECT_EQ(SceneContext().displayName, "SHIP.SOL");
  EXPECT_EQ(SceneContext().path, Path("SHIP.SOL"));
  EXPECT_EQ(ShownDialogs().back().ending, DialogEnding::Host);
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

}  // namespace
}  // namespace volmar
