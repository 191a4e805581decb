// The headless renderer: builds the scene its options describe and writes the picture the
// scene area would show.
#pragma once

#include <string>

#include "app/batch_options.h"

namespace volmar {

// 0 on success; otherwise non-zero with a message for the user in `error`.
int RunBatch(const BatchOptions& options, std::string& error);

}  // namespace volmar
