// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetTypes.h"

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

QString widgetName(Box box)
{
    static const std::array<QString, BoxCount> names{u"Text4"_s, u"Text5"_s,  u"Text6"_s,
                                                     u"Text7"_s, u"Text10"_s, u"Text11"_s};
    return names[index(box)];
}

QString widgetName(Prompt prompt)
{
    static const std::array<QString, PromptCount> names{
        u"Label2"_s,  u"Label5"_s,  u"Label7"_s,  u"Label9"_s,  u"Label11"_s,
        u"Label12"_s, u"Label13"_s, u"Label14"_s, u"Label15"_s, u"Label16"_s};
    return names[index(prompt)];
}

QString widgetName(InputBox box)
{
    static const std::array<QString, InputBoxCount> names{u"Text1"_s, u"Text2"_s, u"Text3"_s};
    return names[index(box)];
}

} // namespace bunsho
