// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorksheetDialog.h"

#include "WorksheetPaper.h"
#include "kit/CoreText.h"
#include "sets/ProblemSets.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

WorksheetDialog::WorksheetDialog(QWidget *parent)
    : QDialog(parent)
    , m_problems(new QSpinBox(this))
    , m_answers(new QCheckBox(u"こたえのページをつける"_s, this))
    , m_seed(new QSpinBox(this))
{
    setObjectName(u"WorksheetDialog"_s);
    setWindowTitle(u"プリント"_s);

    auto *setColumn = new QVBoxLayout;
    for (const ProblemSet &set : problemSets()) {
        auto *box = new QCheckBox(qtText(set.name), this);
        box->setObjectName(u"set%1"_s.arg(set.number));
        box->setProperty("setNumber", set.number);
        box->setChecked(m_sets.isEmpty()); // the first set, to begin with
        connect(box, &QCheckBox::toggled, this, &WorksheetDialog::updatePrintButton);
        setColumn->addWidget(box);
        m_sets.append(box);
    }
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
    auto *seedColumn = new QVBoxLayout;
    seedColumn->addLayout(seedRow);
    auto *again = new QLabel(u"同じ番号で、同じプリントをもう一度印刷できます。"_s, this);
    again->setObjectName(u"sameNumber"_s);
    seedColumn->addWidget(again);

    // A label whose field is a layout has no buddy of its own: the
    // mnemonic would stand as "&B" and lead nowhere.
    const auto labelFor = [this](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    auto *form = new QFormLayout;
    form->addRow(labelFor(u"問題セット(&S)"_s, m_sets.value(0)), setColumn);
    form->addRow(u"問題の数(&N)"_s, m_problems);
    form->addRow(QString(), m_answers);
    form->addRow(labelFor(u"番号(&B)"_s, m_seed), seedColumn);

    auto *buttons = new QDialogButtonBox(this);
    m_print = buttons->addButton(u"印刷…"_s, QDialogButtonBox::AcceptRole);
    m_print->setObjectName(u"print"_s);
    m_print->setDefault(true);
    buttons->addButton(u"キャンセル"_s, QDialogButtonBox::RejectRole)->setObjectName(u"cancel"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Tab goes down the dialog, from the first set's box (which has the
    // focus when the dialog opens) to the buttons.
    QList<QWidget *> order(m_sets.begin(), m_sets.end());
    order << m_problems << m_answers << m_seed << newNumbers;
    for (qsizetype k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
    updatePrintButton();
}

// A sheet needs a set to draw from.
void WorksheetDialog::updatePrintButton()
{
    if (m_print)
        m_print->setEnabled(std::ranges::any_of(m_sets, &QCheckBox::isChecked));
}

WorksheetRequest WorksheetDialog::request() const
{
    WorksheetRequest request;
    request.setNumbers.clear();
    for (const QCheckBox *box : m_sets) {
        if (box->isChecked())
            request.setNumbers.push_back(box->property("setNumber").toInt());
    }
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
        // The dialog offers the listed sets only, and prints none without one.
        if (request.setNumbers.empty())
            return;
        const Worksheet worksheet = composeWorksheet(request);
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
