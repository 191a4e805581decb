// Our own block font for 3-D text: a 5 x 7 pixel pattern per printable character, built as
// solid letters (one box per horizontal run of lit pixels) and written as character files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace volmar {

// The size of one pixel of a block letter in model units; a letter is 5 pixels wide (along
// y, the direction text runs), 7 high (along x, row 0 at the top, x pointing down) and two
// pixels deep (along z), centred on the origin.
constexpr std::int16_t kBlockPixel = 640;

// The pattern of a character code 33..126: seven rows, bit 4 the leftmost pixel. Other codes
// read as blank.
const std::uint8_t* BlockPattern(int c);

// Builds the block letter of c (33..126) as one object in the current store, titled
// "Character: c", and adds it to the scene. 0, kOutOfStoreMemory with nothing added, or 1
// for a code that has no letter.
int BuildBlockCharacter(char c);

// Writes one character file per printable character into dir (which must exist), each
// named as the text builder looks for it and holding that letter alone. Each letter is built
// in a store of its own, so the current scene is replaced by an empty one. 0, or the code
// of the first character whose file could not be built or written.
// `build` makes the letter of a character (by default the block letter); a character it
// answers 1 for (no letter) gets no file.
int WriteFontDirectory(const std::string& dir, const std::function<int(char)>& build = BuildBlockCharacter);

}  // namespace volmar
