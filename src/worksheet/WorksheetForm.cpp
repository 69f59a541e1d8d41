// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorksheetForm.h"

#include "foundations/InternalError.h"
#include "foundations/Numbers.h"
#include "sets/ProblemSets.h"

#include <algorithm>
#include <cmath>

namespace bunsho {

namespace {

// A whole number of low to high, as given.
bool wholeIn(double value, long long low, long long high)
{
    // Whole means no fraction: 2.5 differs from its floor and fails. NaN equals nothing, itself
    // included, so it fails too, and an infinity passes the first test but not the limits. A value
    // let through can therefore be cast without losing a fraction.
    return value == std::floor(value) && value >= double(low) && value <= double(high);
}

// The paper's options and the problems a page's, in the dialog's order.
constexpr FormOption PaperOptions[] = {
    {int(PaperSize::A4), u"a4", u"paperA4", u"A4"},
    {int(PaperSize::B5), u"b5", u"paperB5", u"B5"},
};
// The assertion below compares only how many choices there are. The values must be kept the same
// as PerPageChoices by hand: makeWorksheetRequest() checks against that list, while the form and
// wrongFieldMessage() offer this one.
constexpr FormOption PerPageOptions[] = {
    {3, u"3", u"perPage3", u"3もん"},
    {4, u"4", u"perPage4", u"4もん"},
    {6, u"6", u"perPage6", u"6もん"},
};
static_assert(std::size(PerPageOptions) == WorksheetRequest::PerPageChoices.size());

// The last seed a class of pupils may begin with.
long long lastSeed(int pupils)
{
    // Each pupil's sheet has a number one above the last pupil's, so a class uses seed to seed +
    // pupils - 1, and the end of that run must not pass MaxSeed. For 30 pupils the limit is
    // MaxSeed - 29; for one pupil it is MaxSeed itself.
    return (long long)(WorksheetRequest::MaxSeed) - (pupils - 1);
}

// Lowers only A to Z, without regard to locale; every other character stays as it is. "B5" becomes
// "b5".
std::u16string lowered(std::u16string_view text)
{
    std::u16string result(text);
    for (char16_t &c : result) {
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    }
    return result;
}

// Puts name in place of the first NAME alone, and returns a text without one unchanged. What is
// put in is not searched again, so a name that itself contains NAME does no harm.
std::u16string replaced(std::u16string text, std::u16string_view name)
{
    constexpr std::u16string_view placeholder = u"NAME";
    const std::size_t at = text.find(placeholder);
    if (at != std::u16string::npos)
        text.replace(at, placeholder.size(), name);
    return text;
}

} // namespace

WorksheetForm worksheetForm()
{
    // Built ahead of the rest because its choices come from problemSets(). The least of one
    // checked is the rule makeWorksheetRequest() keeps when it refuses an empty choice.
    FormField sets{.field = WorksheetField::Sets,
                   .kind = FieldKind::Choices,
                   .objectName = {},
                   .label = {u"問題セット", u'S'},
                   .leastChecked = 1};
    // The list is still empty when the first choice's last argument is worked out, and no longer
    // for those after it, so exactly one set starts checked.
    for (const ProblemSet &set : problemSets()) {
        // The first set, to begin with.
        sets.choices.push_back(
            {set.number, u"set" + wholeText(set.number), set.name, sets.choices.empty()});
    }
    // The limits are the constants makeWorksheetRequest() checks with, so form and check agree. A
    // chosen value is an option's value, not its place in the list. The seed's maximum holds for
    // one pupil; maximumLessBy names the field that lowers it, as lastSeed() does.
    return {
        .objectName = u"WorksheetDialog",
        .title = u"プリント",
        .fields = {std::move(sets),
                   {.field = WorksheetField::Problems,
                    .kind = FieldKind::Whole,
                    .objectName = u"problems",
                    .label = {u"問題の数", u'N'},
                    .minimum = WorksheetRequest::MinProblems,
                    .maximum = WorksheetRequest::MaxProblems,
                    .initial = WorksheetRequest::DefaultProblems},
                   {.field = WorksheetField::PerPage,
                    .kind = FieldKind::OneOf,
                    .objectName = u"perPage",
                    .label = {u"1ページの問題", u'G'},
                    .options = {std::begin(PerPageOptions), std::end(PerPageOptions)},
                    .chosen = WorksheetRequest::DefaultPerPage},
                   {.field = WorksheetField::Paper,
                    .kind = FieldKind::OneOf,
                    .objectName = u"paper",
                    .label = {u"用紙", u'Y'},
                    .options = {std::begin(PaperOptions), std::end(PaperOptions)},
                    .chosen = int(PaperSize::A4)},
                   {.field = WorksheetField::Answers,
                    .kind = FieldKind::Check,
                    .objectName = u"answers",
                    .label = {u"こたえのページをつける"},
                    .checked = true},
                   {.field = WorksheetField::Pupils,
                    .kind = FieldKind::Whole,
                    .objectName = u"pupils",
                    .label = {u"人数", u'C'},
                    .minimum = WorksheetRequest::MinPupils,
                    .maximum = WorksheetRequest::MaxPupils,
                    .initial = WorksheetRequest::MinPupils,
                    .note = FormNote{u"eachPupil",
                                     u"1人に1まい、番号が1つずつちがうプリントになります。"}},
                   {.field = WorksheetField::Seed,
                    .kind = FieldKind::Whole,
                    .objectName = u"seed",
                    .label = {u"番号", u'B'},
                    .minimum = WorksheetRequest::MinSeed,
                    .maximum = WorksheetRequest::MaxSeed,
                    .initial = std::nullopt,
                    .maximumLessBy = WorksheetField::Pupils,
                    .renew = FormButton{u"newNumbers", u"新しい数にする"},
                    .note = FormNote{u"sameNumber",
                                     u"同じ番号で、同じプリントをもう一度印刷できます。"}}},
        .accept = {u"print", u"印刷…"},
        .reject = {u"cancel", u"キャンセル"},
    };
}

// Checks one field after another and stops at the first wrong one, returning it without a request.
// Pupils must come before the seed, whose limit depends on them.
CheckedWorksheetRequest makeWorksheetRequest(const WorksheetEntries &entries)
{
    const auto sets = problemSets();
    // One flag for each set, at the same index as in sets.
    std::vector<bool> chosen(sets.size(), false);
    // The numbers are compared as doubles, uncast, so 1.5 matches no set instead of being cut to
    // 1. A number given twice is refused as well: for 2, 2 the second finds its flag already set.
    for (const double number : entries.setNumbers) {
        const auto listed = std::find_if(sets.begin(), sets.end(), [number](const ProblemSet &set) {
            return set.number == number;
        });
        if (listed == sets.end() || chosen[std::size_t(listed - sets.begin())])
            return {std::nullopt, WorksheetField::Sets};
        chosen[std::size_t(listed - sets.begin())] = true;
    }
    // Reached with no flag set only when no numbers were given.
    if (std::find(chosen.begin(), chosen.end(), true) == chosen.end())
        return {std::nullopt, WorksheetField::Sets};
    if (!wholeIn(entries.problems, WorksheetRequest::MinProblems, WorksheetRequest::MaxProblems))
        return {std::nullopt, WorksheetField::Problems};
    if (std::ranges::find(WorksheetRequest::PerPageChoices, entries.perPage)
        == WorksheetRequest::PerPageChoices.end())
        return {std::nullopt, WorksheetField::PerPage};
    const std::optional<PaperSize> paper = paperNamed(entries.paper);
    if (!paper)
        return {std::nullopt, WorksheetField::Paper};
    if (!wholeIn(entries.pupils, WorksheetRequest::MinPupils, WorksheetRequest::MaxPupils))
        return {std::nullopt, WorksheetField::Pupils};
    if (!wholeIn(entries.seed, WorksheetRequest::MinSeed, lastSeed(int(entries.pupils))))
        return {std::nullopt, WorksheetField::Seed};

    WorksheetRequest request;
    // Whatever sets a new request starts with must go, or they would be printed along with the
    // chosen ones.
    request.setNumbers.clear();
    // Going through sets rather than the entries puts the numbers in the order of problemSets(),
    // however they were entered.
    for (std::size_t k = 0; k < sets.size(); ++k) {
        if (chosen[k])
            request.setNumbers.push_back(sets[k].number);
    }
    // The checks above make these casts exact.
    request.problems = int(entries.problems);
    request.seed = std::uint32_t(entries.seed);
    request.answers = entries.answers;
    request.pupils = int(entries.pupils);
    request.paper = *paper;
    request.perPage = int(entries.perPage);
    // With a request present the field means nothing; Sets only fills the place. Look at the
    // request first.
    return {std::move(request), WorksheetField::Sets};
}

// Takes either case, "B5" or "b5", but otherwise the name must match whole: a space before or
// after it gives nullopt.
std::optional<PaperSize> paperNamed(std::u16string_view name)
{
    const std::u16string given = lowered(name);
    for (const FormOption &option : PaperOptions) {
        if (option.name == given)
            return PaperSize(option.value);
    }
    return std::nullopt;
}

namespace {

// "NAME には low から high までの<what>を書いてください" / "NAME takes <what>
// from low to high".
WorksheetMessage rangeMessage(std::u16string_view name, long long low, long long high,
                              std::u16string_view japanese, std::u16string_view english)
{
    // Both limits must fit in an int.
    const std::u16string from = wholeText(int(low));
    const std::u16string to = wholeText(int(high));
    return {
        replaced(u"NAME には " + from + u" から " + to + u" までの" + std::u16string(japanese)
                     + u"を書いてください",
                 name),
        replaced(u"NAME takes " + std::u16string(english) + u" from " + from + u" to " + to, name)};
}

// "NAME には<what> a、b か c を書いてください" / "NAME takes <what>: a, b or c",
// the options by their names.
template<std::size_t N>
WorksheetMessage choiceMessage(std::u16string_view name, const FormOption (&options)[N],
                               std::u16string_view japanese, std::u16string_view english)
{
    // Puts last before the final name and separator between the others: "3, 4 or 6", and with two
    // options just "a4 or b5". The names are listed, not the labels, since paperNamed() reads
    // names.
    const auto names = [&](std::u16string_view separator, std::u16string_view last) {
        std::u16string text;
        for (std::size_t k = 0; k < N; ++k) {
            if (k > 0)
                text += k + 1 == N ? last : separator;
            text += options[k].name;
        }
        return text;
    };
    return {
        replaced(u"NAME には" + std::u16string(japanese) + u" " + names(u"、", u" か ")
                     + u" を書いてください",
                 name),
        replaced(u"NAME takes " + std::u16string(english) + u": " + names(u", ", u" or "), name)};
}

} // namespace

// Only the seed's message uses pupils.
WorksheetMessage wrongFieldMessage(WorksheetField field, std::u16string_view name, int pupils)
{
    switch (field) {
    case WorksheetField::Sets:
        return {
            replaced(u"NAME には問題セットの番号 " + listedSetNumbers(u"、") + u" を書いてください",
                     name),
            replaced(u"NAME takes the number of a problem set: " + listedSetNumbers(u", ", u" or "),
                     name)};
    case WorksheetField::Problems:
        return rangeMessage(name, WorksheetRequest::MinProblems, WorksheetRequest::MaxProblems,
                            u"問題の数", u"a number of problems");
    case WorksheetField::PerPage:
        return choiceMessage(name, PerPageOptions, u" 1ページの問題の数",
                             u"a number of problems a page");
    case WorksheetField::Paper:
        return choiceMessage(name, PaperOptions, u"用紙の大きさ", u"a paper size");
    case WorksheetField::Pupils:
        return rangeMessage(name, WorksheetRequest::MinPupils, WorksheetRequest::MaxPupils, u"人数",
                            u"a number of pupils");
    // The number of pupils may itself be out of range here, so it is clamped first; with 0,
    // lastSeed() would give MaxSeed + 1.
    case WorksheetField::Seed:
        return rangeMessage(
            name, WorksheetRequest::MinSeed,
            lastSeed(std::clamp(pupils, WorksheetRequest::MinPupils, WorksheetRequest::MaxPupils)),
            u"番号", u"a number");
    case WorksheetField::Answers:
        break;
    }
    // Only Answers comes here by its case, and makeWorksheetRequest() never returns it as wrong:
    // either value of a check box is accepted.
    throw InternalError("a worksheet's answers are never wrong");
}

std::u16string listedSetNumbers(std::u16string_view separator, std::u16string_view lastSeparator)
{
    std::u16string numbers;
    const auto sets = problemSets();
    for (std::size_t k = 0; k < sets.size(); ++k) {
        // An empty lastSeparator means separator is used throughout. With " or " the sets 1, 2 and
        // 3 read "1, 2 or 3"; a single set gets no separator.
        if (k > 0)
            numbers += k + 1 == sets.size() && !lastSeparator.empty() ? lastSeparator : separator;
        numbers += wholeText(sets[k].number);
    }
    return numbers;
}

} // namespace bunsho
