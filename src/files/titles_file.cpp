// Writing the titles file from the scene's and the objects' title items.
#include "files/titles_file.h"

#include "files/file_messages.h"
#include "files/scene_settings.h"
#include "store/footprint.h"
#include "store/heap.h"
#include "store/scene.h"

namespace volmar {

namespace {

bool WriteLine(ByteStream& f, const std::string& line) {
  return f.Write(reinterpret_cast<const std::uint8_t*>(line.data()), line.size());
}

}  // namespace

std::string TitlesFileLine(int textId) {
  // A title's lines end with a zero byte, except that the last may end with the item.
  const std::uint8_t* p = ItemData(textId);
  std::uint32_t size = ItemSize(textId), at = 0;
  std::string out;
  for (int line = 0; line < kTitleLines; ++line) {
    std::string text;
    while (at < size && p[at] != 0) text.push_back(static_cast<char>(p[at++]));
    if (at < size) ++at;  // the terminator
    if (text.size() < kTitleColumnWidth) text.resize(kTitleColumnWidth, ' ');
    out += text;
  }
  return out + "\r\n";
}

int WriteTitlesFile(ByteStream& f) {
  if (!f.Seek(0)) return FileError(msg::kFileDoesNotExist, &f);
  if (!WriteLine(f, TitlesFileLine(kSceneTitleId))) return FileError(msg::kCouldNotWrite, &f);
  for (FootprintHandle h = FootprintState().head; h != 0; h = OlderFootprint(h))
    if (!WriteLine(f, TitlesFileLine(ObjectTitle(FootprintObject(h))))) return FileError(msg::kCouldNotWrite, &f);
  return 1;
}

}  // namespace volmar
