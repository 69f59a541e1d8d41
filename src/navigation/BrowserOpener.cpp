// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserOpener.h"

#include "browser/BrowserModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace bunsho {

ModuleBrowserOpener::ModuleBrowserOpener(const QString &homePage, const QString &modulePath)
    : m_homePage(homePage)
    , m_modulePath(modulePath)
{
}

ModuleBrowserOpener::~ModuleBrowserOpener()
{
    closeAll();
    // The module stays loaded until the process ends: a web engine is not
    // made to be unloaded.
}

QStringList ModuleBrowserOpener::moduleCandidates()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString file = QStringLiteral(BUNSHO_BROWSER_MODULE_FILE);
    return {programDir.filePath(file),
            programDir.filePath(QStringLiteral(BUNSHO_BROWSER_MODULE_INSTALL_DIR) + u'/' + file)};
}

BrowserModule *ModuleBrowserOpener::module()
{
    if (m_module)
        return m_module;
    const QStringList candidates = m_modulePath.isEmpty() ? moduleCandidates() : QStringList{m_modulePath};
    for (const QString &candidate : candidates) {
        if (!QFileInfo::exists(candidate))
            continue;
        m_loader.setFileName(candidate);
        if (QObject *instance = m_loader.instance()) {
            m_module = qobject_cast<BrowserModule *>(instance);
            if (m_module)
                return m_module;
        }
        qWarning("bunsho-mondai: cannot load the browser module %s: %s", qPrintable(candidate),
                 qPrintable(m_loader.errorString()));
    }
    return nullptr;
}

void ModuleBrowserOpener::openHomePage()
{
    if (BrowserModule *browser = module())
        browser->openBrowser(m_homePage);
}

void ModuleBrowserOpener::closeAll()
{
    if (m_module)
        m_module->closeAll();
}

} // namespace bunsho
