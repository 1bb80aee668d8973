// A markdown document (1 MB unless told) opened in the side panel from a loopback server:
// prints the time from the open to the first frame of its rendered view (target under 500 ms),
// then switches to the editor, prints the time to the editor's first frame (the same target),
// and prints the median and the worst time of one keystroke, from
// the key press to the frame that shows it (target under 8 ms), in wall time and in the GUI
// thread's CPU time (on a shared machine the wall time counts the time other processes held
// the core). As in the app, the panel answers a change after the frame that shows it (the
// first keystroke makes the document dirty, which shows the header's dot and the read-only
// banner): the CPU time of the frames after each keystroke is printed apart. The keystrokes
// that wrap a line (the field grows, and what is below it moves) are told apart too, and the
// CPU time of the median and the worst keystroke is split into the key's handling, the frame's
// sync and its drawing.
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_panel_markdown [kilobytes] [keystrokes]
// The wall time includes the platform's wait before the next frame it was asked for (5 ms by
// default); QT_QPA_UPDATE_IDLE_TIME=0 leaves that wait out.

#include "bench_run.h"

#include "app/app_services.h"
#include "theme/app_theme.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "support/loopback_server.h"
#include "features/side_panel/panel/artifact_panel_frame.h"
#include "widgets/frame/quick_frame_scheduler.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatCardsPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneComposerPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneSidePanelPlugin)

namespace {

// The CPU time this thread has used, in milliseconds.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

QByteArray markdownOf(qsizetype bytes)
{
    QByteArray out;
    int section = 0;
    while (out.size() < bytes) {
        out += "## Section " + QByteArray::number(++section) + "\n\n";
        out += "The launch plan keeps **every team** informed, with a *weekly* note and a [link](https://example.com/"
               + QByteArray::number(section) + ").\n\n- First point of the section\n- Second point, a little longer than the first\n\n";
    }
    return out;
}

// Runs the event loop until the window has shown one more frame.
void waitForFrame(QQuickWindow* window)
{
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    window->update();
    loop.exec();
}

// Items the window's own QML declares are the window's children; the ones views make later
// (a loader's view) hang under the content item, and a repeater's items only in the item tree
// (the first one in it, in order).
QQuickItem* find(QQuickWindow* window, const char* name)
{
    const QString objectName = QString::fromLatin1(name);
    if (auto* item = window->findChild<QQuickItem*>(objectName)) return item;
    if (auto* item = window->contentItem()->findChild<QQuickItem*>(objectName)) return item;
    QList<QQuickItem*> stack{window->contentItem()};
    while (!stack.isEmpty()) {
        QQuickItem* item = stack.takeFirst();
        if (item->objectName() == objectName) return item;
        stack.append(item->childItems());
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const qsizetype kilobytes = argc > 1 ? std::max(1, atoi(argv[1])) : 1024;
    const int keystrokes = argc > 2 ? std::max(1, atoi(argv[2])) : 50;
    AppServices services;
    // The theme registers the icon font; the app makes it before its window, so that no frame
    // of the window throws its font engines away for it (work the app never does).
    AppTheme::of(services);
    loopback::Server server;
    if (!server.listen()) return 1;
    server.route(QStringLiteral("GET"), QStringLiteral("/big.md"), loopback::Reply::text(200, markdownOf(kilobytes * 1024), "text/markdown"));
    // The panel as the app's install makes it: with the frame its view draws, whose views' models
    // are made over the root and which rebuilds after the root's frame of each notification.
    ArtifactPanelController panel(services.preferences(), services.clock(), services.frameSource(), ArtifactPanelOptions{
        .urls = &services.urls(),
        .frame = ArtifactPanelFrame::maker(services.frameSource(), PanelViewDeps::ofRoot(services)),
        .http = &services.http()});

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    services.attachTo(&engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Morvane\nimport Morvane.SidePanel\nWindow { width: 900; height: 1000; visible: true;"
                      " ArtifactPanel { objectName: \"panel\"; anchors.fill: parent } }",
                      QUrl(QStringLiteral("qrc:/bench/panel.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    // As in the app: "after the frame" means after a frame of this window, so that the panel
    // rebuilds after the frame that shows a change (a keystroke), not inside it.
    services.setFrames(std::make_shared<QuickFrameScheduler>(window));
    find(window, "panel")->setProperty("panel", QVariant::fromValue<QObject*>(&panel));
    waitForFrame(window);

    QElapsedTimer open;
    open.start();
    runBenchTask([&]() -> QCoro::Task<bool> {
        co_await panel.openFromUrl(server.origin() + QStringLiteral("/big.md"), {.format = DocumentFormat::markdown});
        co_return true;
    }());
    while (!find(window, "markdownPreview")) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    waitForFrame(window);
    std::printf("first frame of the view: %.1f ms (target < 500)\n", double(open.nsecsElapsed()) / 1e6);

    auto* frame = find(window, "panel")->property("frame").value<ArtifactPanelFrame*>();
    QElapsedTimer editorOpen;
    editorOpen.start();
    frame->setViewMode(ArtifactViewMode::Edit);
    QQuickItem* editor = nullptr;
    while (!(editor = find(window, "markdownEditor"))) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    editor->forceActiveFocus();
    waitForFrame(window);
    std::printf("first frame of the editor: %.1f ms (target < 500)\n", double(editorOpen.nsecsElapsed()) / 1e6);
    // The frames swapped, and the wall and CPU time of the last swap.
    QElapsedTimer clock;
    clock.start();
    quint64 swaps = 0;
    double swapMs = 0;
    double swapCpuMs = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        ++swaps;
        swapMs = double(clock.nsecsElapsed()) / 1e6;
        swapCpuMs = threadCpuMs();
    }, Qt::DirectConnection);
    // Where a keystroke's CPU time went, up to the frame that shows it: the key's handling (and
    // whatever ran before that frame), the frame's polish and sync (the items' geometry and
    // their scene nodes), and its drawing.
    struct Split {
        double key = 0;
        double sync = 0;
        double render = 0;
    };
    double frameStartCpu = 0;
    double syncEndCpu = 0;
    double renderEndCpu = 0;
    bool frameTimed = false;
    QObject::connect(window, &QQuickWindow::beforeFrameBegin, window, [&] {
        if (!frameTimed) frameStartCpu = threadCpuMs();
    }, Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::afterSynchronizing, window, [&] {
        if (!frameTimed) syncEndCpu = threadCpuMs();
    }, Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::afterRendering, window, [&] {
        if (!frameTimed) renderEndCpu = threadCpuMs();
        frameTimed = true;
    }, Qt::DirectConnection);
    std::vector<std::pair<double, Split>> splits;
    // The keystrokes that wrap a line (the field grows): every piece below moves.
    std::vector<double> wrapTimes;
    std::vector<double> wrapCpuTimes;
    std::vector<double> times;
    std::vector<double> cpuTimes;
    std::vector<double> afterCpuTimes;
    for (int i = 0; i < keystrokes; ++i) {
        const quint64 before = swaps;
        const double start = double(clock.nsecsElapsed()) / 1e6;
        const double cpuStart = threadCpuMs();
        frameTimed = false;
        const qreal heightBefore = editor->height();
        QTest::keyClick(window, Qt::Key_A);
        // The key is handled before anything is drawn: the first frame swapped from now on,
        // drawn while the key was handled or after, shows it.
        while (swaps == before) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        times.push_back(swapMs - start);
        cpuTimes.push_back(swapCpuMs - cpuStart);
        if (editor->height() != heightBefore) {
            wrapTimes.push_back(times.back());
            wrapCpuTimes.push_back(cpuTimes.back());
        }
        if (frameTimed)
            splits.push_back({swapCpuMs - cpuStart, Split{frameStartCpu - cpuStart, syncEndCpu - frameStartCpu, renderEndCpu - syncEndCpu}});
        // What the panel does after the frame of a change (its header, a banner) comes in the
        // frames after it, as in the app: they are drawn before the next key, as between a
        // user's keys, and their CPU time is told apart.
        const double afterStart = threadCpuMs();
        bool settled = false;
        services.frames()->addPostFrameCallback([&settled] { settled = true; });
        while (!settled) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        afterCpuTimes.push_back(threadCpuMs() - afterStart);
    }
    // Each keystroke must have reached the document, or the times above measured nothing.
    auto* buffer = qobject_cast<MarkdownBuffer*>(frame->artifact());
    if (!buffer || buffer->rawMarkdown().size() != buffer->originalText().size() + keystrokes) {
        std::fprintf(stderr, "the keystrokes did not reach the document\n");
        return 1;
    }
    std::sort(times.begin(), times.end());
    std::sort(cpuTimes.begin(), cpuTimes.end());
    std::sort(afterCpuTimes.begin(), afterCpuTimes.end());
    std::printf("keystroke in the editor of %lld KB: median %.2f ms, worst %.2f ms; CPU time median %.2f ms, worst %.2f ms"
                " (target < 8)\n",
                (long long)kilobytes, times[times.size() / 2], times.back(), cpuTimes[cpuTimes.size() / 2], cpuTimes.back());
    if (!wrapTimes.empty()) {
        std::sort(wrapTimes.begin(), wrapTimes.end());
        std::sort(wrapCpuTimes.begin(), wrapCpuTimes.end());
        std::printf("the %zu keystrokes that wrapped a line: median %.2f ms, CPU time median %.2f ms\n", wrapTimes.size(),
                    wrapTimes[wrapTimes.size() / 2], wrapCpuTimes[wrapCpuTimes.size() / 2]);
    }
    if (!splits.empty()) {
        // The median keystroke's split and the worst one's, by their CPU time.
        std::sort(splits.begin(), splits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const auto print = [](const char* which, const Split& split) {
            std::printf("%s keystroke's CPU time: key %.2f ms, polish and sync %.2f ms, drawing %.2f ms\n", which,
                        split.key, split.sync, split.render);
        };
        print("the median", splits[splits.size() / 2].second);
        print("the worst", splits.back().second);
    }
    std::printf("the frames after it: CPU time median %.2f ms, worst %.2f ms\n", afterCpuTimes[afterCpuTimes.size() / 2],
                afterCpuTimes.back());
    return 0;
}
