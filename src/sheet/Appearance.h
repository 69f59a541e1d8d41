// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The look every window of the drill shares, set up once before the first
// widget: the Fusion style, which paints a button's face in its palette
// colour on every desktop (its faces drawn without its pixmap cache), and the Japanese face "ＭＳ Ｐゴシック" mapped to
// a face with its metrics that Debian ships (IPAPGothic, then Noto Sans CJK
// JP), under both of its spellings.

#include <QFont>
#include <QString>

namespace bunsho {

struct FontStyle;

void prepareAppearance();

// The drill's face at the given size and weight.
QFont drillFont(const FontStyle &row);

// The name by which windows ask for the face.
QString drillFontFamily();

} // namespace bunsho
