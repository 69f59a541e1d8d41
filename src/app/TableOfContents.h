// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Form20 "目次": three buttons open the problem sets, "終了" ends the
// program and "ホームページへようこそ" opens a browser window on the home
// page. The window only reports what the pupil chose; the Navigator acts.

#include <QWidget>

namespace bunsho {

class TableOfContents : public QWidget
{
    Q_OBJECT

public:
    explicit TableOfContents(QWidget *parent = nullptr);

    // Closes the window for good, without reporting an end.
    void closeContents();

Q_SIGNALS:
    void setChosen(int setNumber);
    void endRequested();
    void homePageRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_closing = false;
};

} // namespace bunsho
