// The list-style module cards: when a card exists, how its subtitle counts what it shows, its
// fixed fields, the priority it takes from its provider, and the configured set of modules.

#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/dashboard/providers/widget_metadata.h"
#include "features/dashboard/providers/generic_list_widget_provider.h"
#include "utils/json_read.h"

#include <QTest>

namespace {

// Feeds small literal JSON modules straight to a provider's build, with no orchestrator or server,
// and compares the card, its absence or the exception that comes back. Most tests share one
// provider whose noun is "items", which is why their subtitles end in that word, and one list of
// three items to which a row adds further fields. The slots ending in _data fill a table, and Qt
// Test runs the slot of the same name once per row. The last test goes through the static module
// list by position instead, so there the order of entries matters as well as their content.
GenericListWidgetProvider pharmacyProvider()
{
    // Priority 12 is the lowest value that the priority table below still maps to a high card, and
    // cardFields relies on that.
    return GenericListWidgetProvider({QStringLiteral("hospital_pharmacy_inventory"), QStringLiteral("Pharmacy Stock"), 12,
                                      char32_t(57641), QStringLiteral("items")});
}

// The length of this list is the 3 in the expected subtitles, and the base of their totals: with a
// remainder of 9 the total is 3 + 9 = 12.
const char* kThreeItems = R"([{"id":"a","title":"A"},{"id":"b","title":"B"},{"id":"c","title":"C"}])";

// Takes the extra fields as bare JSON members, without braces or a leading comma. The comma is
// added only when there is something to follow it, because a trailing comma is not valid JSON. The
// first character is read unconditionally, so "no extra fields" is passed as "" and not as null.
QByteArray withItems(const char* rest)
{
    return QByteArray(R"({"previewItems":)") + kThreeItems + (*rest ? "," : "") + rest + "}";
}

} // namespace

class GenericListWidgetTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Together the rows fix an order of choice: a non-empty item list decides first, then a
    // statGrid with at least one stat, then an analysis object, and otherwise there is no card.
    void subtitles_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("subtitle"); // empty: no card

        QTest::newRow("items and a remainder") << withItems(R"("previewRemainder":9)") << "Showing 3 of 12 items";
        QTest::newRow("items alone") << withItems("") << "3 items";
        QTest::newRow("remainder 0") << withItems(R"("previewRemainder":0)") << "3 items";
        // A remainder below zero is treated like 0; it is not subtracted from the three items
        // shown.
        QTest::newRow("negative remainder") << withItems(R"("previewRemainder":-4)") << "3 items";
        // 2.9 is cut to 2, so the total is 3 + 2 = 5; rounding would give 6.
        QTest::newRow("remainder fraction cut") << withItems(R"("previewRemainder":2.9)") << "Showing 3 of 5 items";
        QTest::newRow("null remainder") << withItems(R"("previewRemainder":null)") << "3 items";
        QTest::newRow("items win over grid and analysis")
            << withItems(R"("previewVisual":{"kind":"statGrid","stats":[{"label":"x"}]},"analysis":{})") << "3 items";
        // An empty item list does not end the choice, it passes on to the grid. Stats are counted
        // without a look at their content, so four empty objects make 4.
        QTest::newRow("grid of 4 stats") << QByteArray(R"({"previewItems":[],"previewVisual":{"kind":"statGrid","stats":[{},{},{},{}]}})")
                                         << "4 signals";
        QTest::newRow("grid wins over analysis")
            << QByteArray(R"({"previewVisual":{"kind":"statGrid","stats":[{},{}]},"analysis":{"headline":"h"}})") << "2 signals";
        // The presence of the object is enough, even with no headline in it.
        QTest::newRow("analysis alone") << QByteArray(R"({"analysis":{}})") << "Synthesis";
        QTest::newRow("empty grid with analysis")
            << QByteArray(R"({"previewVisual":{"kind":"statGrid","stats":[]},"analysis":{}})") << "Synthesis";
        // Stats count only under the kind statGrid, so this one falls through to the analysis.
        QTest::newRow("another visual kind with stats")
            << QByteArray(R"({"previewVisual":{"kind":"bars","stats":[{}]},"analysis":{}})") << "Synthesis";
        QTest::newRow("visual of another JSON kind counts as missing")
            << QByteArray(R"({"previewVisual":"statGrid","analysis":{}})") << "Synthesis";
        QTest::newRow("empty grid alone") << QByteArray(R"({"previewVisual":{"kind":"statGrid","stats":[]}})") << "";
        QTest::newRow("kind that is not text") << QByteArray(R"({"previewVisual":{"kind":5,"stats":[{}]}})") << "";
        QTest::newRow("analysis of another kind") << QByteArray(R"({"analysis":["a"]})") << "";
        QTest::newRow("null items") << QByteArray(R"({"previewItems":null})") << "";
        QTest::newRow("empty object") << QByteArray("{}") << "";
    }

    void subtitles()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, subtitle);
        const Json module = J(data.constData());
        const std::optional<HomeWidget> card = pharmacyProvider().build(&module);
        // The yes-or-no rule and the built card must agree on every row here, so both are held to
        // the same expected value.
        QCOMPARE(GenericListWidgetProvider::shows(module), !subtitle.isEmpty());
        QCOMPARE(card.has_value(), !subtitle.isEmpty());
        if (card) QCOMPARE(card->subtitle, std::optional<QString>(subtitle));
    }

    // Lists and the remainder are read strictly; the visual and the analysis leniently.
    void valuesOfTheWrongKindFail_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("failsShows"); // the card-or-not rule fails too, not only the card

        // A value of the wrong kind throws, unlike the null items above, which count as missing
        // and merely give no card.
        QTest::newRow("items as a map") << QByteArray(R"({"previewItems":{"id":"a"}})") << true;
        QTest::newRow("items as text") << QByteArray(R"({"previewItems":"3"})") << true;
        QTest::newRow("stats as a map") << QByteArray(R"({"previewVisual":{"kind":"statGrid","stats":{}}})") << true;
        // The yes-or-no rule does not read the remainder, so it still answers true while build
        // throws. A true answer is therefore no promise that build succeeds.
        QTest::newRow("remainder as text") << withItems(R"("previewRemainder":"9")") << false;
        // The remainder is checked even when the analysis, not an item list, is what earns the
        // card.
        QTest::newRow("remainder as a list beside an analysis") << QByteArray(R"({"analysis":{},"previewRemainder":[1]})") << false;
    }

    void valuesOfTheWrongKindFail()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, failsShows);
        const Json module = J(data.constData());
        QVERIFY_THROWS_EXCEPTION(json::TypeError, pharmacyProvider().build(&module));
        if (failsShows) {
            QVERIFY_THROWS_EXCEPTION(json::TypeError, GenericListWidgetProvider::shows(module));
        } else {
            QVERIFY(GenericListWidgetProvider::shows(module));
        }
    }

    void cardFields()
    {
        // One item and a remainder of 4 give "Showing 1 of 5 items". The extra "ignored" field is
        // there to show that the metadata is a selection and not the whole module.
        const Json module = J(R"({"shapeId":"pharmacy_stock","previewItems":[{"id":"a","title":"Paracetamol"}],
                                  "previewRemainder":4,"ignored":true})");
        const std::optional<HomeWidget> card = pharmacyProvider().build(&module);
        QVERIFY(card);
        QCOMPARE(card->id, QStringLiteral("hospital_pharmacy_inventory"));
        QCOMPARE(card->type, WidgetType::info);
        QCOMPARE(card->priority, WidgetPriority::high);
        QCOMPARE(card->title, QStringLiteral("Pharmacy Stock"));
        QCOMPARE(card->subtitle, std::optional<QString>(QStringLiteral("Showing 1 of 5 items")));
        QCOMPARE(card->description, std::nullopt);
        QCOMPARE(card->icon, char32_t(57641));
        QCOMPARE(card->iconAsset, std::nullopt);
        QCOMPARE(card->color, quint32(0xFFD97548));
        QCOMPARE(card->actionLabel, std::nullopt);
        QCOMPARE(card->actionRoute, std::nullopt);
        QVERIFY(card->isDismissible);
        QVERIFY(card->isFresh);
        QVERIFY(card->createdAt.isValid());
        QCOMPARE(card->createdAt.timeSpec(), Qt::LocalTime);
        QVERIFY(card->metadata);
        QCOMPARE(dumped(*card->metadata), dumped(*buildWidgetMetadata(&module)));
        QVERIFY(!json::exact::at(*card->metadata, "ignored"));
        // A module without data yet is passed as null and gives no card.
        QVERIFY(!pharmacyProvider().build(nullptr));
    }

    // The rows stand on both sides of each boundary: 12 is high and 11 medium, 7 is medium and 6
    // low.
    void cardPriorityFollowsTheProvider_data()
    {
        QTest::addColumn<int>("providerPriority");
        QTest::addColumn<WidgetPriority>("cardPriority");
        QTest::newRow("16") << 16 << WidgetPriority::high;
        QTest::newRow("12") << 12 << WidgetPriority::high;
        QTest::newRow("11") << 11 << WidgetPriority::medium;
        QTest::newRow("9") << 9 << WidgetPriority::medium;
        QTest::newRow("7") << 7 << WidgetPriority::medium;
        QTest::newRow("6") << 6 << WidgetPriority::low;
        QTest::newRow("0") << 0 << WidgetPriority::low;
    }

    void cardPriorityFollowsTheProvider()
    {
        QFETCH(int, providerPriority);
        QFETCH(WidgetPriority, cardPriority);
        GenericListWidgetProvider provider({QStringLiteral("m"), QStringLiteral("M"), providerPriority, char32_t(1), QStringLiteral("things")});
        QCOMPARE(provider.priority(), providerPriority);
        // An analysis object is the least that yields a card, which the unchecked access to the
        // built card below depends on.
        const Json module = J(R"({"analysis":{}})");
        QCOMPARE(provider.build(&module)->priority, cardPriority);
    }

    // The configured modules, as the registration table lists them (code points in decimal).
    void configuredModules()
    {
        struct Expected {
            const char* id;
            const char* title;
            int priority;
            int icon;
            const char* noun;
        };
        // Compared by index, so a module added, removed or moved in the configured list needs the
        // same change at the same place here.
        const Expected expected[] = {
            {"party_voter_concerns_inbox", "Voter Concerns Inbox", 14, 57591, "issue categories"},
            {"party_issue_pulse", "Issue Pulse by Constituency", 13, 57554, "constituencies"},
            {"party_press_coverage", "Important Developments", 12, 57548, "developments"},
            {"party_leader_spotlight", "Leader Spotlight", 14, 57759, "leaders"},
            {"marketing_signal", "Marketing Signal", 13, 57909, "campaigns"},
            {"news_watch", "Stories to watch", 9, 57548, "stories"},
            {"poultry_shed_pulse", "What's happening on the Farm", 16, 57765, "sheds"},
            {"poultry_production", "Today's Production", 14, 57949, "updates"},
            {"poultry_mortality", "Mortality & Health", 14, 58097, "updates"},
            {"poultry_pending_actions", "Pending Farm Actions", 13, 57808, "actions"},
            {"poultry_inventory", "Feed & Raw Materials", 12, 57641, "items"},
            {"restaurant_floor_pulse", "What's happening at Brennick Café", 16, 57765, "cameras"},
            {"restaurant_reservations", "Reservations Ahead", 14, 58048, "reservations"},
            {"restaurant_staff", "Kitchen & Service Staff", 13, 58028, "staff"},
            {"restaurant_inventory", "Inventory & Wastage", 12, 58235, "items"},
            {"restaurant_revenue", "Revenue Today", 13, 57514, "updates"},
            {"retail_floor_pulse", "What's happening at Tavrello Mall", 16, 57765, "cameras"},
            {"retail_footfall", "Live Footfall Pulse", 15, 58297, "segments"},
            {"retail_bills", "Today's Bills & Avg Ticket", 14, 57548, "metrics"},
            {"retail_inventory", "Inventory Health", 12, 58342, "items"},
            {"retail_attendance", "Staff Attendance", 11, 58903, "updates"},
            {"hospital_ward_pulse", "What's happening at Olvarine Hospital", 16, 57765, "wards"},
            {"hospital_census", "Today's Census", 14, 58050, "signals"},
            {"hospital_pharmacy_inventory", "Pharmacy Stock", 12, 57641, "items"},
            {"salon_floor_pulse", "What's happening at Corvessa", 16, 57678, "locations"},
            {"salon_daily_book", "Today's Book", 14, 58039, "signals"},
            {"salon_retail_shelf", "Retail Shelf", 12, 57691, "items"},
        };
        const QList<GenericListModule>& modules = GenericListWidgetProvider::modules();
        // A failed QCOMPARE leaves the test, so the loop below cannot index past the end of the
        // shorter list.
        QCOMPARE(modules.size(), qsizetype(std::size(expected)));
        const Json module = J(R"({"previewItems":[{"id":"a","title":"A"},{"id":"b","title":"B"}]})");
        for (qsizetype i = 0; i < modules.size(); ++i) {
            const Expected& e = expected[i];
            const GenericListModule& m = modules.at(i);
            // Read as UTF-8 because some titles hold characters outside ASCII, such as the é in
            // Café.
            QCOMPARE(m.moduleId, QString::fromUtf8(e.id));
            QCOMPARE(m.title, QString::fromUtf8(e.title));
            QCOMPARE(m.priority, e.priority);
            QCOMPARE(int(m.icon), e.icon);
            QCOMPARE(m.noun, QString::fromUtf8(e.noun));
            // Two items and no remainder make the subtitle "2 " plus the noun, for example "2
            // sheds", which proves that each module's own noun reaches its card.
            const std::optional<HomeWidget> card = GenericListWidgetProvider(m).build(&module);
            QCOMPARE(card->subtitle, std::optional<QString>(QStringLiteral("2 ") + QString::fromUtf8(e.noun)));
            QCOMPARE(card->title, QString::fromUtf8(e.title));
        }
        // Entries before this index, the first six up to news_watch, are registered ahead of the
        // queue providers and the rest after them. Inserting a module in the first group means
        // raising the constant too.
        QCOMPARE(modules.at(GenericListWidgetProvider::kRegisteredBeforeQueues).moduleId, QStringLiteral("poultry_shed_pulse"));
    }
};
MORVANE_TEST(GenericListWidgetTests)

#include "generic_list_tests.moc"
