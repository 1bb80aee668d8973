// A new user's round through the office's people and dates over the local backend: the team
// paged to its end, a member opened, their role, introduction and permissions saved and read
// back, the member removed, and the calendar read by day.

#include "people_fixtures.h"

#include "support/feature_rig.h"
#include "support/local_backend_rig.h"
#include "support/test_env_impl.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/office/calendar_page_controller.h"
#include "features/office/office_feature.h"
#include "features/office/team_member_detail_controller.h"
#include "features/office/team_member_edit_controller.h"
#include "features/office/team_page_controller.h"

#include <QTest>

using namespace people_test;

// Both cases drive the page controllers directly, with no QML loaded. Each builds its own rig and
// backend. Replies arrive asynchronously, so the page states are polled for up to ten seconds.
class PeopleLocalBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void teamRound()
    {
        FeatureRig<OfficeFeature> rig;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(rig.core().http());

        auto* team = rig.open<TeamPageController>("/team");
        QTRY_COMPARE_WITH_TIMEOUT(team->view(), PageView::State::Ready, 10000);
        // The first page holds 20 members; scrolling brings the remaining 5, giving 25 and no
        // further page.
        QCOMPARE(team->totalCount(), 20);
        team->scrolled(0);
        QTRY_COMPARE_WITH_TIMEOUT(team->totalCount(), 25, 10000);
        QVERIFY(!team->hasMore());
        QVERIFY(team->showsViewers());
        // openMember() takes a row index, so the member is looked up by user id once both pages
        // are in. The -1 stays if there is no match and fails the check below.
        int ines = -1;
        for (int i = 0; i < team->members()->rows().size(); ++i)
            if (team->members()->rows().at(i).userId == QLatin1String("member-ines")) ines = i;
        QVERIFY(ines >= 0);
        team->openMember(ines);

        auto* member = rig.top<TeamMemberDetailController>();
        QVERIFY(member);
        QTRY_COMPARE_WITH_TIMEOUT(member->view(), PageView::State::Ready, 10000);
        QCOMPARE(member->title(), QStringLiteral("Ines Duarte"));
        QVERIFY(!member->introduction().isEmpty());
        QCOMPARE(member->taskCounts().size(), 4);
        member->edit();

        auto* edit = rig.top<TeamMemberEditController>();
        QVERIFY(edit);
        QTRY_COMPARE_WITH_TIMEOUT(edit->view(), PageView::State::Ready, 10000);
        edit->chooseRole(QStringLiteral("VIEWER"));
        // The role choice is followed by a question about permissions. Applying the defaults is
        // what the grant count and the ai_chat check further down rely on.
        edit->answerRoleQuestion(TeamMemberEditController::RoleAnswer::ApplyDefaults);
        // A null string clears the introduction, which was checked to be non-empty above; the
        // reload must then read it back as empty.
        edit->setIntroduction(QString());
        edit->save();
        // The router's return to the member's page marks the end of the save, so the toast is read
        // only after it.
        QTRY_COMPARE_WITH_TIMEOUT(rig.router().currentLocation(), QStringLiteral("/team/member/member-ines"), 10000);
        QCOMPARE(toastLines(rig.core().toasts()), QStringList({"success|Member updated|"}));

        // The member's page does not reload by itself; a reload reads what was saved.
        member->load();
        QTRY_COMPARE_WITH_TIMEOUT(member->view(), PageView::State::Ready, 10000);
        QCOMPARE(member->roleName(), QStringLiteral("Viewer"));
        QVERIFY(member->introduction().isEmpty());

        member->edit();
        // The second edit opens a page of its own, so its controller is taken from the top of the
        // stack instead of reusing the earlier pointer.
        auto* again = rig.top<TeamMemberEditController>();
        QTRY_COMPARE_WITH_TIMEOUT(again->view(), PageView::State::Ready, 10000);
        // Read from a freshly loaded editor, so these are the permissions the backend kept, not
        // the first editor's state.
        QCOMPARE(again->grantedCount(), 23);
        QVERIFY(!again->isOn(QStringLiteral("ai_chat")));
        again->answerRemove(true);
        QTRY_COMPARE_WITH_TIMEOUT(rig.router().currentLocation(), QStringLiteral("/team"), 10000);
        // Only the last line is compared, as the toast from the save may still be in the queue.
        QCOMPARE(toastLines(rig.core().toasts()).last(), QStringLiteral("success|Ines Duarte removed from team|"));
        auto* after = rig.top<TeamPageController>();
        QTRY_COMPARE_WITH_TIMEOUT(after->view(), PageView::State::Ready, 10000);
        // The list starts again from its first page, so it needs the scroll once more: 25 members
        // less the removed one gives 24.
        after->scrolled(0);
        QTRY_COMPARE_WITH_TIMEOUT(after->totalCount(), 24, 10000);
    }

    void calendarByDay()
    {
        FeatureRig<OfficeFeature> rig;
        // The day selected below comes from the system date, so the rig's clock has to agree with
        // it before the calendar opens.
        rig.clock().set(QDateTime::currentDateTime());
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(rig.core().http());
        auto* calendar = rig.open<CalendarPageController>("/calendar");
        QTRY_COMPARE_WITH_TIMEOUT(calendar->view(), PageView::State::Ready, 10000);
        QStringList today;
        // Joining id and type lets one lookup check both: evt-mixed must be present and must have
        // been read as a meeting.
        for (const TrackedEvent& e : calendar->dayEvents()->events()) today << e.id + QLatin1Char(':') + event_type::name(e.type);
        // Looks for particular entries rather than an exact list, so other events on the same day
        // do no harm; a failure prints what was found.
        QVERIFY2(today.contains("evt-yearly:religious") && today.contains("evt-midnight:reminder") && today.contains("evt-mixed:meeting"),
                 qPrintable(today.join(", ")));
        // Midnight two days ahead names the day. The events are read straight after the call, with
        // no wait, so the day's list has to be updated by the time selectDay() returns.
        calendar->selectDay(QDateTime(QDate::currentDate().addDays(2), QTime(0, 0)));
        QStringList later;
        for (const TrackedEvent& e : calendar->dayEvents()->events()) later << e.id + QLatin1Char(':') + event_type::name(e.type);
        QVERIFY2(later.contains("evt-value-name:special"), qPrintable(later.join(", ")));
    }
};

MORVANE_TEST(PeopleLocalBackendTest)
#include "people_local_backend_tests.moc"
