/*
 * Checks how the detail controller turns calendar and ad budget payloads into the texts, tones and
 * buttons its page shows. Each data row holds a raw JSON payload and the expected results; the
 * test serves it as record c1, waits for the controller to be ready and reads the calendar() or
 * adBudget() section. Lists and maps are flattened into strings joined by | so that one column can
 * hold them and a failure shows the full difference. The remaining tests cover who counts as
 * leader, where the calendar buttons lead and that a busy controller sends one request.
 */
#include "pending_fixture.h"

#include "support/test_main.h"

#include "services/team_context_access.h"
#include "theme/ui/kit_enums.h"

#include <QTest>

namespace {

// Serves a record under the fixed id c1 and returns its controller once it is ready. Each call
// replaces what c1 answers, so a test can open several variants one after the other in the same
// fixture.
PendingActionDetailController* openAction(PendingFixture& f, const QString& type, const QString& payload,
                                          const QString& status = QStringLiteral("PENDING"), bool leader = true)
{
    Json record{{"id", "c1"}, {"actionType", type.toStdString()}, {"status", status.toStdString()}};
    record["payload"] = J(qPrintable(payload));
    f.serve(QStringLiteral("c1"), record);
    // The probe is given before the load, as the page's would be read then.
    auto* c = f.open(QStringLiteral("c1"), false);
    // The flag is captured by value, since the probe is kept by the controller and can be asked
    // after this function has returned.
    c->setLeaderProbe([leader] { return leader; });
    c->retry();
    // A plain wait is used because the QTRY macros return without a value, which a function with a
    // result cannot do. After 5 seconds without success it only warns; the caller still gets the
    // controller, and its own comparisons then fail.
    if (!QTest::qWaitFor([c] { return c->state() == QLatin1String("ready"); }, 5000)) qWarning("the record did not load");
    return c;
}

// Writes facts as label=value in list order, such as "When=Mon 10:00|Duration=30 min". An empty
// list gives an empty string, so order, missing facts and extra facts all show up in one
// comparison.
QString calendarFacts(const QVariantList& facts)
{
    QStringList out;
    for (const QVariant& fact : facts) out << fact.toMap().value("label").toString() + QLatin1Char('=') + fact.toMap().value("value").toString();
    return out.join(QLatin1Char('|'));
}

// Keeps only the labels, in the order of the bar, so a button that moves or disappears changes the
// string.
QString calendarButtons(const QVariantList& buttons)
{
    QStringList out;
    for (const QVariant& b : buttons) out << b.toMap().value("label").toString();
    return out.join(QLatin1Char('|'));
}

// A team context that says a team is active.
class ActiveTeam : public TeamContextAccess {
public:
    bool hasCurrentTeam() const override { return true; }
    QString currentLeaderName() const override { return QStringLiteral("Maya"); }
    bool hasPermission(const QString&) const override { return true; }
    // Completes at once and stores nothing; the answers above stay the same whatever is set.
    QCoro::Task<void> setCurrentTeam(QString, SessionTeamMembership) override { co_return; }
    void setAvailableTeams(QList<SessionTeamMembership>) override {}
};

} // namespace

// The calendar and ad budget contents: what they read from the record, the leader's bar and
// the notice for everyone else, and where the calendar buttons lead.
class CalendarBudgetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows pin down the order in which sources are tried: event data first, then the payload,
    // then a stock text for the action type.
    void calendarActions_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("facts");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("advisory"); // label:body:tone
        QTest::addColumn<QString>("buttons");
        // Create and update rows expect this sentence and delete rows the next one, unless the
        // payload brings its own explanation.
        const QString pattern = QStringLiteral("I drafted this based on your recent calendar pattern — review before sending.");
        const QString cancel = QStringLiteral("This event hasn't been earning its slot — I drafted a cancellation.");
        QTest::newRow("payload title without event data") << "CALENDAR_CREATE" << R"({"title":"Planning"})" << "Planning" << ""
                                                          << pattern << "Today:Create this event:4"
                                                          << "Skip|Edit on calendar|Create this event";
        QTest::newRow("no title at all") << "CALENDAR_CREATE" << R"({})" << "New event" << "" << pattern << "Today:Create this event:4"
                                         << "Skip|Edit on calendar|Create this event";
        // A title that is present but empty still wins: the result is "" and neither "Sum" nor
        // "Payload". Fallbacks apply when the key is missing, not when its text is blank.
        QTest::newRow("event title first, empty counts")
            << "CALENDAR_UPDATE" << R"({"eventData":{"title":"","summary":"Sum"},"title":"Payload"})" << "" << "" << pattern
            << "Today:Update this event:4" << "Skip|Edit on calendar|Update this event";
        // Here the title key is absent, so the summary takes its place.
        QTest::newRow("summary when no title") << "CALENDAR_UPDATE" << R"({"eventData":{"summary":"Sum"}})" << "Sum" << "" << pattern
                                               << "Today:Update this event:4" << "Skip|Edit on calendar|Update this event";
        // Event data that is a string and not an object must be treated as if it were absent,
        // which leaves the stock title of a delete.
        QTest::newRow("delete fallbacks") << "CALENDAR_DELETE" << R"({"eventData":"nope"})" << "Cancel event" << "" << cancel
                                          << "Now:Cancel this event:1" << "Skip|Edit on calendar|Cancel this event";
        // Of the four attendees the empty text and the null are dropped and the number 7 is
        // written as text, leaving "Ana, 7". The event's startTime wins over proposedTime, and the
        // duration comes from the payload.
        QTest::newRow("facts in order, attendee 7")
            << "CALENDAR_CREATE"
            << R"({"eventData":{"title":"T","startTime":"Mon 10:00","attendees":["Ana","",7,null],"location":"Room 2"},"durationLabel":"30 min","proposedTime":"ignored"})"
            << "T" << "When=Mon 10:00|Duration=30 min|Where=Room 2|Attendees=Ana, 7" << pattern << "Today:Create this event:4"
            << "Skip|Edit on calendar|Create this event";
        // The counterpart of the row above: with no startTime to prefer, proposedTime fills the
        // When fact.
        QTest::newRow("payload time when the event has none") << "CALENDAR_CREATE" << R"({"proposedTime":"Tue 9:00"})" << "New event"
                                                              << "When=Tue 9:00" << pattern << "Today:Create this event:4"
                                                              << "Skip|Edit on calendar|Create this event";
        // Bullets alone count as an explanation, so the stock sentence is left out even though
        // there is no reasoning text.
        QTest::newRow("bullets without reasoning") << "CALENDAR_DELETE" << R"({"reasoningBullets":["a","b"]})" << "Cancel event" << ""
                                                   << "" << "Now:Cancel this event:1" << "Skip|Edit on calendar|Cancel this event";
    }
    void calendarActions()
    {
        QFETCH(QString, type);
        QFETCH(QString, payload);
        QFETCH(QString, advisory);
        PendingFixture f;
        auto* c = openAction(f, type, payload);
        CalendarSection* s = c->calendar();
        QCOMPARE(s->kind(), QStringLiteral("action"));
        // QTEST compares with the column of that name in the current row. Only columns that are
        // needed as variables are fetched above.
        QTEST(s->eventTitle(), "title");
        QTEST(calendarFacts(s->facts()), "facts");
        QTEST(s->fallbackSentence(), "fallback");
        QVERIFY(s->advisory());
        // Label, text and tone are joined to match one column, as in "Today:Create this event:4".
        // Delete rows expect "Now" and tone 1 instead.
        QCOMPARE(s->advisoryLabel() + QLatin1Char(':') + s->proposalText() + QLatin1Char(':') + QString::number(s->proposalTone()), advisory);
        QTEST(calendarButtons(s->buttons()), "buttons");
        // An action on the user's own event has no subtitle; for an invitation it is the
        // organizer.
        QCOMPARE(s->headerSubtitle(), QString());
    }

    // Reasoning and bullets can be shown together. The blank second bullet is dropped, and having
    // either of them suppresses the stock sentence.
    void reasoningComesBeforeBullets()
    {
        PendingFixture f;
        auto* c = openAction(f, QStringLiteral("CALENDAR_UPDATE"), QStringLiteral(R"({"reasoning":"Why","reasoningBullets":["one",""]})"));
        QCOMPARE(c->calendar()->reasoning(), QStringLiteral("Why"));
        QCOMPARE(c->calendar()->bullets(), QStringList{QStringLiteral("one")});
        QCOMPARE(c->calendar()->fallbackSentence(), QString());
        QCOMPARE(c->calendar()->headerTitle(), QStringLiteral("I drafted an update"));
    }

    // The suggestedAction decides the chip and the buttons, while the header follows the action
    // type. The match ignores case.
    void invitations_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("chip"); // text:tone
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<QString>("conflicts");
        QTest::addColumn<QString>("alternative");
        // A missing suggestion means accept. That differs from an empty one, which a later row
        // expects as "Awaiting your call".
        QTest::newRow("no suggestion accepts") << "CALENDAR_RSVP" << R"({})" << "Respond to an invite" << "Accept:2"
                                               << "Decline|Propose new time|Accept" << "" << "";
        // A suggested decline changes only the last button, to "Send decline"; the plain Decline
        // stays in front.
        QTest::newRow("decline in any case") << "CALENDAR_RSVP" << R"({"suggestedAction":"DeCLine"})" << "Respond to an invite"
                                             << "Decline:1" << "Decline|Propose new time|Send decline" << "" << "";
        QTest::newRow("tentative") << "CALENDAR_RSVP" << R"({"suggestedAction":"tentative"})" << "Respond to an invite"
                                   << "Tentatively accept:4" << "Decline|Propose new time|Accept" << "" << "";
        // When a new time is already the suggestion, the "Propose new time" button goes away and
        // the last one sends the proposal, so two buttons remain.
        QTest::newRow("propose new time")
            << "CALENDAR_PROPOSE_NEW_TIME" << R"({"suggestedAction":"propose_new_time","alternativeTime":"Wed 15:00"})"
            << "Propose a different time" << "Propose a different time:3" << "Decline|Send proposal" << "" << "Wed 15:00";
        // This spelling of the suggestion leads to the same chip and buttons as propose_new_time.
        // With both times given, proposedAlternativeTime wins, hence A and not B.
        QTest::newRow("propose alternative") << "CALENDAR_RSVP" << R"({"suggestedAction":"propose_alternative","proposedAlternativeTime":"A","alternativeTime":"B"})"
                                             << "Respond to an invite" << "Propose a different time:3" << "Decline|Send proposal" << "" << "A";
        // Five entries of mixed kinds yield a count of 2, so malformed entries must not be
        // counted. With more than one conflict the chip gives the number and no titles.
        QTest::newRow("two conflicts")
            << "CALENDAR_RSVP" << R"({"conflictsWith":[{"title":""},"Standup",7,"",[1]]})" << "Respond to an invite" << "Accept:2"
            << "Decline|Propose new time|Accept" << "Conflicts with 2 events" << "";
        // A single conflict is named in the chip; the colon inside its title must come through
        // unchanged.
        QTest::newRow("one conflict") << "CALENDAR_RSVP" << R"({"conflictsWith":[{"title":"1:1 with Sam"}]})" << "Respond to an invite"
                                      << "Accept:2" << "Decline|Propose new time|Accept" << "Conflicts with: 1:1 with Sam" << "";
        QTest::newRow("empty suggestion") << "CALENDAR_RSVP" << R"({"suggestedAction":""})" << "Respond to an invite"
                                          << "Awaiting your call:4" << "Decline|Propose new time|Accept" << "" << "";
        // A suggestion outside the known words is shown as its lower-cased text with tone 4, and
        // the buttons are those of an ordinary invitation.
        QTest::newRow("unlisted suggestion") << "CALENDAR_RSVP" << R"({"suggestedAction":"Delegate"})" << "Respond to an invite"
                                             << "delegate:4" << "Decline|Propose new time|Accept" << "" << "";
    }
    void invitations()
    {
        QFETCH(QString, type);
        QFETCH(QString, payload);
        QFETCH(QString, chip);
        PendingFixture f;
        auto* c = openAction(f, type, payload);
        CalendarSection* s = c->calendar();
        QCOMPARE(s->kind(), QStringLiteral("rsvp"));
        QTEST(s->headerTitle(), "header");
        // The chip is filled although advisory() is false: the proposal text is shared by both
        // kinds, but an invitation has no Today or Now label.
        QVERIFY(!s->advisory());
        QCOMPARE(s->proposalText() + QLatin1Char(':') + QString::number(s->proposalTone()), chip);
        QTEST(calendarButtons(s->buttons()), "buttons");
        QTEST(s->conflictChip(), "conflicts");
        QTEST(s->alternativeTime(), "alternative");
        QCOMPARE(s->fallbackSentence(), QStringLiteral("I drafted a response — review it below before sending."));
    }

    // The opposite preference to the calendar actions: the payload's organizer and start time win
    // over the event's, giving org@x and P. The title and duration exist only in the event, so E
    // and D are still taken from there.
    void invitationFactsPreferThePayload()
    {
        PendingFixture f;
        auto* c = openAction(f, QStringLiteral("CALENDAR_RSVP"),
                             QStringLiteral(R"({"eventData":{"title":"E","organizer":"ev@x","startTime":"S","duration":"D"},
                                               "organizerEmail":"org@x","startTime":"P","draftReplyText":"Sure"})"));
        CalendarSection* s = c->calendar();
        QCOMPARE(s->eventTitle(), QStringLiteral("E"));
        QCOMPARE(calendarFacts(s->facts()), QStringLiteral("Organizer=org@x|When=P|Duration=D"));
        QCOMPARE(s->headerSubtitle(), QStringLiteral("org@x"));
        QCOMPARE(s->draftMessage(), QStringLiteral("Sure"));
    }

    // Both sides are written as title|highlighted|facts, where highlighted is 1 for the event the
    // suggestion would keep. At most one side is highlighted.
    void conflicts_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("fresh");    // title|highlighted|facts
        QTest::addColumn<QString>("existing"); // title|highlighted|facts
        QTest::addColumn<QString>("chip");
        // Without a newEvent the payload's own fields describe the invite. Nothing describes the
        // existing event, so its side reads "|0|", and with no suggestion the new invite is the
        // one kept.
        QTest::newRow("only the payload")
            << R"({"organizer":"ana@x","when":"Fri 9:00"})" << "Calendar conflict|1|Organizer=ana@x|When=Fri 9:00" << "|0|"
            << "Keep the new invite, decline the existing one";
        // The suggestion is matched without regard to case, and the highlight moves over to the
        // existing event together with the chip.
        QTest::newRow("keep_existing in capitals")
            << R"({"suggestedAction":"KEEP_EXISTING","newEvent":{"summary":"Launch"},"existingEvent":{"title":"1:1","durationLabel":"30m"}})"
            << "Launch|0|" << "1:1|1|Duration=30m" << "Keep the existing event, decline the new invite";
        // An empty newEvent object takes its title from the payload. The existing side comes from
        // the first conflict only: it has no title, so the stock one is used, startDate fills
        // When, and B is ignored.
        QTest::newRow("first conflict stands in")
            << R"({"title":"Launch","newEvent":{},"conflictsWith":[{"startDate":"Mon","duration":"1h"},{"title":"B"}]})"
            << "Launch|1|" << "Existing event|0|When=Mon|Duration=1h" << "Keep the new invite, decline the existing one";
        // A conflict given as plain text becomes the title of the existing event. A tentative
        // answer keeps neither side, so both highlights are 0.
        QTest::newRow("a conflict without events")
            << R"({"conflictsWith":["Standup"],"suggestedAction":"tentative"})" << "Calendar conflict|0|" << "Standup|0|"
            << "Tentatively accept";
    }
    void conflicts()
    {
        QFETCH(QString, payload);
        PendingFixture f;
        auto* c = openAction(f, QStringLiteral("CALENDAR_CONFLICT"), payload);
        CalendarSection* s = c->calendar();
        QCOMPARE(s->kind(), QStringLiteral("conflict"));
        // Keys that are missing from the map read as empty text, 0 and no facts, so a side without
        // an event does not need a case of its own.
        const auto side = [](const QVariantMap& e) {
            return e.value("title").toString() + QLatin1Char('|') + QString::number(e.value("highlighted").toBool()) + QLatin1Char('|')
                + calendarFacts(e.value("facts").toList());
        };
        QTEST(side(s->newEvent()), "fresh");
        QTEST(side(s->existingEvent()), "existing");
        QTEST(s->proposalText(), "chip");
        // The buttons and the two texts below do not depend on the suggestion, so they are checked
        // here and not in the rows.
        QCOMPARE(calendarButtons(s->buttons()), QStringLiteral("Decline both|Resolve as drafted"));
        QCOMPARE(s->headerTitle(), QStringLiteral("Resolve a calendar conflict"));
        QCOMPARE(s->fallbackSentence(), QStringLiteral("Both events want the same window — pick which one stays."));
    }

    // The three controllers differ in one thing at a time: the leader probe says yes, then no, and
    // then the status is REJECTED, which counts as processed.
    void whoSeesTheBar()
    {
        PendingFixture f;
        auto* leader = openAction(f, QStringLiteral("CALENDAR_RSVP"), QStringLiteral("{}"));
        QVERIFY(leader->calendar()->leader());
        auto* other = openAction(f, QStringLiteral("CALENDAR_RSVP"), QStringLiteral("{}"), QStringLiteral("PENDING"), false);
        QVERIFY(!other->calendar()->leader());
        auto* declined = openAction(f, QStringLiteral("CALENDAR_RSVP"), QStringLiteral("{}"), QStringLiteral("REJECTED"));
        QVERIFY(declined->calendar()->processed());
    }

    // Checks the rule that the page uses when no probe is given in its place. It must answer false
    // both without a team and with one active.
    void aTeamActiveMakesEvenAnOwnerASupporter()
    {
        // No session is known here: without one nobody is the leader.
        TestEnv env;
        QVERIFY(!PendingActionDetailController::isLeaderForCalendar(env.services()));
        ActiveTeam team;
        // The services get a pointer to a local object, so it has to be taken out again before
        // this function ends.
        env.services().setTeamContext(&team);
        const bool leader = PendingActionDetailController::isLeaderForCalendar(env.services());
        // The answer was stored first and is checked after this reset, because a failing QVERIFY
        // returns at once and would leave the pointer to the local team behind.
        env.services().setTeamContext(nullptr);
        QVERIFY(!leader);
    }

    void calendarButtonsLeadToTheCalendar()
    {
        PendingFixture f;
        auto* c = openAction(f, QStringLiteral("CALENDAR_RSVP"), QStringLiteral("{}"));
        // Taken after the load, so a later difference can only come from the buttons.
        const int requests = f.server().requests().size();
        QStringList pushed;
        // Records the toasts at the moment of navigation, which proves the order and not just that
        // both happened.
        c->setNavigator([&](const QString& to) {
            // The toast is already up when the calendar opens.
            pushed << f.toasts().join(QLatin1Char(',')) + QStringLiteral(" -> ") + to;
        });
        c->openProposeAlternative();
        c->openCalendarForEdit();
        // Both entries show the toast text once, so the second button has not added a second copy
        // to the list. The empty message explains the | at its end.
        QCOMPARE(pushed, (QStringList{QStringLiteral("info|Open the calendar to propose a different time.| -> /calendar/today"),
                                      QStringLiteral("info|Open the calendar to propose a different time.| -> /calendar/today")}));
        QCOMPARE(f.server().requests().size(), requests); // the action is not changed
        // The bar's buttons by their action words.
        pushed.clear();
        // The action words must end at the same route as the direct calls above, again without a
        // request.
        c->actOnCalendar(QStringLiteral("edit"));
        c->actOnCalendar(QStringLiteral("propose"));
        QCOMPARE(pushed.size(), 2);
        QVERIFY(pushed.at(1).endsWith(QStringLiteral(" -> /calendar/today")));
        QCOMPARE(f.server().requests().size(), requests);
    }

    // The first approval has to set the busy flag before it returns, since the flag is checked
    // with no event loop in between. The second call then finds it set and must send nothing.
    void busyBarSendsOnce()
    {
        PendingFixture f;
        f.server().route("POST", "/pending-actions/c1/approve", loopback::Reply::json(200, "{}"));
        auto* c = openAction(f, QStringLiteral("CALENDAR_CREATE"), QStringLiteral("{}"));
        c->approveGeneralized();
        QVERIFY(c->isSubmitting());
        c->approveGeneralized();
        QTRY_VERIFY(!c->isSubmitting());
        QCOMPARE(f.server().count("POST", "/pending-actions/c1/approve"), 1);
        // An approval without edits posts an empty JSON object and not an empty body.
        QCOMPARE(QString::fromUtf8(f.posts(QStringLiteral("/pending-actions/c1/approve")).first().body), QStringLiteral("{}"));
    }

    // The tone follows the direction: 2 for more, 1 for less, 4 for no change. Going from 100 to
    // 150 gives +50% with tone 2.
    void spendChanges_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("chip"); // text:tone
        QTest::addColumn<QString>("context");
        QTest::newRow("raise") << R"({"currentDailyBudget":100,"proposedDailyBudget":150,"platform":"meta","adAccountName":"Spring"})"
                               << "$100/day" << "$150/day" << "+50%:2" << "Meta Ads · Spring · Ad set";
        QTest::newRow("no change") << R"({"currentDailyBudget":100,"proposedDailyBudget":100})" << "$100/day" << "$100/day"
                                   << "No change:4" << "Ad set";
        // The change is -33.4%, shown rounded and with the minus sign U+2212, not a hyphen. Whole
        // amounts are written without decimals and others with two, hence $100 beside $66.60.
        QTest::newRow("cut") << R"({"currentDailyBudget":100,"proposedDailyBudget":66.6})" << "$100/day" << "$66.60/day"
                             << "\u221233%:1" << "Ad set";
        // A rise from zero has no percentage, as that would divide by zero, so the chip says New.
        // Zero to zero, in the next row, is no change.
        QTest::newRow("from nothing") << R"({"currentDailyBudget":0,"proposedDailyBudget":20})" << "$0/day" << "$20/day" << "New:2"
                                      << "Ad set";
        QTest::newRow("both nothing") << R"({})" << "$0/day" << "$0/day" << "No change:4" << "Ad set";
        // Amounts may arrive as text: "250.75" is read as a number, while "lots" counts as 0 and
        // so gives a cut of 100%. The currency code is accepted in lower case.
        QTest::newRow("numeric texts") << R"({"currentDailyBudget":"250.75","proposedDailyBudget":"lots","currency":"usd"})"
                                       << "$250.75/day" << "$0/day" << "\u2212100%:1" << "Ad set";
        // Amounts in euros carry no symbol. 19.999 is not whole, so it is written with two
        // decimals as 20.00, and the change from 40 rounds to 50%. The platform has no display
        // name here and is shown as it came; the ad set is named by the last four characters of
        // its id.
        QTest::newRow("euro, reddit, ad set id") << R"({"currency":"EUR","currentDailyBudget":40,"proposedDailyBudget":19.999,"platform":"REDDIT","adSetId":"as-104821"})"
                                                 << "40/day" << "20.00/day" << "\u221250%:1" << "REDDIT · Ad set 4821";
    }
    void spendChanges()
    {
        QFETCH(QString, payload);
        QFETCH(QString, chip);
        PendingFixture f;
        auto* c = openAction(f, QStringLiteral("AD_SPEND_CHANGE"), payload);
        AdBudgetSection* s = c->adBudget();
        QVERIFY(s->spendChange());
        QCOMPARE(s->headerTitle(), QStringLiteral("Ad spend change"));
        QTEST(s->todayText(), "today");
        QTEST(s->proposedText(), "proposed");
        QCOMPARE(s->deltaLabel() + QLatin1Char(':') + QString::number(s->deltaTone()), chip);
        QTEST(s->contextLine(), "context");
        // No row gives a reason, so each must show the stock sentence.
        QCOMPARE(s->reasonText(), QStringLiteral("Adjust the daily budget on this ad set."));
    }

    // Each row is label;amounts;chip:tone in payload order. The kind decides which part of the
    // payload is read.
    void shifts_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("rows"); // label;amounts;chip:tone each, joined by |
        QTest::addColumn<QString>("empty");
        QTest::addColumn<QString>("context");
        QTest::newRow("within, empty") << R"({"kind":"within-campaign","withinCampaign":{"shifts":[]}})" << "" << "No shifts in payload."
                                       << "Within-campaign reallocation";
        // 80 to 60 is a cut of 25%. Equal amounts give +0% and not the "No change" of a spend
        // change. The last entry is not an object but keeps its row, with a stock label and zero
        // amounts; from zero the chip shows the difference in money.
        QTest::newRow("within, three in order")
            << R"({"kind":"within-campaign","platform":"google","withinCampaign":{"shifts":[
                    {"adSetName":"A","currentDailyBudget":80,"proposedDailyBudget":60},
                    {"adSetId":"xyz","currentDailyBudget":50,"proposedDailyBudget":50},
                    "junk"]}})"
            << "A;$80/day → $60/day;\u221225%:1|Ad set;$50/day → $50/day;+0%:4|Ad set;$0/day → $0/day;+$0.00:4" << ""
            << "Google Ads · Within-campaign reallocation";
        // An absent name falls back to the campaign id and then to "a campaign". Both sides start
        // at 0, so the chips are amounts: always two decimals and a thousands separator, with no
        // symbol for euros.
        QTest::newRow("cross, nameless")
            << R"({"kind":"cross-campaign","currency":"EUR","crossCampaign":{"from":{"currentDailyBudget":0,"proposedDailyBudget":0},"to":{"campaignId":"c-9","currentDailyBudget":0,"proposedDailyBudget":1250}}})"
            << "Pull from · a campaign;0/day → 0/day;+0.00:4|Send to · c-9;0/day → 1,250/day;+1,250.00:2" << ""
            << "Cross-campaign shift";
        // The from side is missing altogether but still gets its row. Without a currency the
        // amounts are in dollars.
        QTest::newRow("usd from nothing") << R"({"kind":"cross-campaign","crossCampaign":{"to":{"campaignName":"B","proposedDailyBudget":50}}})"
                                          << "Pull from · a campaign;$0/day → $0/day;+$0.00:4|Send to · B;$0/day → $50/day;+$50.00:2"
                                          << "" << "Cross-campaign shift";
        // An unknown kind gives no rows and no text about missing shifts either; only the context
        // line remains.
        QTest::newRow("other kind") << R"({"kind":"sideways"})" << "" << "" << "Budget shift";
    }
    void shifts()
    {
        QFETCH(QString, payload);
        PendingFixture f;
        auto* c = openAction(f, QStringLiteral("BUDGET_SHIFT"), payload);
        AdBudgetSection* s = c->adBudget();
        // The same section serves both action types, and this flag tells the page which of the two
        // layouts to show.
        QVERIFY(!s->spendChange());
        QStringList rows;
        for (const QVariant& row : s->shiftRows()) {
            const QVariantMap m = row.toMap();
            rows << m.value("label").toString() + QLatin1Char(';') + m.value("amounts").toString() + QLatin1Char(';')
                    + m.value("chip").toString() + QLatin1Char(':') + QString::number(m.value("tone").toInt());
        }
        QTEST(rows.join(QLatin1Char('|')), "rows");
        QTEST(s->emptyShiftsText(), "empty");
        QTEST(s->contextLine(), "context");
        QCOMPARE(s->reasonText(), QStringLiteral("Approve the proposed budget reallocation."));
    }

    // The mandate is 120 characters long: 76 m, 3 blanks and 41 n. Cutting it after 79 leaves the
    // blanks at the end; they are trimmed, so the chip has 76 letters and the ellipsis after its
    // prefix.
    void ruleChipIsCut()
    {
        PendingFixture f;
        // Its 79th character is a blank, which goes before the ellipsis.
        const QString mandate = QString(76, QLatin1Char('m')) + QStringLiteral("   ") + QString(41, QLatin1Char('n'));
        Json payload{{"mandateDescription", mandate.toStdString()}, {"reason", "Cost per lead fell 30%."}};
        auto* c = openAction(f, QStringLiteral("AD_SPEND_CHANGE"), json::dumpQ(payload));
        QCOMPARE(c->adBudget()->ruleChip(), QStringLiteral("From rule: ") + QString(76, QLatin1Char('m')) + QStringLiteral("\u2026"));
        // A reason in the payload replaces the stock sentence and is not shortened.
        QCOMPARE(c->adBudget()->reasonText(), QStringLiteral("Cost per lead fell 30%."));
    }
};
// The class is declared in a source file, so the moc output has to be included below it for its
// slots to be found.
MORVANE_TEST(CalendarBudgetTest)

#include "calendar_budget_test.moc"
