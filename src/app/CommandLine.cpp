// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "Config.h"
#include "kit/CoreText.h"
#include "worksheet/WorksheetForm.h"

#include <cstdio>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

namespace {

const char *const WorksheetOptions[] = {"--print", "--problems", "--seed",     "--no-answers",
                                        "--class", "--paper",    "--per-page", "--output"};

// arg is option, alone or with its value after "=".
bool isOption(const char *arg, const char *option)
{
    const std::size_t length = std::strlen(option);
    return std::strncmp(arg, option, length) == 0 && (arg[length] == '\0' || arg[length] == '=');
}

// "1|2|3[,…]|all": a set, several joined by commas, or every one.
QString setChoices()
{
    return listedSetNumbers(u"|"_s) + u"[,…]|all"_s;
}

} // namespace

QString listedSetNumbers(const QString &separator, const QString &lastSeparator)
{
    return qtText(bunsho::listedSetNumbers(coreText(separator), coreText(lastSeparator)));
}

Command commandOf(int argc, char **argv)
{
    bool version = false;
    bool worksheet = false;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "-h") == 0 || std::strcmp(argv[k], "--help") == 0)
            return Command::Help;
        if (std::strcmp(argv[k], "--version") == 0)
            version = true;
        for (const char *option : WorksheetOptions)
            worksheet = worksheet || isOption(argv[k], option);
    }
    if (version)
        return Command::Version;
    return worksheet ? Command::Worksheet : Command::Drill;
}

QString worksheetUsage()
{
    return u"bunsho-mondai --print %1 [--problems %2-%3] [--seed 0-%4] [--no-answers] "
           "[--class %5-%6] [--paper a4|b5] [--per-page 3|4|6] --output FILE.pdf"_s
               .arg(setChoices())
               .arg(WorksheetRequest::MinProblems)
               .arg(WorksheetRequest::MaxProblems)
               .arg(WorksheetRequest::MaxSeed)
               .arg(WorksheetRequest::MinPupils)
               .arg(WorksheetRequest::MaxPupils);
}

QString helpText()
{
    return u"小4文章問題: 小学4年生の算数の文章問題ドリル\n"
           "bunsho-mondai: arithmetic word problems for the fourth school year\n"
           "\n"
           "使い方 / usage:\n"
           "  bunsho-mondai\n"
           "      目次をひらきます。 / Opens the table of contents.\n"
           "  %1\n"
           "      プリントを PDF に書き出します。画面はいりません。\n"
           "      Writes a worksheet as a PDF; no display is needed.\n"
           "\n"
           "  --print SET        問題セットの番号。まぜるときは 1,3 のようにならべるか all /\n"
           "                     the problem set's number; to mix sets, 1,3 or all\n"
           "  --problems N       問題の数、%2 から %3 まで（ふつうは %4） /\n"
           "                     how many problems, %2 to %3 (%4 by default)\n"
           "  --seed S           プリントの番号、0 から %5 まで。同じ番号で同じプリントを\n"
           "                     もう一度印刷できます。ないときは新しい番号になります。 /\n"
           "                     the sheet's number, 0 to %5: the same number prints the same\n"
           "                     sheet again; a new number when it is left out\n"
           "  --no-answers       こたえのページをつけません / no answer pages\n"
           "  --class N          クラスの人数、%6 から %7 まで。1人に1まい、番号 S, S+1, … の\n"
           "                     プリントを番に名前の番号を入れて書き出し、こたえはまとめて\n"
           "                     最後につけます。 / a class set for N pupils, %6 to %7: pupil k\n"
           "                     gets sheet S+k-1 with k in its 番 box, and one answer key\n"
           "                     for the class comes last\n"
           "  --paper a4|b5      用紙の大きさ、A4（ふつう）か B5 / the paper, A4 (default) or\n"
           "                     JIS B5\n"
           "  --per-page 3|4|6   1ページの問題の数（ふつうは 3） / problems a page (3 by default)\n"
           "  --output FILE.pdf  書き出す PDF ファイル / the PDF file to write\n"
           "  -h, --help         この説明 / this help\n"
           "  --version          バージョン / the version\n"
           "\n"
           "例 / example:\n"
           "  bunsho-mondai --print 1 --problems 20 --seed 42 --output set1-42.pdf\n"
           "  bunsho-mondai --print 1,3 --output mixed.pdf\n"
           "  bunsho-mondai --print all --class 35 --paper b5 --per-page 4 --output class.pdf\n"_s
               .arg(worksheetUsage())
               .arg(WorksheetRequest::MinProblems)
               .arg(WorksheetRequest::MaxProblems)
               .arg(WorksheetRequest::DefaultProblems)
               .arg(WorksheetRequest::MaxSeed)
               .arg(WorksheetRequest::MinPupils)
               .arg(WorksheetRequest::MaxPupils);
}

QString versionText()
{
    return u"bunsho-mondai "_s + QString::fromUtf8(config::version);
}

int runInfoCommand(Command command)
{
    const QString text = command == Command::Help ? helpText() : versionText() + u'\n';
    const QByteArray bytes = text.toUtf8();
    if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout)
            != std::size_t(bytes.size())
        || std::fflush(stdout) != 0)
        return 1;
    return 0;
}

} // namespace bunsho
