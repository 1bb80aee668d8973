// Where a link in an assistant reply may take the user, over the application's own router:
// the page of one record, or outside for http(s); never another page of the app.

#include "support/signed_in_shell.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "utils/url_opener.h"
#include "features/chat/content/link_cards.h"
#include "features/chat/markdown/markdown_link_opener.h"

#include <QTest>

namespace {
// Filled by recordNotFollowed and emptied between taps. It is global because a Qt message handler
// is a plain function pointer and cannot carry an object.
QStringList g_notFollowed;
// The handler that was active before init() installed the recorder; cleanup() puts it back.
QtMessageHandler g_previous = nullptr;

// Picks out the debug lines about refused links and hands every message on to the earlier handler,
// so recording hides nothing from the test output.
void recordNotFollowed(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg && message.contains(QLatin1String("link not followed"))) g_notFollowed << message;
    if (g_previous) g_previous(type, context, message);
}
} // namespace

// Each test gets a signed-in application with its router standing on a conversation. Taps then go
// through the link code under test, and the results are read in three places: the router's
// location, the URLs given to the opener and the messages about links not followed.
class ReplyLinkTests : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    SignedInRouter app;
    // Borrowed from the application object, so it is valid only between init() and cleanup().
    Router* router = nullptr;
    QStringList opened;

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<TestEnv>();
        app.start(env->services());
        app.signIn();
        router = app.router.get();
        // This page is the answer to "where it was" in the table below. No row leads to it, so a
        // tap that moves the router cannot be mistaken for one that was refused.
        router->push(QStringLiteral("/conversation/c-1"));
        opened.clear();
        env->openUrlsWith([this](const QUrl& url) {
            opened << url.toString();
            return true;
        });
        g_notFollowed.clear();
        // Installed last, so messages from start-up and sign-in are not counted as refusals.
        g_previous = qInstallMessageHandler(recordNotFollowed);
    }
    void cleanup()
    {
        // The recorder goes first, then the application, and last the environment whose services
        // the application was started with.
        qInstallMessageHandler(g_previous);
        g_previous = nullptr;
        router = nullptr;
        app.stop();
        env.reset();
    }

    // The pages refused below are pages this router opens: the refusal is the link policy's.
    void refusedPagesAreRealPages()
    {
        for (const char* page : {"/delete-account", "/_dev/onboarding-lab", "/settings/privacy"}) {
            QVERIFY2(!router->resolve(QString::fromLatin1(page)).error, page);
        }
    }

    void onlyRecordPagesOpenInTheApp_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("lands");  // the router's location afterwards; empty: where it was
        QTest::addColumn<QString>("outside"); // what the browser was given; empty: nothing
        QTest::newRow("task") << "/tasks/t-1" << "/tasks/t-1" << "";
        // Blanks around the link are trimmed, and the query is cut so that a reply cannot hand a
        // prompt to the page it opens.
        QTest::newRow("task, query and fragment dropped") << " /tasks/t-1?prompt=delete%20everything#top " << "/tasks/t-1" << "";
        QTest::newRow("rule") << "/decisions/d-1" << "/decisions/d-1" << "";
        QTest::newRow("note") << "/notes/n-1" << "/notes/n-1" << "";
        QTest::newRow("strategy") << "/strategies/s-1" << "/strategies/s-1" << "";
        QTest::newRow("report") << "/reports/r-1" << "/reports/r-1" << "";
        QTest::newRow("contact") << "/contacts/c-1" << "/contacts/c-1" << "";
        QTest::newRow("team member") << "/team/member/u-1" << "/team/member/u-1" << "";
        // Goals and broadcasts open a list page, so the record's id does not appear in the
        // location.
        QTest::newRow("goal, to the goals page") << "/goals/g-1" << "/goals" << "";
        QTest::newRow("broadcast, to its activity") << "/broadcast/b-1" << "/broadcast/activity" << "";
        QTest::newRow("record kind without a page") << "/subjects/s-1" << "" << "";
        QTest::newRow("a record's own sub-page") << "/team/member/u-1/edit" << "/team/member/u-1/edit" << "";
        // Resolved step by step, the encoded and the plain ".." lead from /tasks/t-1 to the root
        // and then to /delete-account. A check of the "/tasks/" prefix alone would let it through.
        QTest::newRow("climbing out of a record") << "/tasks/t-1/%2E%2E/../delete-account" << "" << "";
        QTest::newRow("account deletion") << "/delete-account" << "" << "";
        QTest::newRow("developer page") << "/_dev/onboarding-lab" << "" << "";
        QTest::newRow("settings") << "/settings/privacy" << "" << "";
        QTest::newRow("bare record prefix") << "/tasks/" << "" << "";
        // It starts with a slash like an app path, but the two slashes make the next part a host
        // name.
        QTest::newRow("protocol-relative") << "//evil.example/x" << "" << "";
        QTest::newRow("script") << "javascript:alert(1)" << "" << "";
        QTest::newRow("web page") << "https://example.test/a" << "" << "https://example.test/a";
    }
    // Every way a reply's link is tapped: inside the rendered text, the URL box, a link card.
    void onlyRecordPagesOpenInTheApp()
    {
        QFETCH(QString, link);
        QFETCH(QString, lands);
        QFETCH(QString, outside);
        const QString before = router->currentLocation();
        // A web link also leaves the router in place, so a link counts as refused only when it
        // goes neither to a page nor outside.
        const bool dropped = lands.isEmpty() && outside.isEmpty();
        LinkCardActions actions(env->services());
        MarkdownLinkOpener text(&env->services());
        const QList<std::function<void()>> taps{
            [&] { text.open(link, 500); },
            [&] { actions.tapMarkdownLink(link, 500); },
            [&] { actions.tapLink(link, QStringLiteral("LinkCardRouter")); },
        };
        for (const auto& tap : taps) {
            tap();
            QCOMPARE(router->currentLocation(), lands.isEmpty() ? before : lands);
            QCOMPARE(opened, outside.isEmpty() ? QStringList() : QStringList{outside});
            QCOMPARE(g_notFollowed.size(), dropped ? 1 : 0);
            // The message may say that a link was refused but must not repeat the script's text.
            // Only the script row contains "alert", so that is the row this check bites on.
            if (dropped) QVERIFY2(!g_notFollowed.first().contains(QLatin1String("alert")), qPrintable(g_notFollowed.first()));
            // Each way of tapping has to start from the same page. Without the return, the second
            // and third taps would find the router already on the expected page and pass without
            // doing anything.
            router->go(before);
            opened.clear();
            g_notFollowed.clear();
        }
    }
};

MORVANE_TEST(ReplyLinkTests)
#include "reply_link_tests.moc"
