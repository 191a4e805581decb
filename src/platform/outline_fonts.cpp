// The installed outline fonts' source, set by the host.
#include "platform/outline_fonts.h"

namespace volmar {
namespace {
OutlineFontSource* g_source = nullptr;
}  // namespace

OutlineFontSource* OutlineFonts() { return g_source; }
void SetOutlineFonts(OutlineFontSource* source) { g_source = source; }

}  // namespace volmar
