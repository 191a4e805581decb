// Message boxes: scripted answers with expected texts, the default button, the log, a host's
// handler, and the beep.
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include "platform/window.h"

namespace volmar {
namespace {

// Runs message boxes without a screen and checks what was answered and what was logged. The tests
// share one script queue, one log and one set of handlers, so the fixture calls ResetWindows on
// both sides of each test. They rely on starting with an empty log, because they check its size
// and read it from index 0.
class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetWindows(); }
  void TearDown() override { ResetWindows(); }
};

TEST_F(MessageBoxTest, ScriptAnswersInOrderAndEverythingIsLogged) {
  // The first answer names the text it belongs to; the second names none and so fits whatever box
  // comes next.
  QueueAnswer(kAnswerNo, "SCENE.SOL has changed.  Save current changes?");
  QueueAnswer(kAnswerOk);
  EXPECT_EQ(MessageBox(7, "SCENE.SOL has changed.  Save current changes?", "Volmar",
                       kMbYesNoCancel | kMbIconQuestion),
            kAnswerNo);
  EXPECT_EQ(MessageBox(0, "Not enough memory", "Memory Error", kMbOk | kMbIconError), kAnswerOk);
  EXPECT_TRUE(MessageBoxScript().queue.empty());
  EXPECT_TRUE(ScriptWentAsPlanned());

  const std::vector<ShownMessageBox>& log = ShownMessageBoxes();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].owner, 7u);
  EXPECT_EQ(log[0].caption, "Volmar");
  // One flags word carries both the button set and the icon, so the mask has to strip the buttons
  // before comparing.
  EXPECT_EQ(log[0].flags & kMbIconMask, kMbIconQuestion);
  EXPECT_EQ(log[0].answer, kAnswerNo);
  EXPECT_EQ(log[1].text, "Not enough memory");
  EXPECT_EQ(log[1].source, AnswerSource::Script);
}

TEST_F(MessageBoxTest, WithNothingQueuedTheFirstButtonAnswers) {
  struct Case { unsigned buttons; int answer; } cases[] = {
      {kMbOk, kAnswerOk}, {kMbOkCancel, kAnswerOk}, {kMbYesNo, kAnswerYes}, {kMbYesNoCancel, kAnswerYes}};
  for (const Case& c : cases) {
    // With no script the first button answers: OK where there is one, otherwise Yes.
    EXPECT_EQ(MessageBox(0, "text", "caption", c.buttons | kMbIconExclamation), c.answer) << c.buttons;
    EXPECT_EQ(ShownMessageBoxes().back().source, AnswerSource::NoScript);
  }
  // An unscripted box counts against the plan even though no queued answer was left over.
  EXPECT_FALSE(ScriptWentAsPlanned());
}

TEST_F(MessageBoxTest, ScriptSurprisesAreRecorded) {
  QueueAnswer(kAnswerCancel, "expected");
  QueueAnswer(kAnswerYes);
  // A text mismatch is recorded, but the queued Cancel is still used up and returned, since this
  // box has such a button.
  EXPECT_EQ(MessageBox(0, "something else", "", kMbOkCancel), kAnswerCancel);
  EXPECT_EQ(ShownMessageBoxes()[0].source, AnswerSource::TextMismatch);
  // The queued answer cannot be given here, so the box falls back to its first button.
  EXPECT_EQ(MessageBox(0, "an OK box", "", kMbOk), kAnswerOk);  // Yes is not one of its buttons
  EXPECT_EQ(ShownMessageBoxes()[1].source, AnswerSource::NotAButton);
  EXPECT_FALSE(ScriptWentAsPlanned());
}

int HostSaysNo(const MessageBoxRequest& r) { return r.text == "ask" ? kAnswerNo : kAnswerOk; }
unsigned lastBeep = 0;
void HostBeep(unsigned flags) { lastBeep = flags; }

TEST_F(MessageBoxTest, HostHandlerAndBeep) {
  SetMessageBoxHandler(HostSaysNo);
  QueueAnswer(kAnswerYes);  // the script is not asked while a host shows the boxes
  EXPECT_EQ(MessageBox(0, "ask", "Volmar", kMbYesNo), kAnswerNo);
  EXPECT_EQ(ShownMessageBoxes().back().source, AnswerSource::Host);
  EXPECT_EQ(MessageBoxScript().queue.size(), 1u);

  SetBeepHandler(HostBeep);
  MessageBeep(kMbIconExclamation);
  MessageBeep();
  EXPECT_EQ(MessageBoxScript().beeps, 2);
  // The second beep passes no flags and overwrites the exclamation value with 0, so the handler
  // heard both calls.
  EXPECT_EQ(lastBeep, 0u);

  ResetMessageBoxes();
  EXPECT_EQ(MessageBox(0, "ask", "Volmar", kMbYesNo), kAnswerYes);  // handler gone: default
  // The earlier "ask" box was logged too; a size of 1 shows that the reset also emptied the log.
  EXPECT_EQ(ShownMessageBoxes().size(), 1u);
}

}  // namespace
}  // namespace volmar
