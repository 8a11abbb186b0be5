// The "Text encoding" choice of both windows (how texts are read) and durad's
// "List encoding" (how its lists, stop list and class file are read).
#pragma once

#include <QComboBox>

#include "common/encoding.h"

namespace vp {

// A labelled choice of Automatic, UTF-8, UTF-16 and Windows-1252 at a fixed
// position (scaled), Automatic chosen: the label at `left`, the box 80 further.
QComboBox* PlaceEncodingChoice(QWidget* parent, int left, int top);
QComboBox* PlaceListEncodingChoice(QWidget* parent, int left, int top);
ReadEncoding ChosenEncoding(const QComboBox* choice);

}  // namespace vp
