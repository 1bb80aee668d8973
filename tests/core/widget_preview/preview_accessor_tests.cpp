// What the dashboard asks of a card: the accessors' answer at their boundary (a value, or the
// empty value and the error, logged once), the reads kept per card, and whether a card has
// anything to show.

#include "models/widget_preview/home_widget_preview.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QTest>

#include <ctime>
#include <new>

namespace {

// The id also serves as the title. A null pointer leaves the metadata pointer empty, which is a
// different case from a card whose metadata is an empty map.
HomeWidget previewCard(const QString& id, const char* metadata)
{
    HomeWidget w;
    w.id = id;
    w.title = id;
    if (metadata) w.metadata = std::make_shared<const Json>(J(metadata));
    return w;
}

QStringList itemIds(const QList<HomeWidgetPreviewItem>& items)
{
    QStringList out;
    for (const auto& item : items) out.append(item.id);
    return out;
}

// One place that every metadata map of a test is built in, so that a new map surely lands
// where the freed one lived.
alignas(Json) unsigned char previewSameSlot[sizeof(Json)];

// Placement new puts the map into the static buffer, so the deleter may only run the destructor
// and must not free the memory. Just one map can live here at a time: the previous owner has to be
// gone before the next call.
std::shared_ptr<const Json> metadataInSameSlot(Json value)
{
    return std::shared_ptr<const Json>(new (previewSameSlot) Json(std::move(value)), [](const Json* j) { j->~Json(); });
}

// Anchored at the start, so it matches by prefix whatever key or widget the warning names.
const QRegularExpression kAnyPreviewWarning(QStringLiteral(R"(^\[HomeWidgetPreview\] )"));

} // namespace

class PreviewAccessorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The C library keeps the zone it has read, so tzset must follow the change of TZ. A fixed
        // zone keeps local time from depending on the machine that runs the tests.
        qputenv("TZ", "Asia/Kolkata");
        tzset();
    }

    // Rows, queued actions and stats make a card renderable. A series, a stream address or the
    // sentence of an empty queue does not do so by itself.
    void renderable_data()
    {
        QTest::addColumn<QString>("metadata"); // "-" for a card without metadata
        QTest::addColumn<bool>("renderable");
        QTest::newRow("no metadata") << "-" << false;
        QTest::newRow("a sparkline alone") << R"({"previewVisual":{"kind":"sparkline","series":[1,2,3]}})" << false;
        QTest::newRow("a stream alone") << R"({"previewVisual":{"kind":"stream","embedUrl":"https://s/x"}})" << false;
        QTest::newRow("one queued action, no rows") << R"({"actionQueue":{"items":[{"id":"pa-1","source":"email"}]}})" << true;
        QTest::newRow("an empty queue with a sentence") << R"({"actionQueue":{"items":[],"synthesisOnEmpty":"All caught up"}})" << false;
        QTest::newRow("one row") << R"({"previewItems":[{"id":"a","title":"t"}]})" << true;
        QTest::newRow("rows that are not maps") << R"({"previewItems":[1,"a"]})" << false;
        QTest::newRow("a stat grid") << R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Open","value":3}]}})" << true;
        // The row has no title, so the list of rows fails, yet the answer is still true through
        // the one stat. The visual names no kind either, so the stats count without "statGrid"
        // being spelled out.
        QTest::newRow("malformed rows, the stats still count")
            << R"({"previewItems":[{"id":"a"}],"previewVisual":{"stats":[{"value":3}]}})" << true;
        QTest::newRow("malformed rows alone") << R"({"previewItems":[{"id":"a"}]})" << false;
    }
    void renderable()
    {
        QFETCH(QString, metadata);
        QFETCH(bool, renderable);
        // The row's name steers the test: a name starting with "malformed" announces one warning.
        // Qt Test fails a row whose announced message never comes, so this also proves that the
        // failure is logged. Keep the prefix when renaming or adding such rows.
        if (QByteArray(QTest::currentDataTag()).startsWith("malformed")) QTest::ignoreMessage(QtWarningMsg, kAnyPreviewWarning);
        // Held in a variable because constData points into it, and the bytes must be there while
        // previewCard parses them.
        const QByteArray text = metadata.toUtf8();
        const HomeWidget card = previewCard(QStringLiteral("c"), metadata == "-" ? nullptr : text.constData());
        QCOMPARE(HomeWidgetPreview::hasRenderableContent(card), renderable);
    }

    // Missing metadata is no error: lists come back empty, single records unset and the remainder
    // 0. The supported sizes are the exception, as they fall back to small instead of an empty
    // list.
    void cardWithoutMetadataTakesEveryEmptyValue()
    {
        const HomeWidget card = previewCard(QStringLiteral("c"), nullptr);
        QVERIFY(HomeWidgetPreview::previewItems(card).ok());
        QVERIFY(HomeWidgetPreview::previewItems(card).value.isEmpty());
        QCOMPARE(HomeWidgetPreview::previewRemainder(card), qint64(0));
        QVERIFY(!HomeWidgetPreview::previewVisual(card).value);
        QVERIFY(!HomeWidgetPreview::actionQueue(card).value);
        QVERIFY(!HomeWidgetPreview::analysis(card).value);
        QVERIFY(!HomeWidgetPreview::playbar(card).value);
        QVERIFY(HomeWidgetPreview::suggestedActions(card).value.isEmpty());
        QVERIFY(HomeWidgetPreview::trackingHealth(card).value.isEmpty());
        QVERIFY(HomeWidgetPreview::pendingMemoryCaptures(card).value.isEmpty());
        QCOMPARE(HomeWidgetPreview::supportedSizes(card), QList<WidgetTileSize>{WidgetTileSize::small});
    }

    // One malformed card among good ones: it answers its empty values and the reason, logs one
    // line however often it is asked, and the cards around it read as usual.
    void malformedCardAmongGoodOnes()
    {
        // In the broken card the number title of b2 fails the whole list, so the good row b1 is
        // lost as well. Its remainder of 3 and its suggested action sit under other keys and must
        // survive.
        const QList<HomeWidget> cards{
            previewCard(QStringLiteral("tasks"), R"({"previewItems":[{"id":"t1","title":"Ship"}],"previewRemainder":2})"),
            previewCard(QStringLiteral("broken"),
                        R"({"previewItems":[{"id":"b1","title":"ok"},{"id":"b2","title":7}],"previewRemainder":3,"previewVisual":{"series":["x"]},"suggestedActions":[{"title":"Open inbox"}]})"),
            previewCard(QStringLiteral("calendar"), R"({"previewItems":[{"id":"e1","title":"Stand-up"}]})"),
        };
        // An ignored message is used up by a single match. The two calls therefore stand for
        // exactly one line per unreadable key, with the card's id and the reason in the text.
        QTest::ignoreMessage(QtWarningMsg,
                             R"([HomeWidgetPreview] Unreadable "previewItems" of widget broken: type error: "title" should be a string, got number)");
        QTest::ignoreMessage(QtWarningMsg,
                             R"([HomeWidgetPreview] Unreadable "previewVisual" of widget broken: type error: "series" should be a list of numbers, got string)");
        QStringList seen;
        // Three rounds imitate repeated drawing. The first one logs both lines, and from its end
        // on a further preview warning fails the test.
        for (int frame = 0; frame < 3; ++frame) {
            seen.clear();
            for (const HomeWidget& card : cards) {
                const auto items = HomeWidgetPreview::previewItems(card);
                // Packs a card's answer into one text: id, row ids, "!" on an error, then the
                // remainder. The broken card has no ids, an error and 3, which gives "broken:!+3".
                seen.append(card.id + ':' + itemIds(items.value).join('/') + (items.ok() ? QString() : QStringLiteral("!"))
                            + '+' + QString::number(HomeWidgetPreview::previewRemainder(card)));
                // The result is dropped on purpose: the call is here for the warning it logs in
                // the first round and must not log again.
                HomeWidgetPreview::previewVisual(card);
            }
            // Later frames read what was kept and log nothing more.
            if (frame == 0) QTest::failOnWarning(kAnyPreviewWarning);
        }
        // seen is cleared at the start of each round, so this compares the last one, which was
        // answered from the kept reads.
        QCOMPARE(seen, (QStringList{"tasks:t1+2", "broken:!+3", "calendar:e1+0"}));
        // The reason is kept along with the empty value, so asking once more still tells which key
        // failed, without a new warning.
        const auto broken = HomeWidgetPreview::previewVisual(cards[1]);
        QVERIFY(!broken.ok() && !broken.value);
        QVERIFY(broken.error.contains(QLatin1String("\"series\"")));
        // The card's other keys are still read.
        QCOMPARE(HomeWidgetPreview::suggestedActions(cards[1]).value.size(), 1);
        // Rows and visual both failed and there is no queue. The readable suggested action does
        // not make the card renderable.
        QVERIFY(!HomeWidgetPreview::hasRenderableContent(cards[1]));
    }

    // Reads are kept per metadata map, not per card value: the orchestrator's copies of a card
    // share them, and a card that goes takes its entry with it.
    void readsAreKeptWithTheMetadata()
    {
        // Counted relative to the start, so entries that other live cards may hold do not disturb
        // the test.
        const int before = HomeWidgetPreview::cachedMetadataCount();
        {
            const HomeWidget card = previewCard(QStringLiteral("q"), R"({"previewItems":[{"id":"a","title":"A"}],"supportedSizes":["large"]})");
            // The copy shares the metadata pointer, so it finds what was read through the first
            // card.
            const HomeWidget copy = card.withFresh(false);
            QCOMPARE(itemIds(HomeWidgetPreview::previewItems(card).value), QStringList{"a"});
            QCOMPARE(itemIds(HomeWidgetPreview::previewItems(copy).value), QStringList{"a"});
            QCOMPARE(HomeWidgetPreview::supportedSizes(copy), QList<WidgetTileSize>{WidgetTileSize::large});
            // Three reads of two keys through two card values add a single entry, because both
            // cards point to the same map.
            QCOMPARE(HomeWidgetPreview::cachedMetadataCount(), before + 1);
        }
        // The inner scope has ended and with it the last owner of the map, so the count must be
        // back where it began.
        QCOMPARE(HomeWidgetPreview::cachedMetadataCount(), before);
    }

    // A new metadata map may land where a freed one lived; it is read afresh, never taken for
    // the old one.
    void newMetadataAtAFreedAddressIsReadAfresh()
    {
        const Json* address = nullptr;
        for (int round = 0; round < 3; ++round) {
            // Each round has its own id, r0 to r2. An answer kept from the round before would show
            // up as the wrong id.
            const std::string id = QStringLiteral("r%1").arg(round).toStdString();
            Json metadata{{"previewItems", Json::array({Json{{"id", id}, {"title", "t"}}})}};
            HomeWidget card;
            card.id = QStringLiteral("m");
            // The card of the previous round was destroyed at the end of the loop body, which
            // leaves the slot free for this map.
            card.metadata = metadataInSameSlot(std::move(metadata));
            // Secures the premise of the test: without the same address in each round, a mix-up of
            // old and new could not occur.
            if (round > 0) QCOMPARE(card.metadata.get(), address);
            address = card.metadata.get();
            QCOMPARE(itemIds(HomeWidgetPreview::previewItems(card).value), QStringList{QString::fromStdString(id)});
        }
    }

    // One card carries five sections, each read by its own accessor. The single records are
    // dereferenced directly, as their keys are known to be present.
    void accessorsAnswerTypedRecords()
    {
        const HomeWidget card = previewCard(QStringLiteral("digest"),
                                            R"({"playbar":{"digestId":"d1","audioReady":true},"analysis":{"headline":"Quiet day","bullets":["a"]},"actionQueue":{"items":[{"id":"pa-1","source":"email"}],"synthesisOnEmpty":"All caught up"},"trackingHealth":[{"id":"h1","title":"Pixel"}],"pendingMemoryCaptures":[{"id":"m1","title":"Prefers mornings"}]})");
        QCOMPARE(HomeWidgetPreview::playbar(card).value->digestId, QStringLiteral("d1"));
        QCOMPARE(HomeWidgetPreview::analysis(card).value->headline, std::optional<QString>(QStringLiteral("Quiet day")));
        QCOMPARE(HomeWidgetPreview::actionQueue(card).value->items.size(), 1);
        QCOMPARE(itemIds(HomeWidgetPreview::trackingHealth(card).value), QStringList{"h1"});
        QCOMPARE(itemIds(HomeWidgetPreview::pendingMemoryCaptures(card).value), QStringList{"m1"});
    }

    // The glance gives what the full queue gives, whether it is read first or after the full read.
    void queueGlanceAgreesWithTheFullQueue_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("firstId");
        QTest::newRow("no queue") << R"({"previewItems":[]})" << 0 << QString();
        QTest::newRow("items no list") << R"({"actionQueue":{"items":{"id":"x"}}})" << 0 << QString();
        // Of five entries only the two maps count. The number, the text and the null before and
        // between them are passed over, so the first entry is b and not 7.
        QTest::newRow("non-map entries skipped") << R"({"actionQueue":{"items":[7,"x",{"id":"b","source":"s"},null,{"id":"c","source":"t"}]}})"
                                                << 2 << QStringLiteral("b");
        QTest::newRow("empty list") << R"({"actionQueue":{"items":[]}})" << 0 << QString();
    }
    void queueGlanceAgreesWithTheFullQueue()
    {
        QFETCH(QString, metadata);
        QFETCH(int, count);
        QFETCH(QString, firstId);
        const QByteArray text = metadata.toUtf8();
        // Each pass parses the text into a new map, so the second pass starts without reads kept
        // from the first and really tests the other order.
        for (const bool fullFirst : {false, true}) {
            const HomeWidget card = previewCard(QStringLiteral("g"), text.constData());
            if (fullFirst) HomeWidgetPreview::actionQueue(card);
            const HomeWidgetPreview::ActionQueueGlance glance = HomeWidgetPreview::actionQueueGlance(card).value;
            QCOMPARE(glance.count, count);
            // A glance without a first entry is compared as empty text, which is what the rows
            // with count 0 expect.
            QCOMPARE(glance.first ? glance.first->id : QString(), firstId);
            const std::optional<ActionQueue> full = HomeWidgetPreview::actionQueue(card).value;
            // A missing queue has no record at all and an empty one has a record without items;
            // both count as 0.
            QCOMPARE(full ? int(full->items.size()) : 0, count);
        }
    }

    // A first entry that cannot be read leaves the glance empty with the reason, as the full read.
    void queueGlanceOfAnUnreadableFirstEntry()
    {
        // Allows for one warning. The id 3 is a number where text is required, which makes the
        // entry unreadable instead of skipped.
        QTest::ignoreMessage(QtWarningMsg, kAnyPreviewWarning);
        const HomeWidget card = previewCard(QStringLiteral("bad"), R"({"actionQueue":{"items":[{"id":3,"source":"s"}]}})");
        const PreviewRead<HomeWidgetPreview::ActionQueueGlance> glance = HomeWidgetPreview::actionQueueGlance(card);
        QCOMPARE(glance.value.count, 0);
        QVERIFY(!glance.ok());
    }
};
MORVANE_TEST(PreviewAccessorTest)

#include "preview_accessor_tests.moc"
