// The briefing from the dashboard's cards: the hero, the rails and their rows, the goals band,
// the expanded row's tabs with their report loads against the loopback server, and the period
// report card in each of its states.

#include "briefing_fixture.h"

#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "features/home/briefing/dashboard_briefing_model.h"

#include <QSignalSpy>
#include <QTest>



// Feeds cards to the briefing model and compares the hero, rails, goals and expanded report it
// derives from them. Most cases are tables: a _data slot lists inputs with expected output, and
// the slot of the same name runs once per row. Report and goal look-ups go to a local HTTP server,
// whose replies are set before the action that asks for them and can be held to freeze a fetch in
// flight. Every run gets a new environment and model, so neither requests nor cached rows pass
// between cases.
class BriefingModelTests : public QObject {
    Q_OBJECT

    static QList<HomeWidget> namedCards(const QString& names)
    {
        // One letter is one card, in the order given: "AB" gives news_watch and then
        // calendar_queue.
        QList<HomeWidget> out;
        for (QChar name : names) out << namedCard(name);
        return out;
    }

    // A row without a card id appears as an empty string instead of being skipped, so a comparison
    // still notices it.
    static QStringList rowIds(const QVariantList& rows)
    {
        QStringList out;
        for (const QVariant& row : rows) out << row.toMap().value(QStringLiteral("cardId")).toString();
        return out;
    }

    // Searches the needs-you rail first, then the watching rail. A card without a row gives an
    // empty map, whose label reads as "" and count as 0.
    static QVariantMap rowOf(const DashboardBriefingModel& model, const QString& cardId)
    {
        for (const QVariantList& rail : {model.needsYou(), model.watching()})
            for (const QVariant& row : rail)
                if (row.toMap().value(QStringLiteral("cardId")) == cardId) return row.toMap();
        return {};
    }

    // Declared before the model, which works on its services, and so destroyed after it.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<DashboardBriefingModel> m_model;

    // Sets the answer for report requests from here on; calling it again replaces the earlier one,
    // which is how a failure is followed by a success.
    void route(int status, const char* body)
    {
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/memory/activity-report"), loopback::Reply::json(status, body));
    }
    // Counts what has arrived at the server, so a request just started may not be included yet;
    // callers retry or settle first.
    int reportRequests() const { return m_env->server().count(QStringLiteral("GET"), QStringLiteral("/memory/activity-report")); }
    // Null while no row is expanded. body() below does not check for that, so it may be called
    // only with a row open.
    BriefingExpansion* expansion() const { return m_model->expansion(); }
    int body() const { return expansion()->report().value(QStringLiteral("body")).toInt(); }

private Q_SLOTS:
    // Qt Test calls this before every test function and before each row of its table.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        // The HTTP client is initialised before the model is built on the same services.
        m_env->services().http().init();
        m_model = std::make_unique<DashboardBriefingModel>(m_env->services());
    }
    // Runs after a failed case too. The model goes first, as it still refers to the environment's
    // services.
    void cleanup()
    {
        m_model.reset();
        m_env.reset();
    }

    // The rows fix the order of the pick: a critical suggestion, a warning, an analysis, a queue.
    // Within a rail the cards keep the order in which they were given, and the hero keeps its row
    // there.
    void heroAndRails_data()
    {
        QTest::addColumn<QString>("cards");
        QTest::addColumn<QString>("hero");
        QTest::addColumn<QStringList>("needsYou");
        QTest::addColumn<QStringList>("watching");
        QTest::newRow("nothing") << "" << "" << QStringList{} << QStringList{};
        // C comes last in the list and still wins: its suggestion is critical, while A has a
        // warning and B an analysis.
        QTest::newRow("critical first") << "ABC" << "x.inbox-queue" << QStringList{"calendar_queue", "x.inbox-queue"} << QStringList{"news_watch"};
        QTest::newRow("warning next") << "AB" << "news_watch" << QStringList{"calendar_queue"} << QStringList{"news_watch"};
        // Q is given first, yet B becomes the hero, so the kind of content counts before the
        // position.
        QTest::newRow("analysis before queue") << "QB" << "calendar_queue" << QStringList{"reviews_queue", "calendar_queue"} << QStringList{};
        QTest::newRow("queue last") << "Q" << "reviews_queue" << QStringList{"reviews_queue"} << QStringList{};
        // Nothing to show: never the hero, no row, however critical.
        QTest::newRow("unrenderable") << "XB" << "calendar_queue" << QStringList{"calendar_queue"} << QStringList{};
        // The goals card takes part in the pick but has no row.
        QTest::newRow("goals hero") << "AG" << "goals_active" << QStringList{} << QStringList{"news_watch"};
    }
    void heroAndRails()
    {
        QFETCH(QString, cards);
        QFETCH(QString, hero);
        QFETCH(QStringList, needsYou);
        QFETCH(QStringList, watching);
        m_model->setCards(namedCards(cards));
        // An empty hero column stands for no hero: shown must be false, and the card id below then
        // reads as empty.
        QCOMPARE(m_model->hero().value(QStringLiteral("shown")).toBool(), !hero.isEmpty());
        QCOMPARE(m_model->hero().value(QStringLiteral("cardId")).toString(), hero);
        QCOMPARE(rowIds(m_model->needsYou()), needsYou);
        QCOMPARE(rowIds(m_model->watching()), watching);
        // Only the hero's own row is dimmed.
        for (const QVariantList& rail : {m_model->needsYou(), m_model->watching()})
            for (const QVariant& row : rail)
                QCOMPARE(row.toMap().value(QStringLiteral("isHero")).toBool(), row.toMap().value(QStringLiteral("cardId")) == hero);
    }

    // The detail is the first text found in this order: analysis headline, first item's subtitle,
    // first item's title, first queue entry's context, its source, the card's subtitle. The count
    // adds preview items and queue entries.
    void railRows_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("detail");
        // Two items and two queue entries; only the first of each has a secondary text, so a
        // detail taken from the wrong entry would differ.
        const QString items = R"("previewItems":[{"id":"1","title":"First","subtitle":"Sub"},{"id":"2","title":"Second"}])";
        const QString queue = R"("actionQueue":{"items":[{"id":"q","source":"Lena","context":"Catering for 40"},{"id":"r","source":"Ola"}]})";
        QTest::newRow("headline") << "{" + items + ",\"analysis\":{\"headline\":\"Two waiting\"}}" << "" << "Card" << 2 << "Two waiting";
        QTest::newRow("item subtitle") << "{" + items + "}" << "" << "Card" << 2 << "Sub";
        // An empty subtitle counts as missing, so the title takes its place.
        QTest::newRow("item title") << R"({"previewItems":[{"id":"1","title":"First","subtitle":""}]})" << "" << "Card" << 1 << "First";
        // Two items plus two queue entries make 4; the item's subtitle still comes before the
        // queue's context.
        QTest::newRow("items and queue") << "{" + items + "," + queue + "}" << "" << "Card" << 4 << "Sub";
        QTest::newRow("queue context") << "{" + queue + "}" << "" << "Card" << 2 << "Catering for 40";
        QTest::newRow("queue source") << R"({"actionQueue":{"items":[{"id":"r","source":"Ola"}]}})" << "" << "Card" << 1 << "Ola";
        // Statistics are not counted as things waiting, so the number is 0 even though the card
        // has a row.
        QTest::newRow("stats alone: no number, the subtitle")
            << R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Covers","value":142}]}})" << "Today so far" << "Card" << 0 << "Today so far";
        QTest::newRow("nothing else") << R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Covers","value":1}]}})" << "" << "Card" << 0 << "";
        // The module of a dotted shape id picks the rail label.
        QTest::newRow("label of the module") << R"({"shapeId":"home.inbox-queue","previewItems":[{"id":"1","title":"A"}]})" << "" << "Emails ready for your decision" << 1 << "A";
        // A number where text is expected is ignored: the row falls back to the card's title and
        // is still built.
        QTest::newRow("a shape id of the wrong kind") << R"({"shapeId":7,"previewItems":[{"id":"1","title":"A"}]})" << "" << "Card" << 1 << "A";
    }
    void railRows()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, subtitle);
        QFETCH(QString, label);
        QFETCH(int, count);
        QFETCH(QString, detail);
        // The temporary byte array lives until the end of this statement, and the JSON is parsed
        // inside the call, so the pointer does not outlast its data.
        HomeWidget card = briefingCard(QStringLiteral("card"), metadata.toUtf8().constData(), QStringLiteral("Card"));
        // Set only when the table gives one, so the other rows keep the card's default subtitle.
        if (!subtitle.isEmpty()) card.subtitle = subtitle;
        // The same card read before with other content: its earlier row is never kept.
        m_model->setCards({briefingCard(QStringLiteral("card"), R"({"previewItems":[{"id":"9","title":"Earlier","subtitle":"Before"},{"id":"8","title":"x"},{"id":"7","title":"y"}]})",
                                        QStringLiteral("Earlier"))});
        // The first pass replaces a card of the same id with other content, the second hands over
        // the same card again; both must give the same row, whether it is rebuilt or reused.
        for (int build = 0; build < 2; ++build) {
            m_model->setCards({card});
            const QVariantMap row = rowOf(*m_model, QStringLiteral("card"));
            QCOMPARE(row.value(QStringLiteral("label")).toString(), label);
            QCOMPARE(row.value(QStringLiteral("count")).toInt(), count);
            QCOMPARE(row.value(QStringLiteral("detail")).toString(), detail);
        }
    }

    // Title, what it sees (at most three lines), what it would do next, and up to three actions,
    // each opening its route; an action without one does nothing.
    void heroCard()
    {
        // (The link's slashes are escaped: the meta-object compiler reads "//" in a raw string as
        // the start of a comment.)
        m_model->setCards({briefingCard("c", R"({"previewItems":[{"id":"1","title":"Row title","subtitle":"Row sub"}],)"
            R"("analysis":{"headline":"Seen","bullets":["b1","b2","b3"]},)"
            R"("suggestedActions":[{"title":"Act now","description":"Because","tone":"critical","actionLabel":"Go","route":"/one"},)"
            R"({"title":"Two","route":""},{"title":"Three","route":"https:\/\/example.com/x"},{"title":"Four","route":"/four"}]})")});
        // The first suggestion is critical, so it supplies the title, the next line and the accent
        // in place of the preview item.
        QVariantMap hero = m_model->hero();
        QCOMPARE(hero.value(QStringLiteral("title")).toString(), QStringLiteral("Act now"));
        // The headline takes the first of the three lines, which leaves room for b1 and b2; b3 is
        // cut.
        QCOMPARE(hero.value(QStringLiteral("bullets")).toStringList(), (QStringList{"Seen", "b1", "b2"}));
        QCOMPARE(hero.value(QStringLiteral("nextLine")).toString(), QStringLiteral("Because"));
        // Four suggestions were given; the fourth is dropped although it has a route.
        QCOMPARE(hero.value(QStringLiteral("actions")).toList().size(), 3);
        // An action's own label is preferred to the suggestion's title, "Act now".
        QCOMPARE(hero.value(QStringLiteral("actions")).toList().at(0).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Go"));
        QCOMPARE(hero.value(QStringLiteral("accent")).value<QColor>().rgba(), 0xFFD9534Fu);
        // Attached after the cards are set, so it records only what the four calls below request.
        QSignalSpy opened(m_model.get(), &DashboardBriefingModel::openRouteRequested);
        m_model->openHeroAction(0);
        m_model->openHeroAction(1);
        m_model->openHeroAction(2);
        m_model->openHeroAction(3);
        // Index 0 and 2 open their routes, 1 has an empty route, and 3 lies beyond the three
        // actions kept. An index out of range is ignored.
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("/one"));
        QCOMPARE(opened.at(1).at(0).toString(), QStringLiteral("https://example.com/x"));

        // A queue card whose first suggestion is quiet: the row's title, the subtitles.
        HomeWidget quiet = briefingCard("q", R"({"previewItems":[{"id":"1","title":"Row title","subtitle":"Row sub"}],)"
            R"("actionQueue":{"items":[{"id":"a","source":"s"}]},"suggestedActions":[{"title":"Later","tone":"info"}]})");
        quiet.subtitle = QStringLiteral("Card sub");
        m_model->setCards({quiet});
        hero = m_model->hero();
        // An info tone does not lead the card, so the title comes from the first preview item and
        // not from "Later".
        QCOMPARE(hero.value(QStringLiteral("title")).toString(), QStringLiteral("Row title"));
        // With no analysis the lines are the card's subtitle and then the item's; the queue entry
        // adds none.
        QCOMPARE(hero.value(QStringLiteral("bullets")).toStringList(), (QStringList{"Card sub", "Row sub"}));
        // No leading suggestion means no next line, although the card does have a suggestion.
        QCOMPARE(hero.value(QStringLiteral("nextLine")).toString(), QString());
        QCOMPARE(hero.value(QStringLiteral("accent")).value<QColor>().rgba(), 0xFF0078D4u);
    }

    // One row expanded at a time; tapping it again collapses it, another moves the expansion,
    // which opens afresh on Today.
    void expansionMoves()
    {
        // The reply for the one fetch this test starts, when the first row is switched to
        // Yesterday.
        route(200, kReady);
        m_model->setCards(namedCards(QStringLiteral("AB")));
        m_model->toggleExpanded(QStringLiteral("news_watch"));
        QCOMPARE(m_model->expandedId(), QStringLiteral("news_watch"));
        QCOMPARE(expansion()->key(), QStringLiteral("expanded:news_watch"));
        // Starts a load that is still open when the next line moves the expansion to another card.
        expansion()->choose(BriefingExpansion::Yesterday);
        m_model->toggleExpanded(QStringLiteral("calendar_queue"));
        QCOMPARE(m_model->expandedId(), QStringLiteral("calendar_queue"));
        // The earlier row was on Yesterday; the new expansion does not take over its tab.
        QCOMPARE(expansion()->active(), BriefingExpansion::Today);
        m_model->toggleExpanded(QStringLiteral("calendar_queue"));
        QCOMPARE(m_model->expandedId(), QString());
        // Collapsing removes the expansion object itself, so a pointer kept from before must not
        // be used.
        QVERIFY(!expansion());
        // The card of a stale id has no row: nothing opens.
        m_model->toggleExpanded(QStringLiteral("gone"));
        QVERIFY(!expansion());
        // The first expansion's answer, arriving after it went, changes nothing.
        QVERIFY(settle());
        // The single request comes from Yesterday on the first row. Opening either row on Today,
        // and the unknown id, sent none.
        QTRY_COMPARE(reportRequests(), 1);
    }

    // Each window is fetched once per expansion, also while its fetch is in flight; an error
    // is fetched again by choosing the tab or by the card's retry; Today fetches nothing.
    void loadsOncePerWindow()
    {
        m_model->setCards(namedCards(QStringLiteral("B")));
        m_model->toggleExpanded(QStringLiteral("calendar_queue"));
        // Held so that the fetch is still in flight while the tabs are switched back and forth.
        m_env->server().setHeld(true);
        route(500, R"({"message":"down"})");
        expansion()->choose(BriefingExpansion::Yesterday);
        // The placeholder shows as soon as the tab is chosen, before any answer.
        QCOMPARE(body(), int(BriefingExpansion::Skeleton));
        expansion()->choose(BriefingExpansion::Today);
        expansion()->choose(BriefingExpansion::Yesterday);
        QTRY_COMPARE(m_env->server().heldCount(), 1);
        // Yesterday was chosen twice, but the second time its load was already running, so it is
        // not started again.
        QCOMPARE(expansion()->requests(), 1);
        m_env->server().setHeld(false);
        m_env->server().releaseHeld();
        QTRY_COMPARE(body(), int(BriefingExpansion::Error));
        QCOMPARE(expansion()->report().value(QStringLiteral("text")).toString(), QStringLiteral("Couldn't load this report. Tap to retry."));
        QVERIFY(expansion()->report().value(QStringLiteral("tappable")).toBool());

        // The good answer must be in place before retry() sends its request.
        route(200, kReady);
        expansion()->retry();
        QTRY_COMPARE(body(), int(BriefingExpansion::Ready));
        expansion()->choose(BriefingExpansion::Today);
        expansion()->choose(BriefingExpansion::Yesterday);
        QVERIFY(settle());
        // The failed fetch and the retry make two. Coming back to a loaded window adds none, and
        // settling first gives a surplus request time to arrive.
        QCOMPARE(reportRequests(), 2);
        // The text "• one\n• two" is split at the line break and loses its bullet signs.
        QCOMPARE(expansion()->report().value(QStringLiteral("bullets")).toStringList(), (QStringList{"one", "two"}));

        // Another window has its own load; a module card asks with its module, no subject.
        expansion()->choose(BriefingExpansion::LastMonth);
        // Yesterday's two requests plus the first one for last month.
        QTRY_COMPARE(reportRequests(), 3);
        const loopback::Request last = m_env->server().requestsTo(QStringLiteral("GET"), QStringLiteral("/memory/activity-report")).last();
        // B's metadata names neither a module nor a subject, and the module sent equals its card
        // id. The whole target is compared, so the order of the parameters counts too.
        QCOMPARE(last.target, QStringLiteral("/memory/activity-report?window=last_month&module=calendar_queue"));
    }

    // A 404 is the empty report only for a card with a subject; any other failure is the error.
    void missingReport_data()
    {
        QTest::addColumn<bool>("subject");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("body");
        QTest::addColumn<QString>("text");
        // The sentence names the chosen window, so it holds for Yesterday, the tab this test
        // opens.
        const QString none = QStringLiteral("No report for yesterday yet. I compile these overnight, so tomorrow morning will have one.");
        const QString error = QStringLiteral("Couldn't load this report. Tap to retry.");
        QTest::newRow("404, subject") << true << 404 << int(BriefingExpansion::Empty) << none;
        QTest::newRow("404, module") << false << 404 << int(BriefingExpansion::Error) << error;
        QTest::newRow("500, subject") << true << 500 << int(BriefingExpansion::Error) << error;
        // A 200 whose body is a JSON list has nothing to read a report from and ends as the error,
        // not as an empty report.
        QTest::newRow("not a map, module") << false << 200 << int(BriefingExpansion::Error) << error;
    }
    void missingReport()
    {
        QFETCH(bool, subject);
        QFETCH(int, status);
        QFETCH(int, body);
        QFETCH(QString, text);
        route(status, status == 200 ? R"(["no"])" : R"({"message":"No report."})");
        // Carries a module as well as a subject, so the request checked below shows that the
        // subject is sent in its place.
        const char* withSubject = R"({"widgetInstance":{"subjectId":"subj-1"},"module":"inbox_queue","previewItems":[{"id":"1","title":"A"}]})";
        const char* withModule = R"({"module":"inbox_queue","previewItems":[{"id":"1","title":"A"}]})";
        m_model->setCards({briefingCard("card", subject ? withSubject : withModule)});
        m_model->toggleExpanded(QStringLiteral("card"));
        expansion()->choose(BriefingExpansion::Yesterday);
        // The fetched column body hides the helper of the same name, hence this->.
        QTRY_COMPARE(this->body(), body);
        QCOMPARE(expansion()->report().value(QStringLiteral("text")).toString(), text);
        // The first request is the one caused by choosing Yesterday, as Today had sent none.
        const loopback::Request sent = m_env->server().requestsTo(QStringLiteral("GET"), QStringLiteral("/memory/activity-report")).first();
        QCOMPARE(sent.target, subject ? QStringLiteral("/memory/activity-report?window=yesterday&subjectId=subj-1")
                                      : QStringLiteral("/memory/activity-report?window=yesterday&module=inbox_queue"));
    }

    // The horizons are measured from the clock that goals() sets, 2026-03-04 at 09:15:02 UTC;
    // changing that moment changes the expected day counts.
    void goals_data()
    {
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QString>("statusLabel");
        QTest::addColumn<bool>("tertiary");
        QTest::addColumn<QString>("horizon");
        QTest::newRow("no status") << R"({})" << "Active" << false << "";
        // 36 hours are one and a half days, and part days are dropped: "1d to go".
        QTest::newRow("on pace, +36 h") << R"({"status":"on_pace","horizonEnd":"2026-03-05T21:15:02Z"})" << "On track" << false << "1d to go";
        QTest::newRow("pending") << R"({"status":"pending"})" << "Pending" << true << "";
        // A date that cannot be parsed gives no horizon text, and a paused goal has no status
        // label but is still toned down.
        QTest::newRow("paused") << R"({"status":"paused","horizonEnd":"not a date"})" << "" << true << "";
        // A status that is not text is treated as if there were none, which reads as Active.
        QTest::newRow("status of the wrong kind") << R"({"status":3})" << "Active" << false << "";
        // Past its horizon a goal is behind, whatever pace the card last gave it.
        QTest::newRow("on pace, 181 days past") << R"({"status":"on_pace","horizonEnd":"2025-09-04T09:15:02Z"})" << "Behind pace" << false
                                                << "overdue 181d";
        // From 2 March to 4 March at the same time of day is exactly two days. A missing status
        // does not keep the goal from being behind.
        QTest::newRow("no status, 2 days past") << R"({"horizonEnd":"2026-03-02T09:15:02Z"})" << "Behind pace" << false << "overdue 2d";
        // An achieved goal keeps its label after the date has passed; the horizon text still
        // counts the days.
        QTest::newRow("achieved, past") << R"({"status":"achieved","horizonEnd":"2026-03-02T09:15:02Z"})" << "Achieved" << false
                                        << "overdue 2d";
    }
    void goals()
    {
        QFETCH(QString, meta);
        QFETCH(QString, statusLabel);
        QFETCH(bool, tertiary);
        QFETCH(QString, horizon);
        // Set before the cards, so the rows are worked out from this moment and not from the
        // machine's time.
        m_env->clock().set(QDateTime::fromString(QStringLiteral("2026-03-04T09:15:02Z"), Qt::ISODate));
        // The table's meta is inserted as raw JSON, so a row can pass a value of the wrong kind.
        const QByteArray metadata = QByteArray("{\"shapeId\":\"home.goals\",\"previewItems\":[{\"id\":\"g\",\"title\":\"Goal\",\"meta\":") + meta.toUtf8() + "}]}";
        m_model->setCards({briefingCard("goals_active", metadata.constData())});
        // Checked first, because taking the first element of an empty list below would be invalid.
        QCOMPARE(m_model->goals().size(), 1);
        const QVariantMap row = m_model->goals().first().toMap();
        QCOMPARE(row.value(QStringLiteral("statusLabel")).toString(), statusLabel);
        QCOMPARE(row.value(QStringLiteral("tertiary")).toBool(), tertiary);
        QCOMPARE(row.value(QStringLiteral("horizon")).toString(), horizon);
    }

    // A goal's anchor subject opens its latest report; without an anchor, or when the look-up
    // gives nothing or fails, the goal's own route; without either, nothing.
    void goalOpens_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reports");
        QTest::addColumn<QString>("opened");
        // s1 appears in two groups to show that the first one is used, s2 has no weekly report, s3
        // has an empty list, and s4 exists only among the goal groups.
        const QString groups = R"({"data":{"subjectGroups":[{"subjectId":"other","reports":[{"id":"x","period":"weekly"}]},)"
            R"({"subjectId":"s1","reports":[{"id":"d","period":"daily"},{"id":"m","period":"monthly"},{"id":"w/1","period":"weekly"}]},)"
            R"({"subjectId":"s1","reports":[{"id":"later","period":"weekly"}]},{"subjectId":"s2","reports":[{"id":"d2","period":"DAILY"},{"id":"m2","period":"monthly"}]},)"
            R"({"subjectId":"s3","reports":[]}],"goalGroups":[{"subjectId":"s4","reports":[{"id":"g4"}]}]}})";
        const QString anchored = R"({"id":"g","title":"Goal","route":"/goals/1","meta":{"anchorSubjectId":"%1"}})";
        // The third report is chosen for its period, not its place. Its id "w/1" becomes "w%2F1",
        // so the slash does not split the route into another segment.
        QTest::newRow("weekly of the first group") << anchored.arg("s1") << 200 << groups << "/reports/w%2F1";
        // With no weekly report the first in the list is taken, here the daily one, ahead of the
        // monthly.
        QTest::newRow("no weekly: the first") << anchored.arg("s2") << 200 << groups << "/reports/d2";
        QTest::newRow("no reports") << anchored.arg("s3") << 200 << groups << "/goals/1";
        // goalGroups are not searched, so s4 counts as not found and the goal's own route is used.
        QTest::newRow("only a goal group") << anchored.arg("s4") << 200 << groups << "/goals/1";
        // A successful answer of another shape is treated like one without reports.
        QTest::newRow("a flat body without groups") << anchored.arg("s1") << 200 << R"({"subjects":[{"subjectId":"s1"}]})" << "/goals/1";
        QTest::newRow("look-up fails") << anchored.arg("s1") << 500 << R"({"message":"down"})" << "/goals/1";
        QTest::newRow("no anchor") << R"({"id":"g","title":"Goal","route":"/goals/1"})" << 200 << groups << "/goals/1";
        // The empty last column means that no route may be requested at all.
        QTest::newRow("nothing to open") << R"({"id":"g","title":"Goal"})" << 200 << groups << "";
    }
    void goalOpens()
    {
        QFETCH(QString, item);
        QFETCH(int, status);
        QFETCH(QString, reports);
        QFETCH(QString, opened);
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/reports"), loopback::Reply::json(status, reports.toUtf8()));
        const QByteArray metadata = QByteArray("{\"shapeId\":\"home.goals\",\"previewItems\":[") + item.toUtf8() + "]}";
        m_model->setCards({briefingCard("goals_active", metadata.constData())});
        QSignalSpy spy(m_model.get(), &DashboardBriefingModel::openRouteRequested);
        // Awaited to its end, look-up included, so the signals counted below are final.
        await(m_model->resolveAndOpen(0));
        QCOMPARE(spy.isEmpty() ? QString() : spy.first().first().toString(), opened);
        // A report and the goal's own route must not both open; the comparison above reads only
        // the first signal and would miss a second.
        QVERIFY(spy.size() <= 1);
    }
};

MORVANE_TEST(BriefingModelTests)
#include "briefing_model_tests.moc"
