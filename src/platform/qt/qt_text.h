// The program's texts, UTF-8 in views, as Qt strings.
#pragma once

#include <QString>
#include <string_view>

namespace volmar {

inline QString ToQString(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace volmar
