// The tracking plan client against the loopback server: how strictly the plan is read, what a
// reply of another shape gives, and the exact commit body built from the page's drafts after
// the edits a user makes (unticks, added rows and dates, connects).

#include "onboarding/plans/plan_rig.h"

#include "support/test_main.h"

#include "net/http_types.h"
#include "features/onboarding/plans/onboarding_tracking_plan_api.h"
#include "utils/json.h"

#include <QTest>

namespace {

// Puts a plan client on the engine that the environment's services share, so what it sends is
// answered by the routes set on the loopback server. A case has to set its route, by servePlan or
// by hand, before it calls the client.
struct TrackingApiRig : PagesRig {
    OnboardingTrackingPlanApi api{env.services().http().sharedEngine()};
    void servePlan(const QByteArray& body)
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/tracking-plan"), loopback::Reply::json(200, body));
    }
};

// Flattens one row to text so that a whole plan can be compared as a single string. An absent
// optional prints as "~", which keeps it apart from an empty text:
// {"rowId":"b","cadenceMinutes":90.9} comes out as "b||~|90|||on", with no identifier, an empty
// source, no choices and an empty reason.
QString trackingRowText(const TrackingRow& row)
{
    QStringList choices;
    for (const CadenceChoice& choice : row.cadenceOptions) choices << choice.label + QLatin1Char('=') + QString::number(choice.value);
    const auto opt = [](const std::optional<QString>& v) { return v ? *v : QStringLiteral("~"); };
    QStringList parts{row.rowId, row.source};
    // The two kinds of row print different fields. A cadence, an identifier or the automatic flag
    // on a date row leaves no trace in the text, which is why the "d1" row below can carry all
    // three and still read like a plain date.
    if (row.isDateRow) {
        parts << QStringLiteral("date") << opt(row.title) << opt(row.date) << opt(row.recurrence);
    } else {
        parts << opt(row.identifier) << (row.cadenceMinutes ? QString::number(*row.cadenceMinutes) : QStringLiteral("~"))
              << choices.join(QLatin1Char(','));
        // The mark is an extra field and not a yes or no, so an automatic row has one part more
        // than another watch row: "d||~|~||auto||off".
        if (row.automatic) parts << QStringLiteral("auto");
    }
    parts << row.why << (row.ticked ? QStringLiteral("on") : QStringLiteral("off"));
    return parts.join(QLatin1Char('|'));
}

// "tz=<label>/<iana> <key>(<title>|<line>|<mode>|<providers>)[rows; ...] catalog[key:mode; ...]"
QString trackingPlanText(const TrackingPlanResponse& plan)
{
    QStringList out{QStringLiteral("tz=") + plan.timezoneLabel + QLatin1Char('/') + plan.timezoneIana};
    for (const TrackingSectionDto& section : plan.sections) {
        QStringList providers;
        // A trailing "+" marks a connected provider, so "twitter:X+" is the account twitter, shown
        // as X, already connected.
        for (const TrackingConnectProvider& p : section.providers)
            providers << p.provider + QLatin1Char(':') + p.displayName + (p.connected ? QStringLiteral("+") : QString());
        QStringList rows;
        for (const TrackingRow& row : section.rows) rows << trackingRowText(row);
        out << section.key + QLatin1Char('(') + section.title + QLatin1Char('|') + section.line + QLatin1Char('|')
                   + section.connectMode.value_or(QStringLiteral("~")) + QLatin1Char('|') + providers.join(QLatin1Char(','))
                   + QStringLiteral(")[") + rows.join(QStringLiteral("; ")) + QLatin1Char(']');
    }
    QStringList catalog;
    for (const TrackingCatalogEntry& entry : plan.catalog)
        catalog << entry.key + QLatin1Char(':') + entry.mode + QLatin1Char(':') + entry.title + QLatin1Char(':') + entry.line;
    // The catalog is printed even when it is empty, so the text of an empty plan is "tz=/UTC
    // catalog[]": no label, the reader's own UTC, and no section between them.
    out << QStringLiteral("catalog[") + catalog.join(QStringLiteral("; ")) + QLatin1Char(']');
    return out.join(QLatin1Char(' '));
}

// Turns a refused body into the text "error: type", so that accepted and refused bodies share one
// expected column. No other exception is caught here; an HttpFailure goes on to the caller and
// would fail the case.
QString readTrackingText(TrackingApiRig& rig)
{
    try {
        return trackingPlanText(await(rig.api.getTrackingPlan()));
    } catch (const json::TypeError&) {
        return QStringLiteral("error: type");
    }
}

const char* const kNewsSection = R"({"key":"news","title":"News","helpsWith":{"goalIds":["g1"],"line":"For the launch."},
  "rows":[{"rowId":"n1","source":"Bakery news","identifier":"https:\/\/news.example\/bakeries","cadenceMinutes":360,
           "cadenceOptions":[{"label":"Every hour","value":60},{"label":"Every 6 hours","value":360.0}],"why":"New openings."}]})";

// The drafts of a plan after the edits, one a line: "untick <key> <row>", "row <key> <minutes or
// -> <text>", "date <key> <yyyy-MM-dd> <title>", "connect <key> <provider>".
QList<TrackingSectionDraft> editedDrafts(const QByteArray& plan, const QStringList& edits)
{
    QList<TrackingSectionDraft> drafts;
    // The plan is parsed from text in place, without a request, so the commit body cases depend on
    // the reader and the drafts but not on the server.
    for (const TrackingSectionDto& section : TrackingPlanResponse::fromJson(Json::parse(plan.toStdString())).sections)
        drafts.append(TrackingSectionDraft::fromApi(section));
    for (const QString& edit : edits) {
        // The first word is the edit, the second the section key and the third its argument; the
        // rest is joined back with spaces. "date dates 2026-03-05 Spring launch" gives five words,
        // and the title is the last two put together.
        const QStringList w = edit.split(QLatin1Char(' '));
        for (TrackingSectionDraft& section : drafts) {
            // An edit whose key matches no section changes nothing, so a misspelt key shows up as
            // a wrong body and not as an error.
            if (section.key != w.value(1)) continue;
            // The index counts the draft's rows as they are now, rows added by earlier edits
            // included. After "row news - a" and "row news - b" on an empty section, "untick news
            // 0" unticks "a". It must be in range, as the list is not checked.
            if (w[0] == QLatin1String("untick")) section.rows[w[2].toInt()].ticked = false;
            if (w[0] == QLatin1String("row"))
                section.rows.append(TrackingRowDraft::customRow(w[2] == QLatin1String("-") ? std::nullopt : std::optional<int>(w[2].toInt()),
                                                                {}, w.mid(3).join(QLatin1Char(' '))));
            if (w[0] == QLatin1String("date")) section.rows.append(TrackingRowDraft::customDate(w[2], w.mid(3).join(QLatin1Char(' '))));
            // Marks the provider in the named section alone. Spreading a connection to the other
            // sections that list the same account is not done by these edits.
            if (w[0] == QLatin1String("connect"))
                for (TrackingConnectProviderDraft& p : section.providers)
                    if (p.provider == w[2]) p.connected = true;
        }
    }
    return drafts;
}

} // namespace

class TrackingPlanApiTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reader_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("plan");
        const QString news = QStringLiteral("news(News|For the launch.|~|)[n1|Bakery news|https://news.example/bakeries|360|"
                                            "Every hour=60,Every 6 hours=360|New openings.|on]");
        // The expected text also fixes the defaults of a watch row and section: the row gives no
        // "ticked" and reads as on, and the section gives no "connect", so it has neither mode nor
        // providers.
        QTest::newRow("the data map") << QByteArray(R"({"status":"success","data":{"timezone":{"label":"India","iana":"Asia/Kolkata"},"sections":[)")
                                                        + kNewsSection + "]}}"
                                      << QStringLiteral("tz=India/Asia/Kolkata ") + news + QStringLiteral(" catalog[]");
        QTest::newRow("the bare plan reads the same")
            << QByteArray(R"({"timezone":{"label":"India","iana":"Asia/Kolkata"},"sections":[)") + kNewsSection + "]}"
            << QStringLiteral("tz=India/Asia/Kolkata ") + news + QStringLiteral(" catalog[]");
        // Since "data" is not a map here, the reader stays with the outer map. The "news" entry
        // inside the list is therefore not taken for a section, while the catalog beside it is
        // read.
        QTest::newRow("a data list: the outer map, without sections")
            << QByteArray(R"({"data":[{"key":"news"}],"catalog":[{"key":"cal","title":"Calendar"}]})") << "tz=/UTC catalog[cal:connect:Calendar:]";
        QTest::newRow("a list body: the empty plan") << QByteArray("[1,2]") << "tz=/UTC catalog[]";
        // The fraction is dropped, not rounded: 90.9 reads as 90. The entries 7 and "row" are no
        // maps and are passed over, so four rows remain of the six entries.
        QTest::newRow("cadences: fraction cut, null and missing alike")
            << QByteArray(R"({"data":{"sections":[{"key":"x","rows":[{"rowId":"a","cadenceMinutes":60.0},{"rowId":"b","cadenceMinutes":90.9},
                 {"rowId":"c","cadenceMinutes":null},{"rowId":"d","automatic":true,"ticked":false},7,"row"]}]}})")
            << "tz=/UTC x(||~|)[a||~|60|||on; b||~|90|||on; c||~|~|||on; d||~|~||auto||off] catalog[]";
        // The provider entry 5 is passed over like a row that is no map. The provider is kept
        // although the mode is missing, and a mode without providers is kept as well.
        QTest::newRow("connect without a mode has none")
            << QByteArray(R"({"data":{"sections":[{"key":"social","connect":{"providers":[{"provider":"twitter","displayName":"X","connected":true},5]}},
                 {"key":"reviews","connect":{"mode":"choice"}}]}})")
            << "tz=/UTC social(||~|twitter:X+)[] reviews(||choice|)[] catalog[]";
        // The key decides the kind of row and its case counts: under "dates" a row is a date,
        // under "Dates" a watch row whose title is not shown. For "d1" the title fills the source
        // too, as the row gives none; "d2" has no title, so its source is empty.
        QTest::newRow("dates rows and a Dates section of watch rows")
            << QByteArray(R"({"data":{"sections":[
                 {"key":"dates","rows":[{"rowId":"d1","title":"Launch","date":"2026-03-05","recurrence":"monthly","why":"w","automatic":true,
                   "cadenceMinutes":60,"identifier":"i"},{"rowId":"d2","date":"2026-04-01"}]},
                 {"key":"Dates","rows":[{"rowId":"w1","source":"Feed","title":"ignored"}]}]}})")
            << "tz=/UTC dates(||~|)[d1|Launch|date|Launch|2026-03-05|monthly|w|on; d2||date|~|2026-04-01|~||on] "
               "Dates(||~|)[w1|Feed|~|~|||on] catalog[]";
        // A missing mode and a null one both read as "connect"; any other text, such as "fde", is
        // kept as it came.
        QTest::newRow("catalog modes")
            << QByteArray(R"({"data":{"catalog":[{"key":"cal","title":"Calendar","line":"Your events."},{"key":"rev","mode":"fde"},{"key":"x","mode":null}]}})")
            << "tz=/UTC catalog[cal:connect:Calendar:Your events.; rev:fde::; x:connect::]";
        // A value of the wrong type under a key the reader uses refuses the whole plan, one such
        // key in each case. This is stricter than for stray entries in the lists of rows and
        // providers, which are dropped; among the goal ids one number is enough to refuse.
        const char* const wrong[][2] = {
            {"a number for a title", R"({"data":{"sections":[{"key":"x","title":5}]}})"},
            {"a map for rows", R"({"data":{"sections":[{"key":"x","rows":{}}]}})"},
            {"a number among goal ids", R"({"data":{"sections":[{"key":"x","helpsWith":{"goalIds":["g1",2]}}]}})"},
            {"a text for a flag", R"({"data":{"sections":[{"key":"x","rows":[{"ticked":"yes"}]}]}})"},
            {"a text for a time zone", R"({"data":{"timezone":"India"}})"},
            {"a text for a cadence", R"({"data":{"sections":[{"key":"x","rows":[{"cadenceMinutes":"60"}]}]}})"},
            {"a number for a date", R"({"data":{"sections":[{"key":"dates","rows":[{"date":20260305}]}]}})"},
            {"a list for connect", R"({"data":{"sections":[{"key":"x","connect":[]}]}})"},
        };
        for (const auto& row : wrong) QTest::newRow(row[0]) << QByteArray(row[1]) << "error: type";
    }
    void reader()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, plan);
        TrackingApiRig rig;
        rig.servePlan(body);
        QCOMPARE(readTrackingText(rig), plan);
    }

    // The status starts at 0, so a read that returns without throwing fails the comparison just as
    // a wrong status does.
    void readFailurePassesThrough()
    {
        TrackingApiRig rig;
        rig.server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/tracking-plan"), loopback::Reply::json(500, "{}"));
        int status = 0;
        try {
            await(rig.api.getTrackingPlan());
        } catch (const HttpFailure& failure) {
            status = failure.statusCode().value_or(0);
        }
        QCOMPARE(status, 500);
    }

    // The sections as sent, exact text, after the edits.
    void commitBody_data()
    {
        QTest::addColumn<QByteArray>("plan");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("sections");
        QTest::newRow("an empty plan") << QByteArray("{}") << QStringList{} << "[]";
        // The edit reaches "n2" by its index 1. A server row is sent back by id, so source and
        // reason stay behind, and a missing cadence goes out as an explicit null.
        QTest::newRow("server rows: id, tick and cadence, null included")
            << QByteArray(R"({"sections":[{"key":"news","rows":[{"rowId":"n1","source":"s","cadenceMinutes":360,"why":"w"},{"rowId":"n2"}]}]})")
            << QStringList{"untick news 1"}
            << R"([{"key":"news","rows":[{"rowId":"n1","ticked":true,"cadenceMinutes":360},{"rowId":"n2","ticked":false,"cadenceMinutes":null}],"added":[]}])";
        // No "cadenceMinutes" is written for a date row, not even as null, unlike the watch rows
        // above.
        QTest::newRow("date rows send only id and tick")
            << QByteArray(R"({"sections":[{"key":"dates","rows":[{"rowId":"d1","date":"2026-03-05"}]}]})") << QStringList{}
            << R"([{"key":"dates","rows":[{"rowId":"d1","ticked":true}],"added":[]}])";
        // The typed text goes out as both source and identifier. Where a server row would send
        // null for a missing cadence, an added row leaves the key out.
        QTest::newRow("added watch rows with and without a cadence")
            << QByteArray(R"({"sections":[{"key":"news"}]})") << QStringList{"row news - bakery openings", "row news 360 flour prices"}
            << R"([{"key":"news","rows":[],"added":[{"source":"bakery openings","identifier":"bakery openings"},)"
               R"({"source":"flour prices","identifier":"flour prices","cadenceMinutes":360}]}])";
        QTest::newRow("an added date")
            << QByteArray(R"({"sections":[{"key":"dates"}]})") << QStringList{"date dates 2026-03-05 Spring launch"}
            << R"([{"key":"dates","rows":[],"added":[{"title":"Spring launch","date":"2026-03-05","recurrence":"one-time"}]}])";
        // Unticking means different things for the two kinds: a server row is still sent, with
        // "ticked" false, so the server learns of it, while an added row that the server has not
        // seen is dropped.
        QTest::newRow("an unticked added row is left out")
            << QByteArray(R"({"sections":[{"key":"news"}]})") << QStringList{"row news - a", "row news - b", "untick news 0"}
            << R"([{"key":"news","rows":[],"added":[{"source":"b","identifier":"b"}]}])";
        // A template for the four cases after it. Each one replaces MODE in a copy of its own, as
        // replace() changes the array it is called on.
        const QByteArray twoOfThem = R"({"sections":[{"key":"reviews","connect":{"mode":"MODE","providers":[{"provider":"google"},{"provider":"yelp"}]}}]})";
        QTest::newRow("choice with one of two connected: not skipped")
            << QByteArray(twoOfThem).replace("MODE", "choice") << QStringList{"connect reviews yelp"}
            << R"([{"key":"reviews","rows":[],"added":[]}])";
        // Outside of "choice" every provider has to be connected: with yelp connected and google
        // not, the section counts as skipped. The key is written when true and left out otherwise,
        // so the expected texts never hold "connectSkipped":false.
        QTest::newRow("another mode with one of two: skipped")
            << QByteArray(twoOfThem).replace("MODE", "all") << QStringList{"connect reviews yelp"}
            << R"([{"key":"reviews","rows":[],"added":[],"connectSkipped":true}])";
        QTest::newRow("another mode with both connected")
            << QByteArray(twoOfThem).replace("MODE", "all") << QStringList{"connect reviews yelp", "connect reviews google"}
            << R"([{"key":"reviews","rows":[],"added":[]}])";
        QTest::newRow("choice with none connected: skipped")
            << QByteArray(twoOfThem).replace("MODE", "choice") << QStringList{}
            << R"([{"key":"reviews","rows":[],"added":[],"connectSkipped":true}])";
        QTest::newRow("no mode never skips")
            << QByteArray(R"({"sections":[{"key":"social","connect":{"providers":[{"provider":"twitter"}]}}]})") << QStringList{}
            << R"([{"key":"social","rows":[],"added":[]}])";
        QTest::newRow("Dates is a watch section")
            << QByteArray(R"({"sections":[{"key":"Dates","rows":[{"rowId":"x"}]}]})") << QStringList{"row Dates - y"}
            << R"([{"key":"Dates","rows":[{"rowId":"x","ticked":true,"cadenceMinutes":null}],"added":[{"source":"y","identifier":"y"}]}])";
    }
    // Compares the dumped text, so the order of the keys counts as well as their values. No rig is
    // made, since nothing is sent.
    void commitBody()
    {
        QFETCH(QByteArray, plan);
        QFETCH(QStringList, edits);
        QFETCH(QString, sections);
        QCOMPARE(json::dumpQ(tracking_plan::commitSections(editedDrafts(plan, edits))), sections);
    }

    // What is posted, and what the server's count reads as.
    void commit_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("result");
        // The expected text lists the five counts, then the skipped keys joined by commas, then
        // the time. The count 1.0 has to read as the whole number 1.
        QTest::newRow("the data map") << QByteArray(R"({"data":{"watchRowsCommitted":3,"datesConfirmed":1.0,"datesAdded":1,
            "subjectsPicked":2,"subjectsCustom":0,"connectSkipped":["reviews"],"committedAt":"t"}})")
                                      << "3 1 1 2 0 reviews t";
        // Missing counts read as 0, and the missing list and time as empty texts. That leaves the
        // two spaces at the end of the expected text, which are part of the comparison.
        QTest::newRow("the bare body") << QByteArray(R"({"watchRowsCommitted":2})") << "2 0 0 0 0  ";
        QTest::newRow("a list: zeroed") << QByteArray("[]") << "0 0 0 0 0  ";
    }
    void commit()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, result);
        TrackingApiRig rig;
        rig.server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/tracking-plan/commit"), loopback::Reply::json(200, reply));
        const TrackingPlanCommitResult got = await(rig.api.commitTrackingPlan(Json::array()));
        // The numbers fill %1 to %5 one call at a time. The two texts go in with one call, so a
        // percent sign in the first could not be taken for the place of the second.
        QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(got.watchRowsCommitted)
                     .arg(got.datesConfirmed)
                     .arg(got.datesAdded)
                     .arg(got.subjectsPicked)
                     .arg(got.subjectsCustom)
                     .arg(got.connectSkipped.join(QLatin1Char(',')), got.committedAt),
                 result);
        // The client wraps the array it is given in a map under "sections", and an empty array is
        // posted as well, not held back.
        QCOMPARE(rig.lastBody("POST", "/onboarding/tracking-plan/commit"), QStringLiteral(R"({"sections":[]})"));
    }
};

MORVANE_TEST(TrackingPlanApiTest)

#include "tracking_plan_api_tests.moc"
