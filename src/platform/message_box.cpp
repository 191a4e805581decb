// Message boxes: the host's handler or the scripted answers, the log of every box shown,
// and the beep.
#include "platform/message_box.h"

#include <algorithm>

namespace volmar {
namespace {

// Answers a box from the installed handler or, without one, from the front of a queue of prepared
// answers, then checks the answer against the box's buttons and logs it with its source.
// QueueAnswer has to be called in the order the boxes will appear; afterwards the log or
// ScriptWentAsPlanned tells how it went. Handlers, queue, log and beep count share one State(),
// which ResetMessageBoxes replaces whole, handlers included.
struct MessageBoxState {
  ScriptedAnswers script;
  MessageBoxHandler handler = nullptr;
  BeepHandler beep = nullptr;
};

MessageBoxState& State() {
  static MessageBoxState state;
  return state;
}

// The script's answer for this box, and how it fared against the expected text.
int ScriptAnswer(std::string_view text, AnswerSource& source, int fallback) {
  std::deque<ScriptedAnswer>& queue = State().script.queue;
  if (queue.empty()) {
    source = AnswerSource::NoScript;
    return fallback;
  }
  ScriptedAnswer next = queue.front();
  queue.pop_front();
  // A different text only marks the source: the entry is used up and its answer returned all the
  // same. An entry without an expected text fits any box.
  source = next.expectedText && *next.expectedText != text ? AnswerSource::TextMismatch : AnswerSource::Script;
  return next.answer;
}

}  // namespace

std::vector<int> MessageBoxButtons(unsigned flags) {
  switch (flags & kMbButtonMask) {
    case kMbOkCancel:
      return {kAnswerOk, kAnswerCancel};
    case kMbYesNo:
      return {kAnswerYes, kAnswerNo};
    case kMbYesNoCancel:
      return {kAnswerYes, kAnswerNo, kAnswerCancel};
    default:
      return {kAnswerOk};
  }
}

void SetMessageBoxHandler(MessageBoxHandler handler) { State().handler = handler; }

int MessageBox(WindowHandle owner, std::string_view text, std::string_view caption, unsigned flags) {
  MessageBoxState& s = State();
  std::vector<int> buttons = MessageBoxButtons(flags);
  AnswerSource source = AnswerSource::Host;
  int answer = s.handler ? s.handler(MessageBoxRequest{owner, text, caption, flags})
                         : ScriptAnswer(text, source, buttons.front());
  // An answer the box has no button for becomes its first button: kAnswerNo to an OK/Cancel box
  // returns kAnswerOk, logged as NotAButton, which replaces even TextMismatch.
  if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end()) {
    answer = buttons.front();
    source = AnswerSource::NotAButton;
  }
  // Logging waits for the answer, so a box shown from inside the handler comes earlier in the log.
  s.script.log.push_back(ShownMessageBox{owner, std::string(text), std::string(caption), flags, answer, source});
  return answer;
}

ScriptedAnswers& MessageBoxScript() { return State().script; }

void QueueAnswer(int answer, std::optional<std::string_view> expectedText) {
  ScriptedAnswer a;
  a.answer = answer;
  if (expectedText) a.expectedText = std::string(*expectedText);
  State().script.queue.push_back(std::move(a));
}

const std::vector<ShownMessageBox>& ShownMessageBoxes() { return State().script.log; }

bool ScriptWentAsPlanned() {
  const std::vector<ShownMessageBox>& log = State().script.log;
  // An empty log counts as planned, a box answered by a handler does not, and answers left in the
  // queue are not looked at.
  return std::all_of(log.begin(), log.end(), [](const ShownMessageBox& b) { return b.source == AnswerSource::Script; });
}

void SetBeepHandler(BeepHandler handler) { State().beep = handler; }

void MessageBeep(unsigned flags) {
  MessageBoxState& s = State();
  ++s.script.beeps;
  if (s.beep) s.beep(flags);
}

void ResetMessageBoxes() { State() = MessageBoxState{}; }

}  // namespace volmar
