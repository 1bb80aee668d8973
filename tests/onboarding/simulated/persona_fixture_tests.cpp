// The persona fixtures that seed a simulated onboarding session: the choice of fixture, the
// words spliced into the generic one, fresh relative dates, and the invariants every fixture
// must hold (its references name its own goals, its ids keep their patterns, and nothing in it
// points at a real website or phone line).

#include "support/fake_clock.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/onboarding/simulated/generic_persona_fixtures.h"
#include "features/onboarding/simulated/onboarding_lab_fixtures.h"
#include "features/onboarding/entry/persona_role.h"
#include "utils/json.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimeZone>

namespace {

// Checks on order that use this, such as the last key in fixtureChoice, rely on Json keeping keys
// as they were inserted; with sorted keys decisionsJudgeText would not come last.
QStringList keysOf(const Json& object)
{
    QStringList out;
    for (auto it = object.begin(); it != object.end(); ++it) out << json::toQt(it.key());
    return out;
}

// Null, numbers and objects give an empty text instead of reaching the conversion, so a wrong type
// shows up as a failed comparison.
QString str(const Json& value) { return value.is_string() ? json::toQt(value.get<std::string>()) : QString(); }

// Every text of a value, depth first.
void collectTexts(const Json& value, QStringList& out)
{
    // Only values are gathered, not object keys. The walk follows the order of the document, so
    // two builds of one fixture give lists that line up by index, which freshDatesAndNothingShared
    // depends on.
    if (value.is_string()) out << str(value);
    if (value.is_structured()) {
        for (const Json& item : value) collectTexts(item, out);
    }
}

// Every persona a session can be started with: the catalogue's roles, the catch-all one and a
// profession type the catalogue does not know.
QStringList everyProfessionType()
{
    // Read from the catalogue, so a role added there is put through everyFixtureHoldsTogether with
    // no change here.
    QStringList out;
    for (const PersonaRole& role : personaRoles()) out << role.professionType;
    out << QStringLiteral("OTHER") << QStringLiteral("SPACE_PIRATE");
    return out;
}

// Tells a computed date from other text by its shape alone: 2026-03-04T09:15:02.123Z matches,
// while 2026-03-04 or a time without milliseconds does not. The ranges of month and hour are not
// checked.
bool isRelativeDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$)"));
    return form.match(text).hasMatch();
}

} // namespace

// The tests go from small to large: first the helpers that classify a persona or write a date,
// then the choice and merging of fixtures, then the content of particular ones, and last the rules
// that hold for all of them. Each test that builds fixtures does so on its own FakeClock, which
// moves only when advanced, so two builds at the same moment give the same dates and can be
// compared as text.
class PersonaFixtureTest : public QObject {
    Q_OBJECT

private slots:
    // Qt runs businessPersonas once for each row added here. An unknown type counts as not
    // business, and so does a known one in the wrong case: "OTHER" is true, "other" is false.
    void businessPersonas_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("business");
        QTest::newRow("catch-all serves both") << "OTHER" << true;
        QTest::newRow("business only") << "RESTAURANT_OWNER" << true;
        QTest::newRow("self only") << "FOUNDER" << false;
        QTest::newRow("self and business") << "CONSULTANT" << true;
        QTest::newRow("unknown") << "SPACE_PIRATE" << false;
        QTest::newRow("case counts") << "other" << false;
    }
    void businessPersonas()
    {
        QFETCH(QString, type);
        QFETCH(bool, business);
        QCOMPARE(isBusinessPersona(type), business);
    }

    void relativeDates_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("expected");
        const QDateTime utc(QDate(2026, 3, 4), QTime(9, 15, 2, 123), Qt::UTC);
        QTest::newRow("now") << utc << 0 << "2026-03-04T09:15:02.123Z";
        QTest::newRow("one day, same time of day") << utc << 1 << "2026-03-05T09:15:02.123Z";
        // From 4 March, 27 days reach the end of the month, April and May bring the count to 88,
        // and two more give 2 June.
        QTest::newRow("across months") << utc << 90 << "2026-06-02T09:15:02.123Z";
        QTest::newRow("whole milliseconds written") << QDateTime(QDate(2026, 3, 4), QTime(0, 0), Qt::UTC) << 0
                                                    << "2026-03-04T00:00:00.000Z";
        // The offset is 5 hours 30 minutes (18000 + 1800 seconds), so 01:30 on the 4th is 20:00
        // UTC on the 3rd: the date changes, not just the hour.
        QTest::newRow("an offset clock is written in UTC")
            << QDateTime(QDate(2026, 3, 4), QTime(1, 30), QTimeZone(5 * 3600 + 1800)) << 0 << "2026-03-03T20:00:00.000Z";
        // 24 hours, not the calendar day: the clock's zone moves to summer time in between.
        QTest::newRow("over a daylight-saving change")
            << QDateTime(QDate(2026, 3, 28), QTime(12, 0), QTimeZone("Europe/Berlin")) << 1 << "2026-03-29T11:00:00.000Z";
    }
    void relativeDates()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, days);
        QFETCH(QString, expected);
        FakeClock clock(now);
        QCOMPARE(isoDateDaysFromNow(clock, days), expected);
    }

    void fixtureChoice_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("operates");
        QTest::newRow("founder as built") << "FOUNDER" << 22 << false;
        QTest::newRow("politician as built") << "POLITICIAN" << 23 << true;
        // Its own 16 keys and the 6 new-flow ones make 22; builtInFixturesComeBackAsBuilt checks
        // the two parts.
        QTest::newRow("restaurant gains the new flow") << "RESTAURANT_OWNER" << 22 << false;
        QTest::newRow("generic") << "CONTENT_CREATOR" << 22 << false;
        QTest::newRow("unknown") << "SPACE_PIRATE" << 22 << false;
    }
    void fixtureChoice()
    {
        QFETCH(QString, type);
        QFETCH(int, keys);
        QFETCH(bool, operates);
        FakeClock clock;
        const Json fixture = fixtureFor(clock, type);
        QCOMPARE(int(fixture.size()), keys);
        QCOMPARE(fixture.contains("operatesCandidates"), operates);
        // The new-flow keys stand at the end, so the last key is one of theirs whichever way the
        // fixture was made.
        QCOMPARE(keysOf(fixture).last(), QStringLiteral("decisionsJudgeText"));
    }

    void builtInFixturesComeBackAsBuilt()
    {
        FakeClock clock;
        // Dumped texts are compared rather than values, so a change in key order fails too.
        QCOMPARE(dumped(fixtureFor(clock, QStringLiteral("FOUNDER"))), dumped(founderFixture(clock)));
        QCOMPARE(dumped(fixtureFor(clock, QStringLiteral("POLITICIAN"))), dumped(politicianFixture(clock)));
        // The restaurant owner's own 16 keys, then the generic new-flow keys of its role.
        Json expected = restaurantOwnerFixture(clock);
        QCOMPARE(int(expected.size()), 16);
        const Json newFlow = genericNewFlowFixtureFor(clock, QStringLiteral("RESTAURANT_OWNER"));
        QCOMPARE(keysOf(newFlow),
                 QStringList({"trackingSections", "trackingCatalog", "decisionGroups", "decisionsFloorLabel",
                              "decisionsFloorItems", "decisionsJudgeText"}));
        // None of the six keys is among the 16, so each assignment appends, and the result has 22
        // keys in the order fixtureFor must give them.
        for (auto it = newFlow.begin(); it != newFlow.end(); ++it) expected[it.key()] = it.value();
        QCOMPARE(dumped(fixtureFor(clock, QStringLiteral("RESTAURANT_OWNER"))), dumped(expected));
        // The generic tracking row speaks of the role's own word.
        QCOMPARE(str(expected["trackingSections"][0]["rows"][0]["source"]), QStringLiteral("Stories mentioning restaurant chain"));
        QCOMPARE(QString::fromLatin1(kOnboardingLabFixtureBuilders[0].professionType), QStringLiteral("RESTAURANT_OWNER"));
        QCOMPARE(QString::fromLatin1(kOnboardingLabFixtureBuilders[2].professionType), QStringLiteral("POLITICIAN"));
    }

    void newFlowKeysOnlyWhereMissing()
    {
        // A key present with null counts as present; missing ones follow in the new-flow order.
        Json fixture = J(R"({"goals":[],"decisionGroups":null})");
        const Json newFlow = J(R"({"trackingSections":[1],"decisionGroups":[2],"decisionsJudgeText":"j"})");
        // decisionGroups keeps its null instead of taking [2], and the two missing keys are
        // appended in the order newFlow has them.
        QCOMPARE(dumped(withNewFlowKeys(fixture, newFlow)),
                 QStringLiteral(R"({"goals":[],"decisionGroups":null,"trackingSections":[1],"decisionsJudgeText":"j"})"));
        QCOMPARE(dumped(withNewFlowKeys(fixture, J(R"({"decisionGroups":[3]})"))), dumped(fixture));
    }

    void genericWords_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("locations");
        QTest::addColumn<QString>("hintName");
        QTest::addColumn<QString>("roleLabel");
        QTest::addColumn<QString>("firstGoal");
        // A type outside the catalogue has no label; the text "null" stands for a JSON null here,
        // and the goal falls back to "your work".
        QTest::newRow("unknown") << "SPACE_PIRATE" << 0 << "You" << "null"
                                 << "Catch anything people say about your work before it spreads";
        QTest::newRow("catch-all") << "OTHER" << 2 << "Something else" << "Something else"
                                   << "Catch anything people say about something else before it spreads";
        QTest::newRow("a farm has one site") << "POULTRY_FARMER" << 1 << "Poultry farm" << "Poultry farm"
                                             << "Catch anything people say about poultry farm before it spreads";
        QTest::newRow("label kept, word lower case")
            << "BUSINESS_LEADER" << 0 << "Business leader" << "Business leader"
            << "Catch anything people say about business leader before it spreads";
        QTest::newRow("other businesses two sites") << "RESTAURANT_OWNER" << 2 << "Restaurant chain" << "Restaurant chain"
                                                    << "Catch anything people say about restaurant chain before it spreads";
    }
    void genericWords()
    {
        QFETCH(QString, type);
        QFETCH(int, locations);
        QFETCH(QString, hintName);
        QFETCH(QString, roleLabel);
        QFETCH(QString, firstGoal);
        FakeClock clock;
        const Json fixture = genericFixtureFor(clock, type);
        // These are the 16 base keys alone; genericFixtureFor leaves the new-flow keys to be added
        // by fixtureFor.
        QCOMPARE(keysOf(fixture),
                 QStringList({"footprintLocations", "subjects", "competitors", "importantDates", "goals",
                              "connectionPlanRows", "watchSections", "planSheets", "rulesFlag", "rulesSkip",
                              "rulesJudgeText", "rulesFloorLabels", "personaConnections", "researchSubsteps",
                              "ingestionRows", "identityHint"}));
        QCOMPARE(int(fixture["footprintLocations"].size()), locations);
        if (locations > 0) QVERIFY(fixture["footprintLocations"][0]["isPrimary"].get<bool>());
        const Json& hint = fixture["identityHint"];
        QCOMPARE(str(hint["name"]), hintName);
        // str gives an empty text for null, which would look the same as an empty label; the
        // explicit test keeps the two apart.
        QCOMPARE(hint["roleLabel"].is_null() ? QStringLiteral("null") : str(hint["roleLabel"]), roleLabel);
        QCOMPARE(str(fixture["goals"][0]["title"]), firstGoal);
        // Every spliced word is the lower-cased one; the hint alone keeps the label's capitals.
        QStringList texts;
        collectTexts(fixture, texts);
        for (const QString& t : std::as_const(texts)) QVERIFY2(!t.contains(QLatin1String("{W}")) && !t.startsWith(QLatin1Char('$')), qPrintable(t));
        // Cuts the word out of the expected goal: "Catch anything people say about poultry farm
        // before it spreads" gives "poultry farm before it spreads" after the first cut and
        // "poultry farm" after the second.
        const QString word = firstGoal.section(QStringLiteral(" about "), 1).section(QStringLiteral(" before"), 0, 0);
        // The same word has to turn up in a different part of the fixture, so a splice that
        // reaches only the goals fails.
        QCOMPARE(str(fixture["watchSections"][0]["rows"][0]["identifier"]), word);
    }

    // Two builds a moment apart differ only in their relative dates, by that moment.
    void freshDatesAndNothingShared()
    {
        FakeClock clock(QDateTime(QDate(2026, 3, 4), QTime(9, 15, 2, 123), Qt::UTC));
        // The lambdas take the clock by reference and read it at each call, so advancing it
        // changes the next build. Three call the detailed builders directly, and the fourth
        // reaches the generic one through fixtureFor.
        const QList<std::function<Json()>> builders{
            [&] { return politicianFixture(clock); },
            [&] { return founderFixture(clock); },
            [&] { return restaurantOwnerFixture(clock); },
            [&] { return fixtureFor(clock, QStringLiteral("POULTRY_FARMER")); },
        };
        for (const auto& build : builders) {
            Json first = build();
            clock.advance(std::chrono::milliseconds(1500));
            const Json second = build();
            QStringList a, b;
            collectTexts(first, a);
            collectTexts(second, b);
            QCOMPARE(a.size(), b.size());
            int dates = 0;
            for (int i = 0; i < a.size(); ++i) {
                // Text that is not a computed date must be identical in both builds, which also
                // rules out other varying values such as random ids.
                if (!isRelativeDate(a[i])) {
                    QCOMPARE(b[i], a[i]);
                    continue;
                }
                ++dates;
                const QDateTime at = QDateTime::fromString(a[i], Qt::ISODateWithMs);
                // In the first round a date at 09:15:02.123 becomes 09:15:03.623, so milliseconds
                // must survive both writing and parsing.
                QCOMPARE(at.msecsTo(QDateTime::fromString(b[i], Qt::ISODateWithMs)), 1500);
            }
            // A fixture without computed dates would get through the loop with nothing shown about
            // them, so a minimum is demanded.
            QVERIFY(dates >= 3);
            // A change to one build never reaches the next.
            first["goals"][0]["title"] = "changed";
            // A third build has to come out with its old title; a cached or shared object would
            // carry "changed" over.
            QVERIFY(build()["goals"][0]["title"] != first["goals"][0]["title"]);
        }
    }

    void detailedFixtureShapes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("goals");
        QTest::addColumn<int>("watchSections");
        QTest::addColumn<int>("trackingSections");
        QTest::addColumn<int>("decisionGroups");
        QTest::newRow("politician") << "POLITICIAN" << 5 << 3 << 7 << 5;
        QTest::newRow("founder") << "FOUNDER" << 6 << 3 << 5 << 7;
        // The restaurant owner's tracking sections and decision groups come from the generic new
        // flow, since its own fixture has neither.
        QTest::newRow("restaurant owner") << "RESTAURANT_OWNER" << 7 << 4 << 3 << 1;
    }
    void detailedFixtureShapes()
    {
        QFETCH(QString, type);
        QFETCH(int, goals);
        QFETCH(int, watchSections);
        QFETCH(int, trackingSections);
        QFETCH(int, decisionGroups);
        FakeClock clock;
        const Json f = fixtureFor(clock, type);
        QCOMPARE(int(f["goals"].size()), goals);
        QCOMPARE(int(f["watchSections"].size()), watchSections);
        QCOMPARE(int(f["trackingSections"].size()), trackingSections);
        QCOMPARE(int(f["decisionGroups"].size()), decisionGroups);
    }

    void eachDetailedFixtureShowsItsVariety()
    {
        FakeClock clock;
        const Json politician = politicianFixture(clock);
        const Json& operates = politician["operatesCandidates"];
        QCOMPARE(str(operates["discovery_mode"]), QStringLiteral("CANONICAL_PICKER"));
        QCOMPARE(str(operates["level"]), QStringLiteral("ASSEMBLY"));
        QCOMPARE(int(operates["candidates"].size()), 1);
        QCOMPARE(operates["candidates"][0]["confidence"].get<double>(), 0.92);
        // Rebuilds the id from the data it must agree with: state and name joined by a hyphen,
        // lower-cased, with spaces turned to hyphens. A state "North Shore" and a name "Lake Town"
        // would give "north-shore-lake-town".
        const QString canonical = (str(operates["state"]) + QLatin1Char('-') + str(operates["candidates"][0]["name"]))
                                      .toLower()
                                      .replace(QLatin1Char(' '), QLatin1Char('-'));
        QCOMPARE(str(operates["candidates"][0]["canonical_id"]), canonical);
        // The water supply row and every Facebook, X, Instagram and YouTube row have no identifier.
        QStringList withoutIdentifier;
        for (const Json& section : politician["trackingSections"]) {
            for (const Json& row : section["rows"]) {
                // Rows with a null identifier are listed whatever their section. In the four
                // social sections any other row fails, including one that lacks the key
                // altogether; elsewhere such rows are passed over.
                if (row.contains("identifier") && row["identifier"].is_null()) withoutIdentifier << str(row["rowId"]);
                else if (QStringList{"facebook", "twitter", "instagram", "youtube"}.contains(str(section["key"])))
                    QFAIL(qPrintable(str(row["rowId"]) + " has an identifier"));
            }
        }
        QVERIFY(withoutIdentifier.contains(QStringLiteral("track-news-water-mission")));
        // The exact total catches a row in another section that loses its identifier.
        QCOMPARE(withoutIdentifier.size(), 7);

        const Json founder = founderFixture(clock);
        QStringList noActions;
        for (const Json& group : founder["decisionGroups"]) {
            for (const Json& row : group["rows"]) {
                if (row["actions"].empty()) noActions << str(row["rowKey"]);
            }
        }
        // Compared as a list, so both the rows and their order are fixed; any other row without
        // actions would lengthen it.
        QCOMPARE(noActions, QStringList({"decision-founder-routine-industry-chatter", "decision-founder-routine-mention"}));
        const Json& invoices = founder["trackingSections"][3];
        QCOMPARE(str(invoices["connectMode"]), QStringLiteral("choice"));
        QCOMPARE(int(invoices["connectProviders"].size()), 2);
        QCOMPARE(str(founder["trackingSections"][4]["rows"][2]["recurrence"]), QStringLiteral("monthly"));
        QCOMPARE(dumped(founder["connectionPlanRows"]["optional"][0]["forGoalIds"]), QStringLiteral(R"(["goal-watch-2"])"));

        const Json restaurant = restaurantOwnerFixture(clock);
        const Json& rivals = restaurant["watchSections"][2];
        // The section is taken by position, so its key is checked to show that index 2 is still
        // the one meant.
        QCOMPARE(str(rivals["key"]), QStringLiteral("competitor-watch"));
        QCOMPARE(str(rivals["kind"]), QStringLiteral("instagram"));
        QCOMPARE(restaurant["watchSections"][1]["rows"][0]["defaultCadenceMinutes"].get<int>(), 180);
        QCOMPARE(int(restaurant["planSheets"][1]["goalIds"].size()), 2);
        QCOMPARE(int(restaurant["footprintLocations"].size()), 3);
    }

    // What every fixture a session can be seeded with must hold.
    void everyFixtureHoldsTogether_data()
    {
        QTest::addColumn<QString>("type");
        for (const QString& type : everyProfessionType()) QTest::newRow(qPrintable(type)) << type;
    }
    void everyFixtureHoldsTogether()
    {
        QFETCH(QString, type);
        FakeClock clock;
        const Json f = fixtureFor(clock, type);

        // Goals: WATCH first, each lane numbered from 1; every reference names one of them.
        QSet<QString> goalIds;
        int watch = 0, machinery = 0;
        for (const Json& goal : f["goals"]) {
            const QString lane = str(goal["lane"]);
            // A WATCH goal passes only while no MACHINERY goal has been counted, and a lane of any
            // other name fails.
            QVERIFY(lane == QLatin1String("WATCH") ? machinery == 0 : lane == QLatin1String("MACHINERY"));
            // Only the branch taken raises its counter: the lanes WATCH, WATCH, MACHINERY expect
            // goal-watch-1, goal-watch-2, goal-machinery-1.
            const QString expected = lane == QLatin1String("WATCH") ? QStringLiteral("goal-watch-%1").arg(++watch)
                                                                      : QStringLiteral("goal-machinery-%1").arg(++machinery);
            QCOMPARE(str(goal["goalId"]), expected);
            for (const char* key : {"title", "nlIntent", "metric", "rationale"}) QVERIFY(!str(goal[key]).isEmpty());
            goalIds.insert(expected);
        }
        // Usable only after the loop above has filled goalIds. An empty list passes, and where
        // goes into the message because several kinds of row share this check.
        auto referencesGoals = [&](const Json& ids, const QString& where) {
            for (const Json& id : ids) QVERIFY2(goalIds.contains(str(id)), qPrintable(where + ": " + str(id)));
        };
        const QStringList whyOpenings{"Already connected.", "Connect this so I can", "Optional."};
        // whyOpenings, buckets and bucketSizes are read with the same index b, so their entries
        // have to stay in step.
        const char* buckets[] = {"connected", "needed", "optional"};
        const int bucketSizes[] = {1, 2, 1};
        for (int b = 0; b < 3; ++b) {
            const Json& rows = f["connectionPlanRows"][buckets[b]];
            QCOMPARE(int(rows.size()), bucketSizes[b]);
            for (const Json& row : rows) {
                QVERIFY(str(row["why"]).startsWith(whyOpenings[b]));
                QCOMPARE(str(row["maturity"]), QStringLiteral("shipped"));
                referencesGoals(row["forGoalIds"], QStringLiteral("connection row"));
            }
        }
        for (const Json& section : f["watchSections"]) {
            QVERIFY(section["rows"].is_array());
            for (const Json& row : section["rows"]) {
                QVERIFY(str(row["candidateId"]).startsWith(QLatin1String("watch-")));
                // Compares two truths, so it works both ways: a cadence of 0 demands an empty
                // option list, and any other cadence demands at least one option.
                QCOMPARE(row["defaultCadenceMinutes"].get<int>() == 0, row["cadenceOptions"].empty());
                referencesGoals(row["forGoalIds"], QStringLiteral("watch row"));
            }
        }
        const Json& sheets = f["planSheets"];
        QCOMPARE(int(sheets.size()), 2);
        // The sheet id is "goal:" followed by the goal's id, and the strategy id is "strategy-"
        // followed by the same id. The second sheet has a fixed sheet id but a strategy id built
        // alike.
        QCOMPARE(str(sheets[0]["sheetId"]), QStringLiteral("goal:goal-machinery-1"));
        QCOMPARE(str(sheets[0]["template"]), QStringLiteral("generic"));
        QCOMPARE(str(sheets[0]["strategyId"]), QStringLiteral("strategy-goal-machinery-1"));
        QCOMPARE(str(sheets[1]["sheetId"]), QStringLiteral("content-plan"));
        QCOMPARE(str(sheets[1]["template"]), QStringLiteral("content-plan"));
        QCOMPARE(str(sheets[1]["strategyId"]), QStringLiteral("strategy-goal-machinery-2"));
        for (const Json& sheet : sheets) referencesGoals(sheet["goalIds"], QStringLiteral("plan sheet"));
        const Json& autoSend = sheets[0]["questions"][0];
        QCOMPARE(str(autoSend["label"]), QStringLiteral("Should I ever send without your approval?"));
        QCOMPARE(str(autoSend["answer"]), QStringLiteral("Always ask first"));
        for (const Json& section : f["trackingSections"]) {
            referencesGoals(section["helpsWithGoalIds"], QStringLiteral("tracking section"));
            for (const Json& row : section["rows"]) QVERIFY(str(row["rowId"]).startsWith(QLatin1String("track-")));
        }
        QCOMPARE(str(f["trackingSections"].back()["key"]), QStringLiteral("dates"));
        QVERIFY(!f["trackingSections"].back().contains("connectMode"));

        // Rules: the three flag rules in severity order with their standard actions.
        const QStringList matters{"critical", "important", "routine"};
        const QStringList actions{"Flag it for you right away.", "Bring it to your morning note.", "Log it quietly, no need to flag."};
        QCOMPARE(int(f["rulesFlag"].size()), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(str(f["rulesFlag"][i]["matters"]), matters[i]);
            QCOMPARE(str(f["rulesFlag"][i]["action"]), actions[i]);
        }
        QCOMPARE(int(f["rulesSkip"].size()), 1);
        QVERIFY(str(f["rulesSkip"][0]["condition"]).startsWith(QLatin1String("Spam or bot ")));
        QCOMPARE(int(f["rulesFloorLabels"].size()), 2);
        for (const Json& label : f["rulesFloorLabels"]) QVERIFY(str(label).startsWith(QLatin1String("Never ")));
        QVERIFY(str(f["rulesFloorLabels"][1]).startsWith(QLatin1String("Never send")));

        // Proposals: one subject of each kind, three rivals with the minor one last and unpicked.
        const QStringList kinds{"competitor", "topic", "person"};
        for (int i = 0; i < 3; ++i) QCOMPARE(str(f["subjects"][i]["kind"]), kinds[i]);
        for (const Json& subject : f["subjects"]) QVERIFY(str(subject["id"]).startsWith(QLatin1String("subject-")));
        QCOMPARE(int(f["competitors"].size()), 3);
        for (const Json& rival : f["competitors"]) {
            QVERIFY(str(rival["id"]).startsWith(QLatin1String("competitor-")));
            QVERIFY(str(rival["handle"]).startsWith(QLatin1Char('@')));
        }
        QCOMPARE(f["competitors"][2]["picked"].get<bool>(), false);
        QCOMPARE(str(f["competitors"][2]["angle"]), QStringLiteral("A smaller, less frequent mention."));
        // A literal date would grow old, so these have to be in the computed form; 2026-03-04 by
        // itself would fail.
        for (const Json& date : f["importantDates"]) QVERIFY(isRelativeDate(str(date["date"])));

        // Research: the four standard chapters, three facts each.
        const QStringList chapters{"personal_background", "recent_activity", "competitive_landscape", "audience"};
        QCOMPARE(int(f["researchSubsteps"].size()), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(str(f["researchSubsteps"][i]["id"]), chapters[i]);
            QVERIFY(!str(f["researchSubsteps"][i]["findings"]).isEmpty());
            QCOMPARE(int(f["researchSubsteps"][i]["candidates"].size()), 3);
        }
        int recommended = 0;
        // Each true adds 1 and each false 0, so this counts the recommended connections.
        for (const Json& connection : f["personaConnections"]) recommended += connection["recommended"].get<bool>();
        QCOMPARE(recommended, 2);
        for (const Json& row : f["ingestionRows"]) QCOMPARE(str(row["state"]), QStringLiteral("done"));
        QCOMPARE(int(f["identityHint"]["handles"].size()), 1);

        // Decisions: row keys and severities of their kind, streams in display words.
        const QSet<QString> displayStreams{"X", "News", "Facebook", "Instagram", "Messages", "LinkedIn", "Invoices"};
        for (const Json& group : f["decisionGroups"]) {
            const QString key = str(group["key"]);
            QVERIFY(key == QLatin1String("global") || key == QLatin1String("self") || key.startsWith(QLatin1String("stream:")));
            for (const Json& row : group["rows"]) {
                QVERIFY(str(row["rowKey"]).startsWith(QLatin1String("decision-")));
                QVERIFY(matters.contains(str(row["severity"])));
                for (const Json& stream : row["streams"]) QVERIFY2(displayStreams.contains(str(stream)), qPrintable(str(stream)));
            }
        }
        QCOMPARE(str(f["decisionsFloorLabel"]), QStringLiteral("I will always"));

        // Invented end to end: websites under reserved example names, phone lines in the range
        // kept for fiction, and no template mark left unfilled.
        QStringList texts;
        collectTexts(f, texts);
        // Finds host names inside longer text, whatever their case. It knows only the listed
        // endings, so a fixture that uses a new one needs that ending added here.
        static const QRegularExpression host(QStringLiteral(R"(\b(?:[a-z0-9-]+\.)+(?:com|org|net|io|in|co|app|dev|example)\b)"),
                                             QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression reserved(QStringLiteral(R"((^|\.)example(\.(com|org|net))?$)"));
        // Needs a run of at least eight digits, spaces and hyphens with a digit at each end, so a
        // count such as 180 is not taken for a phone number.
        static const QRegularExpression digits(QStringLiteral(R"(\+?\d[\d\s-]{6,}\d)"));
        // Allows +1-555-0100 to +1-555-0199, with nothing before or after.
        static const QRegularExpression fictionLine(QStringLiteral(R"(^\+1-555-01\d\d$)"));
        for (const QString& t : std::as_const(texts)) {
            QVERIFY2(!t.contains(QLatin1String("{W}")) && !t.startsWith(QLatin1Char('$')), qPrintable(t));
            // The date part of such a text, 2026-03-04, is ten digits and hyphens in a row and
            // would be taken for a phone line.
            if (isRelativeDate(t)) continue;
            for (auto m = host.globalMatch(t); m.hasNext();) {
                // host ignores case and reserved does not, so the match is lower-cased in between.
                const QString found = m.next().captured(0).toLower();
                QVERIFY2(reserved.match(found).hasMatch(), qPrintable(found));
            }
            for (auto m = digits.globalMatch(t); m.hasNext();) {
                const QString found = m.next().captured(0);
                QVERIFY2(fictionLine.match(found).hasMatch(), qPrintable(found));
            }
        }
        const Json& website = f["identityHint"]["website"];
        // A null website is allowed. Otherwise the text must end in a reserved name: shop.example
        // passes, shop.example/menu does not.
        QVERIFY(website.is_null() || reserved.match(str(website)).hasMatch());
    }
};

MORVANE_TEST(PersonaFixtureTest)

#include "persona_fixture_tests.moc"
