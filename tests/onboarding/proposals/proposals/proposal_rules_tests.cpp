// The proposal pages' rules that need no page: reading each page's part of the configuration
// (strict and lenient where each page says), the words and marks of their cards, and the exact
// answers they commit.

#include "support/test_main.h"

#include "features/onboarding/proposals/proposal_page_rules.h"
#include "theme/ui/kit_enums.h"
#include "utils/json.h"

#include <QLocale>
#include <QTest>

namespace {

Json parsed(const char* text) { return Json::parse(text); }
// Turns an answer into text for comparison, so the order of keys and the lack of spaces count as
// well as the values.
QString compact(const Json& value) { return QString::fromStdString(value.dump()); }

} // namespace

// The tables feed JSON text to the functions the pages build on and fold each result into one
// short string, so a row shows input and outcome side by side. Reading comes first: a config
// becomes typed entries, or throws json::TypeError, which the readers write as "fails". The
// wording and commit functions are then checked on entries from that reading or built by hand.
// Nothing here needs a server or a page, and the strings are compared exactly, including the "-"
// that stands for an absent value.
class ProposalRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsCompetitors_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("expected"); // title|name:website:chips;... or "fails"
        QTest::newRow("nothing") << "{}" << "Keep an eye on your competitors|";
        // The website is trimmed of spaces but keeps its scheme and both slashes; shortening it is
        // left to the card. The bare "junk" item is skipped, while a wrong kind inside a map, as
        // in the last row, fails the whole read.
        QTest::newRow("title, a non-map item skipped")
            << R"({"title":"Rivals","competitorProposals":[{"id":"a","name":"Acme","website":"  https:\/\/acme.in\/\/  "},"junk"]})"
            << "Rivals|Acme:https://acme.in//:0";
        // Spaces alone count as no website. Both platforms are counted, though the first has no
        // handle at all: it still gives a chip with just the name.
        QTest::newRow("blank website is none, handles kept")
            << R"({"competitorProposals":[{"id":"b","name":"Bee","website":"   ","platforms":[{"platform":"youtube"},{"platform":"X","handle":"bee"}]}]})"
            << "Keep an eye on your competitors|Bee:-:2";
        QTest::newRow("title of another kind") << R"({"title":3})" << "fails";
        QTest::newRow("list of another kind") << R"({"competitorProposals":{}})" << "fails";
        QTest::newRow("name of another kind") << R"({"competitorProposals":[{"id":"a","name":1}]})" << "fails";
    }
    void readsCompetitors()
    {
        QFETCH(QString, config);
        QFETCH(QString, expected);
        QString got;
        try {
            const auto c = competitors_page::Config::fromConfig(Json::parse(config.toStdString()));
            QStringList rows;
            for (const CompetitorProposalEntry& p : c.proposals)
                rows << p.name + ':' + p.website.value_or(QStringLiteral("-")) + ':' + QString::number(p.platforms.size());
            // Reached just when the whole config was read. Another kind of exception than
            // json::TypeError is not caught and so cannot pass for an expected "fails".
            got = c.title + '|' + rows.join(';');
        } catch (const json::TypeError&) {
            got = QStringLiteral("fails");
        }
        QCOMPARE(got, expected);
    }

    void commitsCompetitors()
    {
        const auto c = competitors_page::Config::fromConfig(
            parsed(R"({"competitorProposals":[{"id":"a"},{"id":"b"},{"id":"c"}]})"));
        // Confirmed ids keep the order they are given in, here c before a, while the deselected
        // ones are worked out from the proposals and follow their order.
        QCOMPARE(compact(competitors_page::commitBody({"c", "a"}, c.proposals)), QStringLiteral(R"({"confirmed":["c","a"],"deselected":["b"]})"));
        QCOMPARE(compact(competitors_page::commitBody({}, c.proposals)), QStringLiteral(R"({"confirmed":[],"deselected":["a","b","c"]})"));
    }

    void readsOutcomes_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("expected"); // title:type:confidence;... or "fails"
        QTest::newRow("absent") << "{}" << "";
        // This reader is lenient about the list: the wrong kind gives no outcomes instead of an
        // error, which is why the page can skip itself.
        QTest::newRow("not a list") << R"({"proposals":"x"})" << "";
        // Confidence is lenient as well: the text "0.9" is not converted but counts as 0, and 3 is
        // cut to 1. The missing type reads as empty, hence "B::1", and the bare 7 is skipped.
        QTest::newRow("confidence as text counts as 0, clamped above")
            << R"({"proposals":[{"title":"A","type":"t","confidence":"0.9"},{"title":"B","confidence":3},7]})" << "A:t:0;B::1";
        // Type is strict, unlike confidence beside it: it is what the commit sends, and a number
        // there throws.
        QTest::newRow("type of another kind") << R"({"proposals":[{"title":"A","type":2}]})" << "fails";
    }
    void readsOutcomes()
    {
        QFETCH(QString, config);
        QFETCH(QString, expected);
        QString got;
        try {
            QStringList rows;
            for (const AchievementProposalEntry& p : achievement_page::proposalsOf(Json::parse(config.toStdString())))
                rows << p.title + ':' + p.type + ':' + QString::number(p.confidence);
            got = rows.join(';');
        } catch (const json::TypeError&) {
            got = QStringLiteral("fails");
        }
        QCOMPARE(got, expected);
    }

    void marksConfidence_data()
    {
        QTest::addColumn<double>("confidence");
        QTest::addColumn<int>("dot");
        using D = achievement_page::Dot;
        // The limit belongs to the upper group: 0.75 is sure and 0.74 is not. Anything above 0
        // still gets a dot, while 0 and below get none.
        QTest::newRow("0.75 is sure") << 0.75 << int(D::Sure);
        QTest::newRow("1") << 1.0 << int(D::Sure);
        QTest::newRow("0.74") << 0.74 << int(D::Unsure);
        QTest::newRow("just above 0") << 0.01 << int(D::Unsure);
        QTest::newRow("0") << 0.0 << int(D::None);
        QTest::newRow("below 0") << -0.5 << int(D::None);
    }
    void marksConfidence()
    {
        QFETCH(double, confidence);
        QFETCH(int, dot);
        QCOMPARE(int(achievement_page::dotFor(confidence)), dot);
    }

    void wordsTheOutcomes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("opening");
        // There are three wordings for the row, split at one and at three, while the opening line
        // simply stops after three. The rows for 3 and 4 fix that edge on both sides.
        QTest::newRow("1") << 1 << "Do this for me." << true;
        QTest::newRow("2") << 2 << "Do these for me." << true;
        QTest::newRow("3") << 3 << "Do these for me." << true;
        QTest::newRow("4") << 4 << "Take everything below off my plate." << false;
        QTest::newRow("9") << 9 << "Take everything below off my plate." << false;
    }
    void wordsTheOutcomes()
    {
        QFETCH(int, count);
        QFETCH(QString, row);
        QFETCH(bool, opening);
        QCOMPARE(achievement_page::doItAllLine(count), row);
        QCOMPARE(!achievement_page::openingLine(count).isEmpty(), opening);
        if (count == 1) QVERIFY(achievement_page::openingLine(count).startsWith(QStringLiteral("I found the one outcome")));
    }

    void picksTypes()
    {
        QList<AchievementProposalEntry> p(4);
        p[0].type = "reviews";
        p[1].type = "";
        p[2].type = "leads";
        p[3].type = "reviews";
        // Walking the indexes 2, 3, 1, 0 gives "leads", "reviews", a blank and "reviews" again.
        // The blank is dropped, the repeat is kept at its first place, and the result is in tick
        // order and not sorted.
        QCOMPARE(achievement_page::picksOf({2, 3, 1, 0}, p), (QStringList{"leads", "reviews"}));
        QCOMPARE(achievement_page::picksOf({1}, p), QStringList{});
    }

    void readsTheFootprint_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("expected"); // title|max|description|rows (name/hq)|candidates|single, or "fails"
        // An empty config still gives one blank row, written "/0", so the page has a field to
        // show. The maximum falls back to 8.
        QTest::newRow("nothing: one empty row") << "{}" << "Where do you operate?|8||/0|0|0";
        // A list where the map should be is read as if the block were absent, so the defaults
        // apply.
        QTest::newRow("a block that is not a map") << R"({"footprintConfig":[1]})" << "Where do you operate?|8||/0|0|0";
        // Places listed without "prefilled" are candidates to look through, and candidates switch
        // off the single-place mode even though one place is likely. The "x" in the list is
        // skipped.
        QTest::newRow("candidates")
            << R"({"title":"Places","footprintConfig":{"maxLocations":3,"description":"d","locations":[{"name":"Pune","isHq":true},"x",{"name":"Goa"}],"singleLocationLikely":true}})"
            << "Places|3|d|Pune/1,Goa/0|1|0";
        QTest::newRow("prefilled with a single place likely")
            << R"({"footprintConfig":{"locations":[{"name":"Pune"}],"prefilled":true,"singleLocationLikely":true}})"
            << "Where do you operate?|8||Pune/0|0|1";
        // The blank row that is filled in does not count as a listed place. Candidates is
        // therefore 0, and the single-place mode stays on.
        QTest::newRow("none listed, single likely") << R"({"footprintConfig":{"singleLocationLikely":true}})"
                                                    << "Where do you operate?|8||/0|0|1";
        // 2.5 is neither rounded nor cut to 2; it is ignored and the default of 8 is used. The
        // rows after this one show the strict fields, where a wrong kind throws.
        QTest::newRow("maxLocations not an integer, locations not a list")
            << R"({"footprintConfig":{"maxLocations":2.5,"locations":{}}})" << "Where do you operate?|8||/0|0|0";
        QTest::newRow("description of another kind") << R"({"footprintConfig":{"description":1}})" << "fails";
        QTest::newRow("isHq of another kind") << R"({"footprintConfig":{"locations":[{"name":"A","isHq":"yes"}]}})" << "fails";
        // A 1 is not taken for true: the flag must be a JSON boolean.
        QTest::newRow("prefilled of another kind") << R"({"footprintConfig":{"prefilled":1}})" << "fails";
        QTest::newRow("title of another kind") << R"({"title":[]})" << "fails";
    }
    void readsTheFootprint()
    {
        QFETCH(QString, config);
        QFETCH(QString, expected);
        QString got;
        try {
            const auto c = footprint_page::Config::fromConfig(Json::parse(config.toStdString()));
            QStringList rows;
            // number() is given a bool, which becomes 1 or 0, so "Pune/1" is the head office.
            for (const OperatesLocationSeed& s : c.locations) rows << s.name + '/' + QString::number(s.isHq);
            got = QStringList{c.title, QString::number(c.maxLocations), c.description, rows.join(','),
                              QString::number(c.candidates()), QString::number(c.singleMode())}
                      .join('|');
        } catch (const json::TypeError&) {
            got = QStringLiteral("fails");
        }
        QCOMPARE(got, expected);
    }

    void commitsThePlaces_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("hq"); // -1: none
        QTest::addColumn<QString>("body");
        QTest::newRow("trimmed, head office flagged")
            << QStringList{"  Pune  ", "Goa"} << 1 << R"({"locations":[{"name":"Pune"},{"name":"Goa","isHq":true}]})";
        // The flag is dropped along with the blank row; no other place becomes head office in its
        // stead.
        QTest::newRow("a blank head office is left out")
            << QStringList{"Pune", "   "} << 1 << R"({"locations":[{"name":"Pune"}]})";
        QTest::newRow("no head office, no key") << QStringList{"Pune"} << -1 << R"({"locations":[{"name":"Pune"}]})";
    }
    void commitsThePlaces()
    {
        QFETCH(QStringList, names);
        QFETCH(int, hq);
        QFETCH(QString, body);
        QList<OperatesLocationSeed> rows;
        // An hq of -1 matches no index, so no row is flagged and the expected body has no "isHq"
        // key.
        for (int i = 0; i < names.size(); ++i) rows << OperatesLocationSeed{names.at(i), i == hq};
        QCOMPARE(compact(footprint_page::commitBody(rows)), body);
    }

    void sortsDatesByPriority()
    {
        // Ranks go urgent, high, medium, then the rest, and equal ranks keep the server's order,
        // so u1 stays ahead of u2 and "e" ahead of "U". An unstable sort could swap them. The "x"
        // is skipped.
        const auto c = dates_page::Config::fromConfig(parsed(R"({"importantDateProposals":[
            {"id":"m","priority":"medium"},{"id":"u1","priority":"urgent"},{"id":"e"},{"id":"h","priority":"high"},
            {"id":"u2","priority":"urgent"},{"id":"U","priority":"Urgent"},"x"]})"));
        QStringList ids;
        for (const auto& p : c.proposals) ids << p.id;
        // Server positions 1..5 show as 2nd, 5th, 4th, 1st and 3rd; "Urgent" ranks as nothing.
        QCOMPARE(ids, (QStringList{"u1", "u2", "h", "m", "e", "U"}));
        QCOMPARE(c.title, QStringLiteral("Important dates we'll track for you"));
    }

    void readsADate_data()
    {
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<QString>("expected"); // date text|notes, or "fails"
        QTest::newRow("a date") << R"({"date":"2026-03-05","notes":"  Bring cake. "})" << "5 Mar 2026|Bring cake.";
        // The time of day is dropped without moving the date, so 23:00 on 31 December does not
        // slip into the new year.
        QTest::newRow("a date-time keeps its day") << R"({"date":"2026-12-31T23:00:00"})" << "31 Dec 2026|-";
        QTest::newRow("no date") << R"({"notes":"   "})" << "Date to confirm|-";
        // Text that is no date is treated as no date at all, but a number in the same field fails
        // the read, as the next row shows.
        QTest::newRow("a date that does not parse") << R"({"date":"next spring"})" << "Date to confirm|-";
        QTest::newRow("a date of another kind") << R"({"date":20260305})" << "fails";
        QTest::newRow("a priority of another kind") << R"({"priority":1})" << "fails";
    }
    void readsADate()
    {
        QFETCH(QString, proposal);
        QFETCH(QString, expected);
        // Set here because this class has no init of its own, and dateText writes the month in the
        // default locale's language.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QString got;
        try {
            const auto p = dates_page::Proposal::fromJson(Json::parse(proposal.toStdString()));
            got = dates_page::dateText(p.date) + '|' + p.notes.value_or(QStringLiteral("-"));
        } catch (const json::TypeError&) {
            got = QStringLiteral("fails");
        }
        QCOMPARE(got, expected);
    }

    void wordsADate_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("recurrence");
        QTest::addColumn<QString>("meta");
        QTest::newRow("neither") << "" << "" << "";
        QTest::newRow("recurrence alone") << "" << "annual" << "repeats yearly";
        QTest::newRow("formation, one-time") << "formation" << "one-time" << "Company milestone · one-time";
        // Only the first letter is raised; lower-casing the remainder would spoil abbreviations in
        // a category. "formation" is the exception with its own phrase.
        QTest::newRow("category upper-cased, rest kept") << "tax dEADLINE" << "monthly" << "Tax dEADLINE · repeats monthly";
        QTest::newRow("quarterly") << "" << "quarterly" << "repeats quarterly";
        // A recurrence with no wording of its own is shown as received, so a new value from the
        // server stays visible.
        QTest::newRow("an unknown recurrence unchanged") << "" << "fortnightly" << "fortnightly";
    }
    void wordsADate()
    {
        QFETCH(QString, category);
        QFETCH(QString, recurrence);
        QFETCH(QString, meta);
        dates_page::Proposal p;
        p.category = category;
        p.recurrence = recurrence;
        QCOMPARE(dates_page::metaLine(p), meta);
    }

    void chipsThePriority_data()
    {
        QTest::addColumn<QString>("priority");
        QTest::addColumn<QString>("label"); // "-": no chip
        QTest::addColumn<int>("tone");
        QTest::newRow("urgent") << "urgent" << "Urgent" << int(ElegantTone::Critical);
        QTest::newRow("high") << "high" << "High" << int(ElegantTone::Warning);
        // Medium counts when sorting but earns no chip. As with sorting, the match is by exact
        // case, so "Urgent" has none either.
        QTest::newRow("medium") << "medium" << "-" << 0;
        QTest::newRow("none") << "" << "-" << 0;
        QTest::newRow("Urgent") << "Urgent" << "-" << 0;
    }
    void chipsThePriority()
    {
        QFETCH(QString, priority);
        QFETCH(QString, label);
        QFETCH(int, tone);
        const auto chip = dates_page::priorityChipOf(priority);
        QCOMPARE(chip ? chip->label : QStringLiteral("-"), label);
        // The tone is compared just when there is a chip; the 0 in the rows without one is a
        // filler.
        if (chip) QCOMPARE(chip->tone, tone);
    }

    void formatsDatesInTheDefaultLocale()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Day comes before month even under the United States locale, so the order is fixed and
        // the locale supplies just the month's name.
        QCOMPARE(dates_page::formatDate(QDate(2026, 3, 5)), QStringLiteral("5 Mar 2026"));
        // Both limits depend on the year alone: the last day of 2026 still gives 1 January 2025,
        // and the first day of 2026 gives 1 January 2046.
        QCOMPARE(dates_page::firstPickable(QDate(2026, 12, 31)), QDate(2025, 1, 1));
        QCOMPARE(dates_page::lastPickable(QDate(2026, 1, 1)), QDate(2046, 1, 1));
    }

    void commitsTheDates()
    {
        const auto c = dates_page::Config::fromConfig(parsed(R"({"importantDateProposals":[{"id":"a"},{"id":"b"}]})"));
        // The fields are id, title, date, recurrence and notes in that order. The id serves the
        // page alone and is absent from the body below; nullopt notes leave the key out instead of
        // sending null.
        dates_page::CustomDate plain{"custom-0", "Shop birthday", QDate(2027, 2, 1), dates_page::Recurrence::Annual, std::nullopt};
        dates_page::CustomDate noted{"custom-1", "Audit", QDate(2026, 11, 9), dates_page::Recurrence::Quarterly, QStringLiteral("Books ready")};
        QCOMPARE(compact(dates_page::commitBody({"b"}, c.proposals, {plain, noted})),
                 QStringLiteral(R"({"confirmed":["b"],"deselected":["a"],"added":[)"
                                R"({"title":"Shop birthday","date":"2027-02-01","recurrence":"annual"},)"
                                R"({"title":"Audit","date":"2026-11-09","recurrence":"quarterly","notes":"Books ready"}]})"));
        // The same enum has two spellings: wireOf gives what the server receives, such as
        // "one-time", and labelOf gives what the form shows. A label sent in the commit would not
        // match the wire form.
        QCOMPARE(dates_page::wireOf(dates_page::Recurrence::OneTime), QStringLiteral("one-time"));
        QCOMPARE(dates_page::labelOf(dates_page::Recurrence::Monthly), QStringLiteral("Every month"));
    }
};

MORVANE_TEST(ProposalRulesTest)

#include "proposal_rules_tests.moc"
