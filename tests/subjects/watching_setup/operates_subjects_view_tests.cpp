// "What you run" as a user sees it, offscreen over the loopback server: the groups and their
// buttons, a rename in place, the removal's confirmation answered every way, a renamed subject
// reaching a row that is not being edited (and not one that is), "Reload" while loading, the
// picker's state field acting on Enter only, its country chosen from the menu, and the
// screenshots in both modes.

#include "subjects_rig.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/subjects/operates_subjects_controller.h"
#include "theme/app_theme.h"
#include "view_models/scope_context_view_model.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// Two subjects in each of two categories, so two groups show with two rows each. The tests address
// the rows by id: s1 and s2 for renames, s3 for the removal.
const QByteArray operatesViewList = R"({"status":"success","data":[
 {"id":"s1","name":"Corvessa Central","category":"ORGANIZATION"},{"id":"s2","name":"Corvessa Riverside","category":"ORGANIZATION"},
 {"id":"s3","name":"Ward 5","category":"REGION"},{"id":"s4","name":"Mylapore","category":"REGION"}]})";

// Served for each catalogue search whatever its filters, so the tests here tell searches apart by
// counting them and by reading the picker's own state. The third entry has no district.
const QByteArray operatesViewCatalogue = R"({"status":"success","data":[
 {"id":"c1","name":"T. Nagar","state":"Tamil Nadu","district":"Chennai","level":"ASSEMBLY"},
 {"id":"c2","name":"Mylapore","state":"Tamil Nadu","district":"Chennai","level":"ASSEMBLY"},
 {"id":"c3","name":"Chennai South","state":"Tamil Nadu","level":"PARLIAMENTARY"}]})";

// Puts the real page, driven by a real controller, into a harness window. Construction only sets
// routes; show() builds everything else, so a test can change a reply in between. The members are
// declared in order of dependence, with the rig first because the others use its services.
struct OperatesView {
    SubjectsRig rig;
    ScopeContextViewModel scope{rig.core().http(), rig.core().preferences(), [this]() -> QObject* { return rig.core().dashboardOrchestrator(); }};
    std::unique_ptr<OperatesSubjectsController> controller;
    std::unique_ptr<KitHarness> harness;
    QPointer<QQuickItem> page;

    explicit OperatesView(const QByteArray& list = operatesViewList)
    {
        rig.server().route("GET", "/user/operates-subjects", loopback::Reply::json(200, list));
        rig.server().route("GET", "/catalog/constituencies", loopback::Reply::json(200, operatesViewCatalogue));
    }
    // The page is deleted by hand because a visual parent does not own its child. It goes first,
    // while the QML engine in the harness and the controller its bindings read are still alive. If
    // show() failed early the pointer is null and the delete does nothing.
    ~OperatesView()
    {
        delete page;
        harness.reset();
    }
    // Returns as soon as the load has started, not when it is done, so tests wait for a row, the
    // empty state or the placeholders. A false result means that the host or the page could not be
    // created.
    bool show(bool dark = false, int width = 900)
    {
        controller = std::make_unique<OperatesSubjectsController>(&scope, rig.core().http(), rig.clock(), rig.core().toasts());
        harness = std::make_unique<KitHarness>(rig.core());
        // Set before the page is created, so it is built in the mode under test.
        AppTheme::of(rig.core()).setDark(dark);
        if (!harness->load("Item { objectName: \"host\"; anchors.fill: parent }", width, 760)) return false;
        QQmlComponent component(&harness->engine(), SubjectsFeature::page(QStringLiteral("OperatesSubjectsPage.qml")));
        // The controller is handed over as an initial property, so the page's bindings find it
        // when they are first evaluated; setting it afterwards would have them run without one.
        QObject* object = component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller.get())}});
        if (!object) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        page = qobject_cast<QQuickItem*>(object);
        QQuickItem* host = harness->item(QStringLiteral("host"));
        // The visual parent is what brings the page into the window; without it the page would
        // exist but not be drawn or receive clicks. Its size is copied once and does not follow
        // the host afterwards.
        page->setParentItem(host);
        page->setWidth(host->width());
        page->setHeight(host->height());
        // Started last, so the page is already there to show the loading state.
        controller->start();
        return true;
    }
    QQuickItem* item(const QString& name) const { return harness->item(name); }
    // isVisible() also takes the item's parents into account, so a button inside a hidden dialog
    // does not count as shown. A missing item gives false.
    bool shows(const QString& name) const
    {
        QQuickItem* found = harness->item(name);
        return found && found->isVisible();
    }
    // Names such as "removeSubject" occur once in every row, so the search starts at the row of
    // the given subject. Returns null while that row does not exist.
    QQuickItem* inRow(const QString& subjectId, const QString& name) const
    {
        QQuickItem* row = item(QStringLiteral("subjectRow-") + subjectId);
        return row ? row->findChild<QQuickItem*>(name) : nullptr;
    }
    // Sends a real click to the window at the target's centre, so whatever lies on top there
    // receives it, as it would for a user. The target therefore needs a size and a settled
    // position first.
    void tap(QQuickItem* target) const
    {
        QVERIFY(target);
        QTRY_VERIFY(target->isVisible() && target->width() > 0);
        // Rows still being placed (a reload's rows moving in) would take the click elsewhere.
        QVERIFY(standsStill());
        QTest::mouseClick(harness->window(), Qt::LeftButton, {}, KitHarness::centre(target));
    }
    // Grabs the window until two pictures in a row are equal. The first grab is compared with an
    // empty image and so never counts, and neither does a failed grab. Returns false if the
    // picture keeps changing until the wait times out.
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

class OperatesSubjectsViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The picker is cancelled before the second add is tapped, because while it is open it lies
    // over the page's buttons.
    void groupsAndTheirButtons()
    {
        OperatesView view;
        QVERIFY(view.show());
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("subjectRow-s3")), 10000);
        QCOMPARE(view.item(QStringLiteral("groupLabel-REGION"))->property("text").toString(), QStringLiteral("CONSTITUENCYS"));
        QCOMPARE(view.item(QStringLiteral("groupLabel-ORGANIZATION"))->property("text").toString(), QStringLiteral("BRANCHS"));
        QCOMPARE(view.item(QStringLiteral("addAnother-REGION"))->property("text").toString(), QStringLiteral("Add another constituency"));
        QVERIFY(!view.shows(QStringLiteral("operatesEmpty")));
        view.tap(view.item(QStringLiteral("addAnother-REGION")));
        QTRY_VERIFY(view.controller->picker());
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("pickerResult-c2")), 10000);
        view.tap(view.item(QStringLiteral("pickerCancel")));
        QTRY_VERIFY(!view.controller->picker());
        view.tap(view.item(QStringLiteral("addAnother-ORGANIZATION")));
        QTRY_VERIFY(view.shows(QStringLiteral("nameDialogTitle")));
        QCOMPARE(view.item(QStringLiteral("nameDialogTitle"))->property("text").toString(), QStringLiteral("Add a branch"));
    }

    // The button of the empty state has no group to take a category from, and the dialog it opens
    // asks for a branch.
    void emptyStateAddsABranch()
    {
        OperatesView view(R"({"status":"success","data":[]})");
        QVERIFY(view.show());
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("operatesEmpty")), 10000);
        view.tap(view.item(QStringLiteral("operatesEmptyAdd")));
        QTRY_VERIFY(view.shows(QStringLiteral("nameDialogTitle")));
        QCOMPARE(view.item(QStringLiteral("nameDialogTitle"))->property("text").toString(), QStringLiteral("Add a branch"));
        QCOMPARE(view.item(QStringLiteral("nameDialogField"))->property("hint").toString(), QStringLiteral("Name of the branch"));
    }

    // How the removal's confirmation ends; only "Remove" sends.
    void removeConfirmation_data()
    {
        QTest::addColumn<QString>("answer"); // a button's objectName, or "outside"
        QTest::addColumn<bool>("sent");
        QTest::newRow("keep it") << "cancelButton" << false;
        QTest::newRow("tap outside") << "outside" << false;
        QTest::newRow("remove") << "destructiveConfirmButton" << true;
    }
    void removeConfirmation()
    {
        QFETCH(QString, answer);
        QFETCH(bool, sent);
        OperatesView view;
        view.rig.server().route("DELETE", "/user/operates-subjects/s3", loopback::Reply::json(200, R"({"status":"success"})"));
        QVERIFY(view.show());
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("subjectRow-s3")), 10000);
        view.tap(view.inRow(QStringLiteral("s3"), QStringLiteral("removeSubject")));
        // Looked up as a plain QObject under the page, since only its properties are read. The
        // answer is given once "opened" is true, so the click does not come before the dialog is
        // ready for it.
        QObject* dialog = view.page->findChild<QObject*>(QStringLiteral("removeSubjectDialog"));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->property("opened").toBool(), 10000);
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Stop tracking \"Ward 5\"?"));
        if (answer == u"outside") {
            // A point close to the window's corner stands for a tap beside the dialog.
            QTest::mouseClick(view.harness->window(), Qt::LeftButton, {}, QPoint(5, 5));
        } else {
            view.tap(view.item(answer));
        }
        QTRY_VERIFY(!dialog->property("visible").toBool());
        if (sent) {
            QTRY_COMPARE_WITH_TIMEOUT(view.rig.server().count("DELETE", "/user/operates-subjects/s3"), 1, 10000);
        } else {
            // Gives a removal sent by mistake the time to reach the server before the count is
            // taken as zero.
            QVERIFY(settle());
            QCOMPARE(view.rig.server().count("DELETE", "/user/operates-subjects/s3"), 0);
        }
    }

    // A rename arriving from the server: the row not being edited shows it; the edited one keeps
    // what the user typed.
    void renamedSubjectReachesIdleRows()
    {
        OperatesView view;
        QVERIFY(view.show());
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("subjectRow-s1")), 10000);
        view.tap(view.inRow(QStringLiteral("s2"), QStringLiteral("startRename")));
        // The pointer is used again after the reload, so the test depends on the row's items
        // surviving it and not being built anew.
        QQuickItem* edited = view.inRow(QStringLiteral("s2"), QStringLiteral("renameField"));
        QTRY_VERIFY(edited->isVisible());
        edited->setProperty("text", QStringLiteral("Riverside (typing)"));
        view.rig.server().route("GET", "/user/operates-subjects", loopback::Reply::json(200, R"({"status":"success","data":[
 {"id":"s1","name":"Corvessa Central East","category":"ORGANIZATION"},{"id":"s2","name":"Corvessa Riverside 2","category":"ORGANIZATION"},
 {"id":"s3","name":"Ward 5","category":"REGION"},{"id":"s4","name":"Mylapore","category":"REGION"}]})"));
        view.controller->reload();
        // s1 serves as the signal that the reload has reached the rows. Only then does it mean
        // anything that the field of s2 still holds the typed text.
        QTRY_COMPARE_WITH_TIMEOUT(view.inRow(QStringLiteral("s1"), QStringLiteral("subjectName"))->property("text").toString(),
                                  QStringLiteral("Corvessa Central East"), 10000);
        // The hidden field of an idle row takes the new name too, so a rename begun later starts
        // from the current name.
        QCOMPARE(view.inRow(QStringLiteral("s1"), QStringLiteral("renameField"))->property("text").toString(), QStringLiteral("Corvessa Central East"));
        QCOMPARE(edited->property("text").toString(), QStringLiteral("Riverside (typing)"));
        QVERIFY(edited->isVisible());
        // "Cancel" puts the subject's current name back.
        view.tap(view.inRow(QStringLiteral("s2"), QStringLiteral("cancelRename")));
        QTRY_VERIFY(!edited->isVisible());
        // Not the name from when editing began: the reload had meanwhile changed s2 from "Corvessa
        // Riverside" to "Corvessa Riverside 2", and cancelling shows the newer one.
        QCOMPARE(edited->property("text").toString(), QStringLiteral("Corvessa Riverside 2"));
    }

    void reloadWhileLoading()
    {
        OperatesView view;
        // The delay leaves time to see the button disabled and the placeholders shown before the
        // list arrives.
        view.rig.server().route("GET", "/user/operates-subjects", loopback::Reply::json(200, operatesViewList).withDelay(300));
        // A phone-wide window: the frame's own bar holds the page's actions.
        QVERIFY(view.show(false, 600));
        QTRY_VERIFY(view.item(QStringLiteral("operatesReload")));
        QVERIFY(!view.item(QStringLiteral("operatesReload"))->isEnabled());
        QVERIFY(view.shows(QStringLiteral("operatesPlaceholders")));
        QTRY_VERIFY_WITH_TIMEOUT(view.item(QStringLiteral("operatesReload"))->isEnabled(), 10000);
        QVERIFY(!view.shows(QStringLiteral("operatesPlaceholders")));
    }

    void stateFieldActsOnEnter()
    {
        OperatesView view;
        QVERIFY(view.show());
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("subjectRow-s3")), 10000);
        view.tap(view.item(QStringLiteral("addAnother-REGION")));
        QTRY_COMPARE_WITH_TIMEOUT(view.rig.server().count("GET", "/catalog/constituencies"), 1, 10000);
        QQuickItem* state = view.item(QStringLiteral("pickerState"));
        view.tap(state);
        // The text is passed along with each key, because a key code such as Key_O does not say
        // whether the letter is a capital. The field ends up with "Goa".
        QTest::sendKeyEvent(QTest::KeyAction::Click, view.harness->window(), Qt::Key_G, QStringLiteral("G"), {});
        QTest::sendKeyEvent(QTest::KeyAction::Click, view.harness->window(), Qt::Key_O, QStringLiteral("o"), {});
        QTest::sendKeyEvent(QTest::KeyAction::Click, view.harness->window(), Qt::Key_A, QStringLiteral("a"), {});
        QVERIFY(settle());
        // Timers here run on the fake clock, so waiting in real time alone would never set one
        // off. Advancing it shows that typing a state has not started a delayed search, and the
        // count is still the one from opening.
        view.rig.clock().advance(std::chrono::milliseconds(1000));
        QVERIFY(settle());
        QCOMPARE(view.rig.server().count("GET", "/catalog/constituencies"), 1);
        QTest::keyClick(view.harness->window(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(view.rig.server().count("GET", "/catalog/constituencies"), 2, 10000);
        QCOMPARE(view.controller->picker()->stateFilter(), QStringLiteral("Goa"));
        // The country's menu: "USA" searches the other catalogue without the state.
        view.tap(view.item(QStringLiteral("pickerCountry")));
        QTRY_COMPARE(view.harness->items(QStringLiteral("menuRow")).size(), 2);
        QQuickItem* usa = nullptr;
        // The row is found by its label, so the test does not depend on the order of the menu.
        for (QQuickItem* row : view.harness->items(QStringLiteral("menuRow"))) {
            auto* label = row->findChild<QQuickItem*>(QStringLiteral("rowLabel"));
            if (label && label->property("text").toString() == QStringLiteral("USA")) usa = row;
        }
        QVERIFY(usa);
        // The menu may still be opening, and its rows have no height to click on until it has been
        // laid out.
        QTRY_VERIFY(usa->isVisible() && usa->height() > 0);
        view.tap(usa);
        QTRY_COMPARE_WITH_TIMEOUT(view.rig.server().count("GET", "/catalog/constituencies"), 3, 10000);
        QCOMPARE(view.controller->picker()->country(), QStringLiteral("US"));
        QCOMPARE(view.controller->picker()->stateFilter(), QString());
        // The model holds the code "US", while the button shows the label "USA".
        QCOMPARE(view.item(QStringLiteral("pickerCountry"))->property("label").toString(), QStringLiteral("USA"));
    }

    void screenshot_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "operates_subjects_light.png";
        QTest::newRow("dark") << true << "operates_subjects_dark.png";
    }
    // Two groups, one row renaming, and the picker open over them.
    void screenshot()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        OperatesView view;
        QVERIFY(view.show(dark));
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("subjectRow-s4")), 10000);
        view.tap(view.inRow(QStringLiteral("s1"), QStringLiteral("startRename")));
        QTRY_VERIFY_WITH_TIMEOUT(view.inRow(QStringLiteral("s1"), QStringLiteral("renameField"))->isVisible(), 10000);
        // Opened through the controller, without a tap, since the screenshot only needs the picker
        // to be there and not a particular way to it.
        view.controller->openAdd(QStringLiteral("REGION"));
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("pickerResult-c3")), 10000);
        // The picture is taken only once nothing moves any more, so it does not catch a dialog
        // halfway through opening. No reference image is compared; the test fails only if the page
        // does not get this far or the shot comes back null.
        QVERIFY(view.standsStill());
        QVERIFY(!saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
    }
};

// As the class with Q_OBJECT lives in this source file, its moc output is included right after.
MORVANE_TEST(OperatesSubjectsViewTest)
#include "operates_subjects_view_tests.moc"
