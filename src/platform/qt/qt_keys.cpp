// The translation of Qt's key codes into ours and of key presses into typed characters.
#include "platform/qt/qt_keys.h"

#include <Qt>

#include "platform/keys.h"

namespace volmar {
namespace {

struct KeyPair {
  int qt;
  int ours;
};

// Everything that is not a letter, a digit or a function key, which run in blocks.
constexpr KeyPair kOtherKeys[] = {
    {Qt::Key_Left, kKeyArrowLeft},     {Qt::Key_Up, kKeyArrowUp},       {Qt::Key_Right, kKeyArrowRight},
    {Qt::Key_Down, kKeyArrowDown},     {Qt::Key_Home, kKeyHome},        {Qt::Key_End, kKeyEnd},
    {Qt::Key_PageUp, kKeyPageUp},      {Qt::Key_PageDown, kKeyPageDown}, {Qt::Key_Insert, kKeyInsert},
    {Qt::Key_Delete, kKeyDelete},      {Qt::Key_Return, kKeyEnter},     {Qt::Key_Enter, kKeyEnter},
    {Qt::Key_Backspace, kKeyBackspace}, {Qt::Key_Escape, kKeyEscape},   {Qt::Key_Tab, kKeyTab},
    {Qt::Key_Backtab, kKeyTab},        {Qt::Key_Space, kKeySpace},      {Qt::Key_Shift, kKeyShift},
    {Qt::Key_Control, kKeyControl},    {Qt::Key_Alt, kKeyAlt},
};

}  // namespace

int KeyFromQt(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return kKeyA + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return kKey0 + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return kKeyF1 + (qtKey - Qt::Key_F1);
  for (const KeyPair& k : kOtherKeys) {
    if (k.qt == qtKey) return k.ours;
  }
  return kKeyNone;
}

int TypedCharacter(int code, bool ctrl, bool shift, bool alt, const QString& qtText) {
  if (code != kKeyNone) return KeyCharacter(code, ctrl, shift, alt);
  if (ctrl || alt || qtText.size() != 1) return 0;
  const char16_t c = qtText.at(0).unicode();
  return c >= 0x20 && c < 0x7F ? c : 0;
}

}  // namespace volmar
