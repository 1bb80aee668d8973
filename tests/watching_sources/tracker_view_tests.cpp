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

// Puts the tracker list page and the add form page into one window, each bound to its own
// controller, and checks what is visible. TrackerView::show() has to run first: it creates the
// harness that the lookups, the window grabs and place() use. After that the test drives the form
// through its controller, finds items by object name, and saves the picture once the window has
// stopped changing.
const QByteArray trackerViewTwitter = "{\"data\":[{\"id\":\"tw-1\",\"screen_name\":\"daramehta\",\"profileUrl\":\"https:\\/\\/x.com\\/daramehta\"},"
                                      "{\"id\":\"tw-2\",\"name\":\"Chennai Traffic Police\",\"profileUrl\":\"https:\\/\\/x.com\\/chennaitraffic\"}]}";

// The rig is declared first and so destroyed last, after the two controllers and the harness. The
// controllers are passed to the pages as plain pointers, so they have to outlive them.
struct TrackerView {
    SubjectsRig rig;
    TrackerListController list{QStringLiteral("twitter"), nullptr};
    TrackerFormPageModel form{QStringLiteral("twitter"), nullptr};
    std::unique_ptr<KitHarness> harness;
    // A QPointer turns null when its item is destroyed elsewhere, so the delete in the destructor
    // can't hit the same page twice.
    QList<QPointer<QQuickItem>> pages;

    // The pages came from the harness's engine, so they go before it. This body also runs before
    // the members are destroyed, so the controllers are still there while the pages are torn down.
    ~TrackerView()
    {
        for (const auto& p : pages) delete p;
        harness.reset();
    }
    // Returns null after logging the QML errors when the page can't be created. The controller is
    // handed over at creation, so the page doesn't start out without it. An item made this way has
    // no visual parent and would not be drawn until setParentItem() gives it one.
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
        harness = std::make_unique<KitHarness>();
        AppTheme::of(rig.core()).setDark(dark);
        if (!harness->load("Item { objectName: \"host\"; anchors.fill: parent }", 1400, 820)) return false;
        // The list takes 0 to 520 and the form 530 to 1400, which leaves a gap of 10 and fills the
        // window's width.
        return place(QStringLiteral("TrackerListPage.qml"), &list, 0, 520) && place(QStringLiteral("TrackerFormPage.qml"), &form, 530, 870);
    }
    // False for a hidden item and also for one that doesn't exist, so a negated check passes in
    // both cases.
    bool shows(const QString& name) const
    {
        QQuickItem* found = harness->item(name);
        return found && found->isVisible();
    }
    // True once two grabs in a row are equal. The first grab is compared with a null image and so
    // can't match, and the null test keeps two failed grabs from passing as a still window.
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
        // "Add Tracker" with nothing typed shows both checks.
        view.form.submit(true);
        QCOMPARE(view.form.nameError(), QStringLiteral("Name is required"));
        QCOMPARE(view.form.urlError(), QStringLiteral("URL is required"));
        QVERIFY(settle());
        // Counted after settle(), so that a POST sent in spite of the failed checks would have had
        // time to arrive.
        QCOMPARE(view.rig.server().count("POST", "/tracking/twitter"), 0);
        QVERIFY(view.standsStill());
        QVERIFY(!saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
    }
};

MORVANE_TEST(TrackerViewTest)
#include "tracker_view_tests.moc"
