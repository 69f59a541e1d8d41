// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "プリント": which of the sets (one check box each, at least one checked,
// several mixed on one sheet), how many problems and how many a page, the
// paper, whether answers come with them, how many pupils (a class set),
// and the sheet's number (the seed), which 新しい数にする changes to a new
// one; then the system's print dialog, which also saves a
// PDF. Its words, names, ranges and first values are those of the core's
// description (worksheet/WorksheetForm.h), which the page draws too, and
// its request is the core's checked constructor's.

#include "worksheet/WorksheetForm.h"

#include <QDialog>

#include <QList>
#include <QMap>

#include <optional>

class QButtonGroup;
class QCheckBox;
class QPushButton;
class QSpinBox;

namespace bunsho {

class WorksheetDialog : public QDialog
{
    Q_OBJECT

public:
    // The dialog that worksheetForm() describes.
    explicit WorksheetDialog(QWidget *parent = nullptr);
    WorksheetDialog(const WorksheetForm &description, QWidget *parent = nullptr);

    // What its fields hold, and the request of it (none without a set).
    WorksheetEntries entries() const;
    std::optional<WorksheetRequest> request() const;

private:
    void updatePrintButton();

    // The fields' controls, bound by the part of a request each fills in.
    QList<QCheckBox *> m_sets; // in the order of the list of sets
    int m_leastSets = 1;
    QMap<WorksheetField, QSpinBox *> m_numbers;     // problems, pupils, seed
    QMap<WorksheetField, QButtonGroup *> m_options; // problems a page, paper
    QCheckBox *m_answers = nullptr;
    QPushButton *m_print = nullptr;
};

// Asks for a worksheet over parent, then for a printer, and prints it. It
// returns at once; the dialogs are window-modal and delete themselves.
void askForWorksheet(QWidget *parent);

} // namespace bunsho
