// Illustrator 1.1 output: the Illustrator header comments, prolog procset and setup, and the
// picture as Illustrator path operators with CMYK colours, inside the DOS EPS container.
#pragma once

#include <cstdint>
#include <string>

#include "files/stream.h"
#include "output/output_settings.h"  // FormatHundredths writes the coordinates
#include "output/postscript.h"

namespace volmar {

// The Illustrator page: 1/10 point units, 8 x 10.5 inches; y grows downward in the target
// and upward in the file.
constexpr std::int32_t kIllustratorPageWidth = 5760;
constexpr std::int32_t kIllustratorPageHeight = 7560;
constexpr PageModel kIllustratorPageModel{5760, 20300, 7560, 26600, kIllustratorPageWidth};

// The procset as held: pieces written exactly as they are, each followed by CR LF unless it
// runs on into the next piece.
int IllustratorProcSetPieces();
const char* IllustratorProcSetPiece(int i);
bool IllustratorPieceRunsOn(int i);

// The CMYK of a colour, each fraction with three decimals and its trailing space.
std::string IllustratorCmyk(Colour colour);

// The body writer that the EPS writer calls in place of its own PostScript; 1 or 0 after
// "Could not write file" or "File does not exist" was shown.
int WriteIllustratorBody(ByteStream& file, const PostScriptJob& job);

// "Illustrator 1.1 Format": the EPS job with the Illustrator body, always with the DOS EPS
// header. Every setting the job changes is back on return.
int WriteIllustratorFile(ByteStream& file, const PostScriptJob& job);

}  // namespace volmar
