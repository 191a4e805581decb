// Message boxes as QMessageBox, with our button sets, icons and answers.
#include "platform/qt/qt_message_box.h"

#include <QApplication>

#include "platform/qt/qt_host.h"
#include "platform/qt/qt_text.h"

namespace volmar {

QMessageBox::StandardButtons QtButtonsFor(unsigned flags) {
  QMessageBox::StandardButtons buttons;
  for (int answer : MessageBoxButtons(flags)) buttons |= QtButtonFor(answer);
  return buttons;
}

QMessageBox::Icon QtIconFor(unsigned flags) {
  switch (flags & kMbIconMask) {
    case kMbIconInformation: return QMessageBox::Information;
    case kMbIconExclamation: return QMessageBox::Warning;
    case kMbIconQuestion: return QMessageBox::Question;
    case kMbIconError: return QMessageBox::Critical;
    default: return QMessageBox::NoIcon;
  }
}

QMessageBox::StandardButton QtButtonFor(int answer) {
  switch (answer) {
    case kAnswerOk: return QMessageBox::Ok;
    case kAnswerCancel: return QMessageBox::Cancel;
    case kAnswerYes: return QMessageBox::Yes;
    case kAnswerNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
  }
}

int AnswerFor(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return kAnswerOk;
    case QMessageBox::Cancel: return kAnswerCancel;
    case QMessageBox::Yes: return kAnswerYes;
    case QMessageBox::No: return kAnswerNo;
    default: return 0;
  }
}

int ShowQtMessageBox(const MessageBoxRequest& request) {
  QtHost* host = QtHost::Current();
  QWidget* parent = host ? host->TopWidget(request.owner) : nullptr;
  QMessageBox box(QtIconFor(request.flags),
                  ToQString(request.caption),
                  ToQString(request.text),
                  QtButtonsFor(request.flags), parent);
  // Our texts are plain; one with a '<' in it must not be taken for markup.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QtButtonFor(MessageBoxButtons(request.flags).front()));
  // A box asked for during a long operation still gets the arrow over it.
  const bool waiting = QApplication::overrideCursor() != nullptr;
  if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  if (waiting) QApplication::restoreOverrideCursor();
  // Nothing clicked gives 0, which MessageBox turns into the default button.
  return AnswerFor(box.standardButton(box.clickedButton()));
}

}  // namespace volmar
