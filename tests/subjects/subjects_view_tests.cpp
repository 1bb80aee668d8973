// The subjects page as a user sees it, loaded offscreen over the loopback server: chips of every
// tone, a subject opened on its details, the row menu and its confirmation (cancel sends
// nothing), the refused removal's snack bar, and the page of someone who may not manage
// subjects, in the light and the dark mode (the screenshots).

#include "subjects_rig.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/subjects/subjects_page_controller.h"
#include "theme/app_theme.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace {

// Loads the real QML page in an offscreen window and works it with mouse clicks, while the test
// reads the controller and the server's log. SubjectsView.show() builds the controller, the
// harness and the page in that order and puts the page into a host item. The route for GET
// /subjects has to be set before show(). Tests then find items by object name and wait for each
// state before the next step, since loading, layout and animation run on the event loop.
const char* kShown = R"({"data":[
  {"id":"s1","name":"Asha Verma","category":"person","aliases":["Asha V.","A. Verma"]},
  {"id":"s2","name":"Corvessa Foods","category":"SELF","canonicalId":"org:corvessa","metadata":{"city":"Kochi","founded":1998,"website":" "}},
  {"id":"s3","name":"Harbour strike","category":"PHENOMENON"},
  {"id":"s4","name":"Budget session","category":"EVENT"},
  {"id":"s5","name":"Fort Kochi","category":"PLACE"}
]})";

// The controller is declared after the rig and the team it points to, so it is destroyed before
// them. The page is held by a QPointer, which owns nothing, so the destructor has to delete it.
struct SubjectsView {
    SubjectsRig rig;
    SubjectsTeamStub team;
    std::unique_ptr<SubjectsPageController> controller;
    std::unique_ptr<KitHarness> harness;
    QPointer<QQuickItem> page;

    // The page goes first, while the controller it is bound to and the engine it runs in still
    // exist. If something else has already deleted it, the QPointer is null and the delete does
    // nothing.
    ~SubjectsView()
    {
        delete page;
        harness.reset();
    }
    // False means that the host or the page could not be made; the component's errors are then
    // logged. True says only that the page exists, so callers still have to wait for its rows.
    bool show(bool dark, bool granted)
    {
        team.granted = granted;
        SubjectsPageController::Seams seams;
        seams.mayManage = [this] { return team.granted; };
        seams.teamContext = &team;
        seams.bus = &rig.core().entityRefresh();
        seams.composer = &rig.core().composerSession();
        seams.frames = rig.core().frames();
        controller = std::make_unique<SubjectsPageController>(SubjectRepository(rig.core().http()), std::move(seams));
        harness = std::make_unique<KitHarness>(rig.core());
        // Set before the page is created, so its first frame already has the right colours.
        AppTheme::of(rig.core()).setDark(dark);
        // Narrower than the desktop shell, so the page's own bar carries its action.
        if (!harness->load("Item { objectName: \"host\"; anchors.fill: parent }", 820, 760)) return false;
        QQmlComponent made(&harness->engine(), SubjectsFeature::page(QStringLiteral("SubjectsPage.qml")));
        // Passed as an initial property, so the page's bindings find the controller when they are
        // first evaluated.
        QObject* object = made.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller.get())}});
        if (!object) {
            qWarning().noquote() << made.errorString();
            return false;
        }
        page = qobject_cast<QQuickItem*>(object);
        QQuickItem* host = harness->item(QStringLiteral("host"));
        // The parent item places the page in the window's scene but does not take ownership. The
        // size is copied once, so the page would not follow a later resize of the host.
        page->setParentItem(host);
        page->setWidth(host->width());
        page->setHeight(host->height());
        return true;
    }
    int rowOf(const QString& id) const
    {
        for (int i = 0; i < controller->rows()->count(); ++i)
            if (controller->rows()->at(i).subject.id == id) return i;
        return -1;
    }
    // False both for an item that does not exist and for one that is hidden, itself or through a
    // parent. A negative check therefore needs proof that the page has loaded.
    bool shows(const QString& name) const
    {
        QQuickItem* found = harness->item(name);
        return found && found->isVisible();
    }
    // True once two grabs in a row are equal. The first grab has only a null image to compare
    // with, so at least two are needed.
    bool standsStill() const
    {
        QImage last;
        return QTest::qWaitFor([&] {
            const QImage now = harness->window()->grabWindow();
            // Two null images compare equal, so without the null check two failed grabs would pass
            // as a still window.
            const bool same = !now.isNull() && now == last;
            last = now;
            return same;
        });
    }
    // Waits until the target has stopped moving, because a click on a moving item could land
    // beside it. Returns false for a null target or one that never settles.
    static bool click(QQuickItem* target)
    {
        if (!target) return false;
        QPoint last(-1, -1);
        int still = 0;
        if (!QTest::qWaitFor([&] {
                const QPoint now = KitHarness::centre(target);
                // Counts polls in a row with the same centre and no polish pending. A target
                // resting from the start gives 0, 1, 2, 3 and is clicked after the fourth poll;
                // any movement sets the count back to 0.
                still = !QQuickTest::qIsPolishScheduled(target->window()) && now == last ? still + 1 : 0;
                last = now;
                return still >= 3;
            }))
            return false;
        QTest::mouseClick(target->window(), Qt::LeftButton, {}, last);
        return true;
    }
};

} // namespace

class SubjectsViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void subjectsWithDetailsAndMenu_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "subjects_light.png";
        QTest::newRow("dark") << true << "subjects_dark.png";
    }
    void subjectsWithDetailsAndMenu()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        SubjectsView view;
        view.rig.server().route("GET", "/subjects", loopback::Reply::json(200, kShown));
        QVERIFY(view.show(dark, true));
        QTRY_VERIFY(view.shows(QStringLiteral("subjectRow_s5")));
        QCOMPARE(view.harness->item(QStringLiteral("subjectChip_s2"))->property("label").toString(), QStringLiteral("You / your org"));
        QVERIFY(view.shows(QStringLiteral("subjectsWatchNew")));
        QVERIFY(SubjectsView::click(view.harness->item(QStringLiteral("subjectRow_s2"))));
        QTRY_VERIFY(view.controller->rows()->expanded(view.rowOf("s2")));
        QVERIFY(SubjectsView::click(view.harness->item(QStringLiteral("subjectMore_s1"))));
        QObject* menu = view.page->findChild<QObject*>(QStringLiteral("subjectMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        // An open menu may still be animating, and the screenshot should show the finished frame.
        QVERIFY(view.standsStill());
        QVERIFY(!saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());

        // The menu's item asks first; cancelling sends nothing.
        QQuickItem* stop = view.harness->item(QStringLiteral("customMenuRow"));
        QVERIFY(SubjectsView::click(stop));
        QObject* dialog = view.page->findChild<QObject*>(QStringLiteral("stopWatchingDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Stop watching \"Asha Verma\"?"));
        QVERIFY(SubjectsView::click(view.harness->item(QStringLiteral("cancelButton"))));
        // Gives a wrongly sent DELETE time to arrive; without the wait the empty log would prove
        // nothing.
        QVERIFY(settle());
        QVERIFY(view.rig.server().requestsTo("DELETE", "/subjects/s1").isEmpty());
        QVERIFY2(view.harness->errors().isEmpty(), qPrintable(view.harness->errors()));
    }

    void withoutTheRightNothingOffersARemoval()
    {
        SubjectsView view;
        view.rig.server().route("GET", "/subjects", loopback::Reply::json(200, kShown));
        QVERIFY(view.show(false, false));
        // The row has to be there first, otherwise the missing buttons could just mean that the
        // list had not loaded yet.
        QTRY_VERIFY(view.shows(QStringLiteral("subjectRow_s1")));
        QVERIFY(!view.shows(QStringLiteral("subjectMore_s1")));
        QVERIFY(!view.shows(QStringLiteral("subjectsWatchNew")));
        // Only the grant changes here and the test asks for no reload, so the menu button has to
        // appear on the row already shown.
        view.team.grant(true);
        QTRY_VERIFY(view.shows(QStringLiteral("subjectMore_s1")));
    }

    void aRefusedRemovalShowsTheSnackBar()
    {
        SubjectsView view;
        view.rig.server().route("GET", "/subjects", loopback::Reply::json(200, kShown));
        view.rig.server().route("DELETE", "/subjects/s3", loopback::Reply::json(403, R"({"message":"no"})"));
        QVERIFY(view.show(false, true));
        QTRY_VERIFY(view.shows(QStringLiteral("subjectRow_s3")));
        // Skips the menu and the dialog, as only the outcome of the refusal matters here.
        view.controller->stopWatching(view.rowOf("s3"));
        QTRY_COMPARE(view.harness->item(QStringLiteral("subjectsSnack"))->property("text").toString(),
                     QStringLiteral("I couldn't stop watching Harbour strike."));
        QVERIFY(view.shows(QStringLiteral("subjectRow_s3")));
    }
};

MORVANE_TEST(SubjectsViewTest)
#include "subjects_view_tests.moc"
