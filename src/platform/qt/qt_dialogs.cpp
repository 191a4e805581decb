// The Qt dialog backend: a QDialog with one widget per template control, widget signals
// turned into the dialog host's user actions, and the host's changes shown on the widgets.
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/raster_surface.h"
#include "platform/window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <map>
#include <memory>

namespace volmar {
namespace {

std::string FromQString(const QString& s) { return s.toUtf8().toStdString(); }

// Static texts show '&' as the mnemonic mark it was (and "&&" as one '&') unless told not to.
QString ShownStaticText(std::string_view text, std::uint32_t style) {
  // Otherwise a '&' is dropped and the character after it kept as it is: "&Name" gives "Name", "A
  // && B" gives "A & B". A '&' at the very end has nothing to mark and stays.
  if (style & kNoPrefix) return ToQString(text);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return ToQString(out);
}

Qt::Alignment TextAlignment(std::uint32_t style) {
  // Centring wins when both style bits are set; left is what remains when neither is.
  Qt::Alignment across = (style & kAlignCentre) ? Qt::AlignHCenter : (style & kAlignRight) ? Qt::AlignRight : Qt::AlignLeft;
  return across | Qt::AlignTop;
}

class DialogView;

// A user-drawn control: its part of the dialog's picture, and the mouse handed to the
// procedure in the dialog's client pixels.
class DrawnItem final : public QWidget {
 public:
  // paintEvent covers the whole widget, so Qt need not clear it first. Mouse tracking makes moves
  // arrive with no button held.
  DrawnItem(DialogHandle dialog, int id, QWidget* parent) : QWidget(parent), dialog_(dialog), id_(id) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Brings the dialog's picture up to date before it is copied. That picture covers the whole
    // dialog, so geometry(), the item's place in the dialog, is the source rectangle: an item at
    // (40, 20) takes its pixels from (40, 20) on. If there is no raster picture the cast gives
    // null and the item is filled with the window colour.
    PaintDialogItems(dialog_);
    QPainter painter(this);
    if (const auto* picture = dynamic_cast<const RasterSurface*>(DialogPicture(dialog_)))
      painter.drawImage(rect(), picture->Image(), geometry());
    else
      painter.fillRect(rect(), palette().color(QPalette::Window));
  }
  // Qt's default handling of a double click calls this too, so the second press of a double click
  // reaches the procedure as another button-down.
  void mousePressEvent(QMouseEvent* e) override { Mouse(e, true); }
  void mouseReleaseEvent(QMouseEvent* e) override { Mouse(e, false); }
  void mouseMoveEvent(QMouseEvent* e) override { Send(e, kMouseMove); }

 private:
  void Mouse(QMouseEvent* e, bool down) {
    switch (e->button()) {
      case Qt::LeftButton: return Send(e, down ? kLeftButtonDown : kLeftButtonUp);
      case Qt::RightButton: return Send(e, down ? kRightButtonDown : kRightButtonUp);
      case Qt::MiddleButton: return Send(e, down ? kMiddleButtonDown : kMiddleButtonUp);
      default: return;
    }
  }
  void Send(QMouseEvent* e, std::uint32_t message) {
    // Qt gives the position relative to the item; adding pos() makes it relative to the dialog. A
    // press at (5, 7) in an item at (40, 20) is sent as (45, 27).
    const QPoint at = e->position().toPoint() + pos();
    UserMouse(dialog_, id_, message, Point{at.x(), at.y()});
  }

  DialogHandle dialog_;
  int id_;
};

// The views are borrowed pointers: RunQtDialog owns a modal view for as long as it runs, and a
// modeless one lives until DestroyQtModeless. Whoever destroys a view takes its entry out first.
// Without the two hooks a dialog has no parent widget and its icons are blank.
struct QtDialogState {
  std::map<DialogHandle, DialogView*> views;
  QtOwnerWidgetLookup ownerLookup = nullptr;
  QtDialogIconLoader iconLoader = nullptr;
};

QtDialogState& State() {
  static QtDialogState state;
  return state;
}

class DialogView final : public QDialog {
 public:
  // The template is kept by reference, so it must outlive the view. The order matters: Place needs
  // base_, and SyncAll works through items_, which Build fills.
  DialogView(DialogHandle dialog, const DialogTemplate& layout, QWidget* parent)
      : QDialog(parent), dialog_(dialog), layout_(layout) {
    setFont(QtDialogFont());
    setWindowTitle(ToQString(layout.caption));
    setModal(true);
    base_ = QtDialogBaseUnits();
    Rect size = DialogToPixels(DialogRect{0, 0, layout.rect.width, layout.rect.height}, base_);
    setFixedSize(size.right, size.bottom);
    for (const ControlTemplate& c : layout.controls) Build(c);
    SyncAll();
    pointerWatch_.setInterval(10);
    connect(&pointerWatch_, &QTimer::timeout, this, [this] { KeepPointerInside(); });
    pointerWatch_.start();
  }

  // Null for an id that has no widget, which includes controls carrying kUnnamedControl, since
  // Place doesn't register those.
  QWidget* Item(int id) const {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second;
  }

  // Shows one change the procedure made; the widget's own signals stay quiet meanwhile.
  void Show(int id, ItemChange change, int index) {
    QWidget* w = Item(id);
    if (!w) return;
    // Without this, setText on an edit would emit textChanged and send the procedure's own change
    // back to the host as if the user had typed it.
    QSignalBlocker quiet(w);
    switch (change) {
      case ItemChange::Text:
        ShowText(id, w);
        break;
      case ItemChange::Check:
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setChecked(IsButtonChecked(dialog_, id));
        break;
      case ItemChange::Enabled:
        w->setEnabled(IsItemEnabled(dialog_, id));
        break;
      case ItemChange::Visible:
        w->setVisible(IsItemVisible(dialog_, id));
        break;
      case ItemChange::Focus:
        w->setFocus(Qt::OtherFocusReason);
        break;
      case ItemChange::Limit:
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setMaxLength(EditLimit(id));
        break;
      case ItemChange::ListReset:
        if (auto* l = qobject_cast<QListWidget*>(w)) l->clear();
        if (auto* c = qobject_cast<QComboBox*>(w)) c->clear();
        break;
      case ItemChange::ListAdded: {
        // The text is fetched from the host, which already has the new entry; inserting at the
        // same index keeps widget rows and host indexes equal.
        QString entry = ToQString(ListGetText(dialog_, id, index));
        if (auto* l = qobject_cast<QListWidget*>(w)) l->insertItem(index, entry);
        if (auto* c = qobject_cast<QComboBox*>(w)) c->insertItem(index, entry);
        // Qt moves its current row along as we do, but only where there is one.
        ShowSelection(id, w);
        break;
      }
      case ItemChange::ListSelection:
        ShowSelection(id, w);
        break;
      case ItemChange::Scroll:
        ShowScroll(id, w);
        break;
      case ItemChange::Drawing:
        w->update();
        break;
    }
  }

 protected:
  // Escape and the close box ask the procedure; only EndDialog closes the window.
  void reject() override { UserPressEscape(dialog_); }
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    Placed();
  }
  void moveEvent(QMoveEvent* event) override {
    QDialog::moveEvent(event);
    Placed();
  }
  void resizeEvent(QResizeEvent* event) override {
    QDialog::resizeEvent(event);
    Placed();
  }
  void closeEvent(QCloseEvent* event) override {
    // While the dialog is still alive the close is refused and turned into Escape, leaving the
    // decision to the procedure. Once it has ended, the window may close.
    if (IsDialog(dialog_)) {
      event->ignore();
      UserPressEscape(dialog_);
    } else {
      event->accept();
    }
  }

 private:
  // Rect's right and bottom lie one past the last pixel, whereas QRect::right() is the last pixel
  // itself. Left 10 and width 100 therefore give 110, not 109.
  static Rect ScreenRect(const QRect& r) { return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

  // Tells the dialog host where the window (with its frame) is on the screen, and where the
  // real pointer is, so that a cursor clip following the dialog starts from the truth.
  void Placed() {
    // Skipped until the window is visible, as the frame's real place is not settled before then;
    // showEvent calls again.
    if (!isVisible()) return;
    const QPoint p = QCursor::pos();
    NoteCursorPos(Point{p.x(), p.y()});
    SetDialogScreenRect(dialog_, ScreenRect(frameGeometry()));
  }

  // Qt hears the pointer only over our windows, so while the procedure keeps it inside the
  // dialog, a short timer puts it back whenever it got out.
  void KeepPointerInside() {
    if (!isVisible() || !ConfinesCursor(dialog_)) return;
    // The frame can differ from what the host last heard without a move or resize event having
    // told us, so the rectangle is refreshed before the pointer is clamped to it.
    if (GetDialogScreenRect(dialog_) != std::optional<Rect>(ScreenRect(frameGeometry()))) Placed();
    const QPoint p = QCursor::pos();
    const Point inside = ClampToCursorClip(Point{p.x(), p.y()});
    // A pointer already inside is left alone, so the timer doesn't interfere with ordinary
    // movement.
    if (inside == Point{p.x(), p.y()}) return;
    QCursor::setPos(inside.x, inside.y);
    NoteCursorPos(inside);
  }

  int EditLimit(int id) const {
    int limit = GetItemTextLimit(dialog_, id);
    // A limit of 0 or less means none was set, and the edit gets 32767, QLineEdit's usual maximum.
    return limit > 0 ? limit : 32767;
  }

  void ShowText(int id, QWidget* w) {
    std::string text = GetItemText(dialog_, id);
    // Labels need the style to know whether '&' is a mark, and a missing template counts as style
    // 0. Buttons and group boxes get the text unchanged, because Qt reads the '&' there as a
    // mnemonic itself.
    const ControlTemplate* t = Template(id);
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(ShownStaticText(text, t ? t->style : 0));
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(ToQString(text));
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(ToQString(text));
    if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(ToQString(text));
  }

  void ShowSelection(int id, QWidget* w) {
    int selection = ListGetSelection(dialog_, id);
    if (auto* l = qobject_cast<QListWidget*>(w)) {
      l->setCurrentRow(selection);
      // A negative index means no selection. The list's highlight is cleared separately from its
      // current row; a combo box shows no entry at -1.
      if (selection < 0) l->clearSelection();
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentIndex(selection);
  }

  void ShowScroll(int id, QWidget* w) {
    auto* bar = qobject_cast<QScrollBar*>(w);
    if (!bar) return;
    int minimum = 0, maximum = 0;
    GetItemScrollRange(dialog_, id, minimum, maximum);
    // The range goes first because setValue clamps to it: going from 0..10 to 0..100 with position
    // 50, the other order would leave the bar at 10.
    bar->setRange(minimum, maximum);
    // setValue moves the slider position too, which is what a pending action then applies.
    bar->setValue(GetItemScrollPos(dialog_, id));
  }

  // Check boxes and radio buttons show the host's state after every click: a plain one
  // does not toggle itself, and an auto radio button unchecks its group there.
  void ShowChecks() {
    for (const auto& [id, w] : items_) {
      auto* b = qobject_cast<QAbstractButton*>(w);
      // Push buttons are not checkable and are passed over. The rest are all refreshed, as one
      // click can change other buttons of a group.
      if (!b || !b->isCheckable()) continue;
      QSignalBlocker quiet(b);
      b->setChecked(IsButtonChecked(dialog_, id));
    }
  }

  // Loads the host's whole state into the new widgets. Their signals are blocked so that filling
  // them doesn't look like user input.
  void SyncAll() {
    for (const auto& [id, w] : items_) {
      QSignalBlocker quiet(w);
      ShowText(id, w);
      if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) b->setChecked(IsButtonChecked(dialog_, id));
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->setMaxLength(EditLimit(id));
      int count = ListGetCount(dialog_, id);
      // Entries are appended in the host's order, so a row number means the same on both sides.
      // Show's ListAdded and the selection handlers rely on this.
      for (int i = 0; i < count; ++i) {
        QString entry = ToQString(ListGetText(dialog_, id, i));
        if (auto* l = qobject_cast<QListWidget*>(w)) l->addItem(entry);
        if (auto* c = qobject_cast<QComboBox*>(w)) c->addItem(entry);
      }
      ShowSelection(id, w);
      ShowScroll(id, w);
      w->setEnabled(IsItemEnabled(dialog_, id));
      // Only hiding is needed: child widgets appear together with the dialog unless they were
      // hidden explicitly.
      if (!IsItemVisible(dialog_, id)) w->setVisible(false);
    }
    // Done last, when every widget has its enabled and visible state.
    if (QWidget* w = Item(GetFocusItem(dialog_))) w->setFocus(Qt::OtherFocusReason);
  }

  const ControlTemplate* Template(int id) const {
    for (const ControlTemplate& c : layout_.controls)
      if (c.id == id) return &c;
    return nullptr;
  }

  void Place(QWidget* w, const ControlTemplate& c) {
    Rect r = DialogToPixels(c.rect, base_);
    w->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
    // An unnamed control is placed but cannot be looked up, so later changes from the host don't
    // reach it and it keeps the text Build gave it. If two controls shared an id, the later one
    // would be found.
    if (c.id != kUnnamedControl) {
      w->setObjectName(QString::number(c.id));
      items_[c.id] = w;
    }
  }

  // Creates the widget for one control, parented to the dialog, which then deletes it. The signal
  // handlers hold the handle and id by value and report to the host; what the widget finally shows
  // comes back from the host through Show, ShowChecks or ShowSelection.
  void Build(const ControlTemplate& c) {
    const int id = c.id;
    const DialogHandle d = dialog_;
    switch (c.kind) {
      case ControlKind::StaticText: {
        auto* label = new QLabel(this);
        // Keeps QLabel from treating text that looks like HTML as markup.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(TextAlignment(c.style));
        label->setWordWrap(true);
        label->setText(ShownStaticText(c.text, c.style));
        Place(label, c);
        break;
      }
      case ControlKind::Icon: {
        auto* label = new QLabel(this);
        QPixmap picture = State().iconLoader ? State().iconLoader(c.text) : QPixmap();
        label->setPixmap(picture);
        Place(label, c);
        // Width and height 0 take the icon's own size, 32 pixels square without a picture.
        if (c.rect.width == 0 || c.rect.height == 0)
          label->resize(picture.isNull() ? QSize(32, 32) : picture.size());
        break;
      }
      case ControlKind::UserDrawn: {
        Place(new DrawnItem(d, id, this), c);
        break;
      }
      case ControlKind::Edit: {
        auto* edit = new QLineEdit(this);
        Place(edit, c);
        // textChanged also fires for changes made by code, so code that sets the text must block
        // signals, as Show and SyncAll do.
        connect(edit, &QLineEdit::textChanged, this, [d, id](const QString& text) { UserSetText(d, id, FromQString(text)); });
        break;
      }
      case ControlKind::Button:
      case ControlKind::DefaultButton: {
        auto* button = new QPushButton(this);
        // Qt makes push buttons in a dialog auto-default, which would let whichever has the focus
        // take Enter. Turned off, the template alone names the default button.
        button->setAutoDefault(false);
        button->setDefault(c.kind == ControlKind::DefaultButton);
        button->setText(ToQString(c.text));
        Place(button, c);
        connect(button, &QPushButton::clicked, this, [d, id] { UserClick(d, id); });
        break;
      }
      case ControlKind::CheckBox:
      case ControlKind::RadioButton: {
        QAbstractButton* button = nullptr;
        if (c.kind == ControlKind::CheckBox) {
          button = new QCheckBox(this);
        } else {
          auto* radio = new QRadioButton(this);
          // The host decides what is checked, group by group.
          radio->setAutoExclusive(false);
          button = radio;
        }
        button->setText(ToQString(c.text));
        Place(button, c);
        connect(button, &QAbstractButton::clicked, this, [this, d, id] {
          UserClick(d, id);
          // The click may have ended the dialog, and then there is no state left to show.
          if (IsDialog(d)) ShowChecks();
        });
        break;
      }
      case ControlKind::GroupBox: {
        auto* group = new QGroupBox(ToQString(c.text), this);
        Place(group, c);
        // A frame around other controls, never over them.
        group->lower();
        break;
      }
      case ControlKind::ListBox: {
        auto* list = new QListWidget(this);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        Place(list, c);
        connect(list, &QListWidget::currentRowChanged, this, [d, id](int row) {
          // Row -1 comes when the list loses its current row and is no choice of the user's; a row
          // the host already has selected isn't reported again.
          if (row >= 0 && row != ListGetSelection(d, id)) UserSelect(d, id, row);
        });
        connect(list, &QListWidget::itemDoubleClicked, this, [d, id, list](QListWidgetItem* item) {
          UserDoubleClick(d, id, list->row(item));
        });
        break;
      }
      case ControlKind::ComboBox: {
        auto* combo = new QComboBox(this);
        Place(combo, c);
        // The template's height includes the dropped-down list.
        combo->resize(combo->width(), combo->sizeHint().height());
        // activated is emitted for the user's choice and not when code sets the index, so no check
        // against the host's selection is needed. Choosing the current entry again is reported
        // too.
        connect(combo, &QComboBox::activated, this, [d, id](int index) { UserSelect(d, id, index); });
        break;
      }
      case ControlKind::ScrollBar: {
        // Without the style bit the shape decides: 100 by 10 lies across, while a square bar
        // stands upright.
        bool across = (c.style & kHorizontalScroll) || c.rect.width > c.rect.height;
        auto* bar = new QScrollBar(across ? Qt::Horizontal : Qt::Vertical, this);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        Place(bar, c);
        connect(bar, &QScrollBar::actionTriggered, this, [this, d, id, bar](int action) { Scrolled(d, id, bar, action); });
        connect(bar, &QScrollBar::sliderReleased, this, [d, id, bar] {
          // On release the procedure first hears the final thumb position, then the end of the
          // scroll. The bar then takes the position the procedure settled on, which need not be
          // where the thumb was dropped.
          UserScroll(d, id, kScrollThumbPosition, bar->sliderPosition());
          UserScroll(d, id, kScrollEnd);
          if (IsDialog(d)) {
            QSignalBlocker quiet(bar);
            bar->setValue(GetItemScrollPos(d, id));
          }
        });
        break;
      }
    }
  }

  // A bar action: the procedure hears it and sets the position, which the bar then takes
  // whatever Qt's own step would have been. While the thumb is dragged it follows the mouse.
  void Scrolled(DialogHandle d, int id, QScrollBar* bar, int action) {
    // The starting value is not sent from the switch: each case either sets a code or returns.
    ScrollCode code = kScrollEnd;
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub: code = kScrollLineUp; break;
      case QAbstractSlider::SliderSingleStepAdd: code = kScrollLineDown; break;
      case QAbstractSlider::SliderPageStepSub: code = kScrollPageUp; break;
      case QAbstractSlider::SliderPageStepAdd: code = kScrollPageDown; break;
      case QAbstractSlider::SliderToMinimum: code = kScrollTop; break;
      case QAbstractSlider::SliderToMaximum: code = kScrollBottom; break;
      case QAbstractSlider::SliderMove:
        // A drag step reports only the track position. The closing kScrollEnd comes from the
        // sliderReleased handler, and the bar isn't reset here, so the thumb stays under the
        // mouse.
        UserScroll(d, id, kScrollThumbTrack, bar->sliderPosition());
        return;
      default:
        return;
    }
    UserScroll(d, id, code);
    UserScroll(d, id, kScrollEnd);
    if (!IsDialog(d)) return;
    QSignalBlocker quiet(bar);
    // Replaces Qt's proposed step. If the bar stood at 5 and Qt moved on to 6 but the procedure
    // chose 8, the bar shows 8.
    bar->setValue(GetItemScrollPos(d, id));
  }

  DialogHandle dialog_;
  const DialogTemplate& layout_;
  DialogBaseUnits base_;
  std::map<int, QWidget*> items_;
  QTimer pointerWatch_;
};

// Returns false, with nothing shown, when there is no template or no widget application; otherwise
// it returns true after the dialog is over.
bool RunQtDialog(DialogHandle dialog) {
  const DialogTemplate* layout = GetDialogTemplate(dialog);
  if (!layout || !HasWidgetApplication()) return false;
  QtDialogState& s = State();
  QWidget* parent = s.ownerLookup ? s.ownerLookup(GetDialogOwner(dialog)) : nullptr;
  auto view = std::make_unique<DialogView>(dialog, *layout, parent);
  // Registered before exec, so that changes the procedure makes while the dialog runs find their
  // widgets through View.
  s.views[dialog] = view.get();
  // While the dialog runs modally, the windows behind it still get their paints, as the
  // old modal loop dispatched them.
  QTimer paints;
  // The filter takes paint messages of any window and leaves input, timers and the quit message
  // where they are. PeekMessage makes a paint as long as a window is invalid, so the loop ends
  // when none is left to paint.
  QObject::connect(&paints, &QTimer::timeout, [] {
    Message m;
    while (PeekMessage(m, 0, kPaint, kPaint, true)) DispatchMessage(m);
  });
  paints.start(20);
  // If the dialog ended before this point, its done() has already gone by and nothing would end
  // exec, so the loop isn't entered.
  if (IsDialog(dialog)) view->exec();
  paints.stop();
  // Erased before EndDialog, so that a resulting QtDialogEnded finds no view and does nothing.
  State().views.erase(dialog);
  // Only EndDialog closes the window, but the application may be going away under it.
  if (IsDialog(dialog)) EndDialog(dialog, kDialogFailed);
  return true;
}

// Null when the dialog has no view or it has been taken out; the callbacks below then do nothing.
DialogView* View(DialogHandle dialog) {
  auto it = State().views.find(dialog);
  return it == State().views.end() ? nullptr : it->second;
}

void QtItemChanged(DialogHandle dialog, int id, ItemChange change, int index) {
  if (DialogView* view = View(dialog)) view->Show(id, change, index);
}

void QtDialogEnded(DialogHandle dialog) {
  // Leaves exec for a modal dialog and hides a modeless one. The Qt result code is not used:
  // RunQtDialog ignores what exec returns.
  if (DialogView* view = View(dialog)) view->done(QDialog::Accepted);
}

void QtMessagePosted(DialogHandle dialog) {
  // A zero timer runs once control is back in the event loop, so posted messages are delivered
  // after the current handler has returned, not inside it.
  QTimer::singleShot(0, qApp, [dialog] { DeliverPostedDialogMessages(dialog); });
}

// A modeless dialog is shown and left to the application's event loop, which the caller
// turns with the pumps.
void ShowQtModeless(DialogHandle dialog) {
  const DialogTemplate* layout = GetDialogTemplate(dialog);
  if (!layout || !HasWidgetApplication()) return;
  QtDialogState& s = State();
  QWidget* parent = s.ownerLookup ? s.ownerLookup(GetDialogOwner(dialog)) : nullptr;
  auto* view = new DialogView(dialog, *layout, parent);
  s.views[dialog] = view;
  // The constructor makes every view modal. This must be undone before show, since Qt applies a
  // change of modality only when a window is shown.
  view->setModal(false);
  view->show();
}

// Handles the events that are pending and returns without waiting for more.
void PumpQtEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void DestroyQtModeless(DialogHandle dialog) {
  DialogView* view = View(dialog);
  // The entry goes first, so that anything called during the destructor can't find a view that is
  // half destroyed. Deleting null is harmless when there was no view.
  State().views.erase(dialog);
  delete view;
}

}  // namespace

// False both without an application object and with a plain QCoreApplication or QGuiApplication,
// under which widgets can't be created.
bool HasWidgetApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

QFont QtDialogFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  // A size in pixels rather than points keeps the base units, and so the dialog's layout, from
  // changing with the screen's resolution setting.
  font.setPixelSize(12);
  return font;
}

DialogBaseUnits QtDialogBaseUnits() {
  // The average width of the 52 letters, rounded, and the line height.
  QFontMetrics metrics(QtDialogFont());
  int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Dividing by 26 gives twice the average, and adding 1 before halving rounds it: 390 pixels give
  // 15 and then 8, for an average of 7.5.
  return DialogBaseUnits{(letters / 26 + 1) / 2, metrics.height()};
}

bool InstallQtDialogBackend() {
  // Checked before the font and palette are used, as both need the application. On false the
  // backend in place stays as it was.
  if (!HasWidgetApplication()) return false;
  DialogBackend backend;
  backend.run = RunQtDialog;
  backend.itemChanged = QtItemChanged;
  backend.ended = QtDialogEnded;
  backend.messagePosted = QtMessagePosted;
  backend.show = ShowQtModeless;
  backend.pump = PumpQtEvents;
  backend.destroyed = DestroyQtModeless;
  backend.baseUnits = QtDialogBaseUnits();
  const QColor face = QApplication::palette().color(QPalette::Window);
  backend.faceColour = Rgb(face.red(), face.green(), face.blue());
  SetDialogBackend(backend);
  return true;
}

// Both hooks are read when a dialog is created, so setting them affects dialogs opened afterwards.
void SetQtDialogOwnerLookup(QtOwnerWidgetLookup lookup) { State().ownerLookup = lookup; }
void SetQtDialogIconLoader(QtDialogIconLoader loader) { State().iconLoader = loader; }

// Null unless the dialog is currently shown by this backend. The pointer is borrowed and goes
// stale when the dialog is destroyed.
QDialog* QtDialogWidget(DialogHandle dialog) { return View(dialog); }

QWidget* QtDialogItem(DialogHandle dialog, int id) {
  DialogView* view = View(dialog);
  return view ? view->Item(id) : nullptr;
}

}  // namespace volmar
