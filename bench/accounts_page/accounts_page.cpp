// What the accounts page costs. First, its push as the client makes it: a signed-in window shows
// the shell over a routed page, the user picks Connected Accounts and the router pushes
// "/settings/accounts" onto the shell's navigator; the clock stops on the first frame drawn with
// every group's label and entries made and laid out, the loopback server answering the page's
// three reads at once (median and worst over N pushes after a first one that loads the page's
// types; target: median under 300 ms). Then a refresh once its three lists are in: the catalogue
// grouped by function, every entry's row worked out, and the rows handed to the list model, where
// one product changed since the last refresh (only that row may change; target under 5 ms).
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_accounts_page [pushes]
// (or under Xvfb with QT_QPA_PLATFORM=xcb).

#include "support/loopback_server.h"

#include "features/connections/accounts_connections_controller.h"
#include "features/connections/connections_feature.h"
#include "features/connections/connector_catalogue.h"
#include "features/shell/shell_feature.h"
#include "routing/app_router.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "utils/responsive_utils.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>

#include "../bench_stats.h"
#include "../page_stage.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)
Q_IMPORT_QML_PLUGIN(MorvaneConnectionsPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneShellPlugin)
// The shell hosts the composer's floating host, which sends through the chat.
Q_IMPORT_QML_PLUGIN(MorvaneChatPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatCardsPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneComposerPlugin)

namespace {

// What the server says: LinkedIn connected, five products in their different states, and two
// connections that need a look.
const QByteArray kAccountsBenchProducts = R"({"data":[
  {"product":"meta_facebook","provider":"facebook","connected":true,"accountCount":2,
   "connections":[{"id":"a","providerAccountId":"1"},{"id":"b","providerAccountId":"2"}]},
  {"product":"meta_instagram","provider":"facebook","connected":true,"accountCount":1},
  {"product":"meta_whatsapp","provider":"facebook","connected":true,"status":"pending_assets"},
  {"product":"zoho_books","provider":"zoho","connected":true,"accountCount":3,
   "connections":[{"id":"c","providerAccountId":"3"},{"id":"d","providerAccountId":"4"},{"id":"e","providerAccountId":"5"}]},
  {"product":"google_youtube","provider":"google","connected":true,"status":"needs_attention"}]})";
const QByteArray kAccountsBenchIssues = R"({"issues":[
  {"connectionId":"c1","provider":"zoho","productKey":"zoho_crm","action":"reconnect"},
  {"connectionId":"c2","provider":"legacy_crm","action":"check"}]})";

// The rows of the function view as the page builds them, with the one product given connected.
QList<AccountsConnectorRow> accountsBenchRows(const QString& connectedProduct)
{
    QList<AccountsConnectorRow> rows;
    for (const connector_catalogue::Group& group : connector_catalogue::grouped(connector_catalogue::ViewMode::function)) {
        AccountsConnectorRow label;
        label.isLabel = true;
        label.key = group.key;
        label.title = group.title.toUpper();
        rows << label;
        for (qsizetype i = 0; i < group.entries.size(); ++i) {
            const ConnectorEntry& e = *group.entries[i];
            AccountsConnectorRow r;
            r.key = e.entryKey();
            r.title = e.titleText();
            r.subtitle = e.subtitleText();
            r.icon = e.iconKey();
            r.iconIsGlyph = connector_catalogue::isGlyphIcon(r.icon);
            r.isProduct = e.isProduct();
            r.readOnly = e.readOnly;
            r.connected = r.key == connectedProduct;
            r.showSettings = e.hasSettings();
            r.showConnect = !r.connected && !e.readOnly;
            r.showReconnect = r.connected;
            r.showDisconnect = r.connected;
            r.firstInGroup = i == 0;
            r.lastInGroup = i == group.entries.size() - 1;
            rows << r;
        }
    }
    return rows;
}

bool accountsBenchWait(const std::function<bool()>& done, int timeoutMs = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
    }
    return true;
}

// The first item of that name in the visual tree below `root` (pages are items of their stack
// view, not its QObject children).
QQuickItem* accountsBenchItem(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> todo{root};
    while (!todo.isEmpty()) {
        QQuickItem* item = todo.takeFirst();
        if (item->objectName() == name) return item;
        todo.append(item->childItems());
    }
    return nullptr;
}

bool accountsIsRowDelegate(const QQuickItem* item)
{
    const QString name = item->objectName();
    return name.startsWith(QLatin1String("group-")) || name.startsWith(QLatin1String("connector-"));
}

// Whether the page shows every row of its model laid out: one made delegate per row, each with a
// size, placed one after another by the sections' flow (before the flow's layout they all sit at
// the origin).
bool accountsPageLaidOut(QQuickItem* page)
{
    auto* controller = qvariant_cast<AccountsConnectionsPageController*>(page->property("controller"));
    if (!controller || controller->view() != AccountsConnectionsPageController::View::Ready) return false;
    QQuickItem* sections = accountsBenchItem(page, QStringLiteral("connectorSections"));
    if (!sections || !sections->isVisible() || sections->width() <= 0) return false;
    int made = 0;
    const QQuickItem* previous = nullptr;
    for (const QQuickItem* item : sections->childItems()) {
        if (!accountsIsRowDelegate(item)) continue;
        if (item->width() <= 0 || item->height() <= 0) return false;
        if (previous && !(item->y() > previous->y() || (item->y() == previous->y() && item->x() > previous->x()))) return false;
        previous = item;
        ++made;
    }
    return made > 0 && made == controller->rows()->count();
}

struct AccountsPush {
    double frameMs = -1; // push to the first frame with every row laid out
    double readyMs = -1; // push to the three lists in
    double pushMs = -1;  // the push call itself (the controller made, the page's item asked for)
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("morvane.*.debug=false"));
    const int pushes = benchSizeArg(argc, argv, 1, 20);
    QTemporaryDir dir;

    loopback::Server server;
    if (!server.listen()) return 1;
    server.route(QStringLiteral("GET"), QStringLiteral("/oauth/connections"),
                 loopback::Reply::json(200, R"({"data":[{"provider":"linkedin","connected":true}]})"));
    server.route(QStringLiteral("GET"), QStringLiteral("/oauth/product-connections"), loopback::Reply::json(200, kAccountsBenchProducts));
    server.route(QStringLiteral("GET"), QStringLiteral("/bios/connections/health-issues"), loopback::Reply::json(200, kAccountsBenchIssues));
    server.setFallback([](const loopback::Request&) { return loopback::Reply::json(200, R"({"data":[]})"); });

    std::vector<double> frames;
    std::vector<double> readies;
    std::vector<double> calls;
    AccountsPush cold;
    int rowsShown = 0;
    {
        BenchPageStage stage(dir.path(), server);
        stage.root.made<WindowWidth>().value = stage.window.width();
        RouterConfig config;
        config.initialLocation = QStringLiteral("/automation");
        config.routes = AppRouter::routes(stage.root);
        auto router = std::make_unique<Router>(std::move(config));
        stage.root.made<PageRegistry>().attach(*router);
        stage.root.hold(router.get());
        auto feature = std::make_unique<ConnectionsFeature>(stage.root);
        auto shell = std::make_unique<ShellFeature>(stage.root);

        // The window as the client has it once signed in: the routed pages over the whole window,
        // the shell's frame around a page already drawn.
        QQmlComponent component(&stage.engine);
        component.setData("import QtQuick\nimport Morvane\nRouterView { objectName: \"benchRootView\" }",
                          QUrl(QStringLiteral("qrc:/bench_accounts_page.qml")));
        std::unique_ptr<QObject> view(component.create());
        auto* viewItem = qobject_cast<QQuickItem*>(view.get());
        if (!viewItem) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return 1;
        }
        viewItem->setParentItem(stage.window.contentItem());
        viewItem->setSize(stage.window.size());
        router->start();
        if (!accountsBenchWait([&] { return stage.frames > 2 && accountsBenchItem(stage.window.contentItem(), QStringLiteral("desktopShell")); })) {
            std::fprintf(stderr, "the shell did not show\n");
            return 1;
        }

        // The frame that counts: a scene synchronised with the page laid out, then drawn. Both
        // signals may come on the render thread, while the GUI thread waits for the sync.
        QPointer<QQuickItem> page;
        std::atomic<bool> watching{false};
        std::atomic<bool> laidOutSynced{false};
        std::atomic<bool> drawn{false};
        std::atomic<qint64> drawnAt{0};
        QElapsedTimer clock;
        QObject::connect(
            &stage.window, &QQuickWindow::afterSynchronizing, &stage.window,
            [&] {
                if (!watching || laidOutSynced) return;
                if (!page) page = accountsBenchItem(stage.window.contentItem(), QStringLiteral("page_AccountsConnectionsPage"));
                if (page && accountsPageLaidOut(page)) laidOutSynced = true;
            },
            Qt::DirectConnection);
        QObject::connect(
            &stage.window, &QQuickWindow::frameSwapped, &stage.window,
            [&] {
                if (!watching || !laidOutSynced || drawn) return;
                drawnAt = clock.nsecsElapsed();
                drawn = true;
            },
            Qt::DirectConnection);

        const auto pushOnce = [&]() -> AccountsPush {
            AccountsPush out;
            page.clear();
            laidOutSynced = false;
            drawn = false;
            watching = true;
            clock.start();
            router->push(QStringLiteral("/settings/accounts"));
            out.pushMs = double(clock.nsecsElapsed()) / 1e6;
            const PageEntry* entry = router->currentPage();
            auto* controller = entry ? qobject_cast<AccountsConnectionsPageController*>(entry->controller.get()) : nullptr;
            if (!controller) return out;
            QMetaObject::Connection ready = QObject::connect(controller, &AccountsConnectionsPageController::changed, controller, [&] {
                if (out.readyMs < 0 && controller->view() == AccountsConnectionsPageController::View::Ready)
                    out.readyMs = double(clock.nsecsElapsed()) / 1e6;
            });
            const bool shown = accountsBenchWait([&] { return drawn.load(); });
            QObject::disconnect(ready);
            watching = false;
            if (!shown) return out;
            out.frameMs = double(drawnAt.load()) / 1e6;
            rowsShown = controller->rows()->count();
            // Back to the page beneath, its transition over and the page's item gone.
            const QPointer<QQuickItem> leaving = page.data();
            router->pop();
            if (!accountsBenchWait([&] { return !leaving; })) out.frameMs = -1;
            return out;
        };

        cold = pushOnce();
        for (int run = 0; run < pushes && cold.frameMs >= 0; ++run) {
            const AccountsPush again = pushOnce();
            if (again.frameMs < 0) break;
            frames.push_back(again.frameMs);
            readies.push_back(again.readyMs);
            calls.push_back(again.pushMs);
        }
        view.reset();
        feature.reset();
        router.reset();
    }
    EnvConfig::clearTestOverrides();
    if (cold.frameMs < 0 || int(frames.size()) < pushes) {
        std::fprintf(stderr, "the page was not shown laid out\n");
        return 1;
    }
    std::printf("accounts page, %d rows by function, pushed onto the shell\n", rowsShown);
    std::printf("  push to the first frame with every group laid out: median %.1f ms, worst %.1f ms over %d (target: median under "
                "300 ms)\n",
                benchMedian(frames), *std::max_element(frames.begin(), frames.end()), pushes);
    std::printf("    of which the push call: median %.1f ms; the three lists in: median %.1f ms\n", benchMedian(calls),
                benchMedian(readies));
    std::printf("  the first push, with the page's types loaded: %.1f ms to the frame (lists in at %.1f ms)\n", cold.frameMs,
                cold.readyMs);

    AccountsConnectorRowsModel model;
    model.apply(accountsBenchRows(QString()));
    std::vector<double> runs;
    int changed = 0;
    for (int run = 0; run < 200; ++run) {
        QElapsedTimer t;
        t.start();
        model.apply(accountsBenchRows(run % 2 ? QStringLiteral("zoho_books") : QString()));
        runs.push_back(t.nsecsElapsed() / 1e6);
        changed = model.lastChangedRows();
    }
    std::printf("refresh of %d rows with one product changed: %.3f ms, %d row(s) changed (target < 5 ms, 1 row)\n", model.count(),
                benchMedian(runs), changed);
    return 0;
}
