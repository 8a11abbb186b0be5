// The Help > About box of both programs: name, version, what it does, the
// licence and where the default lists come from.
#pragma once

#include <QString>
#include <QWidget>

namespace vp {

void ShowAbout(QWidget* parent, const QString& program, const QString& version, const QString& whatItDoes);

}  // namespace vp
