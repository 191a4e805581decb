// Qt's keys in our key codes, and the character a key press types, for the Qt host.
#pragma once

#include <QString>

namespace volmar {

// Our key code (platform/keys.h) for a Qt key, or kKeyNone for a key we have no code for
// (punctuation, shifted symbols, Meta, ...).
int KeyFromQt(int qtKey);

// The character code to post after the key down, or 0 for none. Our own keys type what
// KeyCharacter says; a key without a code of ours types the printable character Qt reports
// (so Shift+1 still types '!' on any layout), unless Ctrl or Alt is held.
int TypedCharacter(int code, bool ctrl, bool shift, bool alt, const QString& qtText);

}  // namespace volmar
