// The member page and the member editor against the loopback server: the areas of the
// permissions in the reply's order, the task counts, the header's words, the snapshot, the 404
// apart from other failures, "Edit" only for someone who may manage the team; the editor's
// table, locks, role presets and questions, the two PATCH bodies as sent, the save and removal
// results, and the edit route refused without "team_management".

#include "office_fixtures.h"
#include "people_fixtures.h"

#include "support/feature_rig.h"
#include "support/settle.h"
#include "support/test_env_impl.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/office/office_feature.h"
#include "features/office/team_member_detail_controller.h"
#include "features/office/team_member_detail_rules.h"
#include "features/office/team_member_edit_controller.h"
#include "features/office/team_permission_table.h"
#include "models/team_member_permissions.h"
#include "state/screen_context_mixins.h"
#include "theme/ui/kit_enums.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace people_test;

namespace {

PeopleJson parsedJson(const char* text) { return PeopleJson::parse(text); }

// Flattens each area to one string, such as "Tasks:task_view+,task_management-", where the sign is
// the granted flag. One list comparison then covers the order of areas, the order of tiles and the
// flags.
QStringList areaNames(const QList<TeamPermissionArea>& areas)
{
    QStringList out;
    for (const TeamPermissionArea& a : areas) {
        QStringList keys;
        for (const TeamPermissionTile& t : a.tiles) keys << t.key + (t.granted ? QStringLiteral("+") : QStringLiteral("-"));
        out << a.name + QLatin1Char(':') + keys.join(QLatin1Char(','));
    }
    return out;
}

// Walks the table instead of the held values, so the result comes in table order and can't contain
// a key outside the table.
QStringList onKeys(const team_permissions::Values& values)
{
    QStringList out;
    for (const QString& key : team_permissions::knownKeys())
        if (values.value(key)) out << key;
    return out;
}

// The detail route's member, as the page's rig serves it.
PeopleJson detailMember()
{
    // The id tm-9 differs from the u1 in the route on purpose to the tests: pages address the
    // member by the route. One flag is on and one off.
    return parsedJson(R"({"id":"tm-9","userId":"u1","name":"Ana Lopez","email":"ana@example.org","role":"MEMBER",
        "status":"ACTIVE","introduction":"Runs the volunteers.","permissions":{"task_view":true,"task_management":false}})");
}

} // namespace

// The tests come in two kinds. Data-driven ones call the rules in team_detail and team_permissions
// directly; the others open the pages in a fresh FeatureRig with canned replies and check state,
// toasts, location and the requests sent. Where the right to manage the team matters,
// PeopleTeamGrants supplies a list that the test changes while the page is open. Q_OBJECT in a
// .cpp file needs the .moc include at the end.
class TeamMemberTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first rows cover the ways a reply can lack usable permissions: no key, an empty map and
    // an array in its place. All of them must give no areas.
    void groupPermissions_data()
    {
        QTest::addColumn<QByteArray>("details");
        QTest::addColumn<QStringList>("areas");
        QTest::newRow("no permissions") << QByteArray(R"({})") << QStringList{};
        QTest::newRow("an empty map") << QByteArray(R"({"permissions":{}})") << QStringList{};
        QTest::newRow("no map") << QByteArray(R"({"permissions":[true]})") << QStringList{};
        // Text, a number and null are dropped rather than read as on or off; only a JSON boolean
        // makes a tile.
        QTest::newRow("no value is a flag") << QByteArray(R"({"permissions":{"task_view":"yes","ai_chat":1,"team_view":null}})")
                                            << QStringList{};
        // ai_chat sits between the two task keys. The later task_management joins the Tasks area
        // already opened, so Tasks stays first with two tiles and AI follows.
        QTest::newRow("areas in the order of their first key")
            << QByteArray(R"({"permissions":{"task_view":true,"ai_chat":false,"task_management":true}})")
            << QStringList{"Tasks:task_view+,task_management+", "AI:ai_chat-"};
        // Other keeps the place of its first key instead of moving to the end. The calendar key
        // holds text, so it brings no tile and no empty Calendar area.
        QTest::newRow("an unknown key under Other")
            << QByteArray(R"({"permissions":{"beta_dashboard":true,"team_view":true,"calendar_view":"x"}})")
            << QStringList{"Other:beta_dashboard+", "Team:team_view+"};
    }
    // Goes from reply text to grouped areas, then checks labels for the two keys that tell the
    // cases apart; rows without those keys skip that part.
    void groupPermissions()
    {
        QFETCH(QByteArray, details);
        QFETCH(QStringList, areas);
        const QList<TeamPermissionArea> grouped = team_detail::groupPermissions(PeopleJson::parse(details.toStdString()));
        QCOMPARE(areaNames(grouped), areas);
        // Tiles carry the display name, or the raw key outside that table.
        for (const TeamPermissionArea& a : grouped)
            for (const TeamPermissionTile& t : a.tiles) {
                if (t.key == QLatin1String("beta_dashboard")) QCOMPARE(t.label, QStringLiteral("beta_dashboard"));
                if (t.key == QLatin1String("task_view")) QCOMPARE(t.label, QStringLiteral("View Tasks"));
            }
    }

    // Counts are expected as text in card order. A missing or unusable map still gives four zeros,
    // so the cards don't disappear.
    void taskSummary_data()
    {
        QTest::addColumn<QByteArray>("details");
        QTest::addColumn<QStringList>("counts");
        QTest::newRow("no tasksByStatus") << QByteArray("{}") << QStringList{"0", "0", "0", "0"};
        QTest::newRow("not a map") << QByteArray(R"({"tasksByStatus":3})") << QStringList{"0", "0", "0", "0"};
        // The reply has no in-progress count. Its card must show 0 in third place, with completed
        // staying fourth: 7, 2, 0, 5.
        QTest::newRow("a missing key") << QByteArray(R"({"tasksByStatus":{"total":7,"pending":2,"completed":5}})")
                                       << QStringList{"7", "2", "0", "5"};
    }
    void taskSummary()
    {
        QFETCH(QByteArray, details);
        QFETCH(QStringList, counts);
        const QList<TeamTaskCount> cards = team_detail::taskSummary(PeopleJson::parse(details.toStdString()));
        // Counts and labels are collected apart, so the labels can be checked against the same
        // fixed list for every row.
        QStringList got, labels;
        for (const TeamTaskCount& c : cards) {
            got << c.count;
            labels << c.label;
        }
        QCOMPARE(got, counts);
        QCOMPARE(labels, QStringList({"Total", "Not started", "Working on it", "Done"}));
    }

    // Each reply is tried in two time zones far apart, so the tag can't depend on where the tests
    // run.
    void joined_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QByteArray>("details");
        QTest::addColumn<QString>("tag");
        // 23:30 UTC on 4 March is 15:30 the same day in Los Angeles and 13:30 on 5 March in
        // Kiritimati. The day differs but the month doesn't, so both zones expect the same tag.
        for (const char* zone : {"America/Los_Angeles", "Pacific/Kiritimati"}) {
            QTest::addRow("%s, an instant", zone) << QByteArray(zone) << QByteArray(R"({"joinedAt":"2025-03-04T23:30:00Z"})")
                                                  << QStringLiteral("Joined Mar 2025");
            QTest::addRow("%s, unreadable", zone) << QByteArray(zone) << QByteArray(R"({"joinedAt":"last spring"})") << QString();
            // A number is not read as a date even when its digits look like one; the tag stays
            // empty.
            QTest::addRow("%s, no text", zone) << QByteArray(zone) << QByteArray(R"({"joinedAt":20250304})") << QString();
        }
    }
    void joined()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QByteArray, details);
        QFETCH(QString, tag);
        // A named local, so it lives until the comparison below is done; an unnamed temporary
        // would end on this line.
        const office_test::ZonePin pin(zone);
        QCOMPARE(team_detail::joinedTag(PeopleJson::parse(details.toStdString())), tag);
    }

    // The header's words, the title, the snapshot under the route's id, and "Edit" only with
    // the right to manage the team.
    void detailPage()
    {
        FeatureRig<OfficeFeature> rig;
        // The id in the reply differs from the one in the route, which lets the snapshot check
        // below show which of them is used. The empty phone and the lower-case role are test cases
        // too.
        PeopleJson reply = parsedJson(R"({"id":"someone-else","name":"Ana Lopez","email":"ana@example.org","phone":"",
            "role":"admin","status":"ACTIVE","isPrimary":true,"joinedAt":"2025-03-04T23:30:00Z"})");
        rig.server().route("GET", "/teams/members/u1", detailsReply(reply));
        PeopleTeamGrants team(rig.core());
        // Starts with the right to view only, so the page opens but offers no editing.
        team.granted = {QStringLiteral("team_view")};
        auto* page = rig.open<TeamMemberDetailController>("/team/member/u1");
        QVERIFY(page);
        // Before the reply arrives there is no name to show, so a general title stands in.
        QCOMPARE(page->title(), QStringLiteral("Member Details"));
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QCOMPARE(page->title(), QStringLiteral("Ana Lopez"));
        // The role is matched without regard to this lower-case spelling, while the snapshot
        // further down keeps "admin" as the server sent it.
        QCOMPARE(page->roleName(), QStringLiteral("Administrator"));
        QCOMPARE(page->roleTone(), int(TeamTone::Secondary));
        QVERIFY(page->isPrimary());
        QVERIFY(page->phone().isEmpty());
        QCOMPARE(page->permissionAreas().size(), 0);
        QVERIFY(!page->showsEdit());
        // Calling the action directly, as if its button were there, must still go nowhere without
        // the right.
        page->edit();
        QCOMPARE(rig.router().currentLocation(), QStringLiteral("/team/member/u1"));
        // Nothing is reloaded between the grant and the next check, so the page has to ask for the
        // right each time rather than keep the answer from loading.
        team.granted << QStringLiteral("team_management");
        QVERIFY(page->showsEdit());

        const std::optional<ScreenSnapshot> snapshot = page->screenContext().buildSnapshot();
        // Guards the dereferences below; an empty optional would make them undefined.
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, QStringLiteral("team.detail"));
        // u1 comes from the route, not from the reply's "someone-else"; the envelope's id follows
        // the same rule.
        QCOMPARE(snapshot->targetEntityId, std::optional<QString>(QStringLiteral("u1")));
        QCOMPARE(snapshot->modules.first().title, QStringLiteral("This team member"));
        // The empty phone is left out, and so are the primary flag and the joining date. The text
        // comparison fixes the key order as well.
        QCOMPARE(QString::fromStdString(snapshot->modules.first().envelope.dump()),
                 QStringLiteral(R"({"id":"u1","name":"Ana Lopez","role":"admin","status":"ACTIVE","email":"ana@example.org"})"));

        page->edit();
        QCOMPARE(rig.router().currentLocation(), QStringLiteral("/team/member/u1/edit"));
    }

    // A nameless member: "Member" as the title, "Unknown" and "?" in the header, the role's
    // defaults ("MEMBER", "ACTIVE").
    void namelessMember()
    {
        FeatureRig<OfficeFeature> rig;
        // An empty object is a successful reply with every field absent, so everything below is a
        // fallback.
        rig.server().route("GET", "/teams/members/u1", detailsReply(PeopleJson::object()));
        auto* page = rig.open<TeamMemberDetailController>("/team/member/u1");
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QCOMPARE(page->title(), QStringLiteral("Member"));
        QCOMPARE(page->name(), QStringLiteral("Unknown"));
        QCOMPARE(page->initial(), QStringLiteral("?"));
        QCOMPARE(page->roleName(), QStringLiteral("Team Member"));
        QCOMPARE(page->roleTone(), int(TeamTone::Accent));
        QCOMPARE(page->status(), QStringLiteral("ACTIVE"));
        // The four cards are there even though the reply has no task counts.
        QCOMPARE(page->taskCounts().size(), 4);
    }

    // Gives the reply and the words expected on each page. The pages share the text for a missing
    // member but differ for other failures, hence two columns.
    void detailFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("detailText");
        QTest::addColumn<QString>("editText");
        // The server's own message, "Team member not found", is not what the pages show.
        QTest::newRow("404") << 404 << QByteArray(R"({"status":"error","message":"Team member not found"})")
                             << "Member not found" << "Member not found";
        QTest::newRow("500") << 500 << QByteArray(R"({"message":"down"})") << "Failed to load member details" << "Failed to load details";
        // HTTP 200 isn't enough: a body whose status is "error" counts as a failed load.
        QTest::newRow("no success") << 200 << QByteArray(R"({"status":"error"})") << "Failed to load member details"
                                    << "Failed to load details";
    }
    // Only a 404 reads as a missing member; "Try Again" loads again.
    void detailFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, detailText);
        QFETCH(QString, editText);
        FeatureRig<OfficeFeature> rig;
        // The queued replies are used up before the standing route answers. The detail page takes
        // the first, the editor the second, and the later reload gets the good member. An extra
        // request from either page would shift this sequence and break the test.
        rig.server().enqueue("GET", "/teams/members/u1", loopback::Reply::json(status, body));
        rig.server().enqueue("GET", "/teams/members/u1", loopback::Reply::json(status, body));
        rig.server().route("GET", "/teams/members/u1", detailsReply(detailMember()));
        auto* page = rig.open<TeamMemberDetailController>("/team/member/u1");
        QTRY_COMPARE(page->view(), PageView::State::Error);
        QCOMPARE(page->errorText(), detailText);
        QVERIFY(!page->screenContext().buildSnapshot());
        // No rights are withheld in this test; the action is absent because no details are held.
        QVERIFY(!page->showsEdit());
        // Pushed on top instead of opened in place, so the detail page stays alive underneath and
        // its pointer can be used after the pop.
        auto* edit = rig.push<TeamMemberEditController>("/team/member/u1/edit");
        QTRY_COMPARE(edit->view(), PageView::State::Error);
        QCOMPARE(edit->errorText(), editText);
        rig.router().pop();
        QCOMPARE(rig.router().currentLocation(), QStringLiteral("/team/member/u1"));
        // Returning to the page doesn't reload it here; the retry has to be asked for.
        page->load();
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QCOMPARE(page->title(), QStringLiteral("Ana Lopez"));
    }

    // A reload keeps the title, the action and the snapshot of the details already held.
    void reloadKeepsWhatIsHeld()
    {
        FeatureRig<OfficeFeature> rig;
        rig.server().route("GET", "/teams/members/u1", detailsReply(detailMember()));
        auto* page = rig.open<TeamMemberDetailController>("/team/member/u1");
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        // Held replies keep the second load pending, so the state in between can be checked
        // without a race.
        rig.server().setHeld(true);
        page->load();
        // The view reports Loading just as on a first load; refreshing() is what tells that older
        // details are still there to show.
        QCOMPARE(page->view(), PageView::State::Loading);
        QVERIFY(page->refreshing());
        QCOMPARE(page->title(), QStringLiteral("Ana Lopez"));
        QVERIFY(page->showsEdit());
        QVERIFY(page->screenContext().buildSnapshot());
        // Holding is switched off before the waiting reply is let go, so later requests aren't
        // caught again.
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QTRY_COMPARE(page->view(), PageView::State::Ready);
    }

    // The editor's table: 55 known keys of the membership's flags, 24 pairs within them, the
    // three presets.
    void permissionTable()
    {
        // Keys of the membership model, gathered in a set so that each table key can be looked up
        // in it.
        QSet<QString> flags;
        for (const char* key : TeamMemberPermissions::keys()) flags.insert(QString::fromLatin1(key));
        const QStringList& known = team_permissions::knownKeys();
        QCOMPARE(known.size(), 55);
        // A set drops duplicates, so equal sizes mean that no key is listed twice.
        QCOMPARE(QSet<QString>(known.begin(), known.end()).size(), 55);
        for (const QString& key : known) QVERIFY2(flags.contains(key), qPrintable(key));
        // These keys are deliberately outside the table. The editor neither shows nor sends them,
        // even when a reply grants one.
        for (const char* left : {"analytics_view", "leaders_view", "brand_kit_view", "brand_kit_management", "skill_usage", "skill_management"})
            QVERIFY(!known.contains(QLatin1String(left)));
        QCOMPARE(team_permissions::groups().size(), 9);
        QCOMPARE(team_permissions::manageToView().size(), 24);
        // Both halves of a pair must be in the table, otherwise a toggle would try to change a key
        // that is never held.
        for (const auto& [manage, view] : team_permissions::manageToView()) QVERIFY(known.contains(manage) && known.contains(view));
        // The administrator preset is as long as the whole table; the other two are proper parts
        // of it.
        QCOMPARE(team_permissions::presetOf("ADMIN")->size(), 55);
        QCOMPARE(team_permissions::presetOf("MEMBER")->size(), 32);
        QCOMPARE(team_permissions::presetOf("VIEWER")->size(), 23);
        for (const char* role : {"MEMBER", "VIEWER"}) {
            // value_or gives an empty list for a role without a preset, so the loop can't
            // dereference an empty optional. The size checks above keep it from passing on
            // nothing.
            const QStringList preset = team_permissions::presetOf(role).value_or(QStringList());
            for (const QString& key : preset) QVERIFY(known.contains(key));
        }
        // An owner has no defaults, and callers must handle the empty optional.
        QVERIFY(!team_permissions::presetOf("OWNER"));
    }

    // Works through the pairing of manage and view keys on one set of values, so each step starts
    // from the result of the one before.
    void toggleRules()
    {
        // Values are taken as the reply gives them. The pairing is applied by toggles only, so a
        // manage key can be on here without its view.
        team_permissions::Values values = team_permissions::fromReply({{"task_management", true}});
        // On from the reply while its view is off: the view is locked and shows its own value.
        QVERIFY(!values.value("task_view"));
        QVERIFY(team_permissions::isLocked(values, "task_view"));
        // A view turned off clears every manage key paired with it.
        team_permissions::toggle(values, "task_view", false);
        // The toggle asked for off on a view that was off already and locked. It clears the manage
        // key all the same: the rule doesn't check locks, that is left to the editor's row tap.
        QVERIFY(!values.value("task_management"));
        QVERIFY(!team_permissions::isLocked(values, "task_view"));
        // A manage key on turns its view on; off again leaves the view on and unlocked.
        team_permissions::toggle(values, "reviews_manage", true);
        QVERIFY(values.value("reviews_view"));
        QVERIFY(team_permissions::isLocked(values, "reviews_view"));
        team_permissions::toggle(values, "reviews_manage", false);
        QVERIFY(values.value("reviews_view"));
        QVERIFY(!team_permissions::isLocked(values, "reviews_view"));
        // Only reviews_view is left on: task_management was cleared with its view, and
        // reviews_manage was turned off again.
        QCOMPARE(team_permissions::grantedCount(values), 1);
        // A key outside the table is never held.
        team_permissions::toggle(values, "brand_kit_view", true);
        QVERIFY(!values.contains("brand_kit_view"));
    }

    // Blank input matters as much as names here, since the result must not be empty.
    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        // Only the first two words count, so lopez adds no letter. Leading blanks and the runs
        // between words don't produce empty words.
        QTest::newRow("three words with blanks") << "  ana   maria  lopez " << "AM";
        QTest::newRow("one word") << "priya" << "P";
        QTest::newRow("empty") << "" << "?";
        // A tab counts as blank, which leaves no word and gives the same mark as an empty name.
        QTest::newRow("blanks only") << " \t " << "?";
    }
    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(team_permissions::initialsFor(name), initials);
    }

    // The editor over a reply: the lock of a view under its manage key, the granted count, the
    // row taps, the identity card.
    void editorRows()
    {
        FeatureRig<OfficeFeature> rig;
        // One reply holds several cases: a manage key on with its view off, a granted key outside
        // the table, and a flag given as text. Only task_management counts, hence "1 of 55".
        rig.server().route("GET", "/teams/members/u1",
                           detailsReply(parsedJson(R"({"name":"  ana   maria  lopez ","role":"MEMBER","isPrimary":true,
                               "permissions":{"task_management":true,"task_view":false,"brand_kit_view":true,"ai_chat":"yes"}})")));
        auto* edit = rig.open<TeamMemberEditController>("/team/member/u1/edit");
        QTRY_COMPARE(edit->view(), PageView::State::Ready);
        QCOMPARE(edit->initials(), QStringLiteral("AM"));
        // Blanks at the ends are trimmed, those between words are kept; the initials skip both.
        QCOMPARE(edit->shownName(), QStringLiteral("ana   maria  lopez"));
        QCOMPARE(edit->roleChip(), QStringLiteral("MEMBER"));
        QCOMPARE(edit->grantedText(), QStringLiteral("1 of 55 granted"));
        QVERIFY(!edit->isOn("task_view"));
        QVERIFY(edit->isLocked("task_view"));
        // Tapping a locked row changes nothing. If it reached the toggle rule, the view could be
        // switched while its manage key is on.
        edit->tapRow("task_view");
        QVERIFY(!edit->isOn("task_view"));
        // Turning the manage key off removes the lock, and the view stays off as loaded.
        edit->tapRow("task_management");
        QVERIFY(!edit->isOn("task_management"));
        QVERIFY(!edit->isLocked("task_view"));
        // The view comes on with its manage key. Both task keys are off by now, so these two make
        // the "2 of 55".
        edit->togglePermission("calendar_management", true);
        QVERIFY(edit->isOn("calendar_view"));
        QVERIFY(edit->isLocked("calendar_view"));
        QCOMPARE(edit->grantedText(), QStringLiteral("2 of 55 granted"));
        // The group model shows the lock.
        auto* office = edit->groups().first().value<TeamPermissionGroupModel*>();
        QCOMPARE(office->title(), QStringLiteral("Office"));
        // Row 2 has to be the calendar view: calendar_view is the only key that is both locked and
        // on at this point.
        QVERIFY(office->data(office->index(2), TeamPermissionGroupModel::LockedRole).toBool());
        QVERIFY(office->data(office->index(2), TeamPermissionGroupModel::OnRole).toBool());
    }

    // Every row starts with two permissions on, so a count of 2 means they were left alone. The
    // answer column has no effect in rows where the picked role equals the server's, as no
    // question is asked.
    void roleQuestion_data()
    {
        QTest::addColumn<QString>("serverRole");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<TeamMemberEditController::RoleAnswer>("answer");
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("granted");
        // Applying defaults changes the role and replaces the two permissions with the 23 of the
        // preset.
        QTest::newRow("viewer defaults") << "MEMBER" << "VIEWER" << TeamMemberEditController::RoleAnswer::ApplyDefaults << "VIEWER" << 23;
        // The role changes while the permissions stay, unlike the next row, where dismissing the
        // question gives up the role change too.
        QTest::newRow("keep current") << "MEMBER" << "ADMIN" << TeamMemberEditController::RoleAnswer::KeepCurrent << "ADMIN" << 2;
        QTest::newRow("dismissed") << "MEMBER" << "ADMIN" << TeamMemberEditController::RoleAnswer::Dismissed << "MEMBER" << 2;
        QTest::newRow("the same role asks nothing") << "MEMBER" << "MEMBER" << TeamMemberEditController::RoleAnswer::ApplyDefaults
                                                    << "MEMBER" << 2;
        // OWNER has no preset, so asking about its defaults would make no sense; picking it again
        // leaves everything as it was.
        QTest::newRow("an owner kept") << "OWNER" << "OWNER" << TeamMemberEditController::RoleAnswer::ApplyDefaults << "OWNER" << 2;
    }
    void roleQuestion()
    {
        QFETCH(QString, serverRole);
        QFETCH(QString, picked);
        QFETCH(TeamMemberEditController::RoleAnswer, answer);
        QFETCH(QString, role);
        QFETCH(int, granted);
        FeatureRig<OfficeFeature> rig;
        PeopleJson reply = parsedJson(R"({"name":"Ana","permissions":{"ai_chat":true,"task_view":true}})");
        // Set per row, since the rest of the reply is the same for all of them.
        reply["role"] = serverRole.toStdString();
        rig.server().route("GET", "/teams/members/u1", detailsReply(reply));
        auto* edit = rig.open<TeamMemberEditController>("/team/member/u1/edit");
        QTRY_COMPARE(edit->view(), PageView::State::Ready);
        // Created before the choice because the signal is expected during chooseRole itself;
        // nothing waits for it afterwards.
        QSignalSpy asked(edit, &TeamMemberEditController::roleQuestion);
        edit->chooseRole(picked);
        QCOMPARE(asked.size(), picked == serverRole ? 0 : 1);
        if (!asked.isEmpty()) {
            QCOMPARE(asked.first().at(0).toString(), QStringLiteral("Apply role defaults?"));
            // The text uses the role's shown name, not its code such as "VIEWER".
            QCOMPARE(asked.first().at(1).toString(),
                     QStringLiteral("Reset all permissions to match the ") + team_permissions::roleWords(picked).shownName
                         + QStringLiteral(" defaults? Your existing tweaks for this member will be replaced."));
            QCOMPARE(asked.first().at(2).toString(), QStringLiteral("Apply defaults"));
            QCOMPARE(asked.first().at(3).toString(), QStringLiteral("Keep current"));
            // Answered only when asked, which mirrors how the page would be used.
            edit->answerRoleQuestion(answer);
        }
        QCOMPARE(edit->role(), role);
        QCOMPARE(edit->grantedCount(), granted);
        if (role == QLatin1String("VIEWER")) {
            const QStringList on = onKeys(edit->values());
            const QStringList viewer = team_permissions::presetOf("VIEWER").value_or(QStringList());
            // Compared as sets because one list follows the table and the other the preset, whose
            // orders need not agree.
            QCOMPARE(QSet<QString>(on.begin(), on.end()), QSet<QString>(viewer.begin(), viewer.end()));
            QCOMPARE(on.size(), 23);
            // ai_chat was on in the reply and isn't in the preset, so the defaults replace the old
            // values instead of being added to them.
            QVERIFY(!edit->isOn("ai_chat"));
            QCOMPARE(edit->roleChipTone(), int(ElegantTone::Success));
            QCOMPARE(edit->roleChip(), QStringLiteral("VIEWER"));
        }
        if (role == QLatin1String("OWNER")) {
            // A role the editor has no words for is shown by its code with no description, rather
            // than as some other role.
            QCOMPARE(edit->roleName(), QStringLiteral("OWNER"));
            QVERIFY(edit->roleDescription().isEmpty());
            QCOMPARE(edit->roleChipTone(), int(ElegantTone::Neutral));
        }
    }

    // The rows differ in whether the profile body carries an introduction. An empty text and an
    // absent key mean different things in a PATCH: the first clears the value, the second leaves
    // it alone.
    void saveBodies_data()
    {
        QTest::addColumn<QByteArray>("details");
        QTest::addColumn<QString>("typed"); // "-" leaves the field as loaded
        QTest::addColumn<QString>("profileBody");
        // The member had an introduction, so leaving the key out would keep the old text on the
        // server.
        QTest::newRow("an emptied introduction is sent empty")
            << QByteArray(R"({"role":"MEMBER","introduction":"Runs the volunteers."})") << "" << R"({"role":"MEMBER","introduction":""})";
        // Nothing was loaded and nothing typed, so there is no value to change and only the role
        // goes out.
        QTest::newRow("one never set is not sent") << QByteArray(R"({"role":"VIEWER"})") << "-" << R"({"role":"VIEWER"})";
        QTest::newRow("a typed one") << QByteArray(R"({"role":"OWNER"})") << "Press lead" << R"({"role":"OWNER","introduction":"Press lead"})";
    }
    // The permissions PATCH with the 55 keys in table order, then the profile PATCH; both
    // answered, "Member updated" and back to the member's page.
    void saveBodies()
    {
        QFETCH(QByteArray, details);
        QFETCH(QString, typed);
        QFETCH(QString, profileBody);
        FeatureRig<OfficeFeature> rig;
        PeopleJson reply = PeopleJson::parse(details.toStdString());
        // Added to every row here. With the toggle below, exactly three keys end up on.
        reply["permissions"] = PeopleJson{{"ai_chat", true}, {"task_view", true}};
        rig.server().route("GET", "/teams/members/u1", detailsReply(reply));
        rig.server().route("PATCH", "/teams/members/u1/permissions", detailsReply(PeopleJson::object()));
        rig.server().route("PATCH", "/teams/members/u1", detailsReply(PeopleJson::object()));
        // Opened first so the editor lies on top of it and has a page to go back to after saving.
        rig.open<TeamMemberDetailController>("/team/member/u1");
        auto* edit = rig.push<TeamMemberEditController>("/team/member/u1/edit");
        QTRY_COMPARE(edit->view(), PageView::State::Ready);
        if (typed != QLatin1String("-")) edit->setIntroduction(typed);
        // task_view is already on in the reply, so this adds one key only.
        edit->togglePermission("task_management", true);
        edit->save();
        QTRY_COMPARE(rig.router().currentLocation(), QStringLiteral("/team/member/u1"));
        QCOMPARE(toastLines(rig.core().toasts()), QStringList({"success|Member updated|"}));
        // The expected body is put together by hand in table order. Comparing text instead of
        // parsed JSON also catches a missing key or a changed order.
        QString permissions = QStringLiteral(R"({"permissions":{)");
        for (const QString& key : team_permissions::knownKeys()) {
            const bool on = key == QLatin1String("ai_chat") || key == QLatin1String("task_view") || key == QLatin1String("task_management");
            permissions += QLatin1Char('"') + key + QStringLiteral("\":") + (on ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char(',');
        }
        // Drops the comma after the last key, which would otherwise make the text invalid.
        permissions.chop(1);
        permissions += QStringLiteral("}}");
        const QList<loopback::Request> sent = rig.server().requests();
        QStringList patches;
        for (const loopback::Request& r : sent)
            if (r.method == QLatin1String("PATCH")) patches << r.path;
        // The loads are filtered out, leaving the order of the two writes: permissions first, then
        // the profile.
        QCOMPARE(patches, QStringList({"/teams/members/u1/permissions", "/teams/members/u1"}));
        QCOMPARE(QString::fromUtf8(rig.server().requestsTo("PATCH", "/teams/members/u1/permissions").first().body), permissions);
        QCOMPARE(QString::fromUtf8(rig.server().requestsTo("PATCH", "/teams/members/u1").first().body), profileBody);
    }

    // One call answering false: "Failed to save changes", the edits stay; the profile is asked
    // whatever the permissions answered.
    void saveFails()
    {
        FeatureRig<OfficeFeature> rig;
        rig.server().route("GET", "/teams/members/u1", detailsReply(parsedJson(R"({"name":"Ana"})")));
        // The status code reports success but the body says "error", so the call must answer
        // false.
        rig.server().route("PATCH", "/teams/members/u1/permissions", loopback::Reply::json(200, R"({"status":"error"})"));
        rig.server().route("PATCH", "/teams/members/u1", detailsReply(PeopleJson::object()));
        auto* edit = rig.open<TeamMemberEditController>("/team/member/u1/edit");
        QTRY_COMPARE(edit->view(), PageView::State::Ready);
        edit->togglePermission("ai_chat", true);
        QSignalSpy settled(edit, &TeamMemberEditController::settled);
        edit->save();
        // The flag is set before save() returns, which is what blocks a second tap straight away.
        QVERIFY(edit->saving());
        // Waits for the end of the whole save, not just of its first call, so the checks below see
        // the final state.
        QTRY_COMPARE(settled.size(), 1);
        QVERIFY(!edit->saving());
        QCOMPARE(toastLines(rig.core().toasts()), QStringList({"error|Failed to save changes|"}));
        // The profile was still sent once after the permissions were refused; one failure is
        // enough for the error toast but doesn't stop the second call.
        QCOMPARE(rig.server().count("PATCH", "/teams/members/u1"), 1);
        QCOMPARE(rig.router().currentLocation(), QStringLiteral("/team/member/u1/edit"));
        // The edit is kept so that the user can try again without repeating it.
        QVERIFY(edit->isOn("ai_chat"));
    }

    // Every control is frozen while a save runs.
    void frozenWhileSaving()
    {
        FeatureRig<OfficeFeature> rig;
        rig.server().route("GET", "/teams/members/u1", detailsReply(parsedJson(R"({"name":"Ana","introduction":"Hi"})")));
        auto* edit = rig.open<TeamMemberEditController>("/team/member/u1/edit");
        QTRY_COMPARE(edit->view(), PageView::State::Ready);
        // Switched on after loading, so only the save's requests are held and the editor stays in
        // the saving state.
        rig.server().setHeld(true);
        edit->save();
        QVERIFY(edit->saving());
        // From here to the second save each call must be ignored. The checks that follow look at
        // the permission, the text, the question and the request count in turn.
        edit->togglePermission("ai_chat", true);
        edit->setIntroduction(QStringLiteral("changed"));
        QSignalSpy asked(edit, &TeamMemberEditController::roleQuestion);
        edit->chooseRole(QStringLiteral("ADMIN"));
        edit->save();
        QVERIFY(!edit->isOn("ai_chat"));
        QCOMPARE(edit->introduction(), QStringLiteral("Hi"));
        QCOMPARE(asked.size(), 0);
        // One request, not two: the profile PATCH goes out only after the permissions call has
        // been answered.
        QTRY_COMPARE(rig.server().heldCount(), 1);
        // Gives a second save time to reach the server; without this pause the count below could
        // pass too early.
        QVERIFY(settle());
        QCOMPARE(rig.server().heldCount(), 1);
        // Must come before the release. The profile PATCH follows once the first is answered, and
        // it would be caught and leave the editor saving if holding were still on.
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QTRY_VERIFY(!edit->saving());
    }

    // A save that throws: "Save failed" with the friendly message.
    void saveThrows()
    {
        FeatureRig<OfficeFeature> rig;
        // Replaces the editor's network calls, which lets the test raise an exception that a
        // canned reply can't produce.
        TeamMemberEditController::Calls calls;
        calls.details = [](QString) -> QCoro::Task<ClientReply<PeopleJson>> {
            co_return ClientReply<PeopleJson>::success(PeopleJson{{"name", "Ana"}});
        };
        calls.updatePermissions = [](QString, QList<QPair<QString, bool>>) -> QCoro::Task<bool> {
            // The co_return after the throw is never reached, but it makes the lambda a coroutine.
            // Without it the exception would leave at the call itself instead of when the task is
            // awaited.
            throw std::runtime_error("socket closed");
            co_return true;
        };
        // Built directly rather than through a route, since that is how the replaced calls are
        // passed in.
        TeamMemberEditController edit(rig.core().http(), QStringLiteral("u1"), &rig.router(), rig.core().toasts(), calls);
        QTRY_COMPARE(edit.view(), PageView::State::Ready);
        QSignalSpy settled(&edit, &TeamMemberEditController::settled);
        edit.save();
        QTRY_COMPARE(settled.size(), 1);
        const QStringList toasts = toastLines(rig.core().toasts());
        QCOMPARE(toasts.size(), 1);
        // Only the beginning is fixed, as the friendly wording may change; the size check below
        // makes sure that some message follows.
        QVERIFY2(toasts.first().startsWith(QStringLiteral("error|Save failed|")), qPrintable(toasts.first()));
        QVERIFY(toasts.first().size() > QStringLiteral("error|Save failed|").size());
    }

    // An unnamed member removed: the question, the toast and "/team".
    void removal()
    {
        FeatureRig<OfficeFeature> rig;
        rig.server().route("GET", "/teams/members/u1", detailsReply(PeopleJson::object()));
        // Used for the first confirmed removal; the route on the next line answers the second with
        // success.
        rig.server().enqueue("DELETE", "/teams/members/u1", loopback::Reply::json(500, "{}"));
        rig.server().route("DELETE", "/teams/members/u1", detailsReply(PeopleJson::object()));
        // The list page at "/team" is where a successful removal leads, and it gets an empty page
        // of members to load.
        rig.server().route("GET", "/teams/members", memberPage({}, 1, false, 1));
        auto* edit = rig.open<TeamMemberEditController>("/team/member/u1/edit");
        QTRY_COMPARE(edit->view(), PageView::State::Ready);
        QSignalSpy asked(edit, &TeamMemberEditController::removeQuestion);
        edit->askRemove();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().at(0).toString(), QStringLiteral("Remove Member"));
        // With no name in the reply the question says "this member", and the toast at the end uses
        // the same words.
        QCOMPARE(asked.first().at(1).toString(), QStringLiteral("Are you sure you want to remove this member from the team?"));
        QCOMPARE(asked.first().at(2).toString(), QStringLiteral("Remove"));
        edit->answerRemove(false);
        // A request sent by mistake needs time to arrive before a count of zero means anything.
        QVERIFY(settle());
        QCOMPARE(rig.server().count("DELETE", "/teams/members/u1"), 0);
        QSignalSpy settled(edit, &TeamMemberEditController::settled);
        edit->answerRemove(true);
        QTRY_COMPARE(settled.size(), 1);
        QCOMPARE(toastLines(rig.core().toasts()), QStringList({"error|Failed to remove member|"}));
        // A failed removal leaves the user on the editor, with the member still there.
        QCOMPARE(rig.router().currentLocation(), QStringLiteral("/team/member/u1/edit"));
        // The confirmation is given again without a new question; the earlier failure must not
        // have left the editor blocked.
        edit->answerRemove(true);
        QTRY_COMPARE(rig.router().currentLocation(), QStringLiteral("/team"));
        // The last line is read because the error toast from the first try is still in the list.
        QCOMPARE(toastLines(rig.core().toasts()).last(), QStringLiteral("success|this member removed from team|"));
    }

    // Editing needs "team_management": without it the edit route goes back to the member's page
    // with the permission notice.
    void editRouteNeedsTeamManagement()
    {
        FeatureRig<OfficeFeature> rig;
        rig.server().route("GET", "/teams/members/u1", detailsReply(detailMember()));
        PeopleTeamGrants team(rig.core());
        // Viewing is allowed, so the redirect has a page it may land on.
        team.granted = {QStringLiteral("team_view")};
        rig.router().go(QStringLiteral("/team/member/u1/edit"));
        // The location is right as soon as go() returns, so the editor is never the current page;
        // the notice is waited for, since it may come later.
        QCOMPARE(rig.router().currentLocation(), QStringLiteral("/team/member/u1"));
        QTRY_COMPARE(toastLines(rig.core().toasts()).size(), 1);
        QVERIFY2(toastLines(rig.core().toasts()).first().startsWith(QStringLiteral("warning|Access denied|")), qPrintable(toastLines(rig.core().toasts()).first()));
        // The next navigation must see the new right without a new session, so the route check
        // can't rely on an earlier answer.
        team.granted << QStringLiteral("team_management");
        rig.router().go(QStringLiteral("/team/member/u1/edit"));
        QCOMPARE(rig.router().currentLocation(), QStringLiteral("/team/member/u1/edit"));
    }
};

MORVANE_TEST(TeamMemberTest)
#include "team_member_tests.moc"
