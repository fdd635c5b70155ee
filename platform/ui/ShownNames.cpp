#include "sumvale/formhelpers/ShownText.h"

#include <QByteArray>
#include <QFile>

namespace Sumvale {

QString ShownText(const std::string& Text) {
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

QString ShownName(const std::string& Name) {
    return QFile::decodeName(QByteArray(Name.data(), static_cast<qsizetype>(Name.size())));
}

std::string NameFromShown(const QString& Shown) {
    return QFile::encodeName(Shown).toStdString();
}

} // namespace Sumvale
