// Message boxes and the beep. The host installs the handler that shows a box; without one
// the boxes are answered from a script that a test or the batch tool fills, and every box
// shown is logged either way.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"

namespace volmar {

// The button set in the low four bits, the icon in the next four.
enum MessageBoxFlags : unsigned {
  kMbOk = 0x0,
  kMbOkCancel = 0x1,
  kMbYesNo = 0x2,
  kMbYesNoCancel = 0x3,
  kMbButtonMask = 0xF,
  kMbIconNone = 0x00,
  kMbIconInformation = 0x10,
  kMbIconExclamation = 0x20,
  kMbIconQuestion = 0x30,
  kMbIconError = 0x40,  // the stop sign
  kMbIconMask = 0xF0,
};

// What MessageBox returns: the button chosen.
enum MessageBoxAnswer : int {
  kAnswerOk = 1,
  kAnswerCancel = 2,
  kAnswerYes = 3,
  kAnswerNo = 4,
};

// The buttons of a box, left to right; the first is the default.
std::vector<int> MessageBoxButtons(unsigned flags);

struct MessageBoxRequest {
  WindowHandle owner = 0;
  std::string_view text;
  std::string_view caption;
  unsigned flags = kMbOk;
};
// A host's handler shows the box modally and returns one of its buttons.
using MessageBoxHandler = int (*)(const MessageBoxRequest& request);
// nullptr puts the script back in charge.
void SetMessageBoxHandler(MessageBoxHandler handler);

// Shows the box through the handler (or the script) and returns the button chosen. An
// answer that is not one of the box's buttons counts as its default button.
int MessageBox(WindowHandle owner, std::string_view text, std::string_view caption, unsigned flags);

// How the answer of a logged box came about.
enum class AnswerSource : std::uint8_t {
  Host,          // the host's handler chose it
  Script,        // the next scripted answer, its expected text (if any) matched
  TextMismatch,  // the next scripted answer was taken, but the box said something else
  NoScript,      // nothing was queued: the default (first) button
  NotAButton,    // the answer given was not a button of this box: the default instead
};

struct ShownMessageBox {
  WindowHandle owner = 0;
  std::string text;
  std::string caption;
  unsigned flags = 0;
  int answer = 0;
  AnswerSource source = AnswerSource::Host;
};

struct ScriptedAnswer {
  int answer = kAnswerOk;
  std::optional<std::string> expectedText;  // checked against the box's text when given
};

// The headless host's side: answers waiting to be given, first in first out, and the log.
struct ScriptedAnswers {
  std::deque<ScriptedAnswer> queue;
  std::vector<ShownMessageBox> log;
  int beeps = 0;
};
ScriptedAnswers& MessageBoxScript();
void QueueAnswer(int answer, std::optional<std::string_view> expectedText = std::nullopt);
const std::vector<ShownMessageBox>& ShownMessageBoxes();
// True when every box so far took a scripted answer whose text matched.
bool ScriptWentAsPlanned();

// The beep the program gives on refusing something; flags as the icon bits above.
using BeepHandler = void (*)(unsigned flags);
void SetBeepHandler(BeepHandler handler);
void MessageBeep(unsigned flags = 0);

// Empties the script and the log and removes the handlers (ResetWindows calls it too).
void ResetMessageBoxes();

}  // namespace volmar
