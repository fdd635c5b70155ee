/*
 * Converts UTF-8 text to a QString by its stored length, so a zero byte inside it does not end it.
 */
#include "sumvale/formhelpers/ShownText.h"

namespace Sumvale {

QString ShownText(const std::string& Text) {
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

} // namespace Sumvale
