/*
 * Checks the text helpers behind the context cards as plain functions, mostly from data tables,
 * then loads the snapshot card's QML offscreen and clicks it open. A slot ending in _data fills
 * the rows that the test of the same name fetches by column name, so the two must agree on column
 * names and types. The module test reads the map built by snapshotCard directly, and the QML test
 * hands the same kind of map to the view, so a changed key has to be followed on both sides.
 */
#include "context_fixture.h"

#include "support/kit_harness.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/chat/context/context_accordions.h"

#include <QQmlProperty>
#include <QTest>

namespace ca = context_accordion;

namespace {

// The count is stored as given and is not tied to the number of items in the envelope, so a test
// can claim 12 items while it previews 3.
ScreenSnapshotModule moduleWith(qint64 count, std::optional<QString> summary, const Json& envelope)
{
    ScreenSnapshotModule m;
    m.moduleId = QStringLiteral("tasks.list");
    m.title = QStringLiteral("Open tasks");
    m.itemCount = count;
    m.summary = std::move(summary);
    m.envelope = envelope;
    return m;
}

// Builds n entries numbered from 1: n = 2 gives ids "1" and "2" with titles "Task 1" and "Task 2".
// The ids are strings on purpose, because previewLines expects an entry with a numeric id to be
// rejected.
Json previewItems(int n)
{
    Json items = Json::array();
    for (int i = 1; i <= n; ++i) items.push_back({{"id", std::to_string(i)}, {"title", "Task " + std::to_string(i)}});
    return Json{{"previewItems", items}};
}

} // namespace

// The words of the two context cards and the snapshot card opened offscreen.
class AccordionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this slot after each test function and after each data row, so the check is not
    // limited to the one test that loads QML.
    void cleanup() { NO_QML_WARNINGS(); }

    // Rows cover sources with their own wording and the general rule for the rest. By that rule
    // voice_notes.detail drops its suffix, turns the underscore into a space, loses one s and
    // becomes "this voice note".
    void sourceLabels_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("label");
        QTest::newRow("known detail") << "team.detail" << "this team member";
        // Both spellings must reach the same special wording; the general rule would give "input
        // streams snapshot" for the snake form.
        QTest::newRow("stream ids, camel") << "inputStreams.list" << "sources snapshot";
        QTest::newRow("stream ids, snake") << "input_streams.list" << "sources snapshot";
        QTest::newRow("unknown detail loses one s") << "projects.detail" << "this project";
        QTest::newRow("unknown detail with underscores") << "voice_notes.detail" << "this voice note";
        QTest::newRow("unknown list") << "contact_lists.list" << "contact lists snapshot";
        QTest::newRow("unknown dashboard") << "sales.dashboard" << "sales snapshot";
        QTest::newRow("no suffix") << "inbox" << "inbox snapshot";
        // The general rule would give "this retail floor", so this row holds only while the source
        // has wording of its own.
        QTest::newRow("floor zone") << "retail_floor.detail" << "this floor zone";
    }
    void sourceLabels()
    {
        QFETCH(QString, source);
        QFETCH(QString, label);
        QCOMPARE(ca::sourceLabel(source), label);
    }

    void timestamps_data()
    {
        QTest::addColumn<QString>("capturedAt");
        QTest::addColumn<QString>("text");
        // Must stay equal to the time that timestamps() passes in, since the offsets below are
        // counted from it.
        const QDateTime now = QDateTime(QDate(2025, 3, 14), QTime(15, 0)); // local
        // Turns a local time into the UTC text a snapshot carries. The expected texts are local
        // again, so the rows hold in whatever time zone the test runs.
        auto iso = [](const QDateTime& t) { return t.toUTC().toString(Qt::ISODateWithMs); };
        QTest::newRow("empty") << "" << "just now";
        // Text that does not parse as a date is shown as it came.
        QTest::newRow("not a date") << "around noon" << "around noon";
        // 3300 seconds are 55 minutes, so 15:00 becomes 14:05 on the same day.
        QTest::newRow("today") << iso(now.addSecs(-3300)) << "today, 14:05";
        // This is 29 and a half hours before now, so "yesterday" has to go by the calendar day and
        // not by a 24-hour span.
        QTest::newRow("yesterday") << iso(QDateTime(QDate(2025, 3, 13), QTime(9, 30))) << "yesterday, 09:30";
        QTest::newRow("earlier") << iso(QDateTime(QDate(2025, 3, 5), QTime(9, 30))) << "05 Mar 09:30";
    }
    void timestamps()
    {
        QFETCH(QString, capturedAt);
        QFETCH(QString, text);
        QCOMPARE(ca::formatTimestamp(capturedAt, QDateTime(QDate(2025, 3, 14), QTime(15, 0))), text);
    }

    void previewLines_data()
    {
        QTest::addColumn<QString>("envelope");
        QTest::addColumn<QStringList>("lines");
        // The id, the array, the blank note and the null give no line. The first kept entry stands
        // without its key and the next one carries it, as in the row below: "3", then "done:
        // false".
        QTest::newRow("plain entries") << R"({"id":"g1","name":"Launch","status":"open","tags":["a"],"note":"  ","n":null})"
                                       << QStringList{"Launch", "status: open"};
        QTest::newRow("numbers and flags") << R"({"count":3,"done":false})" << QStringList{"3", "done: false"};
        // The first entry is dropped for its blank title and the third for its missing id. A blank
        // subtitle leaves the title alone, without a dash. Once previewItems yields lines, the
        // name beside it is not used.
        QTest::newRow("preview items")
            << R"({"previewItems":[{"id":"1","title":"  ","subtitle":"x"},{"id":"2","title":"Call Ana","subtitle":"  "},{"title":"no id"},{"id":"3","title":"Ship","subtitle":"Fri"}],"name":"ignored"})"
            << QStringList{"Call Ana", "Ship — Fri"};
        // The numeric id makes the only entry unusable, so the lines come from the plain entries
        // instead and the array itself is not printed.
        QTest::newRow("unreadable preview items fall back") << R"({"previewItems":[{"id":1,"title":"x"}],"name":"Launch"})"
                                                            << QStringList{"Launch"};
    }
    void previewLines()
    {
        QFETCH(QString, envelope);
        QFETCH(QStringList, lines);
        // The UTF-8 bytes are a temporary that lives until the end of this full expression, so the
        // pointer may be used inside the call but not kept for later.
        QCOMPARE(ca::previewItemTitles(J(envelope.toUtf8().constData())), lines);
    }

    // At most three preview lines are shown at first, and a summary comes on top of them. Five
    // previews split into 3 and 2; a summary with four previews gives 1 + 3 = 4 shown and 1 more.
    void moduleSections_data()
    {
        QTest::addColumn<int>("previews");
        QTest::addColumn<bool>("summary");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("more");
        QTest::newRow("three, no toggle") << 3 << false << 3 << 0;
        QTest::newRow("five") << 5 << false << 3 << 2;
        QTest::newRow("summary and four") << 4 << true << 4 << 1;
    }
    void moduleSections()
    {
        QFETCH(int, previews);
        QFETCH(bool, summary);
        QFETCH(int, shown);
        QFETCH(int, more);
        ScreenSnapshot s;
        s.modules << moduleWith(12, summary ? std::optional<QString>(QStringLiteral("3 due today")) : std::nullopt,
                                previewItems(previews));
        const QVariantMap module = ca::snapshotCard(s, QDateTime::currentDateTime()).value("modules").toList().first().toMap();
        QCOMPARE(module.value("lines").toStringList().size(), shown);
        QCOMPARE(module.value("moreLines").toStringList().size(), more);
        if (summary) QCOMPARE(module.value("lines").toStringList().first(), QStringLiteral("3 due today"));
        // The count comes from itemCount, 12 in each row, and not from the number of previews.
        QCOMPARE(module.value("countText").toString(), QStringLiteral("  ·  12 items"));
    }

    // Only 1 takes the singular; 0 reads "items". The spaces and the dot belong to the returned
    // suffix, so a caller appends it directly. The toggle keeps its number in both states.
    void countsAndToggles()
    {
        QCOMPARE(ca::itemCountSuffix(1), QStringLiteral("  ·  1 item"));
        QCOMPARE(ca::itemCountSuffix(0), QStringLiteral("  ·  0 items"));
        QCOMPARE(ca::moreToggleText(2, false), QStringLiteral("Show 2 more"));
        QCOMPARE(ca::moreToggleText(2, true), QStringLiteral("Hide 2 more"));
    }

    // An empty goal or existing cell means that the field is not set, so this table cannot
    // describe a name that is set but empty.
    void setupSessions_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("goal");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("edit, no names") << "strategy" << "edit" << "" << "" << "Edit · Strategy"
                                        << QStringList{"Kind=Strategy", "Origin=Edit"};
        QTest::newRow("empty kind") << "" << "new" << "" << "" << "New · Setup" << QStringList{"Kind=Setup", "Origin=New"};
        // The title trims the goal's trailing space, while the row keeps the text as entered.
        QTest::newRow("goal only") << "strategy" << "restrategize" << "Grow newsletter signups " << ""
                                   << "Restrategize · Strategy · Grow newsletter signups"
                                   << QStringList{"Kind=Strategy", "Origin=Restrategize", "Goal=Grow newsletter signups "};
        // With both names present the title takes the existing strategy, yet both still get a row,
        // goal first.
        QTest::newRow("strategy wins") << "strategy" << "dashboard-typed" << "Grow" << "Q3 push" << "From dashboard · Strategy · Q3 push"
                                       << QStringList{"Kind=Strategy", "Origin=From dashboard", "Goal=Grow", "Existing strategy=Q3 push"};
        // An origin that is not known reads "Setup" in the title and in the row alike.
        QTest::newRow("unknown origin") << "strategy" << "other" << "" << "" << "Setup · Strategy"
                                        << QStringList{"Kind=Strategy", "Origin=Setup"};
    }
    void setupSessions()
    {
        QFETCH(QString, kind);
        QFETCH(QString, origin);
        QFETCH(QString, goal);
        QFETCH(QString, existing);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        SetupSessionContext c;
        c.kind = kind;
        c.originHint = origin;
        if (!goal.isEmpty()) c.goalName = goal;
        if (!existing.isEmpty()) c.existingStrategyName = existing;
        QCOMPARE(ca::setupTitle(c), title);
        QStringList got;
        // Each pair is flattened to "label=value" so that one list comparison checks labels,
        // values and their order.
        for (const auto& [label, value] : ca::setupRows(c)) got << label + QLatin1Char('=') + value;
        QCOMPARE(got, rows);
    }

    // Collapsed at first; the header opens it, the module's toggle opens its other lines.
    void snapshotCardOpens()
    {
        ScreenSnapshot s;
        s.source = QStringLiteral("goals.detail");
        // Five previews without a summary leave two lines behind the toggle, which is where "Show
        // 2 more" comes from. The capture time stays empty, so the title below ends in "just now".
        s.modules << moduleWith(5, std::nullopt, previewItems(5));
        const QVariantMap card = ca::snapshotCard(s, QDateTime::currentDateTime());
        QCOMPARE(card.value("title").toString(), QStringLiteral("Started from this goal at just now"));
        OwnRootKit kit;
        QVERIFY2(kit.load("ScreenSnapshotAccordion { objectName: \"card\"; width: 420 }"), qPrintable(kit.errors()));
        QQuickItem* view = kit.item(QStringLiteral("card"));
        view->setProperty("card", card);
        QQuickItem* body = kit.item(QStringLiteral("contextAccordionBody"));
        QVERIFY(!body->isVisible());
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("contextAccordionHeader"))));
        QTRY_VERIFY(body->isVisible());
        QQuickItem* label = kit.item(QStringLiteral("snapshotMoreLabel"));
        QCOMPARE(label->property("text").toString(), QStringLiteral("Show 2 more"));
        // The body's layouts settle over a frame or two after it opens; a tap that lands before
        // that misses the toggle and changes nothing, so tap again until one lands.
        for (int i = 0; i < 20 && label->property("text").toString() == QStringLiteral("Show 2 more"); ++i) {
            QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("snapshotMoreToggle"))));
            QVERIFY(settleWindow(kit.window()));
        }
        QTRY_COMPARE(label->property("text").toString(), QStringLiteral("Hide 2 more"));

        // The card is replaced while the body is open. The text for a snapshot without modules
        // must appear without another click on the header.
        view->setProperty("card", ca::snapshotCard(ScreenSnapshot{}, QDateTime::currentDateTime()));
        QTRY_VERIFY(kit.item(QStringLiteral("snapshotNoModules"))->isVisible());
    }
};

// The class has Q_OBJECT inside a .cpp, so the .moc include below is needed to define its
// meta-object; without it the program does not link.
MORVANE_TEST(AccordionTest)
#include "accordion_test.moc"
