// The deck view over the real web view, started as the outside sign-in window's test starts it
// (no sandbox, no GPU), on the local backend's deck page: the counter read as slide 3 of 12,
// the arrow keys stepping through the slides, the page's chrome hidden by the user script, a
// navigation to another origin refused, a 404 failing the view and an expired link refreshed.

#include "media_fixture.h"
#include "side_panel/media_store.h"

#include "support/kit_harness.h"
#include "support/test_main.h"

#include "features/side_panel/panel/media/panel_web_view.h"
#include "features/side_panel/panel_media/deck_view_model.h"
#include "widgets/auth/web_engine_auth_session.h"

#include <QSignalSpy>
#include <QTest>

using loopback::Reply;

namespace {
const bool g_prepared = morvane::test::registerBeforeApplication([] {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    prepareWebAuthBeforeApplication();
});

// The result of a script run in the view's page.
QVariant evaluate(PanelWebView* view, const QString& script)
{
    std::optional<QVariant> result;
    view->runJavaScript(script, [&](const QVariant& value) { result = value; });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 20000)) return QStringLiteral("(no answer)");
    return *result;
}
} // namespace

class DeckWebViewTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MediaFixture> m_fixture;
    std::unique_ptr<KitHarness> m_kit;
    DeckViewModel* m_vm = nullptr;
    PanelWebView* m_view = nullptr;

    // The deck view on the link, once its web view reports the page loaded or failed.
    bool show(const QString& link)
    {
        m_fixture->openDeck(link);
        m_kit = std::make_unique<KitHarness>(m_fixture->env.services());
        if (!m_kit->load("DeckArtifactView { objectName: \"deck\"; anchors.fill: parent }", 800, 600, "import Morvane.SidePanel\n")) return false;
        QQuickItem* deck = m_kit->item(QStringLiteral("deck"));
        deck->setProperty("panel", QVariant::fromValue(m_fixture->panel.get()));
        deck->forceActiveFocus();
        m_vm = deck->property("model").value<DeckViewModel*>();
        m_view = qobject_cast<PanelWebView*>(m_kit->item(QStringLiteral("deckWebView")));
        return m_vm && m_view;
    }
    void skipWithoutBrowser()
    {
        if (!m_view->failure().isEmpty()) QSKIP(qPrintable(QStringLiteral("the embedded browser could not start here: ") + m_view->failure()));
    }

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<MediaFixture>(); }
    void cleanup()
    {
        m_kit.reset();
        m_fixture.reset();
    }

    void stepsThroughTheDeck()
    {
        m_fixture->env.server().route(QStringLiteral("GET"), QStringLiteral("/deck.html"),
                                      Reply::text(200, local_media::deckPage(3, 12, QStringLiteral("Test deck")), "text/html"));
        QVERIFY(show(m_fixture->url(QStringLiteral("/deck.html"))));
        QTRY_VERIFY_WITH_TIMEOUT(m_vm->viewState() != DeckViewModel::ViewState::Loading || !m_view->failure().isEmpty(), 60000);
        skipWithoutBrowser();
        QCOMPARE(m_vm->viewState(), DeckViewModel::ViewState::Ready);
        QTRY_COMPARE_WITH_TIMEOUT(m_vm->currentSlideValue(), QVariant(3), 20000);
        QCOMPARE(m_vm->totalSlidesValue(), QVariant(12));
        // The page was asked for in presentation mode, and its chrome is hidden.
        QCOMPARE(evaluate(m_view, QStringLiteral("location.hash")).toString(), QStringLiteral("#present"));
        for (const char* selector : {"#dovrin-splash", ".ed-topbar", ".ed-corner-br"}) {
            const QString script = QStringLiteral("getComputedStyle(document.querySelector('%1')).display").arg(QLatin1String(selector));
            QCOMPARE(evaluate(m_view, script).toString(), QStringLiteral("none"));
        }

        QTest::keyClick(m_kit->window(), Qt::Key_Right);
        QTRY_COMPARE_WITH_TIMEOUT(m_vm->currentSlideValue(), QVariant(4), 20000);
        QTest::keyClick(m_kit->window(), Qt::Key_Left);
        QTest::keyClick(m_kit->window(), Qt::Key_Left);
        QTRY_COMPARE_WITH_TIMEOUT(m_vm->currentSlideValue(), QVariant(2), 20000);

        // A page that tries to leave for another origin stays.
        m_fixture->env.server().route(QStringLiteral("GET"), QStringLiteral("/away"), Reply::text(200, "<p>away</p>", "text/html"));
        QSignalSpy refused(m_view, &PanelWebView::navigationRefused);
        const QString other = m_fixture->url(QStringLiteral("/away")).replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
        evaluate(m_view, QStringLiteral("location.href = '%1'; 1").arg(other));
        QTRY_COMPARE_WITH_TIMEOUT(refused.size(), 1, 20000);
        QCOMPARE(m_fixture->env.server().count(QStringLiteral("GET"), QStringLiteral("/away")), 0);
        QCOMPARE(evaluate(m_view, QStringLiteral("location.pathname")).toString(), QStringLiteral("/deck.html"));
    }

    void pageFailures()
    {
        auto& server = m_fixture->env.server();
        server.route(QStringLiteral("GET"), QStringLiteral("/missing.html"), Reply::text(404, "<p>not here</p>", "text/html"));
        QVERIFY(show(m_fixture->url(QStringLiteral("/missing.html"))));
        QTRY_VERIFY_WITH_TIMEOUT(m_vm->viewState() != DeckViewModel::ViewState::Loading || !m_view->failure().isEmpty(), 60000);
        skipWithoutBrowser();
        QCOMPARE(m_vm->viewState(), DeckViewModel::ViewState::Failed);
        QCOMPARE(m_fixture->lookups, 0);

        // An expired link: refreshed once, and the fresh one loads.
        server.route(QStringLiteral("GET"), QStringLiteral("/old.html"), Reply::text(410, "<p>expired</p>", "text/html"));
        server.route(QStringLiteral("GET"), QStringLiteral("/new.html"),
                     Reply::text(200, local_media::deckPage(1, 4, QStringLiteral("Fresh")), "text/html"));
        m_fixture->freshUrl = m_fixture->url(QStringLiteral("/new.html"));
        QVERIFY(show(m_fixture->url(QStringLiteral("/old.html"))));
        QTRY_COMPARE_WITH_TIMEOUT(m_vm->currentSlideValue(), QVariant(1), 60000);
        QCOMPARE(m_vm->totalSlidesValue(), QVariant(4));
        QCOMPARE(m_fixture->lookups, 1);
        QVERIFY(!m_vm->backEnabled());
    }
};

MORVANE_TEST(DeckWebViewTest)
#include "deck_web_view_test.moc"
