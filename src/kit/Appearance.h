// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The look every window of the drill shares, set up once the application
// object exists and before the first widget: the Fusion style, which paints
// a button's face in its palette colour on every desktop (its faces drawn
// without its pixmap cache); the Japanese face "ＭＳ Ｐゴシック" mapped, under
// both of its spellings, to a face with its metrics that Debian ships
// (IPAPGothic, then Noto Sans CJK JP), the same under every locale; and Qt's
// own texts in Japanese.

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
