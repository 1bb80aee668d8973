// The team pages and the calendar on screen over the local backend's team and events: the
// counts and cards of the team page in two columns, the error and empty bodies, the member's
// permission areas and task counts, the editor's locked view row and granted chip, and the
// calendar's markers with a day of several cards whose "Generate" opens the speech page.
// Screenshots of the team page, the editor and the calendar in both themes.

#include "people_fixtures.h"

#include "local_backend.h"
#include "support/feature_rig.h"
#include "support/kit_harness.h"
#include "support/test_env_impl.h"
#include "support/test_main.h"

#include "features/office/calendar_page_controller.h"
#include "features/office/office_feature.h"
#include "features/office/team_member_detail_controller.h"
#include "features/office/team_member_edit_controller.h"
#include "features/office/team_page_controller.h"
#include "theme/app_theme.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

using namespace people_test;

namespace {

// The office's pages over the local backend, shown one at a time in a window of their own.
struct PeopleScreen {
    FeatureRig<OfficeFeature> rig;
    LocalBackend backend;
    std::unique_ptr<KitHarness> harness;
    std::unique_ptr<QQuickItem> page;

    PeopleScreen()
    {
        rig.clock().set(QDateTime::currentDateTime());
        rig.server().setFallback([this](const loopback::Request& r) { return backend.answerHere(QStringLiteral("api"), r); });
    }
    ~PeopleScreen()
    {
        page.reset();
        harness.reset();
    }
    bool show(const char* file, QObject* controller, int width = 1400, int height = 900)
    {
        page.reset();
        if (!harness) {
            harness = std::make_unique<KitHarness>(rig.core());
            if (!harness->load("", width, height)) return false;
        }
        QQmlComponent component(&harness->engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Office/") + QLatin1String(file)));
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller)}}));
        if (!made) qWarning().noquote() << component.errorString();
        auto* item = qobject_cast<QQuickItem*>(made.get());
        if (!item) return false;
        made.release();
        item->setParentItem(harness->window()->contentItem());
        item->setSize(harness->window()->size());
        page.reset(item);
        return true;
    }
    QList<QQuickItem*> shown(const QString& name) const { return shownVisualItems(harness->window()->contentItem(), name); }
    QQuickItem* one(const QString& name) const
    {
        const QList<QQuickItem*> all = shown(name);
        return all.isEmpty() ? nullptr : all.first();
    }
    void tap(QQuickItem* item) { QTest::mouseClick(harness->window(), Qt::LeftButton, {}, KitHarness::centre(item)); }
    void shot(const QString& file)
    {
        QVERIFY(settle());
        QVERIFY(!saveGalleryShot(harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
    }
};

} // namespace

class PeopleViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        morvane::test::WarningLog::arm();
        morvane::test::WarningLog::clear();
    }
    void cleanup() { NO_QML_WARNINGS(); }

    void teamPage_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Two columns on the wide layout, four counts (there are viewers), the card's tags; a tap
    // opens the member.
    void teamPage()
    {
        QFETCH(bool, dark);
        PeopleScreen s;
        auto* team = s.rig.open<TeamPageController>("/team");
        QTRY_COMPARE(team->view(), PageView::State::Ready);
        QVERIFY(s.show("TeamPage.qml", team));
        AppTheme::of(s.rig.core()).setDark(dark);
        QTRY_VERIFY(s.one("teamMember_1"));
        QCOMPARE(s.shown("teamCount_Viewers").size(), 1);
        QVERIFY(s.one("teamMember_1")->mapToScene({0, 0}).x() > s.one("teamMember_0")->mapToScene({0, 0}).x());
        QCOMPARE(s.one("teamRole_0")->property("text").toString(), team->members()->rows().first().role);
        // Only the cards in view are made, not the 20 loaded.
        QVERIFY(s.shown("teamMember_19").isEmpty());
        // The member whose picture never loads keeps the initial; the image's own line about
        // the failed load is the one warning.
        const int kofi = [team] {
            for (int i = 0; i < team->members()->rows().size(); ++i)
                if (team->members()->rows().at(i).name == QLatin1String("Kofi Asante")) return i;
            return -1;
        }();
        QVERIFY(kofi >= 0);
        QStringList warnings;
        QTRY_VERIFY((warnings << morvane::test::WarningLog::take(), warnings.join(QLatin1Char('\n')).contains(QLatin1String("QQuickImage"))));
        for (const QString& w : warnings) QVERIFY2(w.contains(QLatin1String("QQuickImage")), qPrintable(w));
        QVERIFY(!s.one(QStringLiteral("teamAvatar_%1").arg(kofi))->property("showsImage").toBool());
        s.shot(dark ? QStringLiteral("team_page_dark.png") : QStringLiteral("team_page_light.png"));
        s.tap(s.one("teamMember_0"));
        QTRY_COMPARE(s.rig.router().currentLocation(),
                     QStringLiteral("/team/member/") + team->members()->rows().first().userId);
    }

    // A failure shows the error view with "Try Again"; an empty team its own words.
    void teamBodies()
    {
        PeopleScreen s;
        s.rig.server().enqueue("GET", "/teams/members", loopback::Reply::json(500, "{}"));
        s.rig.server().route("GET", "/teams/members", people_test::memberPage({}, 1, false, 1));
        auto* team = s.rig.open<TeamPageController>("/team");
        QTRY_COMPARE(team->view(), PageView::State::Error);
        QVERIFY(s.show("TeamPage.qml", team, 600, 800));
        QTRY_VERIFY(s.one("teamRetry"));
        QCOMPARE(s.one("teamErrorText")->property("text").toString(), QStringLiteral("Failed to load team members"));
        QVERIFY(s.shown("teamEmpty").isEmpty());
        s.tap(s.one("teamRetry"));
        QTRY_VERIFY(s.one("teamEmpty"));
        QVERIFY(s.shown("teamError").isEmpty());
    }

    // The member's header, the permission areas in the reply's order with "Other", four counts.
    void memberPage()
    {
        PeopleScreen s;
        auto* member = s.rig.open<TeamMemberDetailController>("/team/member/member-maya");
        QTRY_COMPARE(member->view(), PageView::State::Ready);
        QVERIFY(s.show("TeamMemberDetailPage.qml", member, 700, 1000));
        QTRY_VERIFY(s.one("memberName"));
        QCOMPARE(s.one("memberName")->property("text").toString(), QStringLiteral("Maya Okonkwo"));
        QCOMPARE(s.one("memberRoleTag")->property("text").toString(), QStringLiteral("Administrator"));
        QVERIFY(s.one("memberPrimaryTag"));
        QStringList areas;
        for (int i = 0; s.one(QStringLiteral("permissionAreaName_%1").arg(i)); ++i)
            areas << s.one(QStringLiteral("permissionAreaName_%1").arg(i))->property("text").toString();
        QCOMPARE(areas, QStringList({"Tasks", "AI", "Calendar", "Other", "Team"}));
        QVERIFY(s.one("permissionTile_beta_dashboard"));
        QVERIFY(s.shown("permissionTile_content_approval").isEmpty());
        QVERIFY(s.one("memberTaskValue_3"));
    }

    void memberEdit_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // A view row locked by its manage key shows its own value, muted and untappable; the
    // granted chip counts the switches.
    void memberEdit()
    {
        QFETCH(bool, dark);
        PeopleScreen s;
        auto* edit = s.rig.open<TeamMemberEditController>("/team/member/member-maya/edit");
        QTRY_COMPARE(edit->view(), PageView::State::Ready);
        QVERIFY(edit->isLocked("task_view") && edit->isLocked("team_view"));
        QVERIFY(s.show("TeamMemberEditPage.qml", edit, 1400, 1400));
        AppTheme::of(s.rig.core()).setDark(dark);
        QTRY_VERIFY(s.one("permSwitch_task_view"));
        QVERIFY(!s.one("permSwitch_task_view")->isEnabled());
        QVERIFY(s.one("permSwitch_task_view")->property("value").toBool());
        QCOMPARE(s.one("editGranted")->property("label").toString(), edit->grantedText());
        QCOMPARE(s.one("editRoleChip")->property("label").toString(), QStringLiteral("ADMIN"));
        s.shot(dark ? QStringLiteral("team_member_edit_dark.png") : QStringLiteral("team_member_edit_light.png"));
        // A tap on an unlocked row flips it; on the locked one nothing changes.
        const bool wasOn = edit->isOn("notes_view");
        s.tap(s.one("permRow_notes_view"));
        QTRY_COMPARE(edit->isOn("notes_view"), !wasOn);
        s.tap(s.one("permRow_task_view"));
        QVERIFY(settle());
        QVERIFY(edit->isOn("task_view"));
    }

    void calendar_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Markers of several types; today with several cards; "Generate" opens the speech page.
    void calendar()
    {
        QFETCH(bool, dark);
        PeopleScreen s;
        auto* calendar = s.rig.open<CalendarPageController>("/calendar");
        QTRY_COMPARE(calendar->view(), PageView::State::Ready);
        QVERIFY(calendar->dayEvents()->rowCount() >= 2);
        QVERIFY(s.show("CalendarPage.qml", calendar, 1000, 1400));
        AppTheme::of(s.rig.core()).setDark(dark);
        QTRY_VERIFY(s.one("eventCard_1"));
        QCOMPARE(s.one("calendarHeading")->property("text").toString(), QStringLiteral("Today's Events"));
        // The loaded events mark their days: today's several types at least.
        QTRY_VERIFY(!s.shown("calendarDots").isEmpty());
        QVERIFY(s.shown("calendarEmpty").isEmpty());
        s.shot(dark ? QStringLiteral("calendar_dark.png") : QStringLiteral("calendar_light.png"));
        s.tap(s.one("generate_youtube"));
        QTRY_VERIFY(s.rig.router().currentPage() && s.rig.router().currentPage()->page == QLatin1String("SpeechPage"));
    }

    // A failed fetch: the error view and "Retry".
    void calendarError()
    {
        PeopleScreen s;
        s.rig.server().enqueue("GET", "/events", loopback::Reply::json(503, "{}"));
        auto* calendar = s.rig.open<CalendarPageController>("/calendar");
        QTRY_COMPARE(calendar->view(), PageView::State::Error);
        QVERIFY(s.show("CalendarPage.qml", calendar, 800, 800));
        QTRY_VERIFY(s.one("calendarRetry"));
        QCOMPARE(s.one("calendarErrorText")->property("text").toString(), QStringLiteral("Failed to load events"));
        s.tap(s.one("calendarRetry"));
        QTRY_VERIFY(s.one("calendarWidget"));
        // The failed fetch's own log lines, nothing else.
        for (const QString& w : morvane::test::WarningLog::take())
            QVERIFY2(w.contains(QLatin1String("[EventService]")) || w.contains(QLatin1String("[CalendarPage]")), qPrintable(w));
    }
};

MORVANE_TEST(PeopleViewsTest)
#include "people_views_tests.moc"
