// The tracking plan page's controller against the loopback server, and the rules its cards draw
// by: the count on the commit button following the edits, added rows and dates, connecting in
// place from one or two sections, the catalog requests, the commit and its failure, the rows
// shown and hidden, the cadence labels, the connect affordances, and a date shown as the day
// the server meant in every time zone.

#include "onboarding/plans/plan_rig.h"

#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/onboarding/plans/onboarding_tracking_plan_controller.h"
#include "features/onboarding/plans/tracking_sections_model.h"
#include "features/onboarding/plans/tracking_section_card.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <ctime>

using Tracking = OnboardingTrackingPlanController;
using Look = TrackingCardLook;

namespace {

// Pins the process's local time zone for one case and puts the old one back.
class TrackingZonePin {
public:
    // The old value is taken in the initializer list, before the body overwrites the variable.
    explicit TrackingZonePin(const QByteArray& zone)
        : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps the zone it read last, so a change to the variable needs tzset() to
        // take effect, here and when the old value is put back.
        tzset();
    }
    ~TrackingZonePin()
    {
        // An empty saved value stands for a variable that was not set, so it is removed and not
        // set to an empty text.
        if (m_old.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", m_old);
        tzset();
    }

private:
    QByteArray m_old;
};

// News with twelve rows (the first every 6 hours), X needing one account, reviews of a choice of
// two, invoices listing X again, and the dates.
QByteArray trackingPlan(const char* catalog = "[]", const char* timezone = "India")
{
    QByteArray news;
    for (int i = 1; i <= 12; ++i) {
        if (i > 1) news += ',';
        // Each arg() call fills the lowest place left: the number goes into both %1, then the
        // cadence, then the choices. No row gives "ticked", so all twelve start ticked and, with
        // two from X and one date, the page opens with a count of 15.
        news += QStringLiteral(R"({"rowId":"n%1","source":"Feed %1","cadenceMinutes":%2,"cadenceOptions":%3})")
                    .arg(i)
                    .arg(i == 1 ? QStringLiteral("360") : QStringLiteral("null"))
                    .arg(i == 1 ? QStringLiteral(R"([{"label":"Every hour","value":60},{"label":"Every 6 hours","value":360}])")
                                : QStringLiteral("[]"))
                    .toUtf8();
    }
    // The label and the catalog are spliced in as raw text, so the label may hold no quote and the
    // catalog must itself be a JSON list.
    return QByteArray(R"({"data":{"timezone":{"label":")") + timezone + R"(","iana":"Asia/Kolkata"},"sections":[
      {"key":"news","title":"News","helpsWith":{"line":"For the launch."},"rows":[)" + news + R"(]},
      {"key":"twitter","title":"X","connect":{"mode":"required","providers":[{"provider":"twitter","displayName":"X"}]},
       "rows":[{"rowId":"t1","source":"Mentions","automatic":true},{"rowId":"t2","source":"Replies","cadenceMinutes":60}]},
      {"key":"reviews","title":"Reviews","connect":{"mode":"choice","providers":[{"provider":"google","displayName":"Google"},
       {"provider":"yelp","displayName":"Yelp"}]}},
      {"key":"invoices","title":"Invoices","connect":{"mode":"required","providers":[{"provider":"twitter","displayName":"X"}]}},
      {"key":"dates","title":"Dates","rows":[{"rowId":"d1","title":"Spring launch","date":"2026-03-05"}]}],
      "catalog":)" + catalog + "}}";
}

// One entry of each sort: the first gives no mode and so reads as "connect", the second is "fde".
// Their buttons end in different words.
const char* const kCatalog = R"([{"key":"calendar","title":"Your calendar","line":"Meetings and events."},
    {"key":"reviews-fde","title":"Review sites","mode":"fde"}])";

// Answers every request the page makes with a success by default. The controller is not made until
// open(), so a case can first swap a reply, the sign-in result or the whole sign-in window.
struct TrackingRig : PagesRig {
    std::unique_ptr<Tracking> page;
    explicit TrackingRig(const QByteArray& plan = trackingPlan())
        : PagesRig("/onboarding/tracking-plan")
    {
        // These are starting replies. Cases serve the same paths again later, even in the middle
        // of a run, and count on the newest reply being the one given.
        servePlan(200, plan);
        serve("POST", "/onboarding/tracking-plan/commit", 200, R"({"data":{"watchRowsCommitted":1,"committedAt":"now"}})");
        serve("POST", "/onboarding/assisted-connect", 200, R"({"ok":true,"requested":true})");
        serve("POST", "/oauth/initiate-connection", 200, R"({"connectionToken":"t","redirectUrl":"/oauth/local-connect"})");
        serve("POST", "/onboarding/walker/back", 200, R"({"ok":true})");
        env.services().toasts().attachLayer();
    }
    void servePlan(int status, const QByteArray& body)
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/tracking-plan"), loopback::Reply::json(status, body));
    }
    // Starts a new controller and runs the event loop until it has left Loading, so a load error
    // ends the wait too. After ten seconds it only warns and leaves the failure to the case's own
    // checks. The reference returned is good for as long as the rig keeps this page.
    Tracking& open()
    {
        page = std::make_unique<Tracking>(env.services());
        page->start();
        if (!QTest::qWaitFor([this] { return page->body() != Tracking::Body::Loading; }, 10000)) qWarning("the page stayed loading");
        return *page;
    }
    // Reads what the cards would draw, not the drafts behind them. An unknown key gives an empty
    // map, whose values then read as false, 0 or an empty text.
    QVariantMap section(const QString& key) const
    {
        for (const QVariantMap& map : page->sections()->sections())
            if (map.value("key") == key) return map;
        return {};
    }
    // These are the shown rows: for news ten of the twelve until the rest are asked for. The full
    // list is in the page's drafts.
    QVariantList rows(const QString& key) const { return section(key).value("rows").toList(); }
    QVariantMap catalogRow(const QString& key) const
    {
        for (const QVariant& row : page->catalog())
            if (row.toMap().value("key") == key) return row.toMap();
        return {};
    }
    Look::ConnectState singleState(const QString& key) const
    {
        return section(key).value("single").toMap().value("state").value<Look::ConnectState>();
    }
    // The compact "sections" of the last commit.
    QString committed()
    {
        // Parsed as ordered_json, which keeps the keys in the order they were sent, so the text
        // can be compared exactly. The body "-" is no JSON and is handed on before parsing.
        const QString body = lastBody("POST", "/onboarding/tracking-plan/commit");
        return body == QLatin1String("-") ? body : QString::fromStdString(nlohmann::ordered_json::parse(body.toStdString())["sections"].dump());
    }
    // Picks one section out of the last commit, so a case need not spell out the other four. It
    // gives "-" also when the commit holds no such section.
    QString committedSection(const QString& key)
    {
        const QString body = lastBody("POST", "/onboarding/tracking-plan/commit");
        if (body == QLatin1String("-")) return body;
        const nlohmann::ordered_json sent = nlohmann::ordered_json::parse(body.toStdString());
        for (const auto& entry : sent["sections"])
            if (entry["key"] == key.toStdString()) return QString::fromStdString(entry.dump());
        return QStringLiteral("-");
    }
    // The move to the walker is the sign that the commit's reply has been handled. Cases wait for
    // it before they look at the posted body.
    bool committedAndGone()
    {
        return QTest::qWaitFor([this] { return location() == QLatin1String("/onboarding/walker"); }, 10000);
    }
};

// Builds a draft through the same two steps the page uses, reading and then fromApi, but without a
// server or a controller.
TrackingSectionDraft sectionOf(const char* json)
{
    return TrackingSectionDraft::fromApi(TrackingSectionDto::fromJson(Json::parse(std::string(json))));
}

// Draws a card's map directly. The fixed day stands in for the current one, so the result does not
// hang on when the test runs; "connecting" names the provider whose sign-in is open, if there is
// one.
QVariantMap viewOf(const TrackingSectionDraft& section, const TrackingCardView& view = {},
                   const std::optional<QString>& connecting = std::nullopt)
{
    return tracking_card::sectionView(section, view, connecting, false, QDate(2026, 6, 1));
}

} // namespace

class TrackingPlanPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // No sections and no catalog: the empty card, a button counting 0 that still commits.
    void emptyPlanCommits()
    {
        TrackingRig rig(R"({"data":{}})");
        Tracking& page = rig.open();
        QCOMPARE(page.body(), Tracking::Body::Ready);
        QVERIFY(page.nothingToTrack());
        QCOMPARE(page.commitLabel(), QStringLiteral("Track these for me (0)"));
        QVERIFY(page.canCommit());
        page.continueOnboarding();
        // Saving is set before continueOnboarding() returns: no event loop has run since the call,
        // so the reply cannot have been handled yet.
        QVERIFY(page.saving());
        QVERIFY(rig.committedAndGone());
        QCOMPARE(rig.lastBody("POST", "/onboarding/tracking-plan/commit"), QStringLiteral(R"({"sections":[]})"));
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList{});
    }

    // A catalog alone is enough to keep the empty card away, even with no section to show.
    void catalogOnly()
    {
        TrackingRig rig(QByteArray(R"({"data":{"catalog":)") + kCatalog + "}}");
        Tracking& page = rig.open();
        QVERIFY(!page.nothingToTrack());
        QCOMPARE(page.sections()->sectionCount(), 0);
        QCOMPARE(page.catalog().size(), 2);
    }

    // The time-zone label gives the line; its name never shows.
    void timezoneLine_data()
    {
        QTest::addColumn<QByteArray>("label");
        QTest::addColumn<QString>("line");
        QTest::newRow("India") << QByteArray("India") << "Times shown in India time.";
        // An empty label has to give an empty line, not a sentence with a gap in it. The zone's
        // name is still in the plan, so the case also shows that it does not step in for the
        // label.
        QTest::newRow("none") << QByteArray("") << "";
    }
    void timezoneLine()
    {
        QFETCH(QByteArray, label);
        QFETCH(QString, line);
        TrackingRig rig(trackingPlan("[]", label.constData()));
        QCOMPARE(rig.open().timezoneLine(), line);
    }

    // The count follows the ticks at once; an automatic row stays ticked.
    void countFollowsTicks()
    {
        TrackingRig rig;
        Tracking& page = rig.open();
        // Twelve news rows, two from X and one date, all ticked. The two news rows that are not
        // shown count as well.
        QCOMPARE(page.tickedCount(), 15);
        page.toggleRow(QStringLiteral("news"), 3);
        QCOMPARE(page.commitLabel(), QStringLiteral("Track these for me (14)"));
        QCOMPARE(rig.rows(QStringLiteral("news")).at(3).toMap().value("ticked").toBool(), false);
        // Row 0 of X is the automatic one, so the toggle changes nothing and the count stays at
        // 14.
        page.toggleRow(QStringLiteral("twitter"), 0);
        QCOMPARE(page.tickedCount(), 14);
        page.toggleRow(QStringLiteral("dates"), 0);
        QCOMPARE(page.tickedCount(), 13);
        page.toggleRow(QStringLiteral("news"), 3);
        page.toggleRow(QStringLiteral("dates"), 0);
        QCOMPARE(page.tickedCount(), 15);
    }

    // A typed row takes the first row's cadence and choices, is trimmed, shows every row, and is
    // sent; spaces alone add nothing.
    void addedRow()
    {
        TrackingRig rig;
        Tracking& page = rig.open();
        // Ten of twelve rows are shown before the edit. This is the measure for the check further
        // down that adding a row also brings out the hidden ones.
        QCOMPARE(rig.rows(QStringLiteral("news")).size(), 10);
        page.setAddText(QStringLiteral("news"), QStringLiteral("   "));
        page.submitAddRow(QStringLiteral("news"));
        // Checked on the drafts and not on the shown rows, which would stay at ten even if an
        // empty row had been added behind them.
        QCOMPARE(page.drafts()->first().rows.size(), 12);
        page.setAddText(QStringLiteral("news"), QStringLiteral("  flour prices "));
        page.submitAddRow(QStringLiteral("news"));
        // A reference into the drafts, so it has to be read before the next edit changes the list.
        const TrackingRowDraft& added = page.drafts()->first().rows.last();
        QCOMPARE(added.source, QStringLiteral("flour prices"));
        QCOMPARE(added.cadenceMinutes, std::optional<int>(360));
        QCOMPARE(added.cadenceOptions.size(), 2);
        QVERIFY(added.isCustom);
        const QVariantList rows = rig.rows(QStringLiteral("news"));
        // Twelve rows and the new one: without the ten-row limit being lifted, the row just typed
        // would be hidden from the user.
        QCOMPARE(rows.size(), 13);
        QCOMPARE(rows.last().toMap().value("text").toString(), QStringLiteral("flour prices"));
        QCOMPARE(rows.last().toMap().value("cadenceLabel").toString(), QStringLiteral("Every 6 hours"));
        QCOMPARE(rig.section(QStringLiteral("news")).value("addText").toString(), QString());
        // An added row starts ticked, which takes the count from 15 to 16.
        QCOMPARE(page.tickedCount(), 16);
        // A section without rows: no cadence to copy.
        page.addRow(QStringLiteral("reviews"), QStringLiteral("Tripadvisor"));
        page.continueOnboarding();
        QVERIFY(rig.committedAndGone());
        // Only the end is compared, since the twelve server rows come first. News has no
        // "connect", so nothing follows "added".
        QVERIFY(rig.committedSection(QStringLiteral("news"))
                    .endsWith(QStringLiteral(R"("added":[{"source":"flour prices","identifier":"flour prices","cadenceMinutes":360}]})")));
        // The new row carries no cadence key at all, and the section still counts as skipped:
        // adding a row does not make up for a choice with neither provider connected.
        QCOMPARE(rig.committedSection(QStringLiteral("reviews")),
                 QStringLiteral(R"({"key":"reviews","rows":[],"added":[{"source":"Tripadvisor","identifier":"Tripadvisor"}],"connectSkipped":true})"));
    }

    // A cadence chosen from the chip's menu: its label, and the value sent.
    void cadence()
    {
        TrackingRig rig;
        Tracking& page = rig.open();
        // 60 is one of the choices the first row offers, so the chip can show that choice's own
        // words.
        page.setCadence(QStringLiteral("news"), 0, 60);
        QCOMPARE(rig.rows(QStringLiteral("news")).first().toMap().value("cadenceLabel").toString(), QStringLiteral("Every hour"));
        page.continueOnboarding();
        QVERIFY(rig.committedAndGone());
        QVERIFY(rig.committedSection(QStringLiteral("news")).startsWith(QStringLiteral(R"({"key":"news","rows":[{"rowId":"n1","ticked":true,"cadenceMinutes":60})")));
    }

    // The date form: "Add" needs a trimmed title and a picked date and keeps what was typed until
    // then; "Cancel" clears it; an added date goes out as the picked day.
    void addedDate()
    {
        TrackingRig rig;
        Tracking& page = rig.open();
        const QString dates = QStringLiteral("dates");
        page.openAddDate(dates);
        QVERIFY(rig.section(dates).value("addDateOpen").toBool());
        QCOMPARE(rig.section(dates).value("pickedLabel").toString(), QStringLiteral("Pick a date"));
        page.setDateTitle(dates, QStringLiteral(" Anniversary "));
        // No date has been picked, so nothing is added. The title must survive the attempt with
        // its spaces, as the user is still filling in the form.
        page.submitAddDate(dates);
        QCOMPARE(page.drafts()->last().rows.size(), 1);
        page.pickDate(dates, QDateTime(QDate(2026, 9, 14), QTime(0, 0)));
        QVERIFY(rig.section(dates).value("addDateOpen").toBool());
        QCOMPARE(rig.section(dates).value("dateTitle").toString(), QStringLiteral(" Anniversary "));
        QCOMPARE(rig.section(dates).value("pickedLabel").toString(), QStringLiteral("Sep 14, 2026"));
        // The reverse of the first attempt: a date is picked but the title is only spaces, and
        // again nothing is added.
        page.setDateTitle(dates, QStringLiteral("   "));
        page.submitAddDate(dates);
        QCOMPARE(page.drafts()->last().rows.size(), 1);
        page.cancelAddDate(dates);
        QVERIFY(!rig.section(dates).value("addDateOpen").toBool());
        // The form is opened again to see what the cancel left behind: both the title and the
        // picked day have to be gone.
        page.openAddDate(dates);
        QCOMPARE(rig.section(dates).value("dateTitle").toString(), QString());
        QCOMPARE(rig.section(dates).value("pickedLabel").toString(), QStringLiteral("Pick a date"));
        page.setDateTitle(dates, QStringLiteral(" Anniversary "));
        page.pickDate(dates, QDateTime(QDate(2026, 9, 14), QTime(0, 0)));
        page.submitAddDate(dates);
        QVERIFY(!rig.section(dates).value("addDateOpen").toBool());
        const QVariantMap added = rig.rows(dates).last().toMap();
        QCOMPARE(added.value("text").toString(), QStringLiteral("Anniversary"));
        // The label is the picked day at its local midnight. In the commit below the same day goes
        // out as 2026-09-14, not moved by a time zone.
        QCOMPARE(added.value("dateLabel").toString(), QStringLiteral("Sep 14, 2026"));
        page.continueOnboarding();
        QVERIFY(rig.committedAndGone());
        QCOMPARE(rig.committedSection(dates),
                 QStringLiteral(R"({"key":"dates","rows":[{"rowId":"d1","ticked":true}],)"
                                R"("added":[{"title":"Anniversary","date":"2026-09-14","recurrence":"one-time"}]})"));
    }

    // How a connect ends: connected (in every section that lists the account), or a message, or
    // nothing for a closed window; the controls come back in every case.
    void connect_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("connected") << "success" << true << QStringList{};
        QTest::newRow("another status: its message") << "error" << false << QStringList{"info|Unknown result|"};
        QTest::newRow("a failed window") << "failed" << false << QStringList{"info|Couldn't connect. Please try again.|"};
        QTest::newRow("a closed window: silent") << "canceled" << false << QStringList{};
    }
    void connect()
    {
        QFETCH(QString, window);
        QFETCH(bool, connected);
        QFETCH(QStringList, toasts);
        TrackingRig rig;
        // The sign-in ends in one of two ways: it throws, for a closed or a broken window, or it
        // comes back with a status. Of the statuses tried here "success" connects, and "error"
        // gives a message.
        if (window == QLatin1String("canceled")) rig.signIn->error = WebAuthError(WebAuthError::Kind::canceled, "closed");
        else if (window == QLatin1String("failed")) rig.signIn->error = WebAuthError(WebAuthError::Kind::failed, "broken");
        else rig.signIn->status = window;
        Tracking& page = rig.open();
        page.connectProvider(QStringLiteral("twitter"), QStringLiteral("twitter"));
        // The name is also empty before a connect starts, so this wait alone would not prove that
        // one ran. The count of opened windows on the next line does.
        QTRY_VERIFY(page.connectingProvider().isEmpty());
        QCOMPARE(rig.signIn->opened, 1);
        QCOMPARE(toastLines(rig.env.services().toasts()), toasts);
        const Look::ConnectState state = connected ? Look::ConnectState::ConnectDone : Look::ConnectState::ConnectOffered;
        QCOMPARE(rig.singleState(QStringLiteral("twitter")), state);
        // The connect was started from the twitter section. Invoices lists the same account and
        // has to change along with it.
        QCOMPARE(rig.singleState(QStringLiteral("invoices")), state);
        QVERIFY(rig.section(QStringLiteral("invoices")).value("single").toMap().value("enabled").toBool());
        QVERIFY(page.canCommit());
        page.continueOnboarding();
        QVERIFY(rig.committedAndGone());
        // Both sections have the mode "required" and this one provider, so the key is in the
        // commit exactly when the connect did not succeed.
        QCOMPARE(rig.committedSection(QStringLiteral("invoices")).contains(QLatin1String("connectSkipped")), !connected);
        QCOMPARE(rig.committedSection(QStringLiteral("twitter")).contains(QLatin1String("connectSkipped")), !connected);
    }

    // While a connect runs it shows on every section that lists the account, the other controls
    // and the commit wait, and no second connect or request starts.
    void oneConnectAtATime()
    {
        TrackingRig rig(trackingPlan(kCatalog));
        // This window stays open until the test's clock is moved on, which leaves time to look at
        // the page in the middle of a connect. It has to be set before open() makes the page.
        auto held = std::make_shared<ScriptedSignInWindow>(rig.env.clock());
        rig.env.services().setWebAuth(held);
        Tracking& page = rig.open();
        page.connectProvider(QStringLiteral("invoices"), QStringLiteral("twitter"));
        // Opening takes a moment, as the link is first asked of the server, so the test waits for
        // it.
        QTRY_COMPARE(held->openCount(), 1);
        QCOMPARE(rig.singleState(QStringLiteral("twitter")), Look::ConnectState::ConnectRunning);
        QCOMPARE(rig.singleState(QStringLiteral("invoices")), Look::ConnectState::ConnectRunning);
        for (const QVariant& chip : rig.section(QStringLiteral("reviews")).value("chips").toList())
            QVERIFY(!chip.toMap().value("tappable").toBool());
        QVERIFY(!rig.catalogRow(QStringLiteral("calendar")).value("enabled").toBool());
        QVERIFY(!page.canCommit());
        // Three things a user could press meanwhile: another connect, a catalog request and the
        // commit. All three have to be ignored and not queued for later.
        page.connectProvider(QStringLiteral("reviews"), QStringLiteral("google"));
        page.requestCatalogEntry(QStringLiteral("calendar"));
        page.continueOnboarding();
        // Lets the event loop run out first, so that a request wrongly started would have reached
        // the server before the counts are read.
        QVERIFY(settle());
        QCOMPARE(held->openCount(), 1);
        QCOMPARE(rig.count("POST", "/onboarding/assisted-connect"), 0);
        QCOMPARE(rig.count("POST", "/onboarding/tracking-plan/commit"), 0);
        // Moves the clock past the end of the scripted sign-in, which then returns and lets the
        // connect finish.
        rig.env.clock().advance(std::chrono::milliseconds(1000));
        QTRY_VERIFY(page.canCommit());
        QCOMPARE(rig.singleState(QStringLiteral("twitter")), Look::ConnectState::ConnectDone);
        page.continueOnboarding();
        QVERIFY(rig.committedAndGone());
        // No "connectSkipped" here: the one account that invoices requires is connected by now.
        QCOMPARE(rig.committedSection(QStringLiteral("invoices")), QStringLiteral(R"({"key":"invoices","rows":[],"added":[]})"));
    }

    // A page closed while the sign-in is open changes nothing when it comes back.
    void closedDuringConnect()
    {
        TrackingRig rig;
        auto held = std::make_shared<ScriptedSignInWindow>(rig.env.clock());
        rig.env.services().setWebAuth(held);
        rig.open().connectProvider(QStringLiteral("twitter"), QStringLiteral("twitter"));
        QTRY_COMPARE(held->openCount(), 1);
        // The controller goes away while its connect is still waiting for the window. What comes
        // back after the clock moves must not touch the destroyed page, move the user on or show a
        // toast.
        rig.page.reset();
        rig.env.clock().advance(std::chrono::milliseconds(1000));
        QVERIFY(settle());
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/tracking-plan"));
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList{});
    }

    // The catalog: one request for a double press, the chip after it; a failed one gives the
    // button back with a toast.
    void catalogRequest_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("toasts");
        // The words depend on the entry's mode: a "connect" entry ends as "Requested", the "fde"
        // one as "On it". A refused request puts back the button with its first words.
        QTest::newRow("connect entry") << 200 << "calendar" << int(Look::Request::RequestDone) << "Requested" << QStringList{};
        QTest::newRow("set-up entry") << 200 << "reviews-fde" << int(Look::Request::RequestDone) << "On it" << QStringList{};
        QTest::newRow("refused") << 500 << "reviews-fde" << int(Look::Request::RequestOffered) << "Set this up for me"
                                 << QStringList{"info|Couldn't send that request. Please try again.|"};
    }
    void catalogRequest()
    {
        QFETCH(int, status);
        QFETCH(QString, key);
        QFETCH(int, state);
        QFETCH(QString, label);
        QFETCH(QStringList, toasts);
        TrackingRig rig(trackingPlan(kCatalog));
        rig.serve("POST", "/onboarding/assisted-connect", status, R"({"requested":true})");
        Tracking& page = rig.open();
        // With replies held, the running state lasts until the test lets go, so the checks in
        // between do not race the server.
        rig.server().setHeld(true);
        page.requestCatalogEntry(key);
        // The second press comes while the first request is unanswered and must not send another,
        // as the count of 1 below shows.
        page.requestCatalogEntry(key);
        QCOMPARE(rig.catalogRow(key).value("state").toInt(), int(Look::Request::RequestRunning));
        QVERIFY(!page.canCommit());
        QVERIFY(!rig.section(QStringLiteral("twitter")).value("single").toMap().value("enabled").toBool());
        // The wait works in both directions: as a running connect holds back requests, a running
        // request holds back a connect, so no provider is named as connecting.
        page.connectProvider(QStringLiteral("twitter"), QStringLiteral("twitter"));
        QCOMPARE(page.connectingProvider(), QString());
        QTRY_COMPARE(rig.server().heldCount(), 1);
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QTRY_VERIFY(page.requestingKey().isEmpty());
        QCOMPARE(rig.count("POST", "/onboarding/assisted-connect"), 1);
        QCOMPARE(rig.lastBody("POST", "/onboarding/assisted-connect"), QStringLiteral(R"({"category":")") + key + QStringLiteral(R"("})"));
        QCOMPARE(rig.catalogRow(key).value("state").toInt(), state);
        QCOMPARE(rig.catalogRow(key).value("label").toString(), label);
        // "enabled" tells that nothing else is running, and it comes back after a success too.
        // Whether the entry has been requested is told by its state.
        QVERIFY(rig.catalogRow(key).value("enabled").toBool());
        QCOMPARE(toastLines(rig.env.services().toasts()), toasts);
    }

    // A failed commit: its toast, the button back, and the same edits sent again.
    void failedCommit()
    {
        TrackingRig rig;
        // Replaces the rig's success for this path until the second try, which is then answered
        // with "{}": a reply without counts still moves the page on.
        rig.serve("POST", "/onboarding/tracking-plan/commit", 500, "{}");
        Tracking& page = rig.open();
        page.toggleRow(QStringLiteral("news"), 1);
        page.continueOnboarding();
        QVERIFY(page.saving());
        QTRY_VERIFY(!page.saving());
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList{"error|Something went wrong. Please try again.|"});
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/tracking-plan"));
        QCOMPARE(page.commitLabel(), QStringLiteral("Track these for me (14)"));
        // Keeps the first body for the comparison after the second try: the unticked row must be
        // in both, so a failure may neither reset the drafts nor read the plan again.
        const QString first = rig.committed();
        rig.serve("POST", "/onboarding/tracking-plan/commit", 200, "{}");
        page.continueOnboarding();
        QVERIFY(rig.committedAndGone());
        QCOMPARE(rig.committed(), first);
        QCOMPARE(rig.count("POST", "/onboarding/tracking-plan/commit"), 2);
    }

    void loadFailure()
    {
        TrackingRig rig;
        // The status is 200 but the title is a number, so the reader refuses the plan. A body that
        // cannot be read has to end in the same error page as a failed request.
        rig.servePlan(200, R"({"data":{"sections":[{"key":"news","title":7}]}})");
        Tracking& page = rig.open();
        QCOMPARE(page.body(), Tracking::Body::LoadError);
        // Without a loaded plan there is nothing to commit, so the call is ignored. The wait gives
        // a wrongly sent request time to be counted.
        page.continueOnboarding();
        QVERIFY(settle());
        QCOMPARE(rig.count("POST", "/onboarding/tracking-plan/commit"), 0);
        // The good plan has to be in place before retry(), as that reads again at once.
        rig.servePlan(200, trackingPlan());
        page.retry();
        QTRY_COMPARE(page.body(), Tracking::Body::Ready);
        QCOMPARE(page.sections()->sectionCount(), 5);
    }

    // Leaving by the back button tells the server with a request of its own and throws the edits
    // away: no commit is sent.
    void backGoesToTheWalker()
    {
        TrackingRig rig;
        Tracking& page = rig.open();
        QVERIFY(page.showBack());
        page.back();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(rig.count("POST", "/onboarding/walker/back"), 1);
        QCOMPARE(rig.count("POST", "/onboarding/tracking-plan/commit"), 0);
    }

    // The page's list holds each section's head, shown rows and foot. An edit changes its own
    // entry in place; rows shown or added come in at their section's end; the added row's field,
    // cleared, reaches the foot; nothing starts the list again.
    void entriesChangeInPlace()
    {
        TrackingRig rig;
        Tracking& page = rig.open();
        TrackingSectionsModel* model = page.sections();
        // Checks the model's signals against its contents for the rest of the test and reports a
        // mismatch as a failure, beside the checks written out here.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto partAt = [model](int at) { return model->data(model->index(at), TrackingSectionsModel::EntryRole).value<Look::Part>(); };
        const auto keyAt = [model](int at) { return model->data(model->index(at), TrackingSectionsModel::SectionKeyRole).toString(); };
        const auto rowAt = [model](int at) { return model->data(model->index(at), TrackingSectionsModel::RowRole).toMap(); };
        // news: head, ten rows, foot; twitter: head, two rows, foot; reviews and invoices: head and
        // foot; dates: head, one row, foot.
        QCOMPARE(model->rowCount(), 23);
        QCOMPARE(partAt(0), Look::Part::CardHead);
        QCOMPARE(rowAt(10).value("text").toString(), QStringLiteral("Feed 10"));
        QCOMPARE(partAt(11), Look::Part::CardFoot);
        QCOMPARE(keyAt(12), QStringLiteral("twitter"));
        QCOMPARE(partAt(16), Look::Part::CardHead);
        QCOMPARE(partAt(17), Look::Part::CardFoot);
        QCOMPARE(keyAt(22), QStringLiteral("dates"));
        // The head's map leaves out the rows, which are read through the role of their own. With
        // them inside, each tick would change the head as well.
        QVERIFY(!model->data(model->index(0), TrackingSectionsModel::SectionRole).toMap().contains("rows"));

        // The spies are made after the page has filled the list, so they record the edits and not
        // the first load.
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        // Hands over the entries changed since the last call and forgets them, so each check sees
        // one edit alone.
        const auto changedRows = [&changed] {
            QList<int> rows;
            // One entry a change; -1 for a change over several.
            for (const QList<QVariant>& args : std::as_const(changed))
                rows << (args.at(0).toModelIndex() == args.at(1).toModelIndex() ? args.at(0).toModelIndex().row() : -1);
            changed.clear();
            return rows;
        };

        // X starts at entry 12 with its head, so its second row is 12 + 1 + 1 = 14.
        page.toggleRow(QStringLiteral("twitter"), 1);
        QCOMPARE(changedRows(), QList<int>{14});
        QVERIFY(!rowAt(14).value("ticked").toBool());
        page.setCadence(QStringLiteral("news"), 0, 60);
        QCOMPARE(changedRows(), QList<int>{1});
        QCOMPARE(rowAt(1).value("cadenceLabel").toString(), QStringLiteral("Every hour"));

        // "Show all": the two hidden rows before the foot, whose link goes; the rows shown stay.
        page.showAllRows(QStringLiteral("news"));
        QCOMPARE(inserted.size(), 1);
        // The arguments of rowsInserted are the parent, the first and the last entry: the two new
        // rows take places 11 and 12, and the foot moves from 11 to 13.
        QCOMPARE(inserted.at(0).at(1).toInt(), 11);
        QCOMPARE(inserted.at(0).at(2).toInt(), 12);
        // The head is told at 0, and the foot at 11, its place before the rows came in.
        QCOMPARE(changedRows(), (QList<int>{0, 11}));
        QCOMPARE(partAt(13), Look::Part::CardFoot);
        QCOMPARE(model->data(model->index(13), TrackingSectionsModel::SectionRole).toMap().value("moreLabel").toString(), QString());

        // A typed row: the field's text was kept as typed, so clearing it reaches the foot.
        page.setAddText(QStringLiteral("news"), QStringLiteral("flour"));
        // Typing sends no change back to the list. The text is only remembered, so the later
        // clearing is a change that the foot can be told of.
        QCOMPARE(changedRows(), QList<int>{});
        page.submitAddRow(QStringLiteral("news"));
        QCOMPARE(inserted.size(), 2);
        // The new row takes place 13, where the foot was, and the foot moves on to 14.
        QCOMPARE(inserted.at(1).at(1).toInt(), 13);
        QCOMPARE(rowAt(13).value("text").toString(), QStringLiteral("flour"));
        QVERIFY(changedRows().contains(13));
        QCOMPARE(model->data(model->index(14), TrackingSectionsModel::SectionRole).toMap().value("addText").toString(), QString());

        // A connect, running and done: the heads and feet of the sections that show it, no row.
        page.connectProvider(QStringLiteral("twitter"), QStringLiteral("twitter"));
        QTRY_VERIFY(page.connectingProvider().isEmpty());
        const QList<int> told = changedRows();
        QVERIFY(!told.isEmpty());
        // An entry of -1, a change over several entries, fails here too, as such a change could
        // cover rows that did not alter.
        for (int row : told) QVERIFY2(row >= 0 && partAt(row) != Look::Part::CardRow, qPrintable(QString::number(row)));
        QCOMPARE(removed.size(), 0);
        QCOMPARE(reset.size(), 0);

        // The same sections with fewer rows (a read again): the rows past them go, the foot stays.
        QList<QVariantMap> fewer = model->sections();
        // News has thirteen rows at entries 1 to 13. With two kept, entries 3 to 13 go in one
        // removal, the foot drops back to 3 and X starts at 4.
        fewer[0].insert("rows", fewer.at(0).value("rows").toList().mid(0, 2));
        model->setSections(fewer);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.at(0).at(1).toInt(), 3);
        QCOMPARE(removed.at(0).at(2).toInt(), 13);
        QCOMPARE(partAt(3), Look::Part::CardFoot);
        QCOMPARE(keyAt(4), QStringLiteral("twitter"));
        QCOMPARE(reset.size(), 0);
    }

    // Ten rows until the link is tapped; its words count the hidden ones.
    void shownRows_data()
    {
        QTest::addColumn<int>("rows");
        // "shown" counts the rows before the link is tapped. Eleven is there for the singular
        // wording, ten for the limit itself, where nothing is hidden and no link appears.
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("more");
        QTest::newRow("twelve") << 12 << 10 << "2 more rows";
        QTest::newRow("eleven") << 11 << 10 << "1 more row";
        QTest::newRow("ten") << 10 << 10 << "";
        QTest::newRow("none") << 0 << 0 << "";
    }
    void shownRows()
    {
        QFETCH(int, rows);
        QFETCH(int, shown);
        QFETCH(QString, more);
        // A bare section filled with custom rows: the limit applies to the number of rows,
        // wherever they came from.
        TrackingSectionDraft section = sectionOf(R"({"key":"news"})");
        for (int i = 0; i < rows; ++i) section.rows.append(TrackingRowDraft::customRow(std::nullopt, {}, QString::number(i)));
        const QVariantMap view = viewOf(section);
        QCOMPARE(view.value("rows").toList().size(), shown);
        QCOMPARE(view.value("moreLabel").toString(), more);
        QCOMPARE(view.value("empty").toBool(), rows == 0);
        TrackingCardView all;
        all.showAll = true;
        QCOMPARE(viewOf(section, all).value("rows").toList().size(), rows);
        QCOMPARE(viewOf(section, all).value("moreLabel").toString(), QString());
    }

    // The card's state outlives the section's rebuilds on the page: the link tapped stays tapped.
    void cardStateFollowsTheSection()
    {
        TrackingRig rig;
        Tracking& page = rig.open();
        QCOMPARE(rig.section(QStringLiteral("news")).value("moreLabel").toString(), QStringLiteral("2 more rows"));
        page.showAllRows(QStringLiteral("news"));
        // Row 11 is one of the two that were hidden. This edit and the next, in another section,
        // each give the cards reason to be drawn anew, and all twelve rows have to stay out.
        page.toggleRow(QStringLiteral("news"), 11);
        page.setCadence(QStringLiteral("twitter"), 1, 30);
        QCOMPARE(rig.rows(QStringLiteral("news")).size(), 12);
        QCOMPARE(rig.rows(QStringLiteral("news")).at(11).toMap().value("ticked").toBool(), false);
    }

    // What stands where the cadence would be, and the marks of the chip's menu.
    void cadenceLabels_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("marked");
        // A piece of a row with no braces around it: each case opens the row, ends its own fields
        // with a comma, adds this and closes it.
        const QByteArray choices = R"("cadenceOptions":[{"label":"Every hour","value":60},{"label":"Every 6 hours","value":360}])";
        // 90 matches none of the choices, so the label is made from the minutes themselves and no
        // item in the menu is marked.
        QTest::newRow("90 without its choice") << QByteArray(R"({"cadenceMinutes":90,)") + choices + "}" << int(Look::Cadence::CadenceChip)
                                               << "90m" << QStringList{};
        QTest::newRow("360 names its choice") << QByteArray(R"({"cadenceMinutes":360,)") + choices + "}"
                                              << int(Look::Cadence::CadenceChip) << "Every 6 hours" << QStringList{"360"};
        QTest::newRow("no cadence") << QByteArray(R"({"cadenceMinutes":null,)") + choices + "}" << int(Look::Cadence::CadenceChip)
                                    << "as it happens" << QStringList{};
        // Without choices there is no menu to open, so plain text takes the chip's place, and the
        // 60 minutes are not shown.
        QTest::newRow("a cadence without choices") << QByteArray(R"({"cadenceMinutes":60})") << int(Look::Cadence::CadencePlain)
                                                   << "as it happens" << QStringList{};
        // Being automatic outranks both the cadence and its choices, which are all given here.
        QTest::newRow("automatic") << QByteArray(R"({"cadenceMinutes":60,"automatic":true,)") + choices + "}"
                                   << int(Look::Cadence::CadenceAutomatic) << "automatic" << QStringList{};
    }
    void cadenceLabels()
    {
        QFETCH(QByteArray, row);
        QFETCH(int, kind);
        QFETCH(QString, label);
        QFETCH(QStringList, marked);
        // The joined text is a temporary that lives until the end of this statement. That is long
        // enough, as sectionOf() copies it into a string of its own before parsing.
        const TrackingSectionDraft section = sectionOf(QByteArray(R"({"key":"news","rows":[)" + row + "]}").constData());
        const QVariantMap shown = viewOf(section).value("rows").toList().first().toMap();
        QCOMPARE(shown.value("cadence").toInt(), kind);
        QCOMPARE(shown.value("cadenceLabel").toString(), label);
        QStringList got;
        for (const QVariant& item : shown.value("choices").toList())
            if (item.toMap().value("selected").toBool()) got << item.toMap().value("value").toString();
        QCOMPARE(got, marked);
    }

    // The header's affordance: chips for a choice (none tappable while one connects), else the
    // first provider's state alone.
    void connectAffordance()
    {
        const TrackingSectionDraft choice = sectionOf(R"({"key":"reviews","connect":{"mode":"choice","providers":[
            {"provider":"google","displayName":"Google"},{"provider":"yelp","displayName":"Yelp","connected":true},
            {"provider":"tripadvisor","displayName":"Tripadvisor"}]}})");
        // Google is named as connecting, yelp is connected already and tripadvisor is neither, so
        // one card shows all three states at once.
        QVariantMap view = viewOf(choice, {}, QStringLiteral("google"));
        QCOMPARE(view.value("connect").value<Look::Connect>(), Look::Connect::ConnectChoice);
        const QVariantList chips = view.value("chips").toList();
        QCOMPARE(chips.size(), 3);
        QCOMPARE(chips.at(0).toMap().value("state").value<Look::ConnectState>(), Look::ConnectState::ConnectRunning);
        QCOMPARE(chips.at(1).toMap().value("state").value<Look::ConnectState>(), Look::ConnectState::ConnectDone);
        QCOMPARE(chips.at(2).toMap().value("state").value<Look::ConnectState>(), Look::ConnectState::ConnectOffered);
        QVERIFY(!chips.at(2).toMap().value("tappable").toBool());
        // The same chip with no connect running, which shows that it was the running one that held
        // it back and not its own state.
        QVERIFY(viewOf(choice).value("chips").toList().at(2).toMap().value("tappable").toBool());

        // The header speaks for the first provider alone and shows it as done, although instagram
        // is not connected. The commit judges such a section by all its providers.
        const TrackingSectionDraft firstConnected = sectionOf(R"({"key":"social","connect":{"mode":"all","providers":[
            {"provider":"twitter","connected":true},{"provider":"instagram"}]}})");
        view = viewOf(firstConnected);
        QCOMPARE(view.value("connect").value<Look::Connect>(), Look::Connect::ConnectSingle);
        QCOMPARE(view.value("single").toMap().value("state").value<Look::ConnectState>(), Look::ConnectState::ConnectDone);
        // Both halves are needed for an affordance: a provider without a mode shows nothing, and
        // neither does a mode without a provider.
        QCOMPARE(viewOf(sectionOf(R"({"key":"x","connect":{"providers":[{"provider":"twitter"}]}})")).value("connect").value<Look::Connect>(),
                 Look::Connect::NoConnect);
        QCOMPARE(viewOf(sectionOf(R"({"key":"x","connect":{"mode":"all"}})")).value("connect").value<Look::Connect>(),
                 Look::Connect::NoConnect);
    }

    void addHints_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("hint");
        QTest::newRow("news") << "news" << "Add a news feed URL or keyword";
        QTest::newRow("twitter") << "twitter" << "Add an X handle";
        QTest::newRow("messages") << "messages" << "Add a phone number or handle";
        QTest::newRow("invoices") << "invoices" << "Add something to track";
        // Keys are matched with their case, so "Twitter" is not "twitter" and falls back to the
        // general words. Those differ from the hint for invoices by one word, "watch" against
        // "track".
        QTest::newRow("another key") << "Twitter" << "Add something to watch";
    }
    void addHints()
    {
        QFETCH(QString, key);
        QFETCH(QString, hint);
        QCOMPARE(tracking_card::addHintForSection(key), hint);
    }

    // A date shows the day the server meant wherever the user is: a calendar date is that day,
    // a moment is its local day, anything else is shown as it came.
    void dates_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // These four texts must read the same in every zone, west and east of UTC. A calendar date
        // turned into a moment at midnight UTC would show as the day before in Los Angeles.
        for (const char* zone : {"America/Los_Angeles", "Asia/Tokyo", "UTC"}) {
            QTest::addRow("%s: a calendar date", zone) << QByteArray(zone) << "2026-03-05" << "Mar 5, 2026";
            QTest::addRow("%s: not a date", zone) << QByteArray(zone) << "every spring" << "every spring";
            // It has the form of a date, but February has no 30th day. It is shown as it came and
            // not moved on into March.
            QTest::addRow("%s: an impossible day", zone) << QByteArray(zone) << "2026-02-30" << "2026-02-30";
            QTest::addRow("%s: none", zone) << QByteArray(zone) << "" << "";
        }
        // 03:00 UTC on March 6 is 19:00 on March 5 in Los Angeles, eight hours behind, and 12:00
        // on March 6 in Tokyo, nine hours ahead.
        QTest::newRow("a moment west of UTC") << QByteArray("America/Los_Angeles") << "2026-03-06T03:00:00Z" << "Mar 5, 2026";
        QTest::newRow("the same moment in Tokyo") << QByteArray("Asia/Tokyo") << "2026-03-06T03:00:00Z" << "Mar 6, 2026";
        // 20:00 at five hours behind UTC is 01:00 UTC on March 6, which is 10:00 of that same day
        // in Tokyo. The offset in the text has to be counted, not just the date in front of it.
        QTest::newRow("a moment with an offset") << QByteArray("Asia/Tokyo") << "2026-03-05T20:00:00.000-05:00" << "Mar 6, 2026";
    }
    void dates()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // Made before anything is formatted and kept to the end of the case. Its destructor also
        // runs when a failed QCOMPARE returns early, so the zone does not leak into the next case.
        TrackingZonePin pin(zone);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        // Here an empty text stands for no date at all. The row built below carries it as an empty
        // string, and both must show nothing.
        QCOMPARE(tracking_card::formatTrackingDate(text.isEmpty() ? std::nullopt : std::optional<QString>(text), english), shown);
        // The date column of a server row reads the same.
        Json dated = Json::parse(std::string(R"({"key":"dates","rows":[{"rowId":"d"}]})"));
        dated["rows"][0]["date"] = text.toStdString();
        const TrackingSectionDraft section = TrackingSectionDraft::fromApi(TrackingSectionDto::fromJson(dated));
        // The card is given no locale, so its label follows the default one of the machine. The
        // English text can be expected only when that is English or the C locale.
        if (QLocale().language() == QLocale::English || QLocale().language() == QLocale::C)
            QCOMPARE(viewOf(section).value("rows").toList().first().toMap().value("dateLabel").toString(), shown);
    }

    // Another locale's medium date: no weekday, the month abbreviated.
    void localeDate()
    {
        QCOMPARE(tracking_card::formatTrackingDay(QDate(2026, 3, 5), QLocale(QLocale::English, QLocale::UnitedKingdom)),
                 QStringLiteral("Mar 5, 2026"));
        const QString german = tracking_card::formatTrackingDay(QDate(2026, 3, 5), QLocale(QLocale::German, QLocale::Germany));
        // Checks the German date by its parts: the day with its dot, the year, and no weekday. How
        // the month is shortened is left open, as that comes from the locale data.
        QVERIFY2(german.contains(QLatin1String("5.")) && german.contains(QLatin1String("2026")) && !german.contains(QLatin1String("Donnerstag")),
                 qPrintable(german));
    }
};

MORVANE_TEST(TrackingPlanPageTest)

#include "tracking_plan_page_tests.moc"
