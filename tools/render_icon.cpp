// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the program's SVG icon to the PNG sizes of the hicolor theme:
// render-icon ICON.svg OUTDIR — writes OUTDIR/NxN/apps/<name>.png.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Parses the SVG once and draws it afresh at each size, so no PNG is scaled from another. Returns
// 2 for missing arguments and 1 for an invalid SVG or a failed save, which leaves the sizes
// already written in place.
int main(int argc, char **argv)
{
    // Must precede QGuiApplication, which picks its platform plugin when constructed; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: render-icon ICON.svg OUTDIR\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid())
        return 1;
    // Drops only the last suffix, so a.b.svg gives a.b.
    const QString name = QFileInfo(QString::fromLocal8Bit(argv[1])).completeBaseName();
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage's pixels are uninitialised and would show through wherever the icon is
        // transparent.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        // The size fills both %2 places: 16 gives OUTDIR/16x16/apps.
        const QString dir =
            QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        // save() does not create missing directories.
        QDir().mkpath(dir);
        if (!image.save(dir + u'/' + name + QStringLiteral(".png")))
            return 1;
    }
    return 0;
}
