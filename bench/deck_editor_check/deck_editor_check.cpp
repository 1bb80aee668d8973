// The deck editor's change check on a page whose document serialises to 5 MB, in a real page
// of the embedded browser (no sandbox, no GPU) served by the loopback server: the page's cost
// per tick (the check evaluated in the page and its answer back on the UI thread, target under
// 50 ms) and the longest stall of the UI thread meanwhile, seen by a 1 ms timer (target none
// over 16 ms), over the first check after the load (which records the baseline) and 20 ticks with
// an edit half-way. As in the client, the tick that finds the edit is the last before a save (the
// editor checks no more while the deck reads changed): the save's read and commit follow, timed
// on their own and outside the stall watch (the save reads the whole text across), and the
// later ticks compare with the saved document. Run by hand:
//   QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_deck_editor_check

#include "bench_run.h"
#include "side_panel/media_store.h"
#include "stall_watch.h"

#include "support/kit_harness.h"
#include "support/test_env.h"

#include "features/side_panel/editors/deck_editor_controller.h"
#include "features/side_panel/bridges/dovrin_doc_bridge.h"
#include "features/side_panel/panel/media/panel_web_view.h"
#include "widgets/auth/web_engine_auth_session.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QtQml/QQmlExtensionPlugin>
#include <QSignalSpy>

#include <algorithm>
#include <cstdio>

// The side panel's QML module, whose views this loads.
Q_IMPORT_QML_PLUGIN(MorvaneChatPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatCardsPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneComposerPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneSidePanelPlugin)

namespace {
// A deck of plain slides whose JSON text is about `bytes` long.
QByteArray bigDeck(qsizetype bytes)
{
    QByteArray doc = "{\"title\":\"Quarterly review\",\"slides\":[";
    const QByteArray text(900, 'x');
    for (int n = 0; doc.size() < bytes; ++n) {
        if (n) doc += ',';
        doc += "{\"heading\":\"Slide " + QByteArray::number(n) + "\",\"text\":\"" + text + "\"}";
    }
    return doc + "]}";
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    prepareWebAuthBeforeApplication();
    QGuiApplication app(argc, argv);

    TestEnv env;
    const QByteArray doc = bigDeck(5 * 1024 * 1024);
    env.server().route(QStringLiteral("GET"), QStringLiteral("/deck.html"),
                       loopback::Reply::text(200, local_media::deckEditorPage(doc, 1), "text/html"));
    KitHarness kit(env.services());
    if (!kit.load("PanelWebView { objectName: \"web\"; anchors.fill: parent; scriptHandlers: true }", 1000, 700, "import Morvane.SidePanel\n")) {
        std::fprintf(stderr, "%s\n", qPrintable(kit.errors()));
        return 1;
    }
    auto* view = qobject_cast<PanelWebView*>(kit.item(QStringLiteral("web")));
    view->setUserScripts(DeckEditorController::userScripts());
    QSignalSpy stopped(view, &PanelWebView::loadStopped);
    view->setUrl(env.server().origin() + QStringLiteral("/deck.html"));
    QElapsedTimer waited;
    waited.start();
    while (stopped.isEmpty() && view->failure().isEmpty() && waited.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    if (stopped.isEmpty()) {
        std::fprintf(stderr, "the page did not load: %s\n", qPrintable(view->failure()));
        return 1;
    }
    constexpr int kTicks = 20;
    QList<double> ticks;
    StallWatch stalls;
    stalls.start();
    // The first check records the baseline; it is a tick of the check like the others.
    QElapsedTimer firstTimer;
    firstTimer.start();
    const std::optional<bool> first = runBenchTask(DovrinDocBridge::checkDirty(view));
    const double firstMs = double(firstTimer.nsecsElapsed()) / 1e6;
    ticks << firstMs;
    if (first != std::optional<bool>(false)) {
        std::fprintf(stderr, "the first check was not clean\n");
        return 1;
    }
    std::optional<bool> edited;
    std::optional<bool> last;
    double saveReadMs = 0;
    double longestStall = 0;
    double stallRan = 0;
    double stallWaited = 0;
    const auto endWatch = [&] {
        const double longest = stalls.stop();
        if (longest <= longestStall) return;
        longestStall = longest;
        stallRan = stalls.longestRan();
        stallWaited = stalls.longestWaited();
    };
    for (int tick = 0; tick < kTicks; ++tick) {
        if (tick == kTicks / 2) {
            std::optional<QVariant> done;
            view->runJavaScript(QStringLiteral("window.dovrin.doc.slides[3].text = 'edited'; 1"), [&](const QVariant& v) { done = v; });
            while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        QElapsedTimer timer;
        timer.start();
        last = runBenchTask(DovrinDocBridge::checkDirty(view));
        ticks << double(timer.nsecsElapsed()) / 1e6;
        if (tick == kTicks / 2) {
            edited = last;
            endWatch();
            QElapsedTimer saving;
            saving.start();
            const bool read = runBenchTask(DovrinDocBridge::readDocForSave(view)).has_value();
            runBenchTask(DovrinDocBridge::commitSavedBaseline(view));
            saveReadMs = double(saving.nsecsElapsed()) / 1e6;
            if (!read) {
                std::fprintf(stderr, "the save read no document\n");
                return 1;
            }
            stalls.start();
        }
    }
    endWatch();
    std::sort(ticks.begin(), ticks.end());
    std::printf("deck editor change check on a %.1f MB document, %lld ticks (the first records the baseline: %.1f ms): per tick "
                "median %.1f ms, p95 %.1f ms, worst %.1f ms (target < 50 ms); longest UI-thread stall %.1f ms (target none over 16 ms; "
                "the thread ran %.1f ms of it and waited for a core %.1f ms); "
                "the edit read as changed: %s, the save's read and commit %.1f ms, unchanged after the save: %s\n",
                doc.size() / 1048576.0, static_cast<long long>(ticks.size()), firstMs, ticks.at(ticks.size() / 2),
                ticks.at(int(ticks.size() * 0.95)), ticks.last(), longestStall, stallRan, stallWaited, edited.value_or(false) ? "yes" : "no", saveReadMs,
                last == std::optional<bool>(false) ? "yes" : "no");
    return 0;
}
