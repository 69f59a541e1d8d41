// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintCommand.h"

#include "CommandLine.h"
#include "print/WorksheetPaper.h"
#include "sets/ProblemSets.h"
#include "worksheet/Worksheet.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

namespace {

constexpr int BadUse = 2;

void tell(const QString &japanese, const QString &english)
{
    std::fprintf(stderr, "bunsho-mondai: %s\nbunsho-mondai: %s\n", qPrintable(japanese),
                 qPrintable(english));
}

// The numbers of the sets: "1|2|3", "1、2、3" and "1, 2 or 3".
QString setNumbers(const QString &separator, const QString &lastSeparator = QString())
{
    QString numbers;
    const auto sets = problemSets();
    for (std::size_t k = 0; k < sets.size(); ++k) {
        if (k > 0)
            numbers += k + 1 == sets.size() && !lastSeparator.isEmpty() ? lastSeparator : separator;
        numbers += QString::number(sets[k].number);
    }
    return numbers;
}

QString usage()
{
    return u"使い方 / usage: "_s + worksheetUsage();
}

// A whole number from low to high, or none.
std::optional<qint64> wholeIn(const QString &text, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < low || value > high || text.startsWith(u'+'))
        return std::nullopt;
    return value;
}

// The sets --print names: a set's number ("2"), several numbers joined by
// commas ("1,3"), or "all"; in the order of the list of sets. None where a
// number is not one of the list's, comes twice or is not written in digits
// alone.
std::optional<std::vector<int>> chosenSets(const QString &text)
{
    std::vector<int> chosen;
    if (text == u"all") {
        for (const ProblemSet &set : problemSets())
            chosen.push_back(set.number);
        return chosen;
    }
    for (const QString &part : text.split(u',')) {
        const bool digits = !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) {
            return c >= u'0' && c <= u'9';
        });
        const std::optional<qint64> number = digits ? wholeIn(part, 0, INT_MAX) : std::nullopt;
        const ProblemSet *set = number ? findProblemSet(int(*number)) : nullptr;
        if (!set || std::find(chosen.begin(), chosen.end(), set->number) != chosen.end())
            return std::nullopt;
        chosen.push_back(set->number);
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

// What each option that takes a value says when its value is wrong or
// missing.
struct OptionMessage
{
    QString japanese;
    QString english;
};

OptionMessage setMessage()
{
    return {u"--print には問題セットの番号 %1 を書いてください（まぜるときは 1,3 や all）"_s.arg(
                setNumbers(u"、"_s)),
            u"--print takes the number of a problem set: %1 (to mix sets: 1,3 or all)"_s.arg(
                setNumbers(u", "_s, u" or "_s))};
}

OptionMessage problemsMessage()
{
    return {
        u"--problems には %1 から %2 までの問題の数を書いてください"_s
            .arg(WorksheetRequest::MinProblems)
            .arg(WorksheetRequest::MaxProblems),
        u"--problems takes a number of problems from %1 to %2"_s.arg(WorksheetRequest::MinProblems)
            .arg(WorksheetRequest::MaxProblems)};
}

OptionMessage seedMessage()
{
    return {u"--seed には 0 から %1 までの番号を書いてください"_s.arg(WorksheetRequest::MaxSeed),
            u"--seed takes a number from 0 to %1"_s.arg(WorksheetRequest::MaxSeed)};
}

OptionMessage outputMessage()
{
    return {u"--output で書き出す PDF ファイルを指定してください"_s,
            u"--output names the PDF file to write"_s};
}

void tell(const OptionMessage &message)
{
    tell(message.japanese, message.english);
}

struct ValueOption
{
    const char *name;
    OptionMessage (*message)();
};

constexpr ValueOption ValueOptions[] = {{"--print", setMessage},
                                        {"--problems", problemsMessage},
                                        {"--seed", seedMessage},
                                        {"--output", outputMessage}};

// An option given without its value, where the next argument is another
// option ("--print --output x.pdf") or there is none: its own message, not
// a complaint about what follows.
const ValueOption *optionWithoutValue(const QStringList &args)
{
    for (qsizetype k = 1; k < args.size(); ++k) {
        for (const ValueOption &option : ValueOptions) {
            if (args[k] != QLatin1String(option.name))
                continue;
            if (k + 1 == args.size() || args[k + 1].startsWith(u"--"))
                return &option;
        }
    }
    return nullptr;
}

} // namespace

int runPrintCommand(int argc, char **argv)
{
    // Paper needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    if (const ValueOption *option = optionWithoutValue(QCoreApplication::arguments())) {
        tell(option->message());
        return BadUse;
    }
    QCommandLineParser parser;
    const QCommandLineOption set(u"print"_s, QString(), u"SET"_s);
    const QCommandLineOption problems(u"problems"_s, QString(), u"N"_s);
    const QCommandLineOption seed(u"seed"_s, QString(), u"S"_s);
    const QCommandLineOption noAnswers(u"no-answers"_s);
    const QCommandLineOption output(u"output"_s, QString(), u"FILE"_s);
    parser.addOptions({set, problems, seed, noAnswers, output});
    if (!parser.parse(QCoreApplication::arguments())) {
        tell(u"引数がまちがっています: "_s + parser.errorText(),
             u"bad arguments: "_s + parser.errorText());
        std::fprintf(stderr, "%s\n", qPrintable(usage()));
        return BadUse;
    }
    if (!parser.positionalArguments().isEmpty()) {
        tell(u"よけいな引数があります: "_s + parser.positionalArguments().join(u' '),
             u"unexpected arguments: "_s + parser.positionalArguments().join(u' '));
        return BadUse;
    }

    // A whole number from low to high, or told as its option's message says.
    const auto whole = [&parser](const QCommandLineOption &option, qint64 low, qint64 high,
                                 const OptionMessage &message) {
        const std::optional<qint64> value = wholeIn(parser.value(option), low, high);
        if (!value)
            tell(message);
        return value;
    };
    WorksheetRequest request;
    const std::optional<std::vector<int>> chosen = chosenSets(parser.value(set));
    if (!chosen) {
        tell(setMessage());
        return BadUse;
    }
    request.setNumbers = *chosen;
    if (parser.isSet(problems)) {
        const std::optional<qint64> count = whole(problems, WorksheetRequest::MinProblems,
                                                  WorksheetRequest::MaxProblems, problemsMessage());
        if (!count)
            return BadUse;
        request.problems = int(*count);
    }
    request.seed = newWorksheetSeed();
    if (parser.isSet(seed)) {
        const std::optional<qint64> value =
            whole(seed, 0, WorksheetRequest::MaxSeed, seedMessage());
        if (!value)
            return BadUse;
        request.seed = std::uint32_t(*value);
    }
    request.answers = !parser.isSet(noAnswers);
    if (parser.value(output).isEmpty()) {
        tell(outputMessage());
        return BadUse;
    }

    const Worksheet worksheet = composeWorksheet(request);
    QString error;
    if (!writeWorksheetPdf(worksheet, parser.value(output), &error)) {
        std::fprintf(stderr, "bunsho-mondai: %s\n", qPrintable(error));
        return BadUse;
    }
    return 0;
}

} // namespace bunsho
