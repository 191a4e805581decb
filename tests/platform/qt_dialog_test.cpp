// The Qt dialog backend on the offscreen platform: the sample dialog shown as a QDialog and
// driven through its real widgets while exec() runs.
#include "platform/qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include "support/widget_application.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/sample_dialog.h"
#include "platform/window.h"

namespace volmar {
namespace {

using namespace sample;

// Registered during static initialisation, because gtest sets up its environments before the first
// test runs. gtest owns the object from here on.
const ::testing::Environment* const kWidgetApplication = ::testing::AddGlobalTestEnvironment(new WidgetApplication);

// Shows the sample dialog through the Qt backend and plays its user from inside the modal loop.
// ShowAndDo queues the user's actions, DialogBox blocks while they run, and the dialog procedure
// reports what it heard through the shared run record. Tests then compare the result, that record
// and the log of shown dialogs. Windows and dialogs are reset around each test, and the backend is
// installed after the reset.
class QtDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(HasWidgetApplication()); }
  void SetUp() override {
    ResetWindows();
    ResetDialogs();
    ASSERT_TRUE(InstallQtDialogBackend());
  }
  void TearDown() override {
    ResetDialogs();
    ResetWindows();
  }

  template <typename W>
  W* Item(int id) {
    // Controls are found by object name, which is the control id in decimal. The result is null
    // when the dialog is gone, or when the control is not a W, so the template argument must fit
    // the widget's class.
    QDialog* dialog = QtDialogWidget(run.dialog);
    return dialog ? dialog->findChild<W*>(QString::number(id)) : nullptr;
  }

  // Shows the sample dialog and plays the user once exec() has started. A user who forgot
  // to close it gets it closed, so that a failing test cannot hang.
  int ShowAndDo(std::function<void()> user) {
    // A zero timer fires only when an event loop runs, which here is the one inside DialogBox. If
    // the user already ended the dialog, IsDialog is false and the result stands; otherwise -99
    // makes the test's comparison fail.
    QTimer::singleShot(0, [this, user] {
      user();
      if (IsDialog(run.dialog)) EndDialog(run.dialog, -99);
    });
    // The address of run travels as the dialog's parameter, and that is how run.dialog gets filled
    // in. DialogBox returns after the dialog has ended, so the user's lambda may capture the
    // test's locals by reference.
    return DialogBox(kTemplate, 0, Procedure, reinterpret_cast<std::intptr_t>(&run));
  }

  SampleRun run;
};

TEST_F(QtDialogTest, TheTemplateBecomesWidgets) {
  DialogBaseUnits base = QtDialogBaseUnits();
  EXPECT_GT(base.x, 3);
  EXPECT_GT(base.y, base.x);
  // A failed ASSERT inside the lambda leaves just the lambda, and a lambda that never ran would
  // check nothing. This flag proves that it started.
  bool looked = false;
  int result = ShowAndDo([&] {
    looked = true;
    QDialog* dialog = QtDialogWidget(run.dialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "Sample");
    // Template sizes are in quarters of the base width and eighths of the base height. With a base
    // of 8 by 16, 164 by 114 units become 328 by 228 pixels.
    EXPECT_EQ(dialog->size(), QSize(164 * base.x / 4, 114 * base.y / 8));

    auto* name = Item<QLineEdit>(kName);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "*.SOL");
    EXPECT_EQ(name->maxLength(), 12);
    // Each edge is converted by itself and the size is the difference, so neighbouring controls
    // share edges. With a base height of 15 the edges 4 and 16 become 7 and 30, a height of 23,
    // where converting the height 12 directly would give 22.
    EXPECT_EQ(name->geometry(), QRect(46 * base.x / 4, 4 * base.y / 8, 126 * base.x / 4 - 46 * base.x / 4,
                                      16 * base.y / 8 - 4 * base.y / 8));
    auto* files = Item<QListWidget>(kFiles);
    ASSERT_NE(files, nullptr);
    ASSERT_EQ(files->count(), 4);
    EXPECT_EQ(files->item(0)->text(), "[..]");
    EXPECT_EQ(files->item(3)->text(), "SHIP.SOL");
    EXPECT_EQ(Item<QLabel>(kFolder)->text(), "C:\\SCENES\\R&D");  // no mnemonics here
    EXPECT_TRUE(Item<QRadioButton>(kLow)->isChecked());
    EXPECT_FALSE(Item<QCheckBox>(kBackup)->isChecked());
    EXPECT_EQ(Item<QCheckBox>(kBackup)->text(), "&Backup");
    EXPECT_TRUE(Item<QPushButton>(kOk)->isDefault());
    EXPECT_FALSE(Item<QPushButton>(kCancel)->isDefault());
    auto* lines = Item<QScrollBar>(kLines);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->orientation(), Qt::Horizontal);
    EXPECT_EQ(lines->maximum(), 7);
    EXPECT_EQ(lines->value(), 2);
    EXPECT_EQ(dialog->findChild<QGroupBox*>()->title(), "Options");
    int labels = 0;
    // A match adds 1, so the sum counts the labels with this text. It is searched by text, not by
    // id.
    for (QLabel* l : dialog->findChildren<QLabel*>()) labels += l->text() == "File name:";
    EXPECT_EQ(labels, 1);
    Item<QPushButton>(kCancel)->click();
  });
  EXPECT_TRUE(looked);
  EXPECT_EQ(result, kCancelled);
  EXPECT_EQ(QtDialogWidget(run.dialog), nullptr);  // gone with the dialog
  // Host tells that the dialog was ended through its widgets.
  EXPECT_EQ(ShownDialogs().back().ending, DialogEnding::Host);
}

TEST_F(QtDialogTest, WidgetsDriveTheProcedureAndFollowIt) {
  std::string shownAfterSelection;
  bool okGreyedWhenEmpty = false;
  int result = ShowAndDo([&] {
    // Changing the row in code emits the same signal as a user's choice, so the procedure has
    // already put the file name into the edit field when the next line reads it.
    Item<QListWidget>(kFiles)->setCurrentRow(2);
    shownAfterSelection = Item<QLineEdit>(kName)->text().toStdString();
    Item<QLineEdit>(kName)->setText("");
    okGreyedWhenEmpty = !Item<QPushButton>(kOk)->isEnabled();
    Item<QPushButton>(kOk)->click();  // a grey button cannot be pressed
    Item<QLineEdit>(kName)->setText("SHIP");
    Item<QPushButton>(kOk)->click();
  });
  EXPECT_EQ(result, kOked);
  EXPECT_EQ(shownAfterSelection, "cube.sol");
  EXPECT_TRUE(okGreyedWhenEmpty);
  EXPECT_EQ(run.chosen, "SHIP");
  // The log keeps the final state of the controls, which can still be read after the widgets are
  // gone.
  EXPECT_EQ(ShownDialogs().back().Text(kName), "SHIP");
  EXPECT_EQ(ShownDialogs().back().Control(kFiles)->selection, 2);
}

TEST_F(QtDialogTest, ChecksRadiosAndScrollBarsShowTheHostsState) {
  bool titles = false, backup = false, low = true, high = false;
  int lineDown = 0, pageDownTwice = 0;
  int result = ShowAndDo([&] {
    Item<QCheckBox>(kTitles)->click();  // a plain check box: the procedure checks it
    // Two clicks cancel out, so Backup ends unchecked as it began.
    Item<QCheckBox>(kBackup)->click();
    Item<QCheckBox>(kBackup)->click();
    // Choosing High has to clear Low, as the checks below confirm.
    Item<QRadioButton>(kHigh)->click();
    Item<QRadioButton>(kHigh)->click();  // a checked radio button stays checked
    titles = Item<QCheckBox>(kTitles)->isChecked();
    backup = Item<QCheckBox>(kBackup)->isChecked();
    low = Item<QRadioButton>(kLow)->isChecked();
    high = Item<QRadioButton>(kHigh)->isChecked();
    auto* lines = Item<QScrollBar>(kLines);
    // The bar starts at 2. A line moves it to 3, then two pages of 3 lead to 6 and to 9, which the
    // range cuts to 7.
    lines->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    lineDown = lines->value();
    lines->triggerAction(QAbstractSlider::SliderPageStepAdd);
    lines->triggerAction(QAbstractSlider::SliderPageStepAdd);
    pageDownTwice = lines->value();
    QMetaObject::invokeMethod(Item<QPushButton>(kOk), "click");
  });
  EXPECT_EQ(result, kOked);
  EXPECT_TRUE(titles);
  EXPECT_FALSE(backup);
  EXPECT_FALSE(low);
  EXPECT_TRUE(high);
  EXPECT_EQ(lineDown, 3);
  EXPECT_EQ(pageDownTwice, 7);  // the procedure's steps of 3, clamped by the range
  const ShownDialog& shown = ShownDialogs().back();
  EXPECT_TRUE(shown.Control(kTitles)->checked);
  EXPECT_TRUE(shown.Control(kHigh)->checked);
  EXPECT_EQ(shown.Control(kLines)->scrollPosition, 7);
  // Each action sends its scroll code with the position before the move, then an end code with the
  // position after it. The line step, for one, is heard as 2 and then 3.
  const std::vector<std::pair<std::uintptr_t, int>> scrolls = {
      {kScrollLineDown, 2}, {kScrollEnd, 3}, {kScrollPageDown, 3}, {kScrollEnd, 6}, {kScrollPageDown, 6}, {kScrollEnd, 7}};
  EXPECT_EQ(run.scrolls, scrolls);
}

TEST_F(QtDialogTest, DoubleClickAndEscape) {
  int result = ShowAndDo([&] {
    auto* files = Item<QListWidget>(kFiles);
    files->setCurrentRow(1);
    // The signal is emitted by hand in place of a mouse double click. The row change before it
    // accounts for the first of the two commands heard.
    emit files->itemDoubleClicked(files->item(1));
  });
  EXPECT_EQ(result, kDoubleClicked);
  EXPECT_EQ(run.chosen, "ALPHA.SOL");
  const std::vector<std::pair<int, std::intptr_t>> heard = {{kFiles, kListSelectionChanged},
                                                            {kFiles, kListDoubleClicked}};
  EXPECT_EQ(run.commands, heard);

  // The fixture is used for a second dialog here, and commands left from the first would spoil the
  // comparison below.
  run = SampleRun{};
  result = ShowAndDo([&] { QtDialogWidget(run.dialog)->reject(); });  // Escape: the Cancel button
  EXPECT_EQ(result, kCancelled);
  EXPECT_EQ(run.commands, (std::vector<std::pair<int, std::intptr_t>>{{kCancel, kButtonClicked}}));
}

TEST_F(QtDialogTest, ADialogEndedWhileInitialisingIsNeverShown) {
  // Ends the dialog from within its own init message. DialogBox must still return the 4 given
  // there, and nothing is queued to close a dialog that did get shown.
  auto quick = [](DialogHandle d, std::uint32_t message, std::uintptr_t, std::intptr_t) -> std::intptr_t {
    if (message == kInitDialog) EndDialog(d, 4);
    return 1;
  };
  EXPECT_EQ(DialogBox(kTemplate, 0, quick), 4);
  EXPECT_EQ(ShownDialogs().back().ending, DialogEnding::Init);
}

}  // namespace
}  // namespace volmar

namespace volmar {
namespace {

TEST_F(QtDialogTest, AConfinedCursorIsPutBackIntoTheDialog) {
  QRect frame;
  std::optional<Rect> clip;
  QPoint after;
  ShowAndDo([&] {
    ConfineCursorToDialog(run.dialog, true);
    frame = QtDialogWidget(run.dialog)->frameGeometry();
    clip = GetCursorClip();
    // Well outside the frame on both axes, so both coordinates need correcting.
    QCursor::setPos(frame.right() + 200, frame.bottom() + 300);
    // A nested loop lets the backend run for 100 ms, since it needs events to notice the cursor
    // and move it back.
    QEventLoop wait;
    QTimer::singleShot(100, &wait, &QEventLoop::quit);
    wait.exec();
    after = QCursor::pos();
    UserClick(run.dialog, kCancel);
  });
  // QRect's right() and bottom() are the last pixels inside, while Rect's right and bottom lie one
  // past them. A frame 100 wide at 0 has right() 99 and a Rect right of 100.
  EXPECT_EQ(clip, (Rect{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1}));
  // The nearest point inside to one beyond the lower right is the last pixel of that corner.
  EXPECT_EQ(after, frame.bottomRight());
  EXPECT_EQ(GetCursorClip(), std::nullopt);  // free again once the dialog is over
}

}  // namespace
}  // namespace volmar
