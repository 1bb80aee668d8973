// The research page's pure rules (what a piece means and how its card reads it, the bullet
// lines, the competitors chapter's words) and the operates candidates card against the
// loopback server: its question, the tick order and exactly what "Track these" adds.

#include "onboarding/onboarding_rig.h"

#include "support/test_main.h"

#include "features/onboarding/research/research_page_rules.h"
#include "theme/ui/kit_enums.h"
#include "view_models/scope_context_view_model.h"
#include "features/onboarding/research/operates_candidates_card_model.h"

#include <QSignalSpy>

using ResearchPiece::Load;
using ResearchPiece::State;
using namespace research_page;

namespace {

// Rows are written as server bodies and go through the same fromJson reader as a real answer, so a
// row also depends on how the reader treats a missing field.
SubstepGenerateResult resultOf(const char* json) { return SubstepGenerateResult::fromJson(Json::parse(json)); }

OperatesCandidates candidatesOf(const char* json) { return OperatesCandidates::fromJson(Json::parse(json)); }

} // namespace

// Qt Test runs a slot once for each row that its "_data" twin adds, so a new case for a rule is a
// new row there. The pure tests share no state; card() is the one that builds a rig with a server.
class ResearchRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The state a piece is in, with its chip and explanation.
    void pieceStates_data()
    {
        // Load, State and tone travel as int, which needs no metatype registration; the test casts
        // the load back before it calls the rule.
        QTest::addColumn<int>("load");
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("choice");
        QTest::newRow("loading") << int(Load::Loading) << QByteArray() << int(State::LookingIntoIt) << "Looking into this…"
                                 << int(ElegantTone::Neutral) << false;
        // The load is looked at before the result: the candidate here would otherwise count, yet
        // the piece still reads as trouble loading.
        QTest::newRow("error, even with a result") << int(Load::Error) << QByteArray(R"({"candidates":[{"label":"a"}],"source":"x"})")
                                                   << int(State::TroubleLoading) << "Couldn't load" << int(ElegantTone::Critical)
                                                   << true;
        QTest::newRow("ready without a result") << int(Load::Ready) << QByteArray() << int(State::CouldNotFind) << "Couldn't find"
                                                << int(ElegantTone::Critical) << true;
        // The source outranks the candidates. One candidate from "catalog-defaults" is still
        // "Couldn't find", while the same candidate from "preflight" in the last row is Good.
        QTest::newRow("catalog-defaults with candidates")
            << int(Load::Ready) << QByteArray(R"({"candidates":[{"label":"a"}],"source":"catalog-defaults"})")
            << int(State::CouldNotFind) << "Couldn't find" << int(ElegantTone::Critical) << true;
        // An empty list from "research" is Thin, a warning, not the critical CouldNotFind that a
        // missing result gives. Both still ask the user for a choice.
        QTest::newRow("empty candidates") << int(Load::Ready) << QByteArray(R"({"candidates":[],"source":"research"})")
                                          << int(State::Thin) << "Found little" << int(ElegantTone::Warning) << true;
        QTest::newRow("otherwise") << int(Load::Ready) << QByteArray(R"({"candidates":[{"label":"a"}],"source":"preflight"})")
                                   << int(State::Good) << "Ready" << int(ElegantTone::Success) << false;
    }
    void pieceStates()
    {
        QFETCH(int, load);
        QFETCH(QByteArray, result);
        QFETCH(int, state);
        QFETCH(QString, label);
        QFETCH(int, tone);
        QFETCH(bool, choice);
        std::optional<SubstepGenerateResult> r;
        // An empty byte array stands for "no result". It has to leave the optional unset, because
        // an empty text is not JSON and could not be parsed.
        if (!result.isEmpty()) r = resultOf(result.constData());
        const State got = pieceStateOf(Load(load), r);
        QCOMPARE(int(got), state);
        QCOMPARE(pieceCopy(got).label, label);
        QCOMPARE(pieceCopy(got).tone, tone);
        QCOMPARE(needsChoice(got), choice);
        // Ties the two rules together: a state carries an explanation exactly when it needs a
        // choice, so a new state has to set both or neither.
        QCOMPARE(pieceCopy(got).explanation.isEmpty(), !choice);
    }

    void bullets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lines");
        QTest::newRow("marks, blank lines and spaces") << "- a\n• b\n\n* c" << "- a\n- b\n- c";
        // The leading run "-•*" goes as a whole and the trailing space is trimmed. The line
        // holding just "-" has nothing left and is dropped. The dashes in "well-known" and "x - y"
        // stay, as they do not open their line.
        QTest::newRow("runs of marks and inner dashes kept") << "  -•* well-known \n-\n  x - y" << "- well-known\n- x - y";
        QTest::newRow("nothing") << " \n\n" << "";
    }
    void bullets()
    {
        QFETCH(QString, text);
        QFETCH(QString, lines);
        QCOMPARE(asBulletLines(text), lines);
    }

    void platformsAndUrls_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("url");
        // The special spelling is matched without regard to case, hence the two rows. The last
        // column is the same input through stripUrlScheme, which leaves a text without scheme or
        // slash as it is.
        QTest::newRow("YOUTUBE") << "YOUTUBE" << "YouTube" << "YOUTUBE";
        QTest::newRow("youTube") << "youTube" << "YouTube" << "youTube";
        // A name without a special spelling gets a capital first letter and the rest in lower
        // case, so the inner capital of a brand is not restored.
        QTest::newRow("TIKTOK") << "TIKTOK" << "Tiktok" << "TIKTOK";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("https with a slash") << "https://a.example/" << "Https://a.example/" << "a.example";
        // The two rules differ on case: the platform rule lowers everything after the first
        // letter, while the scheme is cut just when it is written in lower case.
        QTest::newRow("a scheme in capitals stays") << "HTTP://a.example" << "Http://a.example" << "HTTP://a.example";
        QTest::newRow("of two slashes one stays") << "a.example//" << "A.example//" << "a.example/";
    }
    void platformsAndUrls()
    {
        QFETCH(QString, input);
        QFETCH(QString, platform);
        QFETCH(QString, url);
        QCOMPARE(titleCasePlatform(input), platform);
        QCOMPARE(stripUrlScheme(input), url);
    }

    void headlines_data()
    {
        QTest::addColumn<QByteArray>("outcome");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<bool>("clean");
        // The status picks the sentence, and neither this one nor "failed" counts as clean.
        QTest::newRow("no handles") << QByteArray(R"({"name":"Acme","status":"no-handles"})")
                                    << "I know Acme by name, but not their accounts." << false;
        QTest::newRow("failed") << QByteArray(R"({"name":"Acme","status":"failed"})") << "I couldn't start watching Acme." << false;
        // Names pass through the platform spelling and are joined with " and ", without commas:
        // "youtube", "X", "instagram" become "YouTube and X and Instagram".
        QTest::newRow("partial, three platforms")
            << QByteArray(R"({"name":"Acme","status":"partial","platformsResolved":["youtube","X","instagram"]})")
            << "I'm watching Acme on YouTube and X and Instagram, but not everywhere." << false;
        QTest::newRow("partial, none") << QByteArray(R"({"name":"Acme","status":"partial"})")
                                       << "I'm watching Acme on , but not everywhere." << false;
        // Without a status the entry reads as tracked. The warning leaves the headline alone but
        // takes away the clean mark, so the two must be checked apart.
        QTest::newRow("tracked with a warning") << QByteArray(R"({"name":"Acme","identityWarning":"Maybe another Acme."})")
                                                << "I'm watching Acme." << false;
        // A failed platform with a blank reason, or with none, adds nothing to failureReasons, and
        // so the entry stays clean although two platforms are listed as failed.
        QTest::newRow("tracked") << QByteArray(R"({"name":"Acme","platformsFailed":[{"reason":""},{"platform":"x"}]})")
                                 << "I'm watching Acme." << true;
    }
    void headlines()
    {
        QFETCH(QByteArray, outcome);
        QFETCH(QString, headline);
        QFETCH(bool, clean);
        const CompetitorOutcomeEntry entry = CompetitorOutcomeEntry::fromJson(Json::parse(outcome.constData()));
        QCOMPARE(headlineFor(entry), headline);
        QCOMPARE(entry.isClean(), clean);
        QVERIFY(entry.failureReasons.isEmpty());
    }

    // Readers of the wrong kind fail; a blank website is none; the chip's label.
    void records()
    {
        // A value of the wrong kind is an error and is not converted or replaced by a default: the
        // number 4 does not become the id "4".
        QVERIFY_THROWS_EXCEPTION(json::TypeError, CompetitorOutcomeEntry::fromJson(Json::parse(R"({"platformsResolved":"x"})")));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, CompetitorOutcomeEntry::fromJson(Json::parse(R"({"id":4})")));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, competitorOutcomesOf(Json::parse(R"({"outcomes":{}})")));
        // Inside the platforms list the rule is milder than for the fields above: the bare 3 is
        // passed over and the two objects are kept, which gives the size of 2.
        const CompetitorProposalEntry p = CompetitorProposalEntry::fromJson(
            Json::parse(R"({"id":"c","website":"  ","platforms":[{"platform":"YOUTUBE","handle":"acme"},{"platform":"x"},3]})"));
        QVERIFY(!p.website);
        QCOMPARE(p.platforms.size(), 2);
        // The handle is optional; with one the label adds a dot and "@", without one it is the
        // platform's name alone.
        QCOMPARE(platformChipLabel(p.platforms.at(0)), QStringLiteral("YouTube · @acme"));
        QCOMPARE(platformChipLabel(p.platforms.at(1)), QStringLiteral("X"));
    }

    // The card's question by discovery mode, count and category.
    void headings_data()
    {
        QTest::addColumn<QByteArray>("candidates");
        QTest::addColumn<QString>("heading");
        QTest::newRow("three places") << QByteArray(R"({"candidates":[{"name":"A"},{"name":"B"},{"name":"C"}]})")
                                      << "I noticed you run 3 places. Should I track each one for you?";
        // A single candidate is asked about by name instead of by number. The category picks the
        // noun: "place" here, "constituency" for REGION in the next row.
        QTest::newRow("one place") << QByteArray(R"({"candidates":[{"name":"Soho"}],"category_hint":"ORGANIZATION"})")
                                   << "I see Soho. Is that your only place?";
        QTest::newRow("one constituency") << QByteArray(R"({"candidates":[{"name":"Ward 5"}],"category_hint":"REGION"})")
                                          << "I see Ward 5. Is that your only constituency?";
        // The discovery mode goes before the count: this has one candidate, as the row above, but
        // asks the open question instead of "Is that your only constituency?".
        QTest::newRow("canonical with a state")
            << QByteArray(R"({"candidates":[{"name":"A"}],"category_hint":"REGION","discovery_mode":"CANONICAL_PICKER","state":"Kerala"})")
            << "Got it — Kerala. Which constituencies?";
        // An empty state drops the "Got it" lead instead of leaving a gap in it, and without a
        // category the noun falls back to "places".
        QTest::newRow("canonical, empty state")
            << QByteArray(R"({"candidates":[{"name":"A"}],"discovery_mode":"CANONICAL_PICKER","state":""})") << "Which places?";
    }
    void headings()
    {
        QFETCH(QByteArray, candidates);
        QFETCH(QString, heading);
        QCOMPARE(OperatesCandidatesCardModel::headingFor(candidatesOf(candidates.constData())), heading);
    }

    // Ticks: all at first, a re-tick goes last, none disables "Track these"; what is added, in
    // tick order; a failure on the second keeps the first and the retry sends all again.
    void card()
    {
        PagesRig rig;
        // Declaration order matters here: this lambda holds the rig by reference and the card's
        // lambda holds the scope, so the card has to be destroyed first, then the scope, then the
        // rig.
        ScopeContextViewModel scope(rig.env.services().http(), rig.env.preferences(), [&rig]() -> QObject* { return rig.env.services().dashboardOrchestrator(); });
        OperatesCandidatesCardModel card(
            candidatesOf(R"({"candidates":[{"name":"North","canonical_id":"ca-1"},{"name":"South","canonical_id":""},{"name":"East"}],
                             "category_hint":"REGION"})"),
            [&scope] { return &scope; });
        QSignalSpy committed(&card, &OperatesCandidatesCardModel::committed);
        // The selection holds positions in the candidate list, not names, and its order is the
        // order in which the subjects are sent.
        QCOMPARE(card.selected(), (QList<int>{0, 1, 2}));
        for (int i : {0, 1, 2}) card.toggle(i);
        QVERIFY(!card.canTrack());
        card.trackThese();
        QCOMPARE(rig.count("POST", "/user/operates-subjects"), 0);
        // Ticked again as 1, 2, 0, the order becomes South, East, North, which differs from the
        // list's order and so shows which of the two is followed.
        for (int i : {1, 2, 0}) card.toggle(i);
        QVERIFY(card.canTrack());

        const QByteArray ok = R"({"data":{"id":"s","name":"x"}})";
        // Queued answers are used up before the standing route: the first request gets 201, the
        // second 500, and each one after that 201.
        rig.server().enqueue("POST", "/user/operates-subjects", loopback::Reply::json(201, ok));
        rig.server().enqueue("POST", "/user/operates-subjects", loopback::Reply::json(500, "{}"));
        rig.server().route("POST", "/user/operates-subjects", loopback::Reply::json(201, ok));
        card.trackThese();
        // Saving is set inside the call, before any answer can be read. Until it ends, toggle()
        // and decideLater() must leave the ticks alone, or the order being sent would change
        // midway.
        QVERIFY(card.saving());
        QVERIFY(!card.canTrack());
        card.toggle(0);
        card.decideLater();
        QCOMPARE(card.selected(), (QList<int>{1, 2, 0}));
        QTRY_VERIFY(!card.saving());
        QCOMPARE(card.failure(), QStringLiteral("Sorry — couldn't save those. Try again?"));
        QCOMPARE(committed.size(), 0);
        // The subjects go out one after another: South was saved, East failed, and North was never
        // sent.
        QCOMPARE(rig.count("POST", "/user/operates-subjects"), 2);
        card.trackThese();
        QTRY_COMPARE(committed.size(), 1);
        QStringList sent;
        for (const auto& r : rig.server().requestsTo("POST", "/user/operates-subjects")) sent << QString::fromUtf8(r.body);
        // An empty canonical_id counts the same as a missing one: South and East go by name and
        // category, while North goes by its canonical id alone.
        const QString south = QStringLiteral(R"({"name":"South","category":"REGION"})");
        const QString east = QStringLiteral(R"({"name":"East","category":"REGION"})");
        const QString north = QStringLiteral(R"({"canonicalId":"ca-1"})");
        // Five bodies in all: two from the first try and three from the retry. South is sent twice
        // although it was saved the first time. A request from the earlier call with no ticks
        // would show up here as well.
        QCOMPARE(sent, (QStringList{south, east, south, east, north}));
    }
};

MORVANE_TEST(ResearchRulesTest)

#include "research_rules_tests.moc"
