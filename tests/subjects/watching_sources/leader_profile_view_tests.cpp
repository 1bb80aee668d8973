// "Set your priorities" offscreen at a phone's width, given the controller its route makes: the
// skeleton then the loaded sections, the prompt editor opened over the page from a content tile
// and its question on leaving with edits, the competitors section in the page with a handle
// added through its dialog and another removed after the confirmation, and the page with the
// section in both modes (the screenshots).

#include "subjects_rig.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/subjects/leader_profile_controller.h"
#include "theme/app_theme.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// One competitor, p1, holds two accounts. The rows are named by account id, so this reply should
// give sectionRow-a1 and sectionRow-a2, while the name "Salon Lumen" comes back in the removal
// question.
const QByteArray profileViewRivals = R"({"status":"success","data":{"items":[
 {"competitorUserId":"p1","name":"Salon Lumen","accounts":[{"id":"a1","platform":"INSTAGRAM","platformHandle":"salonlumen"},
                                                          {"id":"a2","platform":"TWITTER","platformHandle":"@lumen_cuts"}]}]}})";

// Member order matters: members are destroyed in reverse, so the controller outlives the QML that
// holds it, and the rig outlives both.
struct ProfileView {
    SubjectsRig rig;
    std::unique_ptr<LeaderProfileController> controller;
    std::unique_ptr<KitHarness> harness;
    // Clears itself if the page is destroyed elsewhere, which keeps the delete in the destructor
    // from hitting a dangling pointer.
    QPointer<QQuickItem> page;

    // Registers the replies before show() makes the controller, so its first requests already find
    // them. A test can add or change routes between the two.
    ProfileView()
    {
        startSignedInClient(rig.env());
        loopback::Server& server = rig.server();
        server.route("GET", "/user/profile",
                     loopback::Reply::json(200, R"({"name":"Mira Sol","introduction":"Runs two salons in Corvessa.",
                       "researchContext":"Mira owns two salons; regulars come for colour work."})"));
        server.route("GET", "/user/prompts", loopback::Reply::json(200, R"({"tweetCreationPrompt":"Warm and short."})"));
        // One decision is ACTIVE and one PAUSED, with none archived; the test still expects the
        // ARCHIVED divider to be present.
        server.route("GET", "/decisions",
                     loopback::Reply::json(200, R"({"status":"success","data":{"items":[
                       {"id":"d1","condition":"A review names a stylist","action":"Thank the reviewer and the stylist","description":"Thank reviewers","status":"ACTIVE","priority":"HIGH"},
                       {"id":"d2","condition":"A booking is cancelled","action":"Offer the slot to the waiting list","description":"Fill cancelled slots","status":"PAUSED"}]}})"));
        server.route("GET", "/competitors", loopback::Reply::json(200, profileViewRivals));
    }
    ~ProfileView()
    {
        // The page goes first, while the engine that made it and its controller still exist. If
        // show() failed early the pointer is null and the delete does nothing.
        delete page;
        harness.reset();
    }
    // Returns false when the host or the page fails to load, so callers wrap it in QVERIFY before
    // touching page or harness. The theme is set before any QML is loaded.
    bool show(bool dark, int height = 1400)
    {
        controller = std::make_unique<LeaderProfileController>(rig.core(), &rig.router());
        harness = std::make_unique<KitHarness>(rig.core());
        AppTheme::of(rig.core()).setDark(dark);
        if (!harness->load("Item { objectName: \"host\"; anchors.fill: parent }", 390, height)) return false;
        QQmlComponent made(&harness->engine(), SubjectsFeature::page(QStringLiteral("LeaderProfilePage.qml")));
        // Passing the controller as an initial property sets it before the page's bindings first
        // run, so none of them sees it null. The object has no parent, so this struct must delete
        // it.
        QObject* object = made.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller.get())}});
        if (!object) {
            qWarning().noquote() << made.errorString();
            return false;
        }
        page = qobject_cast<QQuickItem*>(object);
        QQuickItem* host = harness->item(QStringLiteral("host"));
        // This sets the visual parent only, not ownership. The size is copied once from the host
        // and does not follow it afterwards.
        page->setParentItem(host);
        page->setSize(host->size());
        return true;
    }
    QQuickItem* item(const QString& name) const { return harness->item(name); }
    // False both for an item that doesn't exist and for one that is hidden, itself or through an
    // ancestor. An item scrolled out of view still counts as shown.
    bool shows(const QString& name) const
    {
        QQuickItem* found = harness->item(name);
        return found && found->isVisible();
    }
    // Walks up the visual parents, starting with the item itself; a null item gives false. It
    // tells apart items that share an object name in different sections.
    static bool within(QQuickItem* item, const QString& ancestor)
    {
        for (QQuickItem* up = item; up; up = up->parentItem()) {
            if (up->objectName() == ancestor) return true;
        }
        return false;
    }
    void click(QQuickItem* target) const
    {
        QVERIFY(target);
        // A newly created item can still have zero width, and its centre would then not be where
        // it ends up.
        QTRY_VERIFY(target->isVisible() && target->width() > 0);
        // Let the loaded sections settle in place before aiming.
        settledGrab(harness->window());
        // The centre is worked out only after settling, since a section that loads above the
        // target would push it away from the point.
        QTest::mouseClick(harness->window(), Qt::LeftButton, {}, KitHarness::centre(target));
    }
};

} // namespace

// Every test builds its own ProfileView, so routes, request counts and edits don't carry over.
class LeaderProfileViewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { NO_QML_WARNINGS(); }

    void loadsAndOpensThePromptEditor()
    {
        ProfileView view;
        QVERIFY(view.show(false));
        KitHarness& harness = *view.harness;
        QTRY_COMPARE(harness.item(QStringLiteral("profileName"))->property("text").toString(), QStringLiteral("Mira Sol"));
        QTRY_VERIFY(!harness.item(QStringLiteral("profileSkeleton"))->isVisible());
        QVERIFY(harness.item(QStringLiteral("profileResearch")));
        QVERIFY(harness.item(QStringLiteral("profileDivider_ARCHIVED")));
        QTRY_COMPARE(harness.item(QStringLiteral("profileDecisionsLink"))->property("text").toString(),
                     QStringLiteral("View all decisions"));
        QQuickItem* editor = harness.item(QStringLiteral("profileInstructionsEditor"));
        QVERIFY(editor && !editor->isVisible());
        // The first tile of the content grid: "Tweet".
        QTRY_COMPARE(harness.items(QStringLiteral("iconTile_0")).size(), 2);
        QQuickItem* tweet = nullptr;
        for (QQuickItem* tile : harness.items(QStringLiteral("iconTile_0"))) {
            if (ProfileView::within(tile, QStringLiteral("profileContent"))) tweet = tile;
        }
        view.click(tweet);
        QTRY_VERIFY(editor->isVisible());
        QCOMPARE(editor->property("title").toString(), QStringLiteral("Tweet Creation"));
        QQuickItem* field = nullptr;
        for (QQuickItem* candidate : harness.items(QStringLiteral("editorField"))) {
            if (candidate->isVisible()) field = candidate;
        }
        QVERIFY(field);
        QCOMPARE(field->property("text").toString(), QStringLiteral("Warm and short."));
        // Sets the property without key events. The next check doesn't wait, so the edit has to
        // reach the controller synchronously.
        field->setProperty("text", QStringLiteral("Warm, short, no hashtags."));
        InstructionsEditor* instructions = view.controller->instructionsEditor();
        QVERIFY(instructions);
        QCOMPARE(instructions->hasUnsavedChanges(), true);
        instructions->backPressed();
        QObject* question = view.page->findChild<QObject*>(QStringLiteral("editorUnsavedDialog"));
        QVERIFY(question);
        QTRY_VERIFY(question->property("visible").toBool());
    }

    // The handles are kept on the page itself: a row per account with its platform, a handle
    // added through the section's dialog (the list read again), another removed after "Remove".
    void competitorsAreKeptOnThePage()
    {
        ProfileView view;
        view.rig.server().route("POST", "/competitors", loopback::Reply::json(200, R"({"status":"success"})"));
        view.rig.server().route("DELETE", "/competitors/a2", loopback::Reply::json(200, R"({"status":"success"})"));
        // Tall enough for the whole page, the section included.
        QVERIFY(view.show(false, 2200));
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("sectionRow-a2")), 10000);
        QVERIFY(ProfileView::within(view.item(QStringLiteral("sectionRow-a2")), QStringLiteral("profileCompetitors")));
        QVERIFY(ProfileView::within(view.item(QStringLiteral("sectionRow-a1")), QStringLiteral("profileCompetitors")));

        view.click(view.item(QStringLiteral("sectionAddPill")));
        QTRY_VERIFY(view.controller->competitors()->dialog());
        QTRY_VERIFY(view.shows(QStringLiteral("sectionHandle")));
        QQuickItem* handle = view.item(QStringLiteral("sectionHandle"));
        QVERIFY(handle);
        // The surrounding spaces are deliberate: the body expected below has none, while the "@"
        // is kept.
        handle->setProperty("text", QStringLiteral("  @rival_studio "));
        // Replaced before the click, because the list is read again after the POST and must then
        // include a9.
        view.rig.server().route("GET", "/competitors", loopback::Reply::json(200, R"({"status":"success","data":{"items":[
          {"competitorUserId":"p1","name":"Salon Lumen","accounts":[{"id":"a1","platform":"INSTAGRAM","platformHandle":"salonlumen"},
                                                                   {"id":"a2","platform":"TWITTER","platformHandle":"@lumen_cuts"}]},
          {"competitorUserId":"p3","name":"Rival Studio","accounts":[{"id":"a9","platform":"TWITTER","platformHandle":"@rival_studio"}]}]}})"));
        view.click(view.item(QStringLiteral("sectionAdd")));
        QTRY_COMPARE_WITH_TIMEOUT(view.rig.server().count("POST", "/competitors"), 1, 10000);
        // Compares exact bytes, so key order and compact spacing count too. TWITTER is sent
        // without the test choosing a platform.
        QCOMPARE(view.rig.server().requestsTo("POST", "/competitors").first().body,
                 QByteArray(R"({"platform":"TWITTER","handle":"@rival_studio"})"));
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("sectionRow-a9")), 10000);
        QVERIFY(!view.controller->competitors()->dialog());

        QQuickItem* row = view.item(QStringLiteral("sectionRow-a2"));
        QVERIFY(row);
        // Searched from the row, so that the button belongs to a2 and not to another account.
        view.click(row->findChild<QQuickItem*>(QStringLiteral("sectionRemove")));
        QQuickItem* section = view.item(QStringLiteral("competitorsSection"));
        QVERIFY(section);
        QObject* confirm = section->findChild<QObject*>(QStringLiteral("removeSectionCompetitorDialog"));
        QVERIFY(confirm);
        QTRY_VERIFY(confirm->property("opened").toBool());
        QCOMPARE(confirm->property("body").toString(), QStringLiteral("Remove Salon Lumen from your competitors?"));
        view.click(view.item(QStringLiteral("destructiveConfirmButton")));
        QTRY_COMPARE_WITH_TIMEOUT(view.rig.server().count("DELETE", "/competitors/a2"), 1, 10000);
        // The GET route still lists a2, so reading the list again can't be what removes the row.
        QTRY_VERIFY(!view.item(QStringLiteral("sectionRow-a2")));
        // Account a1 belongs to the same competitor, which shows that removal works per account
        // even though the question names the competitor.
        QVERIFY(view.shows(QStringLiteral("sectionRow-a1")));
    }

    void screenshot_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "competitors_section_light.png";
        QTest::newRow("dark") << true << "competitors_section_dark.png";
    }
    void screenshot()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        ProfileView view;
        // Shorter than in the other tests, so the competitors section has to be scrolled to.
        QVERIFY(view.show(dark, 900));
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("sectionRow-a2")), 10000);
        QTRY_VERIFY(!view.shows(QStringLiteral("profileSkeleton")));
        // The sections must be loaded before measuring, since late content would shift the
        // position computed below.
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("profileDecisionsLink")), 10000);
        settledGrab(view.harness->window());
        // The page scrolled down to its competitors section, within its bounds.
        auto* list = view.item(QStringLiteral("profileList"));
        QQuickItem* section = view.item(QStringLiteral("profileCompetitors"));
        QVERIFY(list && section);
        // Mapped to the content item, so the result doesn't depend on the current scroll position.
        const qreal top = section->mapToItem(list->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y();
        const qreal bottom = list->property("contentHeight").toReal() - list->height();
        // Leaves 220 pixels above the section where the range allows. With top 1500, content 2000
        // and height 900, the wanted 1280 is cut to 1100. Content shorter than the view makes
        // bottom negative, and qMax turns that into 0 so qBound's limits stay in order.
        list->setProperty("contentY", qBound<qreal>(0, top - 220, qMax<qreal>(0, bottom)));
        QVERIFY(!saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
    }
};

// The class is declared with Q_OBJECT in a .cpp, so the moc include after this line has to stay.
MORVANE_TEST(LeaderProfileViewTests)

#include "leader_profile_view_tests.moc"
