// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The layout of a problem sheet as data: the window's client size, colours
// and font, every control as a row bound to the role it plays on the
// sheet, and the keypad's keys with what each does. Each set's sheet has a
// table of its own (Sheet<N>Layout.cpp); a front-end finds a control by its
// role, never by its objectName, which stays in the row for tests, for
// assistive technology and for readers.

#include "ControlRow.h"
#include "drill/Keypad.h"
#include "drill/SheetTypes.h"

#include <array>
#include <iterator>
#include <span>
#include <string_view>

namespace bunsho {

// What a control is on the sheet, each role once, with its name: the list
// makes both the enumeration and the names that tests, tools and the web
// page know the roles by. The roles of one kind follow one another in the
// order of the drill's own enumerations (Prompt, Box, InputBox).
#define BUNSHO_SHEET_ROLES(X)                                                                      \
    X(FocusTracker) /* the hidden label that names the box last focused */                         \
    X(ProblemType)  /* the hidden label that holds ProblemType */                                  \
    X(Prompt1)      /* ... Prompt10: the prompt of each problem */                                 \
    X(Prompt2)                                                                                     \
    X(Prompt3)                                                                                     \
    X(Prompt4)                                                                                     \
    X(Prompt5)                                                                                     \
    X(Prompt6)                                                                                     \
    X(Prompt7)                                                                                     \
    X(Prompt8)                                                                                     \
    X(Prompt9)                                                                                     \
    X(Prompt10)                                                                                    \
    X(SlotCaptionA) /* "（ア）" ... "(エ）" beside the value slots */                         \
    X(SlotCaptionI)                                                                                \
    X(SlotCaptionU)                                                                                \
    X(SlotCaptionE)                                                                                \
    X(SlotA) /* the value slots (ア) to (エ), then the two hidden work fields */                 \
    X(SlotI)                                                                                       \
    X(SlotU)                                                                                       \
    X(SlotE)                                                                                       \
    X(WorkField1)                                                                                  \
    X(WorkField2)                                                                                  \
    X(Expression) /* the pupil's boxes */                                                          \
    X(Answer)                                                                                      \
    X(Scratch)                                                                                     \
    X(ExpressionCaption) /* "式" */                                                               \
    X(AnswerCaption)     /* "答え" */                                                            \
    X(ExpressionMark)                                                                              \
    X(AnswerMark)                                                                                  \
    X(Hint)         /* the line after a "×" that says what is wrong */                            \
    X(ModelCaption) /* "解答" */                                                                 \
    X(ModelExpression)                                                                             \
    X(ModelAnswer)                                                                                 \
    X(PoseButton)      /* "出題" */                                                              \
    X(GradeButton)     /* "採点" */                                                              \
    X(ShowModelButton) /* "答え合わせ" */                                                     \
    X(QuitButton)      /* "終了" */                                                              \
    X(Keypad)          /* the frame "入力" that holds the keys */                                \
    X(Tally)  /* "きょう 7もん中 5もん ○": the set's problems graded since the start */  \
    X(Praise) /* a word of praise after each whole ten of them */

enum class SheetRole {
#define BUNSHO_ROLE_ENUMERATOR(name) name,
    BUNSHO_SHEET_ROLES(BUNSHO_ROLE_ENUMERATOR)
#undef BUNSHO_ROLE_ENUMERATOR
};

inline constexpr std::u16string_view SheetRoleNames[] = {
#define BUNSHO_ROLE_NAME(name) u## #name,
    BUNSHO_SHEET_ROLES(BUNSHO_ROLE_NAME)
#undef BUNSHO_ROLE_NAME
};
inline constexpr int SheetRoleCount = int(std::size(SheetRoleNames));

constexpr std::u16string_view roleName(SheetRole role)
{
    return SheetRoleNames[int(role)];
}

constexpr SheetRole promptRole(Prompt prompt)
{
    return SheetRole(int(SheetRole::Prompt1) + index(prompt));
}

constexpr SheetRole slotCaptionRole(Box slot)
{
    return SheetRole(int(SheetRole::SlotCaptionA) + index(slot));
}

// A value slot's or a work field's box.
constexpr SheetRole boxRole(Box box)
{
    return SheetRole(int(SheetRole::SlotA) + index(box));
}

constexpr SheetRole inputRole(InputBox box)
{
    return SheetRole(int(SheetRole::Expression) + index(box));
}

// The pupil's boxes: the expression, the answer and the scratch box.
constexpr bool isInputBox(SheetRole role)
{
    return role >= inputRole(InputBox::Expression) && role <= inputRole(InputBox::Scratch);
}

constexpr bool isWorkField(SheetRole role)
{
    return role == SheetRole::WorkField1 || role == SheetRole::WorkField2;
}

// The kind of control each role is.
constexpr ControlKind kindOf(SheetRole role)
{
    switch (role) {
    case SheetRole::SlotA:
    case SheetRole::SlotI:
    case SheetRole::SlotU:
    case SheetRole::SlotE:
    case SheetRole::WorkField1:
    case SheetRole::WorkField2:
    case SheetRole::Expression:
    case SheetRole::Answer:
    case SheetRole::Scratch:
    case SheetRole::ModelExpression:
    case SheetRole::ModelAnswer:
        return ControlKind::TextBox;
    case SheetRole::PoseButton:
    case SheetRole::GradeButton:
    case SheetRole::ShowModelButton:
    case SheetRole::QuitButton:
        return ControlKind::Button;
    case SheetRole::Keypad:
        return ControlKind::Frame;
    default:
        return ControlKind::Label;
    }
}

// What assistive technology says of a control, on every front-end: the
// name of a box that no caption names (empty for the others), and what a
// mark, "答え合わせ" or a key is for.
struct AccessibleText
{
    SheetRole role;
    std::u16string_view name;
    std::u16string_view description;
};

inline constexpr AccessibleText AccessibleTexts[] = {
    {SheetRole::Expression, u"式", {}},
    {SheetRole::Answer, u"答え", {}},
    {SheetRole::Scratch, u"メモ", {}},
    {SheetRole::SlotA, u"（ア）", {}},
    {SheetRole::SlotI, u"（イ）", {}},
    {SheetRole::SlotU, u"（ウ）", {}},
    {SheetRole::SlotE, u"（エ）", {}},
    {SheetRole::ModelExpression, u"解答の式", {}},
    {SheetRole::ModelAnswer, u"解答の答え", {}},
    {SheetRole::WorkField1, u"作業欄1", {}},
    {SheetRole::WorkField2, u"作業欄2", {}},
    {SheetRole::ExpressionMark, {}, u"式の採点"},
    {SheetRole::AnswerMark, {}, u"答えの採点"},
    {SheetRole::ShowModelButton, {}, u"押している間、解答を表示します"},
};

// How assistive technology says a mark that the sheet shows: read as it is
// written, "×" would be told as the multiplication sign.
struct SpokenText
{
    std::u16string_view shown;
    std::u16string_view spoken;
};

inline constexpr SpokenText SpokenMarks[] = {
    {u"○", u"まる"},
    {u"×", u"ばつ"},
};

constexpr bool isMark(SheetRole role)
{
    return role == SheetRole::ExpressionMark || role == SheetRole::AnswerMark;
}

// The labels that hold the sheet's state for the program (the box last
// focused, the problem's type), drawn in the window's own colour: never
// read to the pupil.
constexpr bool holdsHiddenState(SheetRole role)
{
    return role == SheetRole::FocusTracker || role == SheetRole::ProblemType;
}

// The controls whose text is told to assistive technology whenever it
// changes, without the focus on them: the marks and the hint.
constexpr bool isLive(SheetRole role)
{
    return role == SheetRole::ExpressionMark || role == SheetRole::AnswerMark
        || role == SheetRole::Hint;
}

constexpr std::u16string_view keyDescription(KeyAction action)
{
    return action == KeyAction::Clear ? u"入力欄を空にします" : u"入力欄に書き込みます";
}

struct SheetControl
{
    SheetRole role;
    ControlRow row; // the prompts' captions come from the bank
};

// A key of the keypad, drawn over the keypad's frame; its place is in the
// window's coordinates.
struct KeyRow
{
    std::u16string_view objectName;
    Key key;
    TwipsRect place;
    Rgb colour;
    FontStyle font;
    int tab;

    constexpr ControlRow control() const
    {
        return {objectName, ControlKind::Button, key.text, place, font, colour, NoColour, Plain,
                tab};
    }
};

// How the table of contents lists the set: its button, the label with
// the set's name beside it, and the label of its tally after that.
struct ContentsEntry
{
    std::u16string_view buttonName;
    std::u16string_view buttonCaption;
    std::u16string_view labelName;
    double labelPoints;
    std::u16string_view tallyName;
};

struct SheetLayout
{
    std::u16string_view objectName; // "Form1"
    int clientWidth;                // twips
    int clientHeight;
    Rgb background;
    FontStyle windowFont;
    std::span<const SheetControl> controls; // in creation order: later ones lie on top
    std::span<const KeyRow> keys;
    ContentsEntry contents;
};

// True when every role has exactly one row of its kind, the work fields
// exactly where workFields says so; each layout table asserts it of itself.
constexpr bool bindsEveryRole(std::span<const SheetControl> controls, bool workFields)
{
    std::array<int, SheetRoleCount> rows{};
    for (const SheetControl &control : controls) {
        if (control.row.kind != kindOf(control.role))
            return false;
        ++rows[int(control.role)];
    }
    for (int k = 0; k < SheetRoleCount; ++k) {
        const int wanted = isWorkField(SheetRole(k)) && !workFields ? 0 : 1;
        if (rows[k] != wanted)
            return false;
    }
    return true;
}

} // namespace bunsho
