/*
 * Converts between std::string and QString, with file names going through QFile's encoding and
 * other text through UTF-8.
 */
#include "common/ui/qtext.h"

#include <QFile>
#include <QStringDecoder>

#include "common/encoding.h"

namespace vp {

// Passing the length keeps text after an embedded null character.
QString FromText(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString FromProgressText(const std::string& text) { return FromText(text); }

std::string ToFileName(const QString& name) { return QFile::encodeName(name).toStdString(); }

QString FromFileName(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

std::string ToProgressText(const QString& text) { return text.toStdString(); }

QString MessageText(const std::string& bytes) {
  QString text = FromProgressText(bytes);
  // Each CR is replaced by itself, so a CR LF pair would give two line breaks.
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

}  // namespace vp
