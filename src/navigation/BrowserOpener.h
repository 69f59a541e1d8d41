// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Opens homepage browser windows. The web engine is in a module that is
// loaded on the first request only.

#include <QPluginLoader>
#include <QString>
#include <QStringList>

namespace bunsho {

class BrowserModule;

class BrowserOpener
{
public:
    virtual ~BrowserOpener() = default;
    // A new window on the home page, beside whatever is open.
    virtual void openHomePage() = 0;
    // Closes every browser window at once.
    virtual void closeAll() = 0;
};

class ModuleBrowserOpener final : public BrowserOpener
{
public:
    // homePage: the setting HomePageAddress. modulePath, when given, is the
    // one file tried; otherwise moduleCandidates() are.
    explicit ModuleBrowserOpener(const QString &homePage, const QString &modulePath = {});
    ~ModuleBrowserOpener() override;

    void openHomePage() override;
    void closeAll() override;

    bool loaded() const { return m_module; }

    // Where the module is looked for: beside the program (a build tree),
    // then in the library folder of an installed program.
    static QStringList moduleCandidates();

private:
    BrowserModule *module();

    QString m_homePage;
    QString m_modulePath;
    QPluginLoader m_loader;
    BrowserModule *m_module = nullptr;
};

} // namespace bunsho
