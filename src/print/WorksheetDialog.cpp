// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorksheetDialog.h"

#include "WorksheetPaper.h"
#include "kit/CoreText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

WorksheetDialog::WorksheetDialog(QWidget *parent)
    : WorksheetDialog(worksheetForm(), parent)
{
}

// Each field as its kind draws it, down a form; the controls' words,
// names, ranges and first values are the description's.
WorksheetDialog::WorksheetDialog(const WorksheetForm &description, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(qtText(description.objectName));
    setWindowTitle(qtText(description.title));

    // A label whose field is a layout has no buddy of its own: the
    // mnemonic would stand as "&B" and lead nowhere.
    const auto labelFor = [this](const KeyedWords &words, QWidget *buddy) {
        auto *label = new QLabel(qtText(withAccessKey(words, u"&")), this);
        label->setBuddy(buddy);
        return label;
    };
    auto *form = new QFormLayout;
    // Tab goes down the dialog, from the first set's box (which has the
    // focus when the dialog opens) to the buttons.
    QList<QWidget *> order;
    for (const FormField &field : description.fields) {
        switch (field.kind) {
        case FieldKind::Choices: {
            auto *column = new QVBoxLayout;
            for (const FormChoice &choice : field.choices) {
                auto *box = new QCheckBox(qtText(choice.words), this);
                box->setObjectName(qtText(choice.objectName));
                box->setProperty("setNumber", choice.value);
                box->setChecked(choice.checked);
                connect(box, &QCheckBox::toggled, this, &WorksheetDialog::updatePrintButton);
                column->addWidget(box);
                order << box;
                m_sets.append(box);
            }
            m_leastSets = field.leastChecked;
            form->addRow(labelFor(field.label, m_sets.value(0)), column);
            break;
        }
        case FieldKind::Whole: {
            auto *number = new QSpinBox(this);
            number->setObjectName(qtText(field.objectName));
            number->setRange(int(field.minimum), int(field.maximum));
            number->setValue(field.initial ? int(*field.initial) : int(newWorksheetSeed()));
            order << number;
            m_numbers.insert(field.field, number);
            if (field.maximumLessBy) {
                // A class's numbers run on from the first: the last pupil's
                // must be a sheet number too.
                QSpinBox *by = m_numbers.value(*field.maximumLessBy);
                const int maximum = int(field.maximum);
                const auto follow = [number, maximum](int value) {
                    number->setMaximum(maximum - (value - 1));
                };
                if (by) {
                    connect(by, &QSpinBox::valueChanged, number, follow);
                    follow(by->value());
                }
            }
            if (!field.renew && !field.note) {
                form->addRow(labelFor(field.label, number), number);
                break;
            }
            auto *column = new QVBoxLayout;
            auto *row = new QHBoxLayout;
            row->addWidget(number, 1);
            column->addLayout(row);
            if (field.renew) {
                auto *renew = new QPushButton(qtText(field.renew->words), this);
                renew->setObjectName(qtText(field.renew->objectName));
                renew->setAutoDefault(false);
                connect(renew, &QPushButton::clicked, this,
                        [number] { number->setValue(int(newWorksheetSeed())); });
                row->addWidget(renew);
                order << renew;
            }
            if (field.note) {
                auto *note = new QLabel(qtText(field.note->words), this);
                note->setObjectName(qtText(field.note->objectName));
                column->addWidget(note);
            }
            form->addRow(labelFor(field.label, number), column);
            break;
        }
        case FieldKind::OneOf: {
            auto *row = new QHBoxLayout;
            auto *group = new QButtonGroup(this);
            group->setObjectName(qtText(field.objectName));
            QRadioButton *chosen = nullptr; // the label's buddy
            for (const FormOption &option : field.options) {
                auto *button = new QRadioButton(qtText(option.words), this);
                button->setObjectName(qtText(option.objectName));
                button->setProperty("optionName", qtText(option.name));
                button->setChecked(option.value == field.chosen);
                group->addButton(button);
                row->addWidget(button);
                if (option.value == field.chosen || !chosen)
                    chosen = button;
                order << button;
            }
            row->addStretch(1);
            m_options.insert(field.field, group);
            form->addRow(labelFor(field.label, chosen), row);
            break;
        }
        case FieldKind::Check: {
            m_answers = new QCheckBox(qtText(withAccessKey(field.label, u"&")), this);
            m_answers->setObjectName(qtText(field.objectName));
            m_answers->setChecked(field.checked);
            order << m_answers;
            form->addRow(QString(), m_answers);
            break;
        }
        }
    }

    auto *buttons = new QDialogButtonBox(this);
    m_print = buttons->addButton(qtText(description.accept.words), QDialogButtonBox::AcceptRole);
    m_print->setObjectName(qtText(description.accept.objectName));
    m_print->setDefault(true);
    buttons->addButton(qtText(description.reject.words), QDialogButtonBox::RejectRole)
        ->setObjectName(qtText(description.reject.objectName));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    for (qsizetype k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
    updatePrintButton();
}

// A sheet needs a set to draw from.
void WorksheetDialog::updatePrintButton()
{
    if (m_print)
        m_print->setEnabled(std::ranges::count_if(m_sets, &QCheckBox::isChecked) >= m_leastSets);
}

WorksheetEntries WorksheetDialog::entries() const
{
    WorksheetEntries entries;
    for (const QCheckBox *box : m_sets) {
        if (box->isChecked())
            entries.setNumbers.push_back(box->property("setNumber").toInt());
    }
    const auto number = [this](WorksheetField field, double otherwise) {
        const QSpinBox *box = m_numbers.value(field);
        return box ? double(box->value()) : otherwise;
    };
    const auto option = [this](WorksheetField field) {
        const QButtonGroup *group = m_options.value(field);
        const QAbstractButton *checked = group ? group->checkedButton() : nullptr;
        return checked ? checked->property("optionName").toString() : QString();
    };
    entries.problems = number(WorksheetField::Problems, entries.problems);
    entries.paper = coreText(option(WorksheetField::Paper));
    entries.perPage = option(WorksheetField::PerPage).toInt();
    entries.answers = m_answers->isChecked();
    entries.pupils = number(WorksheetField::Pupils, entries.pupils);
    entries.seed = number(WorksheetField::Seed, entries.seed);
    return entries;
}

std::optional<WorksheetRequest> WorksheetDialog::request() const
{
    return makeWorksheetRequest(entries()).request;
}

void askForWorksheet(QWidget *parent)
{
    auto *dialog = new WorksheetDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::accepted, parent, [parent, dialog] {
        // The dialog offers the listed sets only, and prints none without one.
        const std::optional<WorksheetRequest> request = dialog->request();
        if (!request)
            return;
        const Printout printout = composePrintout(*request);
        const Worksheet &worksheet = printout.sheets.front();
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setPageLayout(worksheetPageLayout(request->paper));
        printer->setDocName(qtText(paper::printTitle(printout)));
        printer->setCreator(u"bunsho-mondai"_s);
        auto *printDialog = new QPrintDialog(printer.get(), parent);
        printDialog->setAttribute(Qt::WA_DeleteOnClose);
        // The printer lives as long as its dialog, in this connection.
        QObject::connect(printDialog, &QDialog::accepted, parent, [parent, printer, printout] {
            if (!paintWorksheet(printout, printer.get())) {
                QMessageBox::warning(parent, u"小4文章問題"_s, u"印刷できませんでした。"_s);
            }
        });
        printDialog->open();
    });
    dialog->open();
}

} // namespace bunsho
