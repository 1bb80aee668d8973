// The supporter pages as a user sees them, over the local backend's supporters: the card page and
// the leader's supporters with the detail sheet open, in both modes, with no QML warning.

#include "support/feature_rig.h"
#include "support/kit_harness.h"
#include "local_backend.h"
#include "support/qml_warnings.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "features/supporters/associates_controllers.h"
#include "features/supporters/my_supporters_controller.h"
#include "features/supporters/ostrel_card_controller.h"
#include "features/supporters/supporters_feature.h"
#include "theme/app_theme.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

namespace supporter_view_tests {

// The page file made with its controller, filling the harness's window.
std::unique_ptr<QQuickItem> showPage(KitHarness& harness, const char* file, QObject* controller)
{
    // Returns null when the file does not compile or its root is not an item; the error text is
    // logged first, so the caller's failed check has a reason beside it.
    QQmlComponent component(&harness.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Supporters/pages/") + QLatin1String(file)));
    if (component.isError()) qWarning().noquote() << component.errorString();
    // The controller goes in as an initial property so that bindings see it from their first
    // evaluation. Set afterwards, they would first run without it and could log warnings, which
    // fail the test.
    std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller)}}));
    if (!made) qWarning().noquote() << component.errorString();
    auto* item = qobject_cast<QQuickItem*>(made.get());
    if (!item) return nullptr;
    // Ownership moves only after the cast has succeeded; on the early return above, made still
    // deletes the object.
    made.release();
    // This sets the visual parent only. The returned pointer stays the owner, so dropping it takes
    // the page out of the window.
    item->setParentItem(harness.window()->contentItem());
    item->setSize(harness.window()->size());
    return std::unique_ptr<QQuickItem>(item);
}

} // namespace supporter_view_tests

using namespace supporter_view_tests;

// One test walks through the pages in turn on a single rig and window, run once in light and once
// in dark. Every page is opened by its route, awaited until its controller is Ready, shown, and
// then photographed.
class SupporterViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Runs before each row; clearing keeps one mode's warnings from being blamed on the other.
        morvane::test::WarningLog::arm();
        morvane::test::WarningLog::clear();
    }
    // Qt Test calls this after pages() has returned and its locals are gone, so warnings raised
    // during teardown count as well.
    void cleanup() { NO_QML_WARNINGS(); }

    void pages_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void pages()
    {
        QFETCH(bool, dark);
        FeatureRig<SupportersFeature> rig;
        // The local backend's supporters answer on the rig's own server.
        LocalBackend backend;
        // No routes are set in this test, so every request reaches the fallback and is answered by
        // the backend object in this function.
        rig.server().setFallback([&backend](const loopback::Request& r) { return backend.answerHere(QStringLiteral("api"), r); });
        AppTheme::of(rig.core()).setDark(dark);
        KitHarness harness(rig.core());
        QVERIFY(harness.load("", 900, 900));

        auto* card = rig.open<OstrelCardController>("/ostrel-card");
        QTRY_COMPARE(card->view(), PageView::State::Ready);
        {
            // The block ends the card page's life before the next page is shown, so the two never
            // share the window.
            std::unique_ptr<QQuickItem> page = showPage(harness, "OstrelCardPage.qml", card);
            QVERIFY(page);
            // Polled because the picture may become ready some time after its item exists.
            QTRY_VERIFY(harness.item("cardQr") && harness.item("cardQr")->property("status").toInt() == 1);
            QCOMPARE(harness.item("cardLeaderName")->property("text").toString(), QString("Maya Okonkwo"));
            QVERIFY(!saveGalleryShot(harness.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                     dark ? QStringLiteral("ostrel_card_dark.png") : QStringLiteral("ostrel_card_light.png")).isNull());
        }

        auto* list = rig.open<MySupportersController>("/my-supporters");
        QTRY_COMPARE(list->view(), PageView::State::Ready);
        std::unique_ptr<QQuickItem> page = showPage(harness, "MySupportersPageV2.qml", list);
        QVERIFY(page);
        QTRY_VERIFY(harness.item("supporterCard_0"));
        QVERIFY(harness.item("supportersStats") && harness.item("supportersStats")->isVisible());
        QVERIFY(settle());
        // Opens the first supporter's details through the controller, not by a click on the card.
        list->openSupporter(0);
        QTRY_VERIFY(harness.item("detailName") && harness.item("detailName")->isVisible());
        QVERIFY(settle());
        // The card page's shot put the light mode back, so the mode is set again right before this
        // one.
        AppTheme::of(rig.core()).setDark(dark);
        QVERIFY(!saveGalleryShot(harness.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                 dark ? QStringLiteral("my_supporters_dark.png") : QStringLiteral("my_supporters_light.png")).isNull());
        list->closeSupporter();
        // This page lives at function scope, unlike the card page, so it has to be dropped by hand
        // before the next one is shown.
        page.reset();
        QVERIFY(settle());

        auto* associates = rig.open<AssociatesController>("/associates");
        associates->selectBot(false);
        // The rig's clock moves only when told to, so the skeleton's time has to be advanced by
        // hand; waiting in real time would not end it.
        rig.clock().advance(std::chrono::milliseconds(AssociatesController::kSkeletonMs));
        // The tab is tested for null before its view is asked for, since it may not exist on the
        // first polls.
        QTRY_VERIFY(associates->supportersTab() && associates->supportersTab()->view() == PageView::State::Ready);
        {
            std::unique_ptr<QQuickItem> shown = showPage(harness, "AssociatesPage.qml", associates);
            QVERIFY(shown);
            QTRY_VERIFY(harness.item("tabCard_0"));
            AppTheme::of(rig.core()).setDark(dark); // each shot puts the light mode back
            QVERIFY(settle());
            QVERIFY(!saveGalleryShot(harness.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                     dark ? QStringLiteral("associates_dark.png") : QStringLiteral("associates_light.png")).isNull());
        }
        QVERIFY(settle());
        auto* leaders = rig.open<MyLeadersController>("/my-leaders");
        QTRY_COMPARE(leaders->view(), PageView::State::Ready);
        std::unique_ptr<QQuickItem> shown = showPage(harness, "MyLeadersPage.qml", leaders);
        QVERIFY(shown);
        // Names count from zero, so this waits for the third leader's card.
        QTRY_VERIFY(harness.item("leaderCard_2"));
        AppTheme::of(rig.core()).setDark(dark);
        QVERIFY(settle());
        QVERIFY(!saveGalleryShot(harness.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                 dark ? QStringLiteral("my_leaders_dark.png") : QStringLiteral("my_leaders_light.png")).isNull());
    }
};

MORVANE_TEST(SupporterViewsTest)
#include "supporter_views_tests.moc"
