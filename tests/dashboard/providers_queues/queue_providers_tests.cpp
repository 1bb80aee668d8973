// The ten queue and preview cards: their fixed fields, when a module's data gives a card, the
// subtitles composed from the preview keys, and which values of the wrong kind fail a card.

#include "queue_providers_fixture.h"

#include "support/json_literal.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/json.h"
#include "utils/json_read.h"

#include <QTest>

namespace {

// The card of this data as one line: the subtitle, "(no card)", or "(fails)" when a value of
// the wrong kind fails the call.
QString outcome(const QString& module, const char* data)
{
    // Lookup and parsing stay outside the try, so an unknown module id leaves as an exception and
    // cannot pass for "(fails)".
    const auto provider = queueProvider(module);
    const Json json = J(data);
    try {
        const std::optional<HomeWidget> card = provider->build(&json);
        // An empty optional means the data gives no card; a card that merely lacks a subtitle gets
        // its own mark, so the two cannot be confused.
        if (!card) return QStringLiteral("(no card)");
        return card->subtitle.value_or(QStringLiteral("(no subtitle)"));
    } catch (const json::TypeError&) {
        // Only the JSON kind error is turned into text. Another exception type would leave the
        // function and fail the test.
        return QStringLiteral("(fails)");
    }
}

// Like outcome, but asks only whether there is a card, through hasCardFor. The two can differ for
// the same data: an empty object gives calendar_queue a "no" here, while build still makes a card
// from it.
QString showsOutcome(const QString& module, const char* data)
{
    const auto provider = queueProvider(module);
    const Json json = J(data);
    try {
        return provider->hasCardFor(json) ? QStringLiteral("yes") : QStringLiteral("no");
    } catch (const json::TypeError&) {
        return QStringLiteral("(fails)");
    }
}

} // namespace

// Runs each provider directly on JSON literals, with no orchestrator or stream. Most tests are a
// table and a short body that reduces the result to text through outcome or showsOutcome, so a new
// rule usually needs just a new row. The rows for build and those for hasCardFor are kept apart
// because the two calls answer differently for some data.
class QueueProviderTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every fixed field of each card, as the dashboard receives it (the time and the metadata
    // aside), and the provider's module id and priority.
    void cardConstants_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<int>("providerPriority");
        QTest::addColumn<QString>("iconAsset");
        QTest::addColumn<QString>("fields");
        // The module id serves as the row name too, so a failure names its card. The fields text
        // is compared whole, which makes the order of its keys part of the expectation.
        const auto row = [](const char* module, int priority, const char* asset, const char* fields) {
            QTest::newRow(module) << QString::fromUtf8(module) << priority << QString::fromUtf8(asset)
                                  << QString::fromUtf8(fields);
        };
        row("calendar_queue", 12, "assets/icons/calendar.svg",
            R"({"id":"calendar_queue","type":"info","priority":"high","title":"Calendar decisions","description":null,"icon":57591,"color":4292441416,"actionLabel":"Review","actionRoute":"/approvals?lens=calendar","isDismissible":true})");
        // "Today" is the title used when the data has none, as here; todayTitle covers a title
        // taken from the data.
        row("today_briefing", 11, "assets/icons/calendar.svg",
            R"({"id":"today_briefing","type":"info","priority":"medium","title":"Today","description":null,"icon":57443,"color":4292441416,"actionLabel":"See full day","actionRoute":"/calendar/today","isDismissible":true})");
        // The one card in this table that cannot be dismissed.
        row("party_constituency_heat_map", 15, "assets/icons/region.svg",
            R"({"id":"party_constituency_heat_map","type":"info","priority":"high","title":"Constituency Heat Map","description":null,"icon":57576,"color":4292441416,"actionLabel":null,"actionRoute":null,"isDismissible":false})");
        row("engagement_queue", 30, "",
            R"({"id":"engagement_queue","type":"info","priority":"high","title":"Public Comments","description":null,"icon":57623,"color":4292441416,"actionLabel":null,"actionRoute":null,"isDismissible":true})");
        row("messaging_queue", 31, "",
            R"({"id":"messaging_queue","type":"info","priority":"high","title":"Direct Messages","description":null,"icon":58381,"color":4292441416,"actionLabel":null,"actionRoute":null,"isDismissible":true})");
        row("reviews_queue", 32, "",
            R"({"id":"reviews_queue","type":"info","priority":"high","title":"Reviews","description":null,"icon":57718,"color":4292441416,"actionLabel":null,"actionRoute":null,"isDismissible":true})");
        row("inbox_queue", 33, "",
            R"({"id":"inbox_queue","type":"info","priority":"high","title":"Inbox queue","description":null,"icon":57615,"color":4292441416,"actionLabel":"Review","actionRoute":"/approvals?lens=email","isDismissible":true})");
        row("invoices", 34, "",
            R"({"id":"invoices","type":"info","priority":"high","title":"Invoices","description":null,"icon":58323,"color":4292441416,"actionLabel":null,"actionRoute":null,"isDismissible":true})");
        // Priorities need not be unique: calendar_queue has 12 as well.
        row("cash_position", 12, "",
            R"({"id":"cash_position","type":"info","priority":"high","title":"Cash Position","description":null,"icon":57860,"color":4292441416,"actionLabel":null,"actionRoute":null,"isDismissible":true})");
        // The colour is not fixed for this card. The test data has an empty stat list, which gives
        // the success colour: 4279204623 is 0xFF0F7B0F, the value vendorColours expects for
        // "nothing".
        row("vendor_health", 7, "assets/icons/social-media.svg",
            R"({"id":"vendor_health","type":"info","priority":"medium","title":"Vendor Health","description":null,"icon":58239,"color":4279204623,"actionLabel":"Manage","actionRoute":"/settings/accounts","isDismissible":true})");
    }
    void cardConstants()
    {
        QFETCH(QString, module);
        QFETCH(int, providerPriority);
        QFETCH(QString, iconAsset);
        QFETCH(QString, fields);
        const auto provider = queueProvider(module);
        QCOMPARE(provider->moduleId(), module);
        QCOMPARE(provider->priority(), providerPriority);
        // Data that gives every one of them a card, and a metadata copy of its preview items.
        const Json data =
            J(R"({"previewItems":[{"id":"a","title":"Item"}],"previewVisual":{"kind":"statGrid","stats":[]}})");
        // Read before the build, so that the card's creation time must fall between this moment
        // and the check below.
        const QDateTime before = QDateTime::currentDateTime();
        const std::optional<HomeWidget> card = provider->build(&data);
        QVERIFY(card);
        Json written = card->toJson();
        // These keys depend on the data or the clock, or are checked on the card itself below.
        // Whatever else toJson writes is compared, so a field added there fails each row until the
        // expected text has it.
        for (const char* key : {"subtitle", "action", "createdAt", "dismissedAt", "metadata", "isFresh"})
            written.erase(key);
        QCOMPARE(dumped(written), fields);
        // A missing asset and an empty one both match the empty text in the table.
        QCOMPARE(card->iconAsset.value_or(QString()), iconAsset);
        QVERIFY(card->isFresh);
        // Both bounds are inclusive because the clock may not advance between the readings.
        QVERIFY(card->createdAt >= before && card->createdAt <= QDateTime::currentDateTime());
        // Checked separately, since QDateTime compares instants: a UTC time for the same moment
        // would pass the range check.
        QCOMPARE(card->createdAt.timeSpec(), Qt::LocalTime);
        QVERIFY(card->metadata);
        // Shows that build attaches the metadata copied from the data, and not just some object.
        // The check before it guards the dereference.
        QVERIFY(json::exact::at(*card->metadata, "previewItems"));
        // The module's own data is what the card was made of; no data gives no card.
        QVERIFY(!provider->build(nullptr));
    }

    // A tap or a dismissal only writes its line, under the provider's tag.
    void tapAndDismissalLines_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("tag");
        // The tags are listed because they do not follow from the module ids or class names by one
        // rule: reviews, invoices, cash and vendor health keep "Widget" in the tag, the other six
        // drop it.
        const QList<std::pair<const char*, const char*>> tags{
            {"calendar_queue", "CalendarQueueProvider"},
            {"today_briefing", "TodayBriefingProvider"},
            {"party_constituency_heat_map", "ConstituencyHeatMapProvider"},
            {"engagement_queue", "EngagementQueueProvider"},
            {"messaging_queue", "MessagingQueueProvider"},
            {"reviews_queue", "ReviewsWidgetProvider"},
            {"inbox_queue", "InboxQueueProvider"},
            {"invoices", "InvoicesWidgetProvider"},
            {"cash_position", "CashPositionWidgetProvider"},
            {"vendor_health", "VendorHealthWidgetProvider"},
        };
        for (const auto& [module, tag] : tags)
            QTest::newRow(module) << QString::fromUtf8(module) << QString::fromUtf8(tag);
    }
    void tapAndDismissalLines()
    {
        QFETCH(QString, module);
        QFETCH(QString, tag);
        const auto provider = queueProvider(module);
        // Expected messages have to be registered before the calls that write them. QTest also
        // fails the test if a registered message never arrives, so this checks the exact line as
        // well as silencing it.
        QTest::ignoreMessage(QtDebugMsg, qPrintable("[" + tag + "] Widget tapped: " + module));
        QTest::ignoreMessage(QtDebugMsg, qPrintable("[" + tag + "] Widget dismissed: " + module));
        await(provider->onWidgetTapped(module));
        await(provider->onWidgetDismissed(module));
    }

    // The subtitle each module's data gives, or no card, or a failed call.
    void subtitles_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("expected");
        // Texts go through fromUtf8 because the rows contain characters outside ASCII, such as "₹"
        // and "·".
        const auto row = [](const char* name, const char* module, const char* data, const char* expected) {
            QTest::newRow(name) << QString::fromUtf8(module) << QString::fromUtf8(data) << QString::fromUtf8(expected);
        };
        // Analysis queues: the trimmed headline first, then the count of preview items.
        row("calendar headline", "calendar_queue", R"({"analysis":{"headline":"  Two clashes on Friday \n"}})",
            "Two clashes on Friday");
        row("calendar headline over items", "calendar_queue",
            R"({"analysis":{"headline":"Busy week"},"previewItems":[1,2]})", "Busy week");
        // Trimming comes before the emptiness test, so a headline of spaces counts as none and the
        // item count decides.
        row("calendar blank headline", "calendar_queue", R"({"analysis":{"headline":"   "}})", "Nothing waiting");
        row("calendar empty analysis", "calendar_queue", R"({"analysis":{}})", "Nothing waiting");
        row("calendar one", "calendar_queue", R"({"previewItems":[{}]})", "1 calendar decision ready");
        row("calendar three", "calendar_queue", R"({"previewItems":[{},{},{}],"analysis":{"headline":""}})",
            "3 calendar decisions ready");
        // An analysis that is not an object is treated as absent, and the one item gives the
        // subtitle. A headline of the wrong kind inside a real analysis object is different: it
        // fails the card.
        row("calendar analysis not an object", "calendar_queue", R"({"analysis":"x","previewItems":[{}]})",
            "1 calendar decision ready");
        // build makes a card here although hasCardFor answers "no" for the same data. For this
        // module the decision to show a card lies with hasCardFor, so build alone must not be used
        // as that test.
        row("calendar empty data", "calendar_queue", R"({})", "Nothing waiting");
        row("inbox one", "inbox_queue", R"({"previewItems":[{}]})", "1 email ready for your decision");
        row("inbox three", "inbox_queue", R"({"previewItems":[{},{},{}]})", "3 emails ready for your decision");
        // A null headline reads as missing, not as a value of the wrong kind.
        row("inbox clear", "inbox_queue", R"({"analysis":{"headline":null}})", "Inbox is clear");
        row("inbox headline", "inbox_queue",
            R"({"analysis":{"headline":"Two replies look urgent"},"previewItems":[{}]})", "Two replies look urgent");
        row("today one block", "today_briefing", R"({"previewItems":[{}]})", "1 block today");
        row("today blocks", "today_briefing", R"({"previewItems":[{},{}]})", "2 blocks today");
        row("today nothing", "today_briefing", R"({"analysis":{},"previewItems":[]})", "Nothing scheduled");
        row("today headline", "today_briefing", R"({"analysis":{"headline":"Light morning"},"previewItems":[]})",
            "Light morning");
        // Reply queues: the action items count before the preview items.
        row("engagement empty queue", "engagement_queue", R"({"actionQueue":{"items":[]}})", "All caught up");
        // The presence of the queue object is enough for a card; its items may be empty or
        // missing.
        row("engagement queue without items key", "engagement_queue", R"({"actionQueue":{}})", "All caught up");
        row("engagement no queue", "engagement_queue", R"({"previewItems":[]})", "(no card)");
        // A list in place of the queue object counts as no queue, so with no preview items either
        // there is no card.
        row("engagement queue not an object", "engagement_queue", R"({"actionQueue":[1]})", "(no card)");
        row("engagement one", "engagement_queue", R"({"previewItems":[{}]})", "1 comment · proposed replies ready");
        // An empty action queue does not fix the count at zero: the three preview items are
        // counted instead.
        row("engagement preview when queue empty", "engagement_queue",
            R"({"actionQueue":{"items":[]},"previewItems":[{},{},{}]})", "3 comments · proposed replies ready");
        // The counts are not added and the larger one does not win: two action items beat five
        // preview items.
        row("messaging action items count", "messaging_queue",
            R"({"actionQueue":{"items":[{},{}]},"previewItems":[{},{},{},{},{}]})",
            "2 messages · proposed replies ready");
        row("messaging one", "messaging_queue", R"({"actionQueue":{"items":[{}]}})",
            "1 message · proposed replies ready");
        row("messaging nothing", "messaging_queue", R"({})", "(no card)");
        // Unlike the other two reply queues, reviews has a card even for empty data.
        row("reviews empty", "reviews_queue", R"({})", "All caught up");
        row("reviews one", "reviews_queue", R"({"previewItems":[{}]})", "1 review · drafted replies ready");
        row("reviews queue", "reviews_queue", R"({"actionQueue":{"items":[{},{}]},"previewItems":[{}]})",
            "2 reviews · drafted replies ready");
        // Invoices: the overdue amount, then decisions, then the queue's synthesis, then invoices due.
        row("invoices overdue value", "invoices",
            R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Due","value":"3"},{"label":"Overdue · 3","value":"₹42,000"}]},"actionQueue":{"items":[{}]}})",
            "₹42,000 overdue");
        // With no amount to show, the label itself becomes the subtitle, in its own spelling. The
        // capitals also show that the match on "overdue" ignores case.
        row("invoices overdue empty value", "invoices",
            R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"OVERDUE · 2","value":""}]}})", "OVERDUE · 2");
        // Only a text value is used as the amount; the number 42000 is passed over and the label
        // is shown.
        row("invoices overdue number value", "invoices",
            R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Overdue · 2","value":42000}]}})", "Overdue · 2");
        // The search goes on past entries that do not match: a label without the dot, an entry
        // that is no object, and a label that is no text. The fourth entry matches and gives "₹5
        // overdue". A numeric label is skipped here, whereas vendor_health fails on one.
        row("invoices overdue without dot", "invoices",
            R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Overdue","value":"₹9"},"x",{"label":7},{"label":"Overdue · 1","value":"₹5"}]}})",
            "₹5 overdue");
        // Stats are read only from a "statGrid", so the overdue entry in a "meter" has no effect.
        row("invoices grid of another kind", "invoices",
            R"({"previewVisual":{"kind":"meter","stats":[{"label":"Overdue · 1","value":"₹5"}]}})",
            "Nothing waiting on your decision here right now.");
        // For invoices, stats that are not a list count as no stats, and the preview item decides.
        // The same data shape fails the vendor_health card.
        row("invoices stats not a list", "invoices",
            R"({"previewVisual":{"kind":"statGrid","stats":{}},"previewItems":[{}]})", "1 due in the next 7 days");
        // The one queued decision comes before the two preview items.
        row("invoices one decision", "invoices", R"({"actionQueue":{"items":[{}]},"previewItems":[{},{}]})",
            "1 invoice waiting for your decision");
        row("invoices decisions", "invoices", R"({"actionQueue":{"items":[{},{},{}]}})",
            "3 invoices waiting for your decision");
        row("invoices nothing", "invoices", R"({})", "Nothing waiting on your decision here right now.");
        row("invoices synthesis", "invoices",
            R"({"actionQueue":{"items":[],"synthesisOnEmpty":"  All paid up this week. "}})", "All paid up this week.");
        // The synthesis is trimmed first, so a blank one gives way to the standard text.
        row("invoices blank synthesis", "invoices", R"({"actionQueue":{"synthesisOnEmpty":" "}})",
            "Nothing waiting on your decision here right now.");
        // Preview items come before the synthesis: with four of them, the text in synthesisOnEmpty
        // is not shown.
        row("invoices due", "invoices", R"({"previewItems":[{},{},{},{}],"actionQueue":{"synthesisOnEmpty":"unused"}})",
            "4 due in the next 7 days");
        // Cash: the latest snapshot's title.
        row("cash empty", "cash_position", R"({"previewItems":[]})",
            "Connect Razorpay or Zoho Books and I'll start tracking cash for you.");
        row("cash missing", "cash_position", R"({})",
            "Connect Razorpay or Zoho Books and I'll start tracking cash for you.");
        // Only the first item is read, so the list must arrive with the latest snapshot in front.
        row("cash snapshot", "cash_position", R"({"previewItems":[{"title":"₹3.2L in the bank"},{"title":"older"}]})",
            "₹3.2L in the bank");
        // A snapshot without a title has its own text, apart from the one for no snapshots at all.
        row("cash untitled", "cash_position", R"({"previewItems":[{"title":null}]})", "Waiting on your first snapshot");
        // Heat map: the shown constituencies of all of them.
        row("heat map remainder", "party_constituency_heat_map",
            R"({"previewItems":[1,2,3,4,5],"previewRemainder":12})", "Showing 5 of 17 constituencies");
        // The total is shown items plus remainder, 5 + 12 = 17 in the row above. A remainder of
        // zero means all are shown, so the "of" form is dropped.
        row("heat map no remainder", "party_constituency_heat_map",
            R"({"previewItems":[1,2,3,4,5],"previewRemainder":0})", "5 constituencies");
        // The remainder is cut, not rounded: 2.9 becomes 2, and 1 + 2 = 3.
        row("heat map fraction cut", "party_constituency_heat_map", R"({"previewItems":[1],"previewRemainder":2.9})",
            "Showing 1 of 3 constituencies");
        // 0.5 is cut to 0 before the comparison, so this reads like no remainder.
        row("heat map under one", "party_constituency_heat_map", R"({"previewItems":[1],"previewRemainder":0.5})",
            "1 constituencies");
        // The remainder alone cannot make a card; there must be at least one item to show.
        row("heat map no items", "party_constituency_heat_map", R"({"previewItems":[],"previewRemainder":4})",
            "(no card)");
        // Vendor health: the counts of the stat grid.
        row("vendor none", "vendor_health", R"({"previewVisual":{"kind":"statGrid"}})", "No connected accounts yet");
        // Labels match in any case, and a count may be a number or, as in the next row, a text of
        // digits.
        row("vendor one healthy", "vendor_health",
            R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Healthy","value":1}]}})", "1 account healthy");
        // Once an account is broken or needs attention, the healthy count is left out: the 4 does
        // not appear.
        row("vendor mixed", "vendor_health",
            R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"healthy","value":"4"},{"label":"attention","value":1},{"label":"BROKEN","value":2}]}})",
            "2 broken · 1 need attention");
        row("vendor attention", "vendor_health",
            R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"attention","value":3}]}})",
            "3 accounts need attention");
        row("vendor one attention", "vendor_health",
            R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"attention","value":1}]}})",
            "1 account needs attention");
        row("vendor broken", "vendor_health",
            R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"broken","value":"5"},{"label":"healthy","value":2}]}})",
            "5 accounts broken");
        row("vendor one broken", "vendor_health",
            R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"broken","value":1}]}})", "1 account broken");
        // A repeated label replaces the earlier count instead of adding to it. The second "broken"
        // sets 2 back to 0, so the card reports the 3 healthy accounts.
        row("vendor later stat wins", "vendor_health",
            R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"broken","value":2},{"label":"broken","value":0},{"label":"healthy","value":3}]}})",
            "3 accounts healthy");
        // Fractions, the text "3.0", empty text and booleans give no count and do not fail the
        // card. All three counts stay at zero, which reads as no accounts.
        row("vendor values that are no whole number", "vendor_health",
            R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"broken","value":1.5},{"label":"attention","value":"3.0"},{"label":"healthy","value":""},{"label":"healthy","value":true}]}})",
            "No connected accounts yet");
        // Entries that are no object, have no label or have an unknown label are skipped; the last
        // entry alone supplies the count.
        row("vendor odd entries skipped", "vendor_health",
            R"({"previewVisual":{"kind":"statGrid","stats":[3,"x",{"value":9},{"label":"other","value":9},{"label":"healthy","value":2}]}})",
            "2 accounts healthy");
        row("vendor another kind", "vendor_health",
            R"({"previewVisual":{"kind":"stats","stats":[{"label":"healthy","value":2}]}})", "(no card)");
        // This card depends on the stat grid alone; preview items do not bring it up.
        row("vendor no visual", "vendor_health", R"({"previewItems":[{}]})", "(no card)");
        // Values of the wrong kind where the rules read a kind fail the card.
        row("calendar items an object", "calendar_queue", R"({"previewItems":{},"analysis":{}})", "(fails)");
        row("calendar headline a number", "calendar_queue", R"({"analysis":{"headline":3}})", "(fails)");
        // The title is read by its kind too, so a number fails the card even though the subtitle
        // would not need it.
        row("today title a number", "today_briefing", R"({"title":3,"analysis":{}})", "(fails)");
        row("messaging queue items an object", "messaging_queue", R"({"actionQueue":{"items":{}}})", "(fails)");
        row("reviews items text", "reviews_queue", R"({"previewItems":"3"})", "(fails)");
        row("invoices synthesis a number", "invoices", R"({"actionQueue":{"synthesisOnEmpty":1}})", "(fails)");
        row("cash first item not an object", "cash_position", R"({"previewItems":["₹3"]})", "(fails)");
        row("cash title a number", "cash_position", R"({"previewItems":[{"title":3}]})", "(fails)");
        // A text remainder fails this card, while the metadata copy merely leaves such a value
        // out.
        row("heat map remainder text", "party_constituency_heat_map", R"({"previewItems":[1],"previewRemainder":"2"})",
            "(fails)");
        // The label must be text if it is present; only the value may be of another kind without
        // failing the card.
        row("vendor label a number", "vendor_health",
            R"({"previewVisual":{"kind":"statGrid","stats":[{"label":1,"value":2}]}})", "(fails)");
        row("vendor stats an object", "vendor_health", R"({"previewVisual":{"kind":"statGrid","stats":{}}})",
            "(fails)");
    }
    void subtitles()
    {
        QFETCH(QString, module);
        QFETCH(QString, data);
        QFETCH(QString, expected);
        // The UTF-8 bytes are a temporary that lives until the comparison is done, long enough for
        // the pointer passed to outcome.
        QCOMPARE(outcome(module, data.toUtf8().constData()), expected);
    }

    // Whether present data gives a card at all: what hasWidgets answers.
    void showsCard_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, const char* module, const char* data, const char* expected) {
            QTest::newRow(name) << QString::fromUtf8(module) << QString::fromUtf8(data) << QString::fromUtf8(expected);
        };
        // These three share one rule: a non-empty item list or an analysis object brings up the
        // card. An action queue does not count for them.
        for (const char* module : {"calendar_queue", "inbox_queue", "today_briefing"}) {
            const QByteArray m(module);
            row(m + " empty", module, R"({})", "no");
            row(m + " no items", module, R"({"previewItems":[]})", "no");
            row(m + " items", module, R"({"previewItems":[{}]})", "yes");
            row(m + " analysis", module, R"({"analysis":{}})", "yes");
            row(m + " analysis text", module, R"({"analysis":"x"})", "no");
            row(m + " action queue alone", module, R"({"actionQueue":{}})", "no");
            // The kind of previewItems is checked even though the analysis would be enough for a
            // "yes", so bad items cannot hide behind it.
            row(m + " items an object", module, R"({"previewItems":{},"analysis":{}})", "(fails)");
        }
        // Here the second way to a card is an action queue object, even one with no items, and an
        // analysis does not count.
        for (const char* module : {"engagement_queue", "messaging_queue"}) {
            const QByteArray m(module);
            row(m + " empty", module, R"({})", "no");
            row(m + " items", module, R"({"previewItems":[{}]})", "yes");
            row(m + " queue", module, R"({"actionQueue":{"items":[]}})", "yes");
            row(m + " queue text", module, R"({"actionQueue":"x"})", "no");
            row(m + " analysis alone", module, R"({"analysis":{}})", "no");
            row(m + " items an object", module, R"({"previewItems":{}})", "(fails)");
        }
        // These cards have something to say without data, such as "All caught up", so an empty
        // object is enough.
        for (const char* module : {"reviews_queue", "invoices", "cash_position"}) {
            row(QByteArray(module) + " empty", module, R"({})", "yes");
        }
        row("heat map empty", "party_constituency_heat_map", R"({"previewItems":[]})", "no");
        row("heat map items", "party_constituency_heat_map", R"({"previewItems":[{}]})", "yes");
        row("heat map items an object", "party_constituency_heat_map", R"({"previewItems":{}})", "(fails)");
        // The kind alone decides; the grid needs no stats.
        row("vendor grid", "vendor_health", R"({"previewVisual":{"kind":"statGrid"}})", "yes");
        row("vendor other kind", "vendor_health", R"({"previewVisual":{"kind":"meter","stats":[]}})", "no");
        // A kind that is not text answers "no" and does not throw, unlike a wrong kind in
        // previewItems.
        row("vendor kind not text", "vendor_health", R"({"previewVisual":{"kind":1}})", "no");
        row("vendor visual a list", "vendor_health", R"({"previewVisual":[]})", "no");
    }
    void showsCard()
    {
        QFETCH(QString, module);
        QFETCH(QString, data);
        QFETCH(QString, expected);
        QCOMPARE(showsOutcome(module, data.toUtf8().constData()), expected);
    }

    // Text in the data is trimmed and wins; blank, null and missing all fall back to "Today". A
    // title of another kind fails the card, which the subtitle rows cover.
    void todayTitle_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("title");
        QTest::newRow("from the data") << R"({"title":"  Tuesday, 3 meetings ","analysis":{}})"
                                       << "Tuesday, 3 meetings";
        QTest::newRow("blank") << R"({"title":"   ","analysis":{}})"
                               << "Today";
        QTest::newRow("null") << R"({"title":null,"analysis":{}})"
                              << "Today";
        QTest::newRow("missing") << R"({"analysis":{}})"
                                 << "Today";
    }
    void todayTitle()
    {
        QFETCH(QString, data);
        QFETCH(QString, title);
        const Json json = J(data.toUtf8().constData());
        const std::optional<HomeWidget> card = TodayBriefingWidgetProvider().build(&json);
        QVERIFY(card);
        QCOMPARE(card->title, title);
    }

    // The worst state of the accounts colours the card: error, warning, success.
    void vendorColours_data()
    {
        // Rows hold just the stat list; the test wraps it in the "statGrid" object that the
        // provider requires.
        QTest::addColumn<QString>("stats");
        QTest::addColumn<quint32>("color");
        // Severity decides, not the count: one broken account outweighs four that need attention.
        // The u suffix keeps the literal the same type as the quint32 column, which QTest checks.
        QTest::newRow("broken") << R"([{"label":"broken","value":1},{"label":"attention","value":4}])" << 0xFFE53E3Eu;
        QTest::newRow("attention") << R"([{"label":"attention","value":"1"},{"label":"healthy","value":4}])"
                                   << 0xFFCA5D00u;
        QTest::newRow("healthy") << R"([{"label":"healthy","value":"4"}])" << 0xFF0F7B0Fu;
        // With no accounts there is no bad state to report, so the colour is the same as for
        // healthy ones.
        QTest::newRow("nothing") << R"([])" << 0xFF0F7B0Fu;
        // 1.5 is no whole number and is not counted, so it does not turn the card to the error
        // colour.
        QTest::newRow("broken as a fraction") << R"([{"label":"broken","value":1.5}])" << 0xFF0F7B0Fu;
    }
    void vendorColours()
    {
        QFETCH(QString, stats);
        QFETCH(quint32, color);
        const Json data = J((R"({"previewVisual":{"kind":"statGrid","stats":)" + stats + "}}").toUtf8().constData());
        const std::optional<HomeWidget> card = VendorHealthWidgetProvider().build(&data);
        // Stops the test here if there is no card, before the colour is read from an empty
        // optional.
        QVERIFY(card);
        QCOMPARE(card->color, color);
    }
};

MORVANE_TEST(QueueProviderTests)

#include "queue_providers_tests.moc"
