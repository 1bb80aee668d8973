// The watch plan: its client's readers and failures against the loopback server, the commit
// rows as sent, the editor's rules (cadence labels, added rows, kept rewrites, the failures
// note), and the page's controller with the fake clock (polling, the commit, the time zone).

#include "onboarding/plans/plan_sheets_rig.h"

#include "support/sent_requests.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "net/http_types.h"
#include "features/onboarding/plans/onboarding_watch_plan_controller.h"
#include "features/onboarding/walker/onboarding_row_patch_api.h"
#include "features/onboarding/plans/onboarding_watch_plan_api.h"
#include "utils/json.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using Watch = OnboardingWatchPlanController;

namespace {

// The reads of the plan and the routes that answer them both name this path, so a served reply and
// a counted request cannot drift apart.
const char* const kWatchPath = "/onboarding/watch-plan";
const char* const kWarming = R"({"data":{"status":"warming"}})";
// The plan most page tests start from, with its oddities on purpose. Row n2 has 180 minutes but
// only a 360 option, so no option label fits; its label equals its identifier. Row y1 has an empty
// label and no cadence. The section "empty" has no rows and is absent from the page, which leaves
// two sections and three rows.
const char* const kWatchPlan = R"({"data":{"status":"ready","timezone":"Asia/Kolkata","timezoneRegionLabel":"India","sections":[
  {"key":"news","title":"News","kind":"news","rows":[
    {"candidateId":"n1","label":"Food news","identifier":"feed-1","defaultCadenceMinutes":360,"forGoalIds":["g1"],
     "cadenceOptions":[{"label":"Few times a day","value":360},{"label":"Daily","value":1440}]},
    {"candidateId":"n2","label":"feed-2","identifier":"feed-2","defaultCadenceMinutes":180,
     "cadenceOptions":[{"label":"Few times a day","value":360}]}]},
  {"key":"youtube","title":"YouTube channels","kind":"youtube","rows":[{"candidateId":"y1","label":"","identifier":"yt-1"}]},
  {"key":"empty","title":"Nothing","kind":"reddit","rows":[]}],
  "automatic":[{"label":"Your mentions","provider":"instagram"}],"failures":[{"kind":"calendar"}]}})";

// Flattens a parsed plan into one line, so a whole reply can be compared at once and a failure
// prints both texts. A row reads id|label|identifier|minutes|options|goals, with "-" for an absent
// id: an id "c" with 90 minutes, one option and one goal gives "c|||90|Daily=360|g1". Empty fields
// keep their bars, so a value that lands in the wrong field shows.
QString watchPlanText(const WatchPlanResponse& plan)
{
    QStringList sections;
    for (const WatchPlanSection& section : plan.sections) {
        QStringList rows;
        for (const WatchTableRow& row : section.rows) {
            QStringList options;
            for (const CadenceOption& option : row.cadenceOptions) options << option.label + QLatin1Char('=') + QString::number(option.value);
            rows << QStringList{row.candidateId.value_or(QStringLiteral("-")), row.label, row.identifier,
                                QString::number(row.defaultCadenceMinutes), options.join(QLatin1Char(',')), row.forGoalIds.join(QLatin1Char(','))}
                        .join(QLatin1Char('|'));
        }
        sections << section.key + QLatin1Char(':') + rows.join(QStringLiteral("; "));
    }
    QStringList failures;
    for (const WatchPlanFailure& failure : plan.failures) failures << failure.kind;
    // The chained arg calls fill the lowest markers still open: the first takes %1 and %2, the
    // count %3, the last %4 to %6. Reordering the calls would move values to other places in the
    // text.
    return QStringLiteral("%1 [%2] automatic=%3 failures=%4 zone=%5/%6")
        .arg(plan.ready ? QStringLiteral("ready") : QStringLiteral("warming"), sections.join(QStringLiteral(" / ")))
        .arg(plan.automatic.size())
        .arg(failures.join(QLatin1Char(',')), plan.timezone.value_or(QStringLiteral("-")), plan.timezoneRegionLabel.value_or(QStringLiteral("-")));
}

// Adds the page and its four routes to the plan sheets rig. The page is a member of the derived
// struct, so it is destroyed before the base whose services it was built on.
struct WatchRig : PlanSheetsRig {
    std::unique_ptr<Watch> page;
    explicit WatchRig(const QByteArray& plan = kWatchPlan)
        : PlanSheetsRig("/onboarding/plan-sheets")
    {
        serveBytes("GET", kWatchPath, 200, plan);
        serve("GET", "/goals", 200, R"({"data":[{"id":"g1","name":"Grow the newsletter"}]})");
        serve("POST", "/onboarding/watch-plan/commit", 200, R"({"data":{"committedAt":"now"}})");
        serve("PUT", "/user/profile", 200, R"({"data":{}})");
    }
    // Builds and starts the page, then waits in real time, up to ten seconds, for the wanted body
    // with warming over. A timeout only warns, so the test's own checks are what fail. It does not
    // suit a rig that serves kWarming, whose page stays warming until the route changes and the
    // fake clock moves.
    Watch& open(Watch::Body until = Watch::Body::Plan)
    {
        page = std::make_unique<Watch>(env.services());
        page->start();
        if (!QTest::qWaitFor([&] { return page->body() == until && !page->warming(); }, 10000)) qWarning("the page did not come to its body");
        return *page;
    }
    int reads() { return count("GET", kWatchPath); }
    void advance(int ms) { env.clock().advance(std::chrono::milliseconds(ms)); }
    // The index counts the page's sections, not those in the reply: with kWatchPlan 0 is news and
    // 1 is youtube. The section is looked up on each call, so tests need not hold a reference
    // across a reload.
    WatchSectionState& section(int at) { return *page->sections().at(at); }
    // Commits and gives back the body the server received. The wait relies on committing() being
    // true once commit() has returned; otherwise it would end at once and read too early. On a
    // timeout the returned text matches no expected body, so the caller's comparison fails and
    // names the reason.
    QString commitBody()
    {
        page->commit();
        if (!QTest::qWaitFor([&] { return !page->committing(); }, 10000)) return QStringLiteral("still committing");
        return lastBody("POST", "/onboarding/watch-plan/commit");
    }
};

} // namespace

// The tests climb from the API client through the plain editing rules to the whole page. Qt Test
// runs each private slot as a test, and a slot ending in _data supplies the rows for the one it is
// named after. Each test builds its own rig where it needs one, so no routes, clock or edits pass
// from one to the next.
class WatchPlanTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reader_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("plan");
        QTest::newRow("ready alone") << QByteArray(R"({"data":{"status":"ready"}})") << "ready [] automatic=0 failures= zone=-/-";
        // The sections and the time zone in this body are well formed, so their absence from the
        // result comes from the status alone.
        QTest::newRow("warming keeps only the failures")
            << QByteArray(R"({"data":{"status":"warming","failures":[{"kind":"news"}],"sections":[{"key":"s","rows":[{"label":"x"}]}],"timezone":"UTC"}})")
            << "warming [] automatic=0 failures=news zone=-/-";
        // Sections given as text raise a type error in a ready plan, but not here: with a status
        // other than ready they do not reach the result.
        QTest::newRow("another status is warming") << QByteArray(R"({"data":{"status":"done","sections":"x"}})")
                                                   << "warming [] automatic=0 failures= zone=-/-";
        // Four lenient readings in one body: 90.7 minutes become 90, an option without a value
        // gets 360, goal ids that are not text are dropped, and null minutes become 360. The
        // entries "text" and 4 in the section list are passed over without an error.
        QTest::newRow("sections of other kinds skipped, defaults")
            << QByteArray(R"({"data":{"status":"ready","sections":[{"key":"s","rows":[
                 {"candidateId":"c","defaultCadenceMinutes":90.7,"cadenceOptions":[{"label":"Daily"}],"forGoalIds":["g1",2,null]},
                 {"label":"l","defaultCadenceMinutes":null}]},"text",4]}})")
            << "ready [s:c|||90|Daily=360|g1; -|l||360||] automatic=0 failures= zone=-/-";
        QTest::newRow("sections as text fails") << QByteArray(R"({"data":{"status":"ready","sections":"x"}})") << "error: type";
        QTest::newRow("a number for a label fails")
            << QByteArray(R"({"data":{"status":"ready","sections":[{"rows":[{"label":5}]}]}})") << "error: type";
        QTest::newRow("a list body") << QByteArray("[1]") << "warming [] automatic=0 failures= zone=-/-";
        QTest::newRow("a bare text") << QByteArray(R"("hello")") << "warming [] automatic=0 failures= zone=-/-";
        QTest::newRow("a map without data") << QByteArray(R"({"ok":true})") << "warming [] automatic=0 failures= zone=-/-";
    }
    // Reads each body through the real client over the loopback server. Only json::TypeError is
    // turned into a text, so another kind of exception cannot pass for an expected result.
    void reader()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, plan);
        PlanSheetsRig rig;
        rig.serveBytes("GET", kWatchPath, 200, body);
        OnboardingWatchPlanApi api(rig.env.services().http().sharedEngine());
        // Made before the read, so that a line logged while the reply is parsed is among those it
        // holds.
        PlanDebugLines lines;
        QString got;
        try {
            got = watchPlanText(await(api.getWatchPlan()));
        } catch (const json::TypeError&) {
            got = QStringLiteral("error: type");
        }
        QCOMPARE(got, plan);
        // Only a body that is not a map is reported as an unexpected shape. A map without data
        // gives the same empty warming plan but no line, and the two type errors log none either.
        const bool shapeLine = !body.startsWith('{');
        QCOMPARE(lines.starting(QStringLiteral("[WatchPlanApi] unexpected GET shape: ")).size(), shapeLine ? 1 : 0);
    }

    void commitAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("committed") << 200 << QByteArray(R"({"data":{"committedAt":"t"}})") << "at t/-";
        // A successful answer that is not a map still counts as committed: the time is left empty
        // and the activation time absent, hence "at /-".
        QTest::newRow("a bare text") << 200 << QByteArray(R"("ok")") << "at /-";
        QTest::newRow("409") << 409 << QByteArray("{}") << "conflict";
        QTest::newRow("400 with a message") << 400 << QByteArray(R"({"message":"Too many rows."})") << "invalid Too many rows.";
        // With no body to take a message from, the exception carries the fallback text "Validation
        // error".
        QTest::newRow("400 without one") << 400 << QByteArray() << "invalid Validation error";
        QTest::newRow("500") << 500 << QByteArray("{}") << "http 500";
    }
    // Turns each outcome of a commit into a text: a result, a conflict for 409, a validation
    // failure with its message for 400, and the plain HTTP failure with its status for 500.
    void commitAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        PlanSheetsRig rig;
        rig.serveBytes("POST", "/onboarding/watch-plan/commit", status, body);
        OnboardingWatchPlanApi api(rig.env.services().http().sharedEngine());
        // Only the two fields set here may appear in the sent body; the unset candidate id, label
        // and cadence must be left out rather than sent as null or zero.
        WatchPlanCommitRow row;
        row.kind = QStringLiteral("news");
        row.identifier = QStringLiteral("feed");
        QString got;
        try {
            const WatchPlanCommitResult result = await(api.commitWatchPlan({row}));
            got = QStringLiteral("at ") + result.committedAt + QLatin1Char('/') + result.activatedAt.value_or(QStringLiteral("-"));
        } catch (const WatchPlanConflictException&) {
            got = QStringLiteral("conflict");
        } catch (const WatchPlanValidationException& e) {
            got = QStringLiteral("invalid ") + e.message();
        } catch (const HttpFailure& failure) {
            got = QStringLiteral("http %1").arg(failure.statusCode().value_or(0));
        }
        QCOMPARE(got, outcome);
        QCOMPARE(rig.lastBody("POST", "/onboarding/watch-plan/commit"), QStringLiteral(R"({"rows":[{"kind":"news","identifier":"feed"}]})"));
    }

    void editorRules()
    {
        // The keyword presets have an entry for 1440 but none for 720, so the first falls to the
        // minutes with an "m" and the second gets its preset's name. Zero minutes with no options
        // reads "as it happens".
        const QList<CadenceOption> presets = watch_plan::defaultOptions(QStringLiteral("keyword"));
        QCOMPARE(watch_plan::cadenceLabel(presets, 720), QStringLiteral("720m"));
        QCOMPARE(watch_plan::cadenceLabel(presets, 1440), QStringLiteral("Daily"));
        QCOMPARE(watch_plan::cadenceLabel({}, 0), QStringLiteral("as it happens"));
        // Each failure kind is turned into words for the reader, in the order given: "calendar"
        // becomes "event date suggestions", "twitter" becomes "social account".
        QCOMPARE(watch_plan::failuresNote({{QStringLiteral("news"), {}}, {QStringLiteral("twitter"), {}}, {QStringLiteral("calendar"), {}}}),
                 QStringLiteral("I could not gather news feed, social account, event date suggestions this time. You can add them manually below."));
        QCOMPARE(watch_plan::timezoneLine(QStringLiteral("Asia/Kolkata"), QStringLiteral("India")), QStringLiteral("Times shown in India time"));
        // Without a region label the zone's own name stands in its place.
        QCOMPARE(watch_plan::timezoneLine(QStringLiteral("UTC"), std::nullopt), QStringLiteral("Times shown in UTC time"));

        // An added row takes its identifier as its label. It has no candidate id, and its zero
        // cadence is left out of the commit JSON.
        watch_plan::Row row = watch_plan::Row::added(QStringLiteral("youtube"), QStringLiteral("yt"), {}, 0);
        QCOMPARE(json::dumpQ(row.toCommitRow().toJson()), QStringLiteral(R"({"kind":"youtube","identifier":"yt","label":"yt"})"));
        // A patch is taken field by field: minutes sent as text are ignored and stay 0, the label
        // is applied, and the kind cannot be changed. The next patch shows that a real number and
        // a boolean do get through.
        row.apply(*json::parse(QByteArray(R"({"cadenceMinutes":"60","label":"Renamed","kind":"x"})")));
        QCOMPARE(row.cadenceMinutes, 0);
        QCOMPARE(row.label, QStringLiteral("Renamed"));
        QCOMPARE(row.kind, QStringLiteral("youtube"));
        row.apply(*json::parse(QByteArray(R"({"selected":false,"cadenceMinutes":1440})")));
        QVERIFY(!row.selected);
        QCOMPARE(row.cadenceMinutes, 1440);
    }

    // One wait at a time while warming; ready stops it; the rows and the button's count.
    void pollsAndCount()
    {
        WatchRig rig(kWarming);
        // A read counts when the server sees it; the checks after one wait until the client has
        // read its reply too (the reply crosses the network thread, which settle() alone does
        // not wait for).
        SentRequests sent(rig.server(), rig.env.services().http());
        // Built by hand and not with open(), which would wait for a warming to end that only the
        // later steps of this test bring to an end.
        rig.page = std::make_unique<Watch>(rig.env.services());
        Watch& page = *rig.page;
        page.start();
        QTRY_VERIFY(page.warming());
        QVERIFY(settle());
        // One pending delay means one poll is scheduled. A second would double the reads at each
        // step of the clock.
        QCOMPARE(rig.env.clock().pendingDelays(), 1);
        rig.advance(4000);
        QTRY_COMPARE(rig.reads(), 2);
        QVERIFY(sent.settleAnswered());
        QCOMPARE(rig.env.clock().pendingDelays(), 1);
        // The ready plan is served before the clock moves, so the read set off by the next 4000
        // ms, the third, is sure to find it.
        rig.serveBytes("GET", kWatchPath, 200, kWatchPlan);
        rig.advance(4000);
        QTRY_VERIFY(!page.warming());
        QCOMPARE(page.sections().size(), 2);
        QCOMPARE(page.commitLabel(), QStringLiteral("Watch these for me (3)"));
        QCOMPARE(page.timezoneLine(), QStringLiteral("Times shown in India time"));
        // Twice the polling wait passes with the plan ready. The count staying at 3 shows that no
        // poll was left behind.
        rig.advance(8000);
        QVERIFY(sent.settle());
        QCOMPARE(rig.reads(), 3);
        WatchRowsModel* rows = rig.section(0).rows();
        QCOMPARE(rows->data(rows->index(1), WatchRowsModel::CadenceLabelRole).toString(), QStringLiteral("180m"));
        // The second row's identifier equals its label, so the line below the title stays empty
        // instead of repeating it. The first row's differs and is shown.
        QCOMPARE(rows->data(rows->index(1), WatchRowsModel::IdentifierLineRole).toString(), QString());
        QCOMPARE(rows->data(rows->index(0), WatchRowsModel::IdentifierLineRole).toString(), QStringLiteral("feed-1"));
        WatchRowsModel* youtube = rig.section(1).rows();
        // An empty label gives way to the identifier as the title.
        QCOMPARE(youtube->data(youtube->index(0), WatchRowsModel::TitleRole).toString(), QStringLiteral("yt-1"));
        QCOMPARE(youtube->data(youtube->index(0), WatchRowsModel::CadenceLabelRole).toString(), QStringLiteral("as it happens"));
        // All three rows start ticked. With each of them unticked the label loses its count
        // altogether, instead of showing (0), and the commit is barred.
        for (int i = 0; i < 2; ++i) rig.section(0).toggle(i);
        rig.section(1).toggle(0);
        QCOMPARE(page.commitLabel(), QStringLiteral("Watch these for me"));
        QVERIFY(!page.canCommit());
    }

    // Added rows take the first row's options and current minutes; the commit sends the ticked
    // rows in order; a 409 counts as done and hands off after 600 ms.
    void addAndCommit()
    {
        WatchRig rig;
        Watch& page = rig.open();
        // Done before the add, because the new row copies the first row's minutes as they stand:
        // 1440 here, where the served default is 360.
        rig.section(0).setCadence(0, 1440);
        // Blank text adds no row, so the section keeps its two. The next text is trimmed to
        // "my-feed", and the field is emptied once the row is in.
        rig.section(0).addText()->setText(QStringLiteral("   "));
        rig.section(0).addTyped();
        QCOMPARE(rig.section(0).rowList().size(), 2);
        rig.section(0).addText()->setText(QStringLiteral(" my-feed "));
        rig.section(0).addTyped();
        QCOMPARE(rig.section(0).addText()->text(), QString());
        rig.section(0).toggle(1);
        // Rows can also be unticked by a patch, here the only youtube row. With feed-2 unticked by
        // hand, the commit is left with feed-1 and my-feed, and the latter has no candidateId
        // since it was typed in.
        RowPatchResult patch;
        patch.patched = *json::parse(QByteArray(R"({"selected":false})"));
        rig.section(1).applyPatch(0, QVariant::fromValue(patch));
        rig.serve("POST", "/onboarding/watch-plan/commit", 409, "{}");
        QCOMPARE(rig.commitBody(),
                 QStringLiteral(R"({"rows":[{"kind":"news","identifier":"feed-1","candidateId":"n1","label":"Food news","cadenceMinutes":1440},)"
                                R"({"kind":"news","identifier":"my-feed","label":"my-feed","cadenceMinutes":1440}]})"));
        QCOMPARE(page.body(), Watch::Body::Confirmed);
        QVERIFY(page.alreadyLocked());
        // The fake clock moves only when told to, so the confirmed state above can be checked
        // without racing the hand-off.
        rig.advance(600);
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
    }

    // A time zone change: nothing for the current zone; another sends one PUT and one read, and
    // the ticks, cadences and added rows stay.
    void timezone()
    {
        WatchRig rig;
        Watch& page = rig.open();
        SentRequests sent(rig.server(), rig.env.services().http());
        page.chooseTimezone(QStringLiteral("Asia/Kolkata"));
        // A check that nothing was sent needs this wait first; without it a request still on its
        // way would be missed.
        QVERIFY(sent.settle());
        QCOMPARE(rig.count("PUT", "/user/profile"), 0);
        rig.section(0).toggle(0);
        rig.section(0).setCadence(1, 360);
        rig.section(1).addText()->setText(QStringLiteral("my-channel"));
        rig.section(1).addTyped();
        rig.section(0).addText()->setText(QStringLiteral("half typed"));
        // The page shows the zone of the plan it reads back, so the reply must change along with
        // the choice. "India" is replaced with its quotes, as a whole JSON value.
        rig.serveBytes("GET", kWatchPath, 200, QByteArray(kWatchPlan).replace("Asia/Kolkata", "Europe/London").replace("\"India\"", "\"UK\""));
        page.chooseTimezone(QStringLiteral("Europe/London"));
        QTRY_COMPARE(page.timezoneLine(), QStringLiteral("Times shown in UK time"));
        QCOMPARE(rig.count("PUT", "/user/profile"), 1);
        QCOMPARE(rig.lastBody("PUT", "/user/profile"), QStringLiteral(R"({"timezone":"Europe/London"})"));
        QCOMPARE(rig.reads(), 2);
        // The reply just read has this row ticked and feed-2 at 180 minutes, so these values can
        // only come from the user's edits being carried over. The typed channel and the unfinished
        // text, neither of which is in the reply, stay as well.
        QVERIFY(!rig.section(0).rowList().at(0).selected);
        QCOMPARE(rig.section(0).rowList().at(1).cadenceMinutes, 360);
        QCOMPARE(rig.section(1).rowList().size(), 2);
        QCOMPARE(rig.section(0).addText()->text(), QStringLiteral("half typed"));
        // When the profile cannot be saved, the saving state ends and the line still names the
        // zone that was last in force.
        rig.serve("PUT", "/user/profile", 500, "{}");
        page.chooseTimezone(QStringLiteral("UTC"));
        QTRY_VERIFY(!page.savingTimezone());
        QCOMPARE(page.timezoneLine(), QStringLiteral("Times shown in UK time"));
    }

    // The page's one list: each section's rows, then its add row. A toggle changes its one entry,
    // an added row comes in at the end of its section's rows, and a reload keeps the list whole.
    void entries()
    {
        WatchRig rig;
        Watch& page = rig.open();
        QVERIFY(settle());
        WatchPlanEntries* list = page.entries();
        // Checks the model's own consistency each time it signals a change, and fails the test
        // through Qt Test if the signals and the contents disagree.
        QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Writes the list as text: title@row for a source, with "-" when unticked, and +key@row
        // for an add row. The row number starts again in each section, and an add row's number
        // equals the count of rows above it in that section.
        const auto listed = [list] {
            QStringList out;
            for (int i = 0; i < list->rowCount(); ++i) {
                const QModelIndex at = list->index(i);
                const auto* section = qobject_cast<WatchSectionState*>(list->data(at, WatchPlanEntries::SectionRole).value<QObject*>());
                const int row = list->data(at, WatchPlanEntries::RowIndexRole).toInt();
                if (list->data(at, WatchPlanEntries::EntryRole).toInt() == int(WatchPlanEntries::Entry::AddRow))
                    out << QStringLiteral("+%1@%2").arg(section->key()).arg(row);
                else
                    out << QStringLiteral("%1@%2%3").arg(list->data(at, WatchRowsModel::TitleRole).toString()).arg(row)
                               .arg(list->data(at, WatchRowsModel::SelectedRole).toBool() ? QString() : QStringLiteral("-"));
            }
            return out.join(QLatin1Char(' '));
        };
        QCOMPARE(listed(), QStringLiteral("Food news@0 feed-2@1 +news@2 yt-1@0 +youtube@1"));
        QSignalSpy changed(list, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(list, &QAbstractItemModel::rowsInserted);
        rig.section(1).toggle(0);
        QCOMPARE(changed.size(), 1);
        // The signal speaks of places in the whole list: two news rows and their add row come
        // first, so yt-1, row 0 of its section, is entry 3.
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 3);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 3);
        rig.section(0).addText()->setText(QStringLiteral("my-feed"));
        rig.section(0).addTyped();
        QCOMPARE(inserted.size(), 1);
        // Argument 1 of rowsInserted is the first new place. It is 2, where the add row stood, so
        // that one moves down to 3 and yt-1 to 4.
        QCOMPARE(inserted.at(0).at(1).toInt(), 2);
        QCOMPARE(listed(), QStringLiteral("Food news@0 feed-2@1 my-feed@2 +news@3 yt-1@0- +youtube@1"));
        rig.section(1).toggle(0);
        QCOMPARE(changed.last().at(0).toModelIndex().row(), 4);
        rig.serveBytes("GET", kWatchPath, 200, QByteArray(kWatchPlan).replace("Asia/Kolkata", "UTC"));
        page.chooseTimezone(QStringLiteral("UTC"));
        QTRY_COMPARE(page.timezone(), QStringLiteral("UTC"));
        QCOMPARE(listed(), QStringLiteral("Food news@0 feed-2@1 my-feed@2 +news@3 yt-1@0 +youtube@1"));
    }

    // The empty card: the first "news" row becomes a "News" section, keywords start at 720.
    void emptyCard()
    {
        // A section without rows is not shown, so this plan is ready and yet leaves the page with
        // no sections.
        WatchRig rig(R"({"data":{"status":"ready","sections":[{"key":"s","rows":[]}]}})");
        Watch& page = rig.open();
        QVERIFY(page.sections().isEmpty());
        page.emptyText()->setText(QStringLiteral("https://example.com/feed"));
        page.addFromEmpty();
        QCOMPARE(page.sections().size(), 1);
        QCOMPARE(rig.section(0).title(), QStringLiteral("News"));
        // Another kind than the first row's, so the text opens a second section instead of joining
        // News. Its 720 minutes match no keyword preset and read "720m".
        page.chooseEmptyKind(QStringLiteral("keyword"));
        page.emptyText()->setText(QStringLiteral("sourdough"));
        page.addFromEmpty();
        QCOMPARE(page.sections().size(), 2);
        WatchRowsModel* rows = rig.section(1).rows();
        QCOMPARE(rows->data(rows->index(0), WatchRowsModel::CadenceLabelRole).toString(), QStringLiteral("720m"));
    }
};

MORVANE_TEST(WatchPlanTest)

#include "watch_plan_tests.moc"
