// The panel's grids under load, rendered with the software renderer:
// - a CSV of 100,000 rows: the time to build the buffer, then the grid's model and its first
//   frame (target under 500 ms), then the median and p95 frame time while scrolling (under 16 ms);
// - the chapters of a 1 MB manuscript (under 20 ms) and the editor's scroll estimate for its
//   last chapter (under 50 ms).
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_panel_grids [rows]

#include "app/app_services.h"
#include "theme/app_theme.h"
#include "features/side_panel/buffers/csv_buffer.h"
#include "features/side_panel/grids/chapter_rail_model.h"
#include "features/side_panel/grids/manuscript_toc.h"
#include "features/side_panel/buffers/markdown_buffer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatCardsPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneComposerPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneSidePanelPlugin)

namespace {

QByteArray bigCsv(int rows)
{
    QByteArray csv = "id,date,owner,item,amount,status\n";
    csv.reserve(rows * 48);
    for (int i = 0; i < rows; ++i) {
        csv += QByteArray::number(i) + ",2026-03-" + QByteArray::number(1 + i % 28) + ",Owner " + QByteArray::number(i % 50)
             + ",Item number " + QByteArray::number(i) + "," + QByteArray::number((i * 37) % 5000) + (i % 3 ? ",paid\n" : ",pending\n");
    }
    return csv;
}

QString bigManuscript()
{
    QString text;
    int chapter = 0;
    while (text.size() < 1024 * 1024) {
        text += QStringLiteral("\n## Chapter %1\n\n").arg(++chapter);
        for (int p = 0; p < 12; ++p) {
            text += QStringLiteral("The wind came first, then the rain, and the cat watched the water rise along the rocks "
                                   "while the keeper climbed the stairs one more time.\n\n");
        }
    }
    return text;
}

double median(std::vector<double> values, double quantile = 0.5)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(double(values.size()) * quantile))];
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 100000;

    QElapsedTimer timer;
    const QByteArray bytes = bigCsv(rows);
    timer.start();
    std::unique_ptr<CsvBuffer> buffer(CsvBuffer::fromBytes(bytes));
    std::printf("CSV of %d rows: buffer in %lld ms\n", rows, timer.elapsed());

    // The views read the theme from the composition root, as in the app (without one every cell
    // failed to read its colours, and printing those errors was most of a scrolled frame); its
    // settings go to the test location, never the user's own.
    QStandardPaths::setTestModeEnabled(true);
    AppServices services;
    // The theme registers the icon font; the app makes it before its window, so that no frame
    // of the window throws its font engines away for it (work the app never does).
    AppTheme::of(services);
    QQmlEngine engine;
    services.attachTo(&engine);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Morvane\nimport Morvane.SidePanel\nWindow { width: 1000; height: 800; visible: true\n"
                      "CsvGrid { objectName: \"grid\"; anchors.fill: parent } }",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickItem* grid = window->findChild<QQuickItem*>(QStringLiteral("grid"));
    window->grabWindow();
    timer.restart();
    grid->setProperty("artifact", QVariant::fromValue<QObject*>(buffer.get()));
    QCoreApplication::processEvents();
    window->grabWindow();
    std::printf("Model and first frame: %lld ms (target under 500)\n", timer.elapsed());

    // The grid makes its table in a repeater, whose items hang in the item tree only.
    QQuickItem* table = nullptr;
    for (QList<QQuickItem*> stack{grid}; !stack.isEmpty() && !table;) {
        QQuickItem* item = stack.takeLast();
        if (item->objectName() == QLatin1String("csvTable")) table = item;
        stack.append(item->childItems());
    }
    std::vector<double> frames;
    if (table) {
        for (int i = 1; i <= 200; ++i) {
            timer.restart();
            table->setProperty("contentY", i * 97.0);
            table->setProperty("contentX", (i % 20) * 13.0);
            QCoreApplication::processEvents();
            window->grabWindow();
            frames.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::printf("Scrolling: median %.2f ms, p95 %.2f ms per frame (target under 16)\n", median(frames), median(frames, 0.95));

    const QString text = bigManuscript();
    timer.restart();
    const QList<ManuscriptChapterHeading> chapters = ManuscriptToc::parse(text);
    std::printf("Manuscript of %lld KB: %lld chapters in %.2f ms (target under 20)\n", qint64(text.size() / 1024),
                qint64(chapters.size()), double(timer.nsecsElapsed()) / 1e6);

    std::unique_ptr<MarkdownBuffer> manuscript(MarkdownBuffer::fromBytes(text.toUtf8()));
    ChapterRailModel rail(services.clock());
    rail.setEditable(true);
    rail.setArtifact(manuscript.get());
    rail.setAvailableWidth(1000);
    timer.restart();
    const std::optional<double> y = rail.estimateEditorScrollY(chapters.isEmpty() ? 0 : chapters.last().offset);
    std::printf("Editor scroll estimate near the end: %.2f ms, y %.0f (target under 50)\n", double(timer.nsecsElapsed()) / 1e6,
                y.value_or(-1));
    return 0;
}
