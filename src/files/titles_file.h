// The titles file (".TXT"): the scene's title and every object's title, one line each.
#pragma once

#include <string>

#include "files/stream.h"

namespace volmar {

constexpr int kTitleLines = 5;
constexpr std::size_t kTitleColumnWidth = 50;

// The line of one title item: its five text lines, each padded with spaces to 50 characters
// (a longer one is written whole), then carriage return and line feed.
std::string TitlesFileLine(int textId);
// The scene title first, then the title of every object with a footprint, newest first.
// 1 written, 0 failed with a message shown.
int WriteTitlesFile(ByteStream& file);

}  // namespace volmar
