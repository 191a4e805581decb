// Message boxes shown as QMessageBox: our button sets and icons in Qt's terms and back, and
// the handler the Qt host installs.
#pragma once

#include <QMessageBox>

#include "platform/message_box.h"

namespace volmar {

QMessageBox::StandardButtons QtButtonsFor(unsigned flags);
QMessageBox::Icon QtIconFor(unsigned flags);
// One of our answers as a Qt button and back; NoButton and 0 for anything else.
QMessageBox::StandardButton QtButtonFor(int answer);
int AnswerFor(QMessageBox::StandardButton button);

// Shows the box modally over the owner's top-level widget (the parent is looked up through
// the Qt host, none without one) and returns the answer. Closing the box gives its escape
// button: Cancel where there is one, No in a Yes/No box, OK in an OK box.
int ShowQtMessageBox(const MessageBoxRequest& request);

}  // namespace volmar
