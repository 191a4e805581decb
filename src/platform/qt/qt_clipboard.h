// The system clipboard for the Qt host: a copied picture becomes a monochrome image.
#pragma once

namespace volmar {

void InstallQtClipboard();

}  // namespace volmar
