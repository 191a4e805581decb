// The outline font source on Qt: families from QFontDatabase, outlines from QRawFont.
#pragma once

namespace volmar {

// Makes Qt's fonts the program's OutlineFonts() (a GUI application object is made when the
// process has none, as text drawing does).
void InstallQtOutlineFonts();

}  // namespace volmar
