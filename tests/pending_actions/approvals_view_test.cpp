/*
 * Drives the approvals page in a real window against a loopback server, and the detail controller
 * on its own for the log check. Before each test a new fixture is built, the server gets a
 * fallback that answers the list request, and the shell is opened over the fixture's services. The
 * tests then navigate through the router bridge and wait for state, since replies arrive through
 * the event loop. The shell is closed before the fixture is released, because it was opened on
 * that fixture's services.
 */
#include "approvals_fixture.h"

#include "support/test_main.h"
#include "support/signed_in_shell.h"
#include "support/window_harness.h"

#include "app/auth_state.h"
#include "app/navigation_history.h"
#include "features/pending_actions/detail/pending_action_detail_controller.h"
#include "routing/app_router.h"
#include "routing/role_based_navigation.h"
#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "features/pending_actions/queue/inbox_queue_page.h"
#include "features/pending_actions/queue/pending_queue.h"
#include "widgets/router/router_bridge.h"

#include <QDir>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QTest>

namespace {

// Gives four records: c0 and c1 share a platform and a parentPostId, so they fall into the one row
// named group:instagram::post-1, while ad and dd have no parent post. Changing either shared value
// breaks the row lookups in the tests below.
Json viewRecords()
{
    Json items = Json::array();
    for (int i = 0; i < 2; ++i) {
        // c0 is 10 minutes old and c1 is 11. They also differ in author, handle, text and
        // criticality, where only c1 is CRITICAL.
        items.push_back(ApprovalsFixture::record(QStringLiteral("c%1").arg(i), "COMMENT_REPLY", 10 + i,
                                                 {{"platform", "instagram"},
                                                  {"parentPostId", "post-1"},
                                                  {"parentPostText", "Spring collection, part 1"},
                                                  {"commentAuthorName", i ? "Lena Park" : "Marco Rossi"},
                                                  {"commentAuthorHandle", i ? "lena" : "98765"},
                                                  {"commentText", i ? "Do you ship to Canada?" : "Is the studio open on Sunday?"},
                                                  {"draftText", "Thanks for asking! I'll send you the details."},
                                                  {"criticality", i ? "CRITICAL" : ""}}));
    }
    items.push_back(ApprovalsFixture::record("ad", "AD_SPEND_CHANGE", 90,
                                             {{"platform", "META"}, {"adAccountName", "Acme"}, {"currentDailyBudget", 50},
                                              {"proposedDailyBudget", 75}}));
    Json options = ApprovalsFixture::record("dd", "DECISION_DRAFT", 300, {{"phase", "options"}, {"situation", "A client asked for a discount."}});
    // strategyId sits on the record itself, beside the payload and not inside it, so it is added
    // after record() has built the rest.
    options["strategyId"] = "st-1";
    items.push_back(options);
    return items;
}

// Qt takes a plain function as message handler, which cannot capture anything, so the kept lines
// and the earlier handler have to live at file scope.
QStringList g_debugLines;
QtMessageHandler g_previousHandler = nullptr;
// Debug messages are kept and not passed on. Other types go to the earlier handler, so warnings
// still reach the test's output while this one is installed.
void keepDebugLines(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg) g_debugLines << message;
    else if (g_previousHandler) g_previousHandler(type, context, message);
}

} // namespace

// The approvals page in the application window: the queue, a comment group, the bulk bar and
// opening a record's detail page.
class ApprovalsViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ApprovalsFixture> m_fixture;
    // Declared after the fixture, so it is also destroyed first if cleanup has not already closed
    // it.
    SignedInShell m_shell;

    // Looks the controller up anew on each call, as navigation replaces the current page. The
    // result is null while there is no page or another kind of page is shown, which is why the
    // waits test queue() before they use it.
    PendingQueueController* queue() const
    {
        QQuickItem* page = m_shell.window->currentPage(QStringLiteral("shellStack"));
        auto* controller = page ? qobject_cast<InboxQueuePage*>(page->property("controller").value<QObject*>()) : nullptr;
        return controller ? controller->queue() : nullptr;
    }
    QQuickItem* shown(const QString& name) const { return m_shell.window->item(name, true); }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<ApprovalsFixture>();
        m_fixture->server().setFallback([](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.method != QLatin1String("GET") || r.path != QLatin1String("/pending-actions")) return std::nullopt;
            // Only page 1 carries records. Both pages report two pages in total, so the list has a
            // reason to ask for page 2, which then comes back empty.
            const bool first = r.queryValue(QStringLiteral("page")) == QLatin1String("1");
            return loopback::Reply::json(200, ApprovalsFixture::page(first ? viewRecords() : Json::array(), 2));
        });
        QVERIFY2(m_shell.open(m_fixture->env().services(), QSize(1280, 1000)), qPrintable(m_shell.window->errors()));
    }
    void cleanup()
    {
        // The order matters: the window works on services owned by the fixture's environment, so
        // it has to go before the fixture does.
        m_shell.close();
        m_fixture.reset();
        NO_QML_WARNINGS();
    }

    void listsAndOpensARecord()
    {
        // The lens in the route has to reach the server as a filter: Engagement becomes
        // actionType=COMMENT_REPLY on the first request. The fallback ignores that filter, so the
        // ad card is listed too and can be opened further down.
        RouterBridge::of(m_fixture->env().services()).go(QStringLiteral("/approvals?lens=Engagement"));
        QTRY_COMPARE(m_shell.window->currentPageName(QStringLiteral("shellStack")), QStringLiteral("page_ApprovalsPage"));
        QTRY_VERIFY(queue() && queue()->state() == QLatin1String("list"));
        QCOMPARE(m_fixture->server().requests().first().queryValue("actionType"), QStringLiteral("COMMENT_REPLY"));
        QTRY_VERIFY(shown(QStringLiteral("row_group:instagram::post-1")));
        // The loader row asked for page 2 by itself.
        QTRY_COMPARE(m_fixture->server().count("GET", "/pending-actions"), 2);
        // The 2 is the size of the group, c0 and c1; the ad and dd records are not counted.
        QCOMPARE(shown(QStringLiteral("approveGroupButton"))->property("text").toString(), QStringLiteral("Approve all (2)"));

        QQuickItem* card = shown(QStringLiteral("row_card:ad"));
        QVERIFY(card);
        (void)m_shell.window->settledGrab();
        m_shell.window->click(card);
        QTRY_COMPARE(m_shell.window->currentPageName(QStringLiteral("shellStack")), QStringLiteral("page_PendingActionDetailPage"));
    }

    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "approvals_light.png";
        QTest::newRow("dark") << true << "approvals_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        // The theme is set before the navigation, so the page is created with the colours it is
        // checked for.
        AppTheme::of(m_fixture->env().services()).setDark(dark);
        RouterBridge::of(m_fixture->env().services()).go(QStringLiteral("/approvals"));
        QTRY_VERIFY(queue() && queue()->state() == QLatin1String("list"));
        QTRY_VERIFY(shown(QStringLiteral("row_group:instagram::post-1")));
        QQuickItem* select = shown(QStringLiteral("selectButton"));
        QVERIFY(select);
        m_shell.window->click(select);
        QTRY_VERIFY(shown(QStringLiteral("bulkBar")));
        // Selects by record id through the controller and not by a click. c1 is one member of the
        // comment group, so the count on the button is 1 and not 2.
        queue()->reviewList()->toggleSelected(QStringLiteral("c1"));
        QTRY_COMPARE(shown(QStringLiteral("approveSelectedButton"))->property("text").toString(), QStringLiteral("Approve selected (1)"));
        const QImage shot = m_shell.window->settledGrab();
        QVERIFY(shot.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
        // A point 4 pixels in from the bottom right corner must have the theme's background
        // colour, which shows that the window was painted in the chosen theme down to its edge.
        QCOMPARE(shot.pixelColor(shot.width() - 4, shot.height() - 4).rgb(), AppTheme::of(m_fixture->env().services()).bg().rgb());
    }

    // The detail page's generic approve answered 501: the log line names the status and the
    // body's size, never the body (it may carry the user's draft).
    void notReadyLineKeepsTheBodyOut()
    {
        // The word "secret" is the marker searched for in the log later. The body is 29 bytes
        // long, so the expected line ends in bytes=29.
        const QByteArray body = R"({"message":"my secret draft"})";
        // The record is loaded from the /broadcast path, while the approval is posted to the path
        // without it, so each needs its own route.
        m_fixture->server().route("GET", "/broadcast/pending-actions/g1",
                                  loopback::Reply::json(200, R"({"status":"success","data":{"id":"g1","actionType":"GENERIC","status":"PENDING"}})"));
        m_fixture->server().route("POST", "/pending-actions/g1/approve", loopback::Reply::json(501, body));
        PendingActionDetailController c(m_fixture->env().services());
        c.setRouteArguments({{QStringLiteral("id"), QStringLiteral("g1")}});
        c.start();
        QTRY_COMPARE(c.state(), QStringLiteral("ready"));
        QLoggingCategory::setFilterRules(QStringLiteral("morvane.ui.debug=true"));
        g_debugLines.clear();
        // The handler that was active is returned here; it is needed for forwarding and for
        // putting it back after the wait.
        g_previousHandler = qInstallMessageHandler(keepDebugLines);
        c.approveGeneralized();
        // The toast marks the end of the request. The handler has to stay installed until then, as
        // the reply is only processed while this wait runs the event loop.
        QTRY_VERIFY(!m_fixture->toasts().isEmpty());
        qInstallMessageHandler(g_previousHandler);
        QLoggingCategory::setFilterRules(QString());
        const QStringList lines = g_debugLines.filter(QStringLiteral("501"));
        // Comparing the whole list also proves that the 501 was logged exactly once.
        QCOMPARE(lines, QStringList{QStringLiteral("pending-action approve 501: status=501 bytes=%1").arg(body.size())});
        // Searches all the kept lines and not just those with 501, so the body may not turn up in
        // another debug message either.
        QVERIFY(!g_debugLines.join('\n').contains(QStringLiteral("secret")));
        QCOMPARE(m_fixture->toasts().last(),
                 QStringLiteral("warning|Not ready to send yet|We are still wiring this up. Your draft is saved."));
        QCOMPARE(m_fixture->server().count("GET", "/broadcast/pending-actions/g1"), 1); // no reload
    }
};
MORVANE_TEST(ApprovalsViewTest)

#include "approvals_view_test.moc"
