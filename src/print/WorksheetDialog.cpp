// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorksheetDialog.h"

#include "WorksheetPaper.h"
#include "kit/CoreText.h"
#include "sets/ProblemSets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

WorksheetDialog::WorksheetDialog(QWidget *parent)
    : QDialog(parent)
    , m_set(new QComboBox(this))
    , m_problems(new QSpinBox(this))
    , m_answers(new QCheckBox(u"こたえのページをつける"_s, this))
    , m_seed(new QSpinBox(this))
{
    setObjectName(u"WorksheetDialog"_s);
    setWindowTitle(u"プリント"_s);

    m_set->setObjectName(u"set"_s);
    for (const ProblemSet &set : problemSets())
        m_set->addItem(qtText(set.name), set.number);
    m_problems->setObjectName(u"problems"_s);
    m_problems->setRange(WorksheetRequest::MinProblems, WorksheetRequest::MaxProblems);
    m_problems->setValue(WorksheetRequest::DefaultProblems);
    m_answers->setObjectName(u"answers"_s);
    m_answers->setChecked(true);
    m_seed->setObjectName(u"seed"_s);
    m_seed->setRange(0, int(WorksheetRequest::MaxSeed));
    m_seed->setValue(int(newWorksheetSeed()));
    auto *newNumbers = new QPushButton(u"新しい数にする"_s, this);
    newNumbers->setObjectName(u"newNumbers"_s);
    newNumbers->setAutoDefault(false);
    connect(newNumbers, &QPushButton::clicked, this,
            [this] { m_seed->setValue(int(newWorksheetSeed())); });

    auto *seedRow = new QHBoxLayout;
    seedRow->addWidget(m_seed, 1);
    seedRow->addWidget(newNumbers);
    auto *form = new QFormLayout;
    form->addRow(u"問題セット(&S)"_s, m_set);
    form->addRow(u"問題の数(&N)"_s, m_problems);
    form->addRow(QString(), m_answers);
    form->addRow(u"番号(&B)"_s, seedRow);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *print = buttons->addButton(u"印刷…"_s, QDialogButtonBox::AcceptRole);
    print->setObjectName(u"print"_s);
    print->setDefault(true);
    buttons->addButton(u"キャンセル"_s, QDialogButtonBox::RejectRole)->setObjectName(u"cancel"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

WorksheetRequest WorksheetDialog::request() const
{
    WorksheetRequest request;
    request.setNumber = m_set->currentData().toInt();
    request.problems = m_problems->value();
    request.answers = m_answers->isChecked();
    request.seed = std::uint32_t(m_seed->value());
    return request;
}

void askForWorksheet(QWidget *parent)
{
    auto *dialog = new WorksheetDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::accepted, parent, [parent, dialog] {
        const WorksheetRequest request = dialog->request();
        // The dialog offers the listed sets only.
        const ProblemSet *set = findProblemSet(request.setNumber);
        if (!set)
            return;
        const Worksheet worksheet = composeWorksheet(*set, request);
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setPageLayout(worksheetPageLayout());
        printer->setDocName(u"%1-%2"_s.arg(qtText(worksheet.title)).arg(worksheet.request.seed));
        printer->setCreator(u"bunsho-mondai"_s);
        auto *printDialog = new QPrintDialog(printer.get(), parent);
        printDialog->setAttribute(Qt::WA_DeleteOnClose);
        // The printer lives as long as its dialog, in this connection.
        QObject::connect(printDialog, &QDialog::accepted, parent, [parent, printer, worksheet] {
            if (!paintWorksheet(worksheet, printer.get())) {
                QMessageBox::warning(parent, u"小4文章問題"_s, u"印刷できませんでした。"_s);
            }
        });
        printDialog->open();
    });
    dialog->open();
}

} // namespace bunsho
