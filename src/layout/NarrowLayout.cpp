// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NarrowLayout.h"

#include "foundations/InternalError.h"

#include <algorithm>
#include <cmath>

namespace bunsho {

namespace {

// Twips: 15 a CSS pixel, 20 a point.
constexpr int TwipsPerPixel = 15;
constexpr int TwipsPerPoint = 20;

constexpr int Margin = 120;
constexpr int Inner = NarrowWidth - 2 * Margin;
// Between two controls side by side, and between two lines.
constexpr int Gap = 60;
constexpr int LineGap = 120;
// A line of 12-point text (16 pixels), with room round its ink.
constexpr int TextLine = 330;
// The hint's two lines of 12 points.
constexpr int HintHeight = 2 * 240 + 60;
// The values' slots: two columns, each a caption and its box.
constexpr int SlotColumn = (Inner - Gap) / 2;
constexpr int SlotCaptionWidth = 660;
// The keypad's frame reaches nearer the window's edges than the other
// controls, so that two groups of keys fit side by side: its title's
// height above the keys, its inset round them.
constexpr int KeypadLeft = Margin - Gap;
constexpr int KeypadInset = Gap;
constexpr int KeypadTitle = 360;
constexpr int KeyArea = NarrowWidth - 2 * (KeypadLeft + KeypadInset);
// Between two keys of a group, and between two groups.
constexpr int KeyGap = 45;
constexpr int GroupGap = 60;
// Two rows of keys (or two groups) the wide table has this near or nearer
// are read as touching: its keys overlap their neighbours by a pixel.
constexpr int Touching = 30;

static_assert(KeyArea == Inner, "the keys take the width of the other controls");

FontStyle legible(FontStyle font)
{
    font.points = std::max(font.points, NarrowLeastPoints);
    return font;
}

// Up to a whole pixel.
int wholePixels(double twips)
{
    return int(std::ceil(twips / TwipsPerPixel - 1e-9)) * TwipsPerPixel;
}

ControlRow *rowOf(std::vector<SheetControl> &controls, SheetRole role)
{
    const auto found = std::ranges::find(controls, role, &SheetControl::role);
    return found == controls.end() ? nullptr : &found->row;
}

// A prompt's height for its caption on the arrangement's width: every
// character a full em (the proportional kana take less), and a line more
// for a phrase that a line ends before, since a line ends only between
// phrases.
int promptHeight(std::u16string_view caption, FontStyle font)
{
    const double em = font.points * TwipsPerPoint;
    const int perLine = std::max(1, int(Inner / em));
    const int lines = int((caption.size() + perLine - 1) / perLine) + 1;
    return wholePixels(lines * em + Gap);
}

// The indices 0 to n - 1 in the order of their keys, the smallest first
// and equal ones as they come: a keypad's few keys, a sheet's buttons.
std::vector<int> orderedBy(const std::vector<long long> &keys)
{
    std::vector<int> order;
    for (int k = 0; k < int(keys.size()); ++k) {
        auto at = order.begin();
        while (at != order.end() && keys[std::size_t(*at)] <= keys[std::size_t(k)])
            ++at;
        order.insert(at, k);
    }
    return order;
}

// The groups in the key area, each where it lies highest, then furthest
// left, clear of those placed before it: the digits' group on the left,
// a narrow group beside it, the next under them. The area's height.
//
// A group is rows of keys that touch one another in the wide table (a
// keypad's digits, its units); between two groups the table leaves space.
// In a group the keys keep their columns as the wide table has them (keys
// that start alike stand one over another), each key at least the least
// target and the wider ones wider by as much.
int placeKeys(std::span<const KeyRow> wide, std::vector<KeyRow> &narrow, int areaLeft, int areaTop)
{
    const std::size_t count = wide.size();
    int least = NarrowLeastTarget;
    for (const KeyRow &key : wide)
        least = std::min(least, key.place.width);
    const double enlarge = double(NarrowLeastTarget) / std::max(1, least);
    std::vector<int> width(count);
    std::vector<int> height(count);
    for (std::size_t k = 0; k < count; ++k) {
        width[k] = std::max(NarrowLeastTarget, wholePixels(wide[k].place.width * enlarge));
        height[k] = std::max(NarrowLeastTarget, wholePixels(wide[k].place.height * enlarge));
    }

    // Each key's group and row, from the top.
    std::vector<long long> byPlace(count);
    for (std::size_t k = 0; k < count; ++k)
        byPlace[k] = wide[k].place.top * 100000LL + wide[k].place.left;
    std::vector<int> group(count);
    std::vector<int> row(count);
    int groups = 0;
    int rows = 0;
    int reach = 0;
    for (const int k : orderedBy(byPlace)) {
        const TwipsRect &place = wide[std::size_t(k)].place;
        if (groups == 0 || place.top > reach + Touching) {
            ++groups;
            ++rows;
        } else if (place.top >= reach - Touching) {
            ++rows;
        }
        group[std::size_t(k)] = groups - 1;
        row[std::size_t(k)] = rows - 1;
        reach = std::max(reach, place.top + place.height);
    }

    // Each key's column in its group: the keys' left edges, those within a
    // touch of one another as one.
    std::vector<long long> byColumn(count);
    for (std::size_t k = 0; k < count; ++k)
        byColumn[k] = group[k] * 100000LL + wide[k].place.left;
    std::vector<int> column(count);
    std::vector<int> columnWidths; // of every group's columns, one after another
    std::vector<int> columnStart(std::size_t(groups) + 1, 0);
    int lastGroup = -1;
    int lastLeft = 0;
    for (const int k : orderedBy(byColumn)) {
        const std::size_t at = std::size_t(k);
        if (group[at] != lastGroup || wide[at].place.left > lastLeft + Touching) {
            if (group[at] != lastGroup)
                columnStart[std::size_t(group[at])] = int(columnWidths.size());
            columnWidths.push_back(0);
            lastLeft = wide[at].place.left;
        }
        lastGroup = group[at];
        column[at] = int(columnWidths.size()) - 1;
        columnWidths[std::size_t(column[at])] =
            std::max(columnWidths[std::size_t(column[at])], width[at]);
    }
    std::vector<int> columnLeft(columnWidths.size(), 0);
    for (std::size_t c = 1; c < columnWidths.size(); ++c) {
        const bool first = std::ranges::find(columnStart, int(c)) != columnStart.end();
        columnLeft[c] = first ? 0 : columnLeft[c - 1] + columnWidths[c - 1] + KeyGap;
    }

    // The keys in their group, row by row from the left: a key at its
    // column, or after the key before it where that is wider.
    std::vector<long long> byRow(count);
    for (std::size_t k = 0; k < count; ++k)
        byRow[k] = row[k] * 100000LL + wide[k].place.left;
    std::vector<TwipsRect> inGroup(count);
    std::vector<TwipsRect> groupBox(std::size_t(groups), TwipsRect{0, 0, 0, 0});
    int lastRow = -1;
    int lastRowKey = 0;
    int top = 0;
    int right = 0;
    int rowHeight = 0;
    for (const int k : orderedBy(byRow)) {
        const std::size_t at = std::size_t(k);
        TwipsRect &box = groupBox[std::size_t(group[at])];
        if (row[at] != lastRow) {
            const bool firstRow = lastRow < 0 || group[at] != group[std::size_t(lastRowKey)];
            top = firstRow ? 0 : top + rowHeight + KeyGap;
            right = -KeyGap;
            rowHeight = 0;
            lastRow = row[at];
            lastRowKey = k;
        }
        const int left = std::max(columnLeft[std::size_t(column[at])], right + KeyGap);
        inGroup[at] = {left, top, width[at], height[at]};
        right = left + width[at];
        rowHeight = std::max(rowHeight, height[at]);
        box.width = std::max(box.width, right);
        box.height = std::max(box.height, top + rowHeight);
    }

    // Each group where it lies highest, then furthest left.
    int bottom = 0;
    for (int g = 0; g < groups; ++g) {
        TwipsRect &box = groupBox[std::size_t(g)];
        int bestTop = -1;
        int bestLeft = 0;
        for (int candidate = -1; candidate < g; ++candidate) {
            const int left = candidate < 0 ? 0
                                           : groupBox[std::size_t(candidate)].left
                    + groupBox[std::size_t(candidate)].width + GroupGap;
            if (left > 0 && left + box.width > KeyArea)
                continue;
            int lowest = 0;
            for (int other = 0; other < g; ++other) {
                const TwipsRect &placed = groupBox[std::size_t(other)];
                if (left < placed.left + placed.width && placed.left < left + box.width)
                    lowest = std::max(lowest, placed.top + placed.height + GroupGap);
            }
            if (bestTop < 0 || lowest < bestTop || (lowest == bestTop && left < bestLeft)) {
                bestTop = lowest;
                bestLeft = left;
            }
        }
        box.left = bestLeft;
        box.top = bestTop;
        bottom = std::max(bottom, box.top + box.height);
    }
    for (std::size_t k = 0; k < count; ++k) {
        const TwipsRect &box = groupBox[std::size_t(group[k])];
        narrow[k].place = {areaLeft + box.left + inGroup[k].left,
                           areaTop + box.top + inGroup[k].top, inGroup[k].width, inGroup[k].height};
    }
    return bottom;
}

// Buttons side by side across the width, in the order given, each as wide
// as its share: its caption's characters and two more of room.
void buttonRow(std::span<ControlRow *const> buttons, int top)
{
    int shares = 0;
    for (const ControlRow *button : buttons)
        shares += int(button->caption.size()) + 2;
    const int room = Inner - int(buttons.size() - 1) * Gap;
    int left = Margin;
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        ControlRow &button = *buttons[k];
        const int share = int(button.caption.size()) + 2;
        const int width = k + 1 == buttons.size()
            ? Margin + Inner - left
            : room * share / shares / TwipsPerPixel * TwipsPerPixel;
        button.place = {left, top, width, NarrowLeastTarget};
        left += width + Gap;
    }
}

} // namespace

NarrowSheetLayout narrowSheetLayout(const SheetLayout &wide,
                                    std::span<const std::u16string_view> promptCaptions)
{
    if (promptCaptions.size() != std::size_t(PromptCount))
        throw InternalError("a narrow sheet takes the captions of the ten prompts");
    NarrowSheetLayout narrow{
        .clientWidth = NarrowWidth,
        .clientHeight = 0,
        .windowFont = legible(wide.windowFont),
        .controls = {wide.controls.begin(), wide.controls.end()},
        .keys = {wide.keys.begin(), wide.keys.end()},
    };
    std::vector<SheetControl> &controls = narrow.controls;
    for (SheetControl &control : controls)
        control.row.font = legible(control.row.font);
    for (KeyRow &key : narrow.keys)
        key.font = legible(key.font);
    const auto row = [&](SheetRole role) -> ControlRow & {
        ControlRow *found = rowOf(controls, role);
        if (!found)
            throw InternalError("a sheet's table lacks one of its roles");
        return *found;
    };

    int top = Margin;
    // The tally and its praise, a line each.
    row(SheetRole::Tally).place = {Margin, top, Inner, TextLine};
    top += TextLine + Gap;
    row(SheetRole::Praise).place = {Margin, top, Inner, TextLine};
    top += TextLine + LineGap;

    // The prompts, one at a time, in one place high enough for the longest.
    int promptsHeight = 0;
    for (int k = 0; k < PromptCount; ++k) {
        const ControlRow &prompt = row(promptRole(Prompt(k)));
        promptsHeight = std::max(promptsHeight, promptHeight(promptCaptions[k], prompt.font));
    }
    for (int k = 0; k < PromptCount; ++k)
        row(promptRole(Prompt(k))).place = {Margin, top, Inner, promptsHeight};
    top += promptsHeight + LineGap;

    // The values' slots: (ア) over (イ) on the left, (ウ) over (エ) on the
    // right, each caption beside its box.
    int slotsHeight = 0;
    for (const Box slot : {Box::A, Box::I, Box::U, Box::E}) {
        const bool right = slot == Box::U || slot == Box::E;
        const bool lower = slot == Box::I || slot == Box::E;
        ControlRow &box = row(boxRole(slot));
        ControlRow &caption = row(slotCaptionRole(slot));
        const int left = Margin + (right ? SlotColumn + Gap : 0);
        const int boxHeight = box.place.height;
        const int boxTop = top + (lower ? boxHeight + Gap : 0);
        box.place = {left + SlotCaptionWidth + Gap, boxTop,
                     std::min(box.place.width, SlotColumn - SlotCaptionWidth - Gap), boxHeight};
        caption.place = {left, boxTop + (boxHeight - caption.place.height) / 2, SlotCaptionWidth,
                         caption.place.height};
        slotsHeight = std::max(slotsHeight, boxTop + boxHeight - top);
    }
    top += slotsHeight + LineGap;

    // The model, while "答え合わせ" is held: where the pupil's boxes are seen
    // with it, just above them.
    {
        ControlRow &caption = row(SheetRole::ModelCaption);
        ControlRow &expression = row(SheetRole::ModelExpression);
        ControlRow &answer = row(SheetRole::ModelAnswer);
        const int left = Margin + caption.place.width + Gap;
        caption.place = {Margin, top, caption.place.width, caption.place.height};
        expression.place = {left, top, Margin + Inner - left, expression.place.height};
        answer.place = {left, top + expression.place.height + Gap, Margin + Inner - left,
                        answer.place.height};
        top = std::max(caption.place.top + caption.place.height,
                       answer.place.top + answer.place.height)
            + LineGap;
    }

    // 式 and 答え: each its caption, its box and its mark on a line.
    const auto boxLine = [&](SheetRole captionRole, SheetRole boxRole, SheetRole markRole) {
        ControlRow &caption = row(captionRole);
        ControlRow &box = row(boxRole);
        ControlRow &mark = row(markRole);
        const int lineHeight = std::max(NarrowLeastTarget, box.place.height);
        caption.place = {Margin, top + (lineHeight - caption.place.height) / 2, caption.place.width,
                         caption.place.height};
        mark.place = {Margin + Inner - mark.place.width, top + (lineHeight - mark.place.height) / 2,
                      mark.place.width, mark.place.height};
        const int boxLeft = Margin + caption.place.width + Gap;
        box.place = {boxLeft, top, mark.place.left - Gap - boxLeft, lineHeight};
        top += lineHeight + Gap;
    };
    boxLine(SheetRole::ExpressionCaption, SheetRole::Expression, SheetRole::ExpressionMark);
    boxLine(SheetRole::AnswerCaption, SheetRole::Answer, SheetRole::AnswerMark);

    // The hint, wrapped on two lines of the width.
    ControlRow &hint = row(SheetRole::Hint);
    hint.place = {Margin, top, Inner, HintHeight};
    hint.look |= WordWrap;
    top += HintHeight + Gap;

    // The keypad under the boxes, its keys in the groups the wide table
    // has them in.
    ControlRow &keypad = row(SheetRole::Keypad);
    const int keysHeight =
        placeKeys(wide.keys, narrow.keys, KeypadLeft + KeypadInset, top + KeypadTitle);
    keypad.place = {KeypadLeft, top, NarrowWidth - 2 * KeypadLeft,
                    KeypadTitle + keysHeight + KeypadInset};
    top += keypad.place.height + LineGap;

    // The buttons in a row, in the wide table's order from the left.
    std::vector<ControlRow *> buttons;
    for (SheetControl &control : controls) {
        if (control.row.kind == ControlKind::Button)
            buttons.push_back(&control.row);
    }
    std::vector<long long> lefts;
    for (const ControlRow *button : buttons)
        lefts.push_back(button->place.left);
    std::vector<ControlRow *> inRow;
    for (const int k : orderedBy(lefts))
        inRow.push_back(buttons[std::size_t(k)]);
    buttons = inRow;
    buttonRow(buttons, top);
    top += NarrowLeastTarget + LineGap;

    // メモ across the width.
    row(SheetRole::Scratch).place = {Margin, top, Inner, NarrowLeastTarget};
    top += NarrowLeastTarget + LineGap;

    // Last, what is never seen: the labels that hold the sheet's state and
    // the work fields, where a set has them.
    // A quarter of the width each: two labels and two fields at most.
    constexpr int UnseenWidth = (Inner - 3 * Gap) / 4;
    int left = Margin;
    int unseenHeight = 0;
    for (SheetControl &control : controls) {
        if (!holdsHiddenState(control.role) && !isWorkField(control.role))
            continue;
        const int height = std::max(control.row.place.height, TextLine);
        control.row.place = {left, top, UnseenWidth, height};
        left += UnseenWidth + Gap;
        unseenHeight = std::max(unseenHeight, height);
    }
    top += unseenHeight + Margin;
    narrow.clientHeight = top;
    return narrow;
}

ContentsLayout narrowContentsLayout(const ContentsLayout &wide)
{
    ContentsLayout narrow = wide;
    narrow.clientWidth = NarrowWidth;
    narrow.windowFont = legible(narrow.windowFont);
    int top = Margin;
    // Each set's line: its button, its name beside it, its tally under the
    // name.
    const int nameLeft = Margin + NarrowLeastTarget + LineGap;
    for (ContentsLayout::SetRows &set : narrow.sets) {
        set.button.place = {Margin, top, NarrowLeastTarget, NarrowLeastTarget};
        set.label.place = {nameLeft, top, Margin + Inner - nameLeft, NarrowLeastTarget};
        set.tally.place = {nameLeft, top + NarrowLeastTarget + Gap / 2, Margin + Inner - nameLeft,
                           TextLine};
        for (ControlRow *row : {&set.button, &set.label, &set.tally})
            row->font = legible(row->font);
        top = set.tally.place.top + TextLine + LineGap;
    }
    // "終了" and "プリント(P)…" in a row, then "ホームページへようこそ" across.
    const int half = (Inner - Gap) / 2;
    narrow.quit.place = {Margin, top, half, NarrowLeastTarget};
    narrow.printButton.row.place = {Margin + half + Gap, top, Inner - half - Gap,
                                    NarrowLeastTarget};
    top += NarrowLeastTarget + LineGap;
    narrow.homePage.place = {Margin, top, Inner, NarrowLeastTarget};
    top += NarrowLeastTarget + LineGap;
    for (ControlRow *row : {&narrow.quit, &narrow.printButton.row, &narrow.homePage})
        row->font = legible(row->font);
    narrow.clientHeight = top;
    return narrow;
}

} // namespace bunsho
