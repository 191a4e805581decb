// The Qt dialog backend: every DialogBox shown as a real QDialog built from its template,
// its widgets kept in step with the dialog host's controls both ways.
#pragma once

#include <QDialog>
#include <QFont>
#include <QPixmap>
#include <string_view>

#include "platform/dialog.h"

namespace volmar {

// Widgets need a QApplication, which the program's main makes and owns (a test program
// in a test environment): made inside a library it would go only after Qt's own globals.
bool HasWidgetApplication();

// Dialogs are set in DejaVu Sans at 12 pixels; dialog units derive from its average letter
// width and its height.
QFont QtDialogFont();
DialogBaseUnits QtDialogBaseUnits();

// Makes every later DialogBox show a QDialog, run with exec(). False without a QApplication
// (the script stays in charge then). SetDialogBackend({}) undoes it.
bool InstallQtDialogBackend();

// The widget a dialog is centred on and owned by, for an owner window; none: no parent.
using QtOwnerWidgetLookup = QWidget* (*)(WindowHandle owner);
void SetQtDialogOwnerLookup(QtOwnerWidgetLookup lookup);
// The picture of a template's icon control by its name; none: an empty square.
using QtDialogIconLoader = QPixmap (*)(std::string_view name);
void SetQtDialogIconLoader(QtDialogIconLoader loader);

// The QDialog of a running dialog, nullptr when it has none. Each control's widget is its
// child with the object name of the control id in decimal ("10"); unnamed controls have none.
QDialog* QtDialogWidget(DialogHandle dialog);
QWidget* QtDialogItem(DialogHandle dialog, int id);

}  // namespace volmar
