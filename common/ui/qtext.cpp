#include "common/ui/qtext.h"

#include <QFile>
#include <QStringDecoder>

#include "common/encoding.h"

namespace vp {

QString FromWindows1252(const std::string& bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    out.append(QChar(static_cast<char16_t>(From1252(c))));
  }
  return out;
}

QString FromProgressText(const std::string& bytes) { return FromWindows1252(bytes); }

std::string ToFileName(const QString& name) { return QFile::encodeName(name).toStdString(); }

QString FromFileName(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

std::string ToProgressText(const QString& text) {
  return DecodeToWindows1252(text.toUtf8().toStdString(), '?');
}

QString MessageText(const std::string& bytes) {
  QString text = FromProgressText(bytes);
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

}  // namespace vp
