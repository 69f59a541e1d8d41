// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintCommand.h"

#include "CommandLine.h"
#include "OutputFile.h"
#include "kit/CoreText.h"
#include "print/WorksheetPaper.h"
#include "sets/ProblemSets.h"
#include "worksheet/WorksheetForm.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

namespace {

constexpr int BadUse = 2;

void tell(const QString &japanese, const QString &english)
{
    std::fprintf(stderr, "bunsho-mondai: %s\nbunsho-mondai: %s\n", qPrintable(japanese),
                 qPrintable(english));
}

// A number written in digits alone (no sign, no blanks), NaN for any other
// text; the request's constructor sees whether it is in range.
double digitsValue(const QByteArray &text)
{
    if (text.isEmpty())
        return std::nan("");
    double value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            return std::nan("");
        value = value * 10 + (digit - '0');
    }
    return value;
}

// The set numbers --print names: a set's number ("2"), several joined by
// commas ("1,3"), or "all", as given.
std::vector<double> namedSets(const QByteArray &text)
{
    std::vector<double> named;
    if (text == "all") {
        for (const ProblemSet &set : problemSets())
            named.push_back(set.number);
        return named;
    }
    for (const QByteArray &part : text.split(','))
        named.push_back(digitsValue(part));
    return named;
}

// What each option says when its value is wrong or missing.
struct OptionMessage
{
    QString japanese;
    QString english;
};

// The request's own words for a wrong field, under the option's name.
OptionMessage fieldMessage(WorksheetField field, const char16_t *option,
                           int pupils = WorksheetRequest::MinPupils)
{
    const WorksheetMessage message = wrongFieldMessage(field, option, pupils);
    return {qtText(message.japanese), qtText(message.english)};
}

OptionMessage setMessage()
{
    const OptionMessage message = fieldMessage(WorksheetField::Sets, u"--print");
    return {message.japanese + u"（まぜるときは 1,3 や all）"_s,
            message.english + u" (to mix sets: 1,3 or all)"_s};
}

OptionMessage problemsMessage()
{
    return fieldMessage(WorksheetField::Problems, u"--problems");
}

OptionMessage seedMessage()
{
    return fieldMessage(WorksheetField::Seed, u"--seed");
}

OptionMessage pupilsMessage()
{
    return fieldMessage(WorksheetField::Pupils, u"--class");
}

OptionMessage paperMessage()
{
    return fieldMessage(WorksheetField::Paper, u"--paper");
}

OptionMessage perPageMessage()
{
    return fieldMessage(WorksheetField::PerPage, u"--per-page");
}

OptionMessage outputMessage()
{
    return {u"--output で書き出す PDF ファイルを指定してください（- で標準出力）"_s,
            u"--output names the PDF file to write (- for standard output)"_s};
}

OptionMessage noAnswersMessage()
{
    return {u"--no-answers には値をつけません"_s, u"--no-answers takes no value"_s};
}

void tell(const OptionMessage &message)
{
    tell(message.japanese, message.english);
}

// The command's options, each at most once; their values are the
// command line's bytes as they came.
struct Option
{
    const char *name;
    bool takesValue;
    OptionMessage (*message)();
};

constexpr Option Options[] = {
    {"--print", true, setMessage},     {"--problems", true, problemsMessage},
    {"--seed", true, seedMessage},     {"--class", true, pupilsMessage},
    {"--paper", true, paperMessage},   {"--per-page", true, perPageMessage},
    {"--output", true, outputMessage}, {"--no-answers", false, noAnswersMessage}};
constexpr std::size_t OptionCount = std::size(Options);

struct Arguments
{
    std::optional<QByteArray> values[OptionCount];
};

// The options of argv, or none once a bad one has been told. An option's
// value follows it ("--seed 5") or an "=" ("--seed=5"); an option that
// needs one and is followed by another option or by nothing is told as
// missing its value, not the next argument as a stray one.
std::optional<Arguments> readArguments(int argc, char **argv)
{
    Arguments arguments;
    QStringList stray;
    bool optionsEnd = false;
    for (int k = 1; k < argc; ++k) {
        const QByteArray arg(argv[k]);
        if (optionsEnd || !arg.startsWith("--")) {
            stray << QString::fromLocal8Bit(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        const qsizetype equals = arg.indexOf('=');
        const QByteArray name = equals < 0 ? arg : arg.left(equals);
        const auto option = std::find_if(std::begin(Options), std::end(Options),
                                         [&name](const Option &o) { return name == o.name; });
        if (option == std::end(Options)) {
            tell(u"引数がまちがっています: %1 というオプションはありません"_s.arg(
                     QString::fromLocal8Bit(name)),
                 u"bad arguments: unknown option %1"_s.arg(QString::fromLocal8Bit(name)));
            std::fprintf(stderr, "使い方 / usage: %s\n", qPrintable(worksheetUsage()));
            return std::nullopt;
        }
        std::optional<QByteArray> &value = arguments.values[option - std::begin(Options)];
        if (value) {
            tell(
                u"%1 が2回書かれています。1回だけ書いてください"_s.arg(QLatin1String(option->name)),
                u"%1 is given twice; give it once"_s.arg(QLatin1String(option->name)));
            return std::nullopt;
        }
        if (!option->takesValue) {
            if (equals >= 0) {
                tell(option->message());
                return std::nullopt;
            }
            value = QByteArray();
        } else if (equals >= 0) {
            value = arg.mid(equals + 1);
        } else if (k + 1 < argc && !QByteArray(argv[k + 1]).startsWith("--")) {
            value = QByteArray(argv[++k]);
        } else {
            tell(option->message());
            return std::nullopt;
        }
    }
    if (!stray.isEmpty()) {
        tell(u"よけいな引数があります: "_s + stray.join(u' '),
             u"unexpected arguments: "_s + stray.join(u' '));
        return std::nullopt;
    }
    return arguments;
}

const std::optional<QByteArray> &valueOf(const Arguments &arguments, const char *name)
{
    for (std::size_t k = 0; k < OptionCount; ++k) {
        if (std::strcmp(Options[k].name, name) == 0)
            return arguments.values[k];
    }
    std::abort(); // an option of the table above
}

// A print writes its PDF and nothing else. Qt looks for the session's
// runtime folder while it starts; with XDG_RUNTIME_DIR unset (cron, ssh,
// sudo) it warns and makes /tmp/runtime-USER. Where the session has no
// runtime folder that Qt would take, it is given the user's own one under
// /run/user, or else a private one for the start only, removed at once.
class QuietRuntimeFolder
{
public:
    QuietRuntimeFolder()
    {
        if (usable(qgetenv("XDG_RUNTIME_DIR")))
            return;
        m_original = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")
            ? std::optional<QByteArray>(qgetenv("XDG_RUNTIME_DIR"))
            : std::nullopt;
        const QByteArray own = "/run/user/" + QByteArray::number(::geteuid());
        if (usable(own)) {
            qputenv("XDG_RUNTIME_DIR", own);
            return;
        }
        QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/bunsho-mondai-XXXXXX";
        if (::mkdtemp(folder.data())) {
            m_made = folder;
            qputenv("XDG_RUNTIME_DIR", folder);
        }
    }

    // Once Qt has started.
    void release()
    {
        if (!m_made.isEmpty())
            ::rmdir(m_made.constData());
        m_made.clear();
        if (m_original)
            qputenv("XDG_RUNTIME_DIR", *m_original);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    ~QuietRuntimeFolder()
    {
        if (!m_made.isEmpty())
            ::rmdir(m_made.constData());
    }

private:
    // A folder Qt takes as it is: the user's own, for the user alone.
    static bool usable(const QByteArray &folder)
    {
        struct stat info = {};
        return !folder.isEmpty() && ::stat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode)
            && info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0700;
    }

    QByteArray m_made;
    std::optional<QByteArray> m_original;
};

} // namespace

int runPrintCommand(int argc, char **argv)
{
    // Paper needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QuietRuntimeFolder runtime;
    QGuiApplication app(argc, argv);
    runtime.release();

    // What Qt took of the command line (-platform and the like) is gone
    // from argv; the rest is read as the bytes that came.
    const std::optional<Arguments> arguments = readArguments(argc, argv);
    if (!arguments)
        return BadUse;

    WorksheetEntries entries;
    if (const auto &sets = valueOf(*arguments, "--print"))
        entries.setNumbers = namedSets(*sets);
    if (const auto &problems = valueOf(*arguments, "--problems"))
        entries.problems = digitsValue(*problems);
    const std::optional<QByteArray> &seed = valueOf(*arguments, "--seed");
    entries.seed = seed ? digitsValue(*seed) : double(newWorksheetSeed());
    entries.answers = !valueOf(*arguments, "--no-answers");
    if (const auto &pupils = valueOf(*arguments, "--class"))
        entries.pupils = digitsValue(*pupils);
    if (const auto &paper = valueOf(*arguments, "--paper"))
        entries.paper = coreText(QString::fromLocal8Bit(*paper));
    if (const auto &perPage = valueOf(*arguments, "--per-page"))
        entries.perPage = digitsValue(*perPage);
    const CheckedWorksheetRequest checked = makeWorksheetRequest(entries);
    if (!checked.request) {
        switch (checked.wrong) {
        case WorksheetField::Sets:
            tell(setMessage());
            break;
        case WorksheetField::Problems:
            tell(problemsMessage());
            break;
        case WorksheetField::PerPage:
            tell(perPageMessage());
            break;
        case WorksheetField::Paper:
            tell(paperMessage());
            break;
        case WorksheetField::Pupils:
            tell(pupilsMessage());
            break;
        case WorksheetField::Seed:
        case WorksheetField::Answers: // never wrong: --no-answers is there or not
            tell(fieldMessage(WorksheetField::Seed, u"--seed", int(entries.pupils)));
            break;
        }
        return BadUse;
    }
    const WorksheetRequest &request = *checked.request;
    const std::optional<QByteArray> &output = valueOf(*arguments, "--output");
    if (!output || output->isEmpty()) {
        tell(outputMessage());
        return BadUse;
    }
    if (checkOutput(*output) != OutputCheck::Writable) {
        std::fprintf(stderr, "bunsho-mondai: %s\n", qPrintable(notARegularFile(*output)));
        return BadUse;
    }

    const QByteArray pdf = worksheetPdf(composePrintout(request));
    QString error;
    if (pdf.isEmpty()) {
        error = u"PDF を作れません / cannot make the PDF: %1"_s.arg(shownPath(*output));
    } else if (writeOutput(*output, pdf, &error)) {
        return 0;
    }
    std::fprintf(stderr, "bunsho-mondai: %s\n", qPrintable(error));
    return BadUse;
}

} // namespace bunsho
