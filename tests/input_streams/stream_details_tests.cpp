// A watched stream's details as the expanded card shows them: the provider and kind labels,
// the enumerations' text forms for debug output, the grid's lines in order with their
// fallbacks, the anchor line; the page's first state before it starts and what starting and
// closing do to its bus listener; and the two tracking-health actions as sent, with a refusal
// reaching the caller.

#include "streams_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/input_streams/input_stream_rules.h"
#include "features/home/tiles/tracking_health_api.h"
#include "state/entity_refresh_bus.h"

#include <QPointer>
#include <QTest>

namespace {

// Flattens each label and value to "label=value", so one list comparison checks the texts, their
// order and that no extra line is present.
QStringList gridOf(const char* json)
{
    QStringList out;
    for (const auto& [label, value] : stream_rules::detailRows(InputStreamRow::fromJson(J(json)))) out << label + QLatin1Char('=') + value;
    return out;
}

} // namespace

// The label, grid and anchor tests call the rules directly with no server. The page and health
// tests each build a StreamsRig and judge behaviour largely by the requests its server has
// counted.
class StreamDetailsTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void providerLabelsAndTextForms()
    {
        QStringList labels;
        QStringList forms;
        for (InputStreamProvider p : InputStreamProvider::values()) {
            labels << p.label();
            forms << p.toString();
        }
        // Pins the order of values() as well as the wording: a provider added in the middle shifts
        // the entries after it, including index 6 used below.
        QCOMPARE(labels, (QStringList{"Twitter", "YouTube", "LinkedIn", "Reddit", "Instagram", "Facebook", "Meta Ads", "News", "RTSP camera",
                                      "Email", "Connected source", "CSV upload", "Webhook"}));
        // Index 6 is "Meta Ads" in the labels above, so both lists are known to walk the same
        // order.
        QCOMPARE(forms.at(6), QStringLiteral("InputStreamProvider.metaAds"));
        QCOMPARE(InputStreamProvider(InputStreamProvider::rtspCamera).toString(), QStringLiteral("InputStreamProvider.rtspCamera"));
        QCOMPARE(InputStreamKind(InputStreamKind::clock).toString(), QStringLiteral("InputStreamKind.clock"));
        QCOMPARE(InputStreamWebhookMode(InputStreamWebhookMode::realtime).toString(), QStringLiteral("InputStreamWebhookMode.realtime"));
        QCOMPARE(InputStreamRowStatus(InputStreamRowStatus::archived).toString(), QStringLiteral("InputStreamRowStatus.archived"));
    }

    void grid_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("poll without cadence: three lines")
            << R"({"provider":"meta_ads","source":"acct 7","kind":"POLL"})" << QStringList{"Provider=Meta Ads", "Source=acct 7", "How=Poll"};
        QTest::newRow("poll with 15") << R"({"provider":"news","source":"harbour","kind":"POLL","cadenceMinutes":15})"
                                      << QStringList{"Provider=News", "Source=harbour", "How=Poll", "Cadence=15 min"};
        // The cadence of 15 is present in the row, yet no Cadence line appears because the kind is
        // CLOCK.
        QTest::newRow("a cadence counts only for a poll") << R"({"provider":"email","source":"in","kind":"CLOCK","cadenceMinutes":15})"
                                                          << QStringList{"Provider=Email", "Source=in", "How=Scheduled"};
        // With no config at all the grid still shows both webhook lines, falling back to Batched
        // and 10 minutes.
        QTest::newRow("webhook, no mode, no window") << R"({"provider":"webhook_generic","source":"orders","kind":"WEBHOOK"})"
                                                     << QStringList{"Provider=Webhook", "Source=orders", "How=Push (webhook)", "Mode=Batched", "Window=10 min"};
        // No provider key here, and the line still reads Webhook: that is the fallback for a
        // missing provider. AGGREGATED on the wire is shown as Batched.
        QTest::newRow("webhook batched over 30")
            << R"({"source":"s","kind":"WEBHOOK","config":{"webhookMode":"AGGREGATED","aggregationWindowMinutes":30}})"
            << QStringList{"Provider=Webhook", "Source=s", "How=Push (webhook)", "Mode=Batched", "Window=30 min"};
        // The window of 30 is sent but left out, since a real-time stream does not collect over a
        // window.
        QTest::newRow("webhook real-time: no window")
            << R"({"source":"s","kind":"WEBHOOK","config":{"webhookMode":"REALTIME","aggregationWindowMinutes":30}})"
            << QStringList{"Provider=Webhook", "Source=s", "How=Push (webhook)", "Mode=Real-time"};
        // An empty source is shown as a dash, so the line stays in the grid instead of
        // disappearing.
        QTest::newRow("empty source, live connection") << R"({"provider":"connection","source":"","kind":"PUSH"})"
                                                       << QStringList{"Provider=Connected source", "Source=\u2014", "How=Live connection"};
        QTest::newRow("tags joined") << R"({"provider":"reddit","source":"cats","kind":"MANUAL","tags":["a","b"]})"
                                     << QStringList{"Provider=Reddit", "Source=cats", "How=Manual upload", "Tags=a, b"};
        // The subject id alone decides that there is an anchor line; the name just fills it in.
        // The two rows after this one check the other halves: a padded name is trimmed, and a name
        // without an id adds no line.
        QTest::newRow("subject without a name") << R"({"provider":"twitter","source":"j","kind":"POLL","subjectId":"s1"})"
                                                << QStringList{"Provider=Twitter", "Source=j", "How=Poll", "Anchored to=a subject"};
        QTest::newRow("subject name padded") << R"({"provider":"twitter","source":"j","kind":"POLL","subjectId":"s1","subject":{"name":"  Farm 2 "}})"
                                             << QStringList{"Provider=Twitter", "Source=j", "How=Poll", "Anchored to=Farm 2"};
        QTest::newRow("a name without a subject id is no anchor") << R"({"provider":"twitter","source":"j","kind":"POLL","subject":{"name":"Farm"}})"
                                                                   << QStringList{"Provider=Twitter", "Source=j", "How=Poll"};
    }
    void grid()
    {
        QFETCH(QString, row);
        QFETCH(QStringList, lines);
        QCOMPARE(gridOf(row.toUtf8().constData()), lines);
    }

    void anchorLine()
    {
        QCOMPARE(stream_rules::anchorText(QStringLiteral("  Farm 2 ")), QStringLiteral("Watching: Farm 2"));
        QCOMPARE(stream_rules::anchorText(std::nullopt), QStringLiteral("Anchored to a subject"));
        // Whitespace trims to nothing and so gets the same text as a missing name, not "Watching:
        // " with nothing after it.
        QCOMPARE(stream_rules::anchorText(QStringLiteral("\t ")), QStringLiteral("Anchored to a subject"));
    }

    // Before it starts the page is loading with nothing shown and listens to nobody; started,
    // it takes the bus's revision as seen (an older change does not reload it) and listens
    // until it is gone.
    void firstStateStartAndRelease()
    {
        StreamsRig rig;
        rig.serveList({streamJson("a")});
        EntityRefreshBus& bus = rig.feature.core().entityRefresh();
        // Moves the bus on before the page exists. If start() took this older change for a new
        // one, the list would be fetched more than once.
        bus.notifySourceAdaptersChanged();
        auto* page = &rig.open();
        QCOMPARE(page->view(), InputStreamsPageController::ViewState::Loading);
        QVERIFY(page->loadedRows().isEmpty());
        QCOMPARE(page->errorText(), QString());
        QCOMPARE(page->searchText(), QString());
        QVERIFY(!page->rows()->isExpanded(QStringLiteral("a")));
        bus.notifySourceAdaptersChanged();
        // Absence can't be polled for, as a count of 0 would match at once. settle() first gives a
        // wrongly sent request time to arrive.
        QVERIFY(settle());
        QCOMPARE(rig.server().count("GET", "/bios/input-streams"), 0);

        page->start();
        QTRY_COMPARE(page->view(), InputStreamsPageController::ViewState::Rows);
        QCOMPARE(rig.server().count("GET", "/bios/input-streams"), 1);
        // With the page started, the same notification now leads to a second fetch.
        bus.notifySourceAdaptersChanged();
        QTRY_COMPARE(rig.server().count("GET", "/bios/input-streams"), 2);
        // Lets the second fetch finish before the page is closed, so the final count of 2 isn't
        // disturbed by a request still under way.
        QTRY_VERIFY(!page->loading());

        // QPointer turns null when the page is destroyed, which makes the release observable. From
        // here on the raw page pointer must not be used.
        QPointer<InputStreamsPageController> alive(page);
        rig.router->go(QStringLiteral("/notes"));
        // Leaving the route is not enough for the check below: what the rig itself holds is
        // dropped as well before the page is expected to be gone.
        rig.held.clear();
        QTRY_VERIFY(!alive);
        // A listener left behind would react to this change with a third request, or call into the
        // destroyed page.
        bus.notifySourceAdaptersChanged();
        QVERIFY(settle());
        QCOMPARE(rig.server().count("GET", "/bios/input-streams"), 2);
    }

    void healthActionsAsSent_data()
    {
        QTest::addColumn<bool>("pausing");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        // The id "s/1 x" must arrive as "s%2F1%20x". An unescaped slash would split it into two
        // path segments and address another resource.
        QTest::newRow("pause") << true << "PATCH" << "/bios/input-streams/s%2F1%20x" << QByteArray(R"({"status":"PAUSED"})");
        QTest::newRow("report broken") << false << "POST" << "/bios/input-streams/s%2F1%20x/report-broken" << QByteArray();
    }
    void healthActionsAsSent()
    {
        QFETCH(bool, pausing);
        QFETCH(QString, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        StreamsRig rig;
        int status = 200;
        // The lambda captures status by reference, so assigning 500 further down changes what the
        // server answers without setting a new fallback.
        rig.server().setFallback([&status](const loopback::Request&) { return loopback::Reply::json(status, R"({"status":"ok"})"); });
        const TrackingHealthApi api(rig.feature.core().http());
        const QString id = QStringLiteral("s/1 x");
        await(pausing ? api.pause(id) : api.reportBroken(id));
        QCOMPARE(rig.server().requests().size(), 1);
        const loopback::Request& sent = rig.server().requests().first();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.target, target);
        QCOMPARE(sent.body, body);
        // The report has no body, so it must not announce JSON either.
        if (body.isEmpty()) QVERIFY(!sent.header(QStringLiteral("Content-Type")).contains(QLatin1String("json")));

        // A refusal reaches the caller.
        status = 500;
        bool raised = false;
        try {
            await(pausing ? api.pause(id) : api.reportBroken(id));
        } catch (const TrackingHealthError&) {
            raised = true;
        }
        QVERIFY(raised);
        QCOMPARE(rig.server().requests().size(), 2);
    }
};

MORVANE_TEST(StreamDetailsTests)
#include "stream_details_tests.moc"
