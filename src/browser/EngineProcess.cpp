// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineProcess.h"

#include <QCoreApplication>

#include <unistd.h>

namespace bunsho {

bool sandboxToBeSwitchedOff(unsigned effectiveUser, bool alreadyChosen)
{
    return effectiveUser == 0 && !alreadyChosen;
}

void prepareProcessForWebEngine()
{
    // Chromium will not start as root with its sandbox on; for everybody
    // else the sandbox stays on. Read when the web engine first starts.
    if (sandboxToBeSwitchedOff(geteuid(),
                               !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt WebEngine shares its OpenGL context with Qt's global one.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Nothing of the session on disk: Qt's own shader cache, Chromium's,
    // and the one Mesa keeps under ~/.cache for every OpenGL program.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu-shader-disk-cache"))
        flags += (flags.isEmpty() ? "" : " ") + QByteArray("--disable-gpu-shader-disk-cache");
    // Without the sandbox, Chromium's zygote would fork the renderers, and
    // a forked process does not inherit the request to end with its parent
    // (engineProcessesEndWithThisProcess): each engine process starts from
    // the browser instead. With the sandbox on, the zygote and all it forks
    // live in a PID namespace that ends with the zygote.
    const bool sandboxOff = !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")
        || flags.split(' ').contains("--no-sandbox");
    if (sandboxOff && !flags.split(' ').contains("--no-zygote"))
        flags += (flags.isEmpty() ? "" : " ") + QByteArray("--no-zygote");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    for (const char *mesa : {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"}) {
        if (qEnvironmentVariableIsEmpty(mesa))
            qputenv(mesa, "true");
    }
}

} // namespace bunsho
