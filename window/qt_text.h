#pragma once

// The one place where the window's QString meets the UTF-8 of the logic and the core.

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace window {

/// A UTF-8 text of the logic as a QString.
inline QString qt(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

/// A QString as UTF-8, for the logic.
inline std::string utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace window
