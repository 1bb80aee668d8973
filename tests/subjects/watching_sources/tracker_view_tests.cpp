// The tracker pages as a user sees them, offscreen: the Twitter list beside its add form in the
// wide layout, the form's checks shown on "Add Tracker", and the screenshots in both modes.

#include "subjects_rig.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/subjects/tracker_pages.h"
#include "theme/app_theme.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

const QByteArray trackerViewTwitter = "{\"data\":[{\"id\":\"tw-1\",\"screen_name\":\"daramehta\",\"profileUrl\":\"https:\\/\\/x.com\\/daramehta\"},"
                                      "{\"id\":\"tw-2\",\"name\":\"Chennai Traffic Police\",\"profileUrl\":\"https:\\/\\/x.com\\/chennaitraffic\"}]}";

struct TrackerView {
    SubjectsRig rig;
    TrackerListController list{QStringLiteral("twitter"), rig.core().http(), nullptr, rig.core().toasts()};
    TrackerFormPageModel form{QStringLiteral("twitter"), rig.core().http(), nullptr, rig.core().toasts()};
    std::unique_ptr<KitHarness> harness;
    QList<QPointer<QQuickItem>> pages;

    ~TrackerView()
    {
        for (const auto& p : pages) delete p;
        harness.reset();
    }
    QQuickItem* place(const QString& file, QObject* controller, qreal x, qreal width)
    {
        QQmlComponent component(&harness->engine(), SubjectsFeature::page(file));
        QObject* object = component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller)}});
        if (!object) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        auto* page = qobject_cast<QQuickItem*>(object);
        QQuickItem* host = harness->item(QStringLiteral("host"));
        page->setParentItem(host);
        page->setX(x);
        page->setWidth(width);
        page->setHeight(host->height());
        pages << page;
        return page;
    }
    bool show(bool dark)
    {
        harness = std::make_unique<KitHarness>(rig.core());
        AppTheme::of(rig.core()).setDark(dark);
        if (!harness->load("Item { objectName: \"host\"; anchors.fill: parent }", 1400, 820)) return false;
        return place(QStringLiteral("TrackerListPage.qml"), &list, 0, 520) && place(QStringLiteral("TrackerFormPage.qml"), &form, 530, 870);
    }
    // Only a list of another type, over the same harness.
    bool showList(TrackerListController* other)
    {
        harness = std::make_unique<KitHarness>(rig.core());
        if (!harness->load("Item { objectName: \"host\"; anchors.fill: parent }", 700, 820)) return false;
        return place(QStringLiteral("TrackerListPage.qml"), other, 0, 600);
    }
    bool shows(const QString& name) const
    {
        QQuickItem* found = harness->item(name);
        return found && found->isVisible();
    }
    bool standsStill() const
    {
        QImage last;
        return QTest::qWaitFor([&] {
            const QImage now = harness->window()->grabWindow();
            const bool same = !now.isNull() && now == last;
            last = now;
            return same;
        });
    }
};

} // namespace

class TrackerViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void screenshot_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "trackers_light.png";
        QTest::newRow("dark") << true << "trackers_dark.png";
    }
    void screenshot()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        TrackerView view;
        view.rig.server().route("GET", "/tracking/twitter", loopback::Reply::json(200, trackerViewTwitter));
        QVERIFY(view.show(dark));
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("tracker-1")), 10000);
        QVERIFY(!view.shows(QStringLiteral("trackerUnknownType")));
        // A Twitter source is drawn as its social profile card: titled from its handle, with
        // "Remove", and no tap (only Facebook and Instagram cards open a page).
        QQuickItem* card = view.harness->item(QStringLiteral("socialCard"));
        QVERIFY(card && card->isVisible());
        QObject* shown = card->findChild<QObject*>(QStringLiteral("profileListCard"));
        QVERIFY(shown);
        const QString title = shown->property("title").toString();
        QVERIFY2(title == QStringLiteral("@daramehta") || title == QStringLiteral("Chennai Traffic Police"), qPrintable(title));
        QCOMPARE(card->property("platform").toInt(), 2);
        QVERIFY(!card->property("tappable").toBool());
        QVERIFY(view.shows(QStringLiteral("profileRemove")));
        // "Add Tracker" with nothing typed shows both checks.
        view.form.submit(true);
        QCOMPARE(view.form.nameError(), QStringLiteral("Name is required"));
        QCOMPARE(view.form.urlError(), QStringLiteral("URL is required"));
        QVERIFY(settle());
        QCOMPARE(view.rig.server().count("POST", "/tracking/twitter"), 0);
        QVERIFY(view.standsStill());
        QVERIFY(!saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
    }

    // The card by type: a profile card for the social words (taking a tap only on Facebook and
    // Instagram), a news card for news.
    void cardByType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("tappable");
        const QByteArray social = R"({"data":{"items":[{"id":"a1","name":"Dara","username":"dara"}],"pagination":{"page":1,"limit":20,"total":1,"totalPages":1}}})";
        QTest::newRow("facebook") << "facebook" << "/tracking/facebook" << social << 0 << true;
        QTest::newRow("instagram") << "instagram" << "/tracking/instagram" << social << 1 << true;
        QTest::newRow("youtube") << "youtube" << "/tracking/youtube" << social << 3 << false;
        QTest::newRow("reddit") << "reddit" << "/tracking/reddit" << QByteArray(R"([{"id":"r1","name":"chennai"}])") << 4 << false;
        QTest::newRow("news") << "news" << "/tracking/news/feeds" << QByteArray(R"({"feeds":[{"id":"f1","name":"Daily"}]})") << -1 << false;
    }
    void cardByType()
    {
        QFETCH(QString, type);
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        QFETCH(int, platform);
        QFETCH(bool, tappable);
        // The list outlives the page drawn over it; its client, begun before the view's root
        // takes the base addresses, asks the list's own server.
        TestEnv env;
        env.services().http().init();
        ToastQueue toasts(env.clock());
        TrackerListController list(type, env.services().http(), nullptr, toasts);
        TrackerView view;
        env.server().route("GET", path, loopback::Reply::json(200, reply));
        QCOMPARE(list.platform(), platform);
        QVERIFY(view.showList(&list));
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("tracker-0")), 10000);
        QQuickItem* card = view.harness->item(QStringLiteral("socialCard"));
        QVERIFY(card);
        QCOMPARE(card->isVisible(), platform >= 0);
        if (platform < 0) return;
        QCOMPARE(card->property("platform").toInt(), platform);
        QCOMPARE(card->property("tappable").toBool(), tappable);
        QVERIFY(view.shows(QStringLiteral("profileRemove")));
    }
};

MORVANE_TEST(TrackerViewTest)
#include "tracker_view_tests.moc"
