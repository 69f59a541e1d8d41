// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintCommand.h"

#include "print/WorksheetPaper.h"
#include "sets/ProblemSets.h"
#include "worksheet/Worksheet.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

namespace {

constexpr int BadUse = 2;

const char *const WorksheetOptions[] = {"--print", "--problems", "--seed", "--no-answers",
                                        "--output"};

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
    return u"使い方 / usage: bunsho-mondai --print %1 [--problems %2-%3] [--seed 0-%4] "
           "[--no-answers] --output FILE.pdf"_s.arg(setNumbers(u"|"_s))
               .arg(WorksheetRequest::MinProblems)
               .arg(WorksheetRequest::MaxProblems)
               .arg(WorksheetRequest::MaxSeed);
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

} // namespace

bool asksForWorksheet(int argc, char **argv)
{
    for (int k = 1; k < argc; ++k) {
        for (const char *option : WorksheetOptions) {
            const size_t length = std::strlen(option);
            if (std::strncmp(argv[k], option, length) == 0
                && (argv[k][length] == '\0' || argv[k][length] == '='))
                return true;
        }
    }
    return false;
}

int runPrintCommand(int argc, char **argv)
{
    // Paper needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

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

    // A whole number from low to high, or told as the two texts say.
    const auto whole = [&parser](const QCommandLineOption &option, qint64 low, qint64 high,
                                 const QString &japanese, const QString &english) {
        const std::optional<qint64> value = wholeIn(parser.value(option), low, high);
        if (!value)
            tell(japanese, english);
        return value;
    };
    WorksheetRequest request;
    const std::optional<qint64> setNumber = wholeIn(parser.value(set), 0, INT_MAX);
    const ProblemSet *chosen = setNumber ? findProblemSet(int(*setNumber)) : nullptr;
    if (!chosen) {
        tell(
            u"--print には問題セットの番号 %1 を書いてください"_s.arg(setNumbers(u"、"_s)),
            u"--print takes the number of a problem set: %1"_s.arg(setNumbers(u", "_s, u" or "_s)));
        return BadUse;
    }
    request.setNumbers = {chosen->number};
    if (parser.isSet(problems)) {
        const std::optional<qint64> count =
            whole(problems, WorksheetRequest::MinProblems, WorksheetRequest::MaxProblems,
                  u"--problems には %1 から %2 までの問題の数を書いてください"_s
                      .arg(WorksheetRequest::MinProblems)
                      .arg(WorksheetRequest::MaxProblems),
                  u"--problems takes a number of problems from %1 to %2"_s
                      .arg(WorksheetRequest::MinProblems)
                      .arg(WorksheetRequest::MaxProblems));
        if (!count)
            return BadUse;
        request.problems = int(*count);
    }
    request.seed = newWorksheetSeed();
    if (parser.isSet(seed)) {
        const std::optional<qint64> value = whole(
            seed, 0, WorksheetRequest::MaxSeed,
            u"--seed には 0 から %1 までの番号を書いてください"_s.arg(WorksheetRequest::MaxSeed),
            u"--seed takes a number from 0 to %1"_s.arg(WorksheetRequest::MaxSeed));
        if (!value)
            return BadUse;
        request.seed = std::uint32_t(*value);
    }
    request.answers = !parser.isSet(noAnswers);
    if (parser.value(output).isEmpty()) {
        tell(u"--output で書き出す PDF ファイルを指定してください"_s,
             u"--output names the PDF file to write"_s);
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
