// Renders marks ahead, at build time, as the client reads them (kit/mark_picture.h):
//     mark_rasters <source folder> <output folder> assets/icons/x.svg@22x22 ...
// writes <output folder>/assets/icons/x.svg@22x22.argb for each.
#include "kit/mark_picture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>

// Exit status 2 means a malformed command line and 1 a picture that could not be read or written.
// The first failure ends the run, and files written before it stay in place.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as the first argument, so two folders without a mark pass this test,
    // write nothing and return 0.
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: mark_rasters <source folder> <output folder> <file@WxH>...\n");
        return 2;
    }
    const QDir source(args.at(1));
    const QDir output(args.at(2));
    static const QRegularExpression spec(QStringLiteral("^(.+)@(\\d+)x(\\d+)$"));
    for (const QString& arg : args.mid(3)) {
        const QRegularExpressionMatch match = spec.match(arg);
        if (!match.hasMatch()) {
            std::fprintf(stderr, "mark_rasters: not <file@WxH>: %s\n", qPrintable(arg));
            return 2;
        }
        const QSize pixels(match.captured(2).toInt(), match.captured(3).toInt());
        const QImage picture = mark_picture::read(source.filePath(match.captured(1)), pixels);
        if (picture.isNull()) {
            std::fprintf(stderr, "mark_rasters: cannot read %s\n", qPrintable(match.captured(1)));
            return 1;
        }
        // The name keeps the whole argument, size included, so one mark rendered at two sizes
        // gives two files.
        const QString target = output.filePath(arg + QStringLiteral(".argb"));
        // Opening a file for writing does not create its folders, so they are made first.
        QDir().mkpath(QFileInfo(target).path());
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(mark_picture::encode(picture)) < 0) {
            std::fprintf(stderr, "mark_rasters: cannot write %s\n", qPrintable(target));
            return 1;
        }
    }
    return 0;
}
