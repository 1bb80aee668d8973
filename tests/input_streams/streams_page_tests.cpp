// The input streams page's controller against the loopback server: what each query lists and
// titles, how rows are headed, timed and searched, the menu by status and kind, each change
// with what it sends and says, the rules link, and what the assistant is told.

#include "streams_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/input_streams/input_stream_rules.h"
#include "state/entity_refresh_bus.h"
#include "state/floating_composer_session.h"

#include <QSignalSpy>
#include <QTest>

namespace {

InputStreamRow rowOf(const char* json) { return InputStreamRow::fromJson(J(json)); }

QStringList labelsOf(const QVariantList& items)
{
    QStringList out;
    for (const QVariant& item : items) out << item.toMap().value(QStringLiteral("label")).toString();
    return out;
}

QStringList shownIds(const InputStreamsPageController& page)
{
    QStringList out;
    for (int i = 0; i < page.rows()->rowCount(); ++i)
        out << page.rows()->data(page.rows()->index(i), InputStreamListModel::StreamIdRole).toString();
    return out;
}

bool loaded(const InputStreamsPageController& page) { return !page.loading(); }

} // namespace

class StreamsPageTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void queries_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("provider"); // "-": not sent
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("rules");
        QTest::newRow("all") << "/input-streams" << "ACTIVE,PAUSED" << "-" << "Sources I'm watching" << "/decisions";
        QTest::newRow("alerts, whatever the provider") << "/input-streams?provider=reddit&health=needs-attention" << "FAILED,PAUSED"
                                                       << "reddit" << "System alerts" << "/decisions?scope=watch:reddit";
        QTest::newRow("reddit") << "/input-streams?provider=reddit" << "ACTIVE,PAUSED" << "reddit"
                                << "Reddit \u2014 what I'm watching" << "/decisions?scope=watch:reddit";
        QTest::newRow("meta ads") << "/input-streams?provider=meta_ads" << "ACTIVE,PAUSED" << "meta_ads"
                                  << "Meta Ads \u2014 what I'm watching" << "/decisions?scope=watch:meta-ads";
        QTest::newRow("camera has no scope") << "/input-streams?provider=rtsp_camera" << "ACTIVE,PAUSED" << "rtsp_camera"
                                             << "RTSP camera \u2014 what I'm watching" << "/decisions";
        QTest::newRow("unknown word") << "/input-streams?provider=x" << "ACTIVE,PAUSED" << "x" << "Webhook \u2014 what I'm watching" << "/decisions";
        QTest::newRow("other health") << "/input-streams?health=fine" << "ACTIVE,PAUSED" << "-" << "Sources I'm watching" << "/decisions";
    }
    void queries()
    {
        QFETCH(QString, location);
        QFETCH(QString, status);
        QFETCH(QString, provider);
        QFETCH(QString, title);
        QFETCH(QString, rules);
        StreamsRig rig;
        rig.serveList({streamJson("a", R"({"trackingBehavior":true,"boundDecisions":[{"id":"r1"}]})")});
        InputStreamsPageController& page = rig.open(location);
        page.start();
        QTRY_VERIFY(loaded(page));
        QCOMPARE(page.title(), title);
        const loopback::Request& sent = rig.server().requests().first();
        QCOMPARE(sent.queryValue(QStringLiteral("status")), status);
        QCOMPARE(sent.query.hasQueryItem(QStringLiteral("provider")) ? sent.queryValue(QStringLiteral("provider")) : QStringLiteral("-"), provider);
        QCOMPARE(page.rulesLocation(), rules);
        page.openRules();
        QCOMPARE(rig.router->currentLocation(), rules);
    }

    void headings_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("heading");
        QTest::newRow("twitter handle") << R"({"provider":"twitter","source":"jane"})" << "Twitter \u2014 @jane";
        QTest::newRow("no second @") << R"({"provider":"twitter","source":" @jane "})" << "Twitter \u2014 @jane";
        QTest::newRow("reddit community") << R"({"provider":"reddit","source":"cats"})" << "Reddit \u2014 r/cats";
        QTest::newRow("no second r/") << R"({"provider":"reddit","source":"r/cats"})" << "Reddit \u2014 r/cats";
        QTest::newRow("instagram handle") << R"({"provider":"instagram","source":"acme"})" << "Instagram \u2014 @acme";
        QTest::newRow("youtube unchanged") << R"({"provider":"youtube","source":"youtube.com/@acme"})" << "YouTube \u2014 youtube.com/@acme";
        QTest::newRow("display name first") << R"({"provider":"youtube","source":"x","displayName":" Acme videos "})" << "YouTube \u2014 Acme videos";
        QTest::newRow("only a name") << R"({"provider":"news","name":"Launch coverage"})" << "Launch coverage";
        QTest::newRow("nothing") << R"({"provider":"news"})" << "news";
        QTest::newRow("nothing, no provider") << R"({})" << "Webhook";
        QTest::newRow("camera without its password") << R"({"provider":"rtsp_camera","source":"rtsp:\/\/cam:secret@10.0.0.5/bay"})"
                                                     << "RTSP camera \u2014 rtsp://10.0.0.5/bay";
    }
    void headings()
    {
        QFETCH(QString, row);
        QFETCH(QString, heading);
        QCOMPARE(stream_rules::focalHeading(rowOf(row.toUtf8().constData())), heading);
    }

    void cadenceLines_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("line");
        QTest::newRow("webhook default") << R"({"kind":"WEBHOOK"})" << "Push, batched every 10 min (Trevik default)";
        QTest::newRow("webhook realtime") << R"({"kind":"WEBHOOK","config":{"webhookMode":"REALTIME"}})" << "Push, real-time";
        QTest::newRow("webhook batched 30") << R"({"kind":"WEBHOOK","config":{"webhookMode":"AGGREGATED","aggregationWindowMinutes":30}})"
                                            << "Push, batched every 30 min";
        QTest::newRow("poll without cadence") << R"({"kind":"POLL"})" << "Checking on a cadence";
        QTest::newRow("poll daily") << R"({"kind":"POLL","cadenceMinutes":1440})" << "Checking every day";
        QTest::newRow("poll hourly") << R"({"kind":"POLL","cadenceMinutes":60})" << "Checking every hour";
        QTest::newRow("poll 45") << R"({"kind":"POLL","cadenceMinutes":45})" << "Checking every 45 min";
        QTest::newRow("poll 6 hours") << R"({"kind":"POLL","cadenceMinutes":360})" << "Checking every 6 hours";
        QTest::newRow("clock") << R"({"kind":"CLOCK"})" << "On a schedule";
        QTest::newRow("push") << R"({"kind":"PUSH"})" << "Stay connected";
        QTest::newRow("manual") << R"({"kind":"MANUAL"})" << "When you upload";
    }
    void cadenceLines()
    {
        QFETCH(QString, row);
        QFETCH(QString, line);
        QCOMPARE(stream_rules::cadenceLine(rowOf(row.toUtf8().constData())), line);
    }

    void menus_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("active poll") << R"({"kind":"POLL"})" << QStringList{"Pause", "Change cadence", "Stop watching"};
        QTest::newRow("paused poll") << R"({"kind":"POLL","status":"PAUSED"})" << QStringList{"Resume", "Change cadence", "Stop watching"};
        QTest::newRow("failing webhook") << R"({"kind":"WEBHOOK","status":"FAILED"})" << QStringList{"Pause", "Stop watching"};
        QTest::newRow("archived") << R"({"kind":"POLL","status":"ARCHIVED"})" << QStringList{};
    }
    void menus()
    {
        QFETCH(QString, row);
        QFETCH(QStringList, labels);
        StreamsRig rig;
        Json listed = J(row.toUtf8().constData());
        listed["id"] = "s1";
        rig.serveList({listed});
        InputStreamsPageController& page = rig.open();
        page.start();
        QTRY_VERIFY(loaded(page));
        const QVariantList items = page.menuItems(QStringLiteral("s1"));
        QCOMPARE(labelsOf(items), labels);
        QCOMPARE(page.rows()->data(page.rows()->index(0), InputStreamListModel::HasMenuRole).toBool(), !labels.isEmpty());
        if (!labels.isEmpty()) QVERIFY(items.last().toMap().value(QStringLiteral("destructive")).toBool());
        // A value the row does not offer does nothing.
        if (labels.isEmpty()) {
            page.choose(QStringLiteral("s1"), int(InputStreamsPageController::RowAction::Pause));
            QVERIFY(settle());
            QCOMPARE(rig.server().count("PATCH", "/bios/input-streams/s1"), 0);
        }
    }

    void cadenceChanges_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("patchStatus"); // 0: nothing sent
        QTest::addColumn<QString>("snack");   // empty: none
        QTest::newRow("every hour without a cadence") << R"({"kind":"POLL"})" << 60 << 0 << "";
        QTest::newRow("six hours") << R"({"kind":"POLL","cadenceMinutes":60})" << 360 << 200 << "I'll check this one every 6 hours.";
        QTest::newRow("refused") << R"({"kind":"POLL","cadenceMinutes":60})" << 15 << 500 << "I couldn't update the cadence \u2014 please try again.";
        QTest::newRow("dismissed") << R"({"kind":"POLL","cadenceMinutes":60})" << -1 << 0 << "";
    }
    void cadenceChanges()
    {
        QFETCH(QString, row);
        QFETCH(int, minutes);
        QFETCH(int, patchStatus);
        QFETCH(QString, snack);
        StreamsRig rig;
        Json listed = J(row.toUtf8().constData());
        listed["id"] = "s1";
        rig.serveList({listed});
        rig.servePatch(patchStatus ? patchStatus : 200);
        InputStreamsPageController& page = rig.open();
        page.start();
        QTRY_VERIFY(loaded(page));
        QSignalSpy asked(&page, &InputStreamsPageController::cadenceQuestionRequested);
        QSignalSpy snacks(&page, &InputStreamsPageController::snackRequested);
        EntityRefreshBus& bus = rig.feature.core().entityRefresh();
        const int revision = bus.sourceAdaptersRevision();
        page.choose(QStringLiteral("s1"), int(InputStreamsPageController::RowAction::ChangeCadence));
        QCOMPARE(asked.size(), 1);
        const QVariantList choices = asked.first().first().toList();
        QCOMPARE(labelsOf(choices), (QStringList{"Every 15 min", "Every 30 min", "Every hour", "Every 6 hours", "Every 24 hours"}));
        QVERIFY(choices.at(2).toMap().value(QStringLiteral("current")).toBool());
        page.answerCadence(minutes);
        if (snack.isEmpty()) {
            QVERIFY(settle());
            QCOMPARE(rig.server().count("PATCH", "/bios/input-streams/s1"), 0);
            QCOMPARE(snacks.size(), 0);
            return;
        }
        QTRY_COMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().first().toString(), snack);
        const QList<loopback::Request> sent = rig.server().requestsTo("PATCH", "/bios/input-streams/s1");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(QString::fromUtf8(sent.first().body), QStringLiteral(R"({"cadenceMinutes":%1})").arg(minutes));
        QCOMPARE(bus.sourceAdaptersRevision(), revision + (patchStatus == 200 ? 1 : 0));
    }

    void pauseShowsOnlyOnceTaken()
    {
        StreamsRig rig;
        rig.serveList({streamJson("s1")});
        rig.servePatch(200);
        InputStreamsPageController& page = rig.open();
        page.start();
        QTRY_VERIFY(loaded(page));
        QCOMPARE(labelsOf(page.menuItems("s1")).first(), QStringLiteral("Pause"));
        EntityRefreshBus& bus = rig.feature.core().entityRefresh();
        const int revision = bus.sourceAdaptersRevision();
        QList<InputStreamsPageController::ViewState> views;
        connect(&page, &InputStreamsPageController::changed, &page, [&] { views << page.view(); });
        QSignalSpy snacks(&page, &InputStreamsPageController::snackRequested);
        rig.serveList({streamJson("s1", R"({"status":"PAUSED"})")});
        page.choose(QStringLiteral("s1"), int(InputStreamsPageController::RowAction::Pause));
        QTRY_COMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().first().toString(), QStringLiteral("Paused \u2014 I'll stop checking until you resume."));
        QCOMPARE(QString::fromUtf8(rig.server().requestsTo("PATCH", "/bios/input-streams/s1").first().body), QStringLiteral(R"({"status":"PAUSED"})"));
        QCOMPARE(bus.sourceAdaptersRevision(), revision + 1);
        QTRY_COMPARE(rig.server().count("GET", "/bios/input-streams"), 2);
        QTRY_VERIFY(loaded(page));
        QVERIFY(views.size() >= 2);
        QCOMPARE(views.first(), InputStreamsPageController::ViewState::Loading);
        QCOMPARE(views.last(), InputStreamsPageController::ViewState::Rows);
        QCOMPARE(page.rows()->data(page.rows()->index(0), InputStreamListModel::StatusLabelRole).toString(), QStringLiteral("Paused"));
        QCOMPARE(labelsOf(page.menuItems("s1")).first(), QStringLiteral("Resume"));
    }

    void refusedChangesSayWhichOne_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("snack");
        using A = InputStreamsPageController::RowAction;
        QTest::newRow("pause") << int(A::Pause) << "{}" << "I couldn't pause that one \u2014 please try again.";
        QTest::newRow("resume") << int(A::Resume) << R"({"status":"PAUSED"})" << "I couldn't resume that one \u2014 please try again.";
        QTest::newRow("stop") << int(A::Stop) << "{}" << "I couldn't stop that one \u2014 please try again.";
    }
    void refusedChangesSayWhichOne()
    {
        QFETCH(int, action);
        QFETCH(QString, row);
        QFETCH(QString, snack);
        StreamsRig rig;
        rig.serveList({streamJson("s1", row.toUtf8().constData())});
        rig.servePatch(500);
        InputStreamsPageController& page = rig.open();
        page.start();
        QTRY_VERIFY(loaded(page));
        QSignalSpy snacks(&page, &InputStreamsPageController::snackRequested);
        const int revision = rig.feature.core().entityRefresh().sourceAdaptersRevision();
        page.choose(QStringLiteral("s1"), action);
        if (action == int(InputStreamsPageController::RowAction::Stop)) page.answerStop(true);
        QTRY_COMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().first().toString(), snack);
        QCOMPARE(rig.feature.core().entityRefresh().sourceAdaptersRevision(), revision);
        QVERIFY(settle());
        QCOMPARE(rig.server().count("GET", "/bios/input-streams"), 1);
    }

    void stopAsksFirst()
    {
        StreamsRig rig;
        rig.serveList({streamJson("s1", R"({"name":"Jane on Twitter"})")});
        rig.servePatch(200);
        InputStreamsPageController& page = rig.open();
        page.start();
        QTRY_VERIFY(loaded(page));
        QSignalSpy asked(&page, &InputStreamsPageController::stopQuestionRequested);
        QSignalSpy snacks(&page, &InputStreamsPageController::snackRequested);
        page.choose(QStringLiteral("s1"), int(InputStreamsPageController::RowAction::Stop));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().first().toString(), QStringLiteral("Stop watching Jane on Twitter?"));
        page.answerStop(false);
        QVERIFY(settle());
        QCOMPARE(rig.server().count("PATCH", "/bios/input-streams/s1"), 0);

        page.choose(QStringLiteral("s1"), int(InputStreamsPageController::RowAction::Stop));
        page.answerStop(true);
        QTRY_COMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().first().toString(), QStringLiteral("Stopped watching Jane on Twitter."));
        QCOMPARE(QString::fromUtf8(rig.server().requestsTo("PATCH", "/bios/input-streams/s1").first().body), QStringLiteral(R"({"status":"ARCHIVED"})"));
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty") << "" << QStringList{"tw", "yt1", "yt2", "rd", "cam"};
        QTest::newRow("provider label") << "youtube" << QStringList{"yt1", "yt2"};
        QTest::newRow("trimmed, any case") << "  CATS " << QStringList{"rd"};
        QTest::newRow("raw source") << "10.0.0.5" << QStringList{"cam"};
        QTest::newRow("not the password") << "secret" << QStringList{};
        QTest::newRow("nothing") << "zebra" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        StreamsRig rig;
        rig.serveList({streamJson("tw"), streamJson("yt1", R"({"provider":"youtube","source":"chan-one","displayName":"Launch talks"})"),
                       streamJson("yt2", R"({"provider":"youtube","source":"","name":"Second"})"),
                       streamJson("rd", R"({"provider":"reddit","source":"cats"})"),
                       streamJson("cam", R"({"provider":"rtsp_camera","kind":"PUSH","source":"rtsp:\/\/cam:secret@10.0.0.5/bay"})")});
        InputStreamsPageController& page = rig.open();
        page.start();
        QTRY_VERIFY(loaded(page));
        QSignalSpy resets(page.rows(), &QAbstractItemModel::modelReset);
        page.setSearchText(text);
        QCOMPARE(shownIds(page), shown);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(page.view(), shown.isEmpty() ? InputStreamsPageController::ViewState::NoMatch : InputStreamsPageController::ViewState::Rows);
        for (int i = 0; i < shown.size(); ++i) QCOMPARE(page.rows()->indexOf(shown.at(i)), i);
        // Back to every row, in the backend's order.
        page.setSearchText(QString());
        QCOMPARE(shownIds(page), (QStringList{"tw", "yt1", "yt2", "rd", "cam"}));
        // The assistant is told every loaded row, whatever the search.
        page.setSearchText(text);
        QCOMPARE(page.buildSnapshot()->modules.first().itemCount, 5);
    }

    void rulesLink_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("count");
        QTest::newRow("one rule shared") << R"({"trackingBehavior":true,"boundDecisions":[{"id":"r1"}]})"
                                         << R"({"trackingBehavior":true,"boundDecisions":[{"id":"r1"}]})" << true << 1;
        QTest::newRow("two rules") << R"({"trackingBehavior":true,"boundDecisions":[{"id":"r1"}]})" << R"({"boundDecisions":[{"id":"r2"}]})" << true << 2;
        QTest::newRow("no tracking row") << R"({"boundDecisions":[{"id":"r1"}]})" << "{}" << false << 1;
        QTest::newRow("tracking without rules") << R"({"trackingBehavior":true})" << "{}" << false << 0;
    }
    void rulesLink()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, shown);
        QFETCH(int, count);
        StreamsRig rig;
        rig.serveList({streamJson("a", first.toUtf8().constData()), streamJson("b", second.toUtf8().constData())});
        InputStreamsPageController& page = rig.open();
        page.start();
        QTRY_VERIFY(loaded(page));
        page.setSearchText(QStringLiteral("nothing like it"));
        QCOMPARE(page.showsRulesLink(), shown);
        QCOMPARE(page.ruleCount(), count);
    }

    void snapshot_data()
    {
        QTest::addColumn<QList<Json>>("rows");
        QTest::addColumn<QString>("summary"); // "-": none
        QTest::addColumn<QString>("envelope");
        QTest::newRow("none") << QList<Json>{} << "Not watching anything yet." << "{}";
        QTest::newRow("two active, one paused")
            << QList<Json>{streamJson("a"), streamJson("b", R"({"status":"PAUSED","cadenceMinutes":30})"),
                           streamJson("c", R"({"subjectId":"s","subject":{"name":"  Riverside  "}})")}
            << "2 active, 1 paused"
            << R"({"sources":[{"id":"a","name":"Twitter — @jane","provider":"Twitter","status":"active","kind":"poll"},)"
               R"({"id":"b","name":"Twitter — @jane","provider":"Twitter","status":"paused","kind":"poll","cadenceMinutes":30},)"
               R"({"id":"c","name":"Twitter — @jane","provider":"Twitter","status":"active","kind":"poll","anchoredTo":"Riverside"}]})";
        QTest::newRow("active and failing, camera without password")
            << QList<Json>{streamJson("a", R"({"kind":"WEBHOOK","provider":"webhook_generic","source":"https:\/\/u:pw@hooks.example/in"})"),
                           streamJson("b", R"({"status":"FAILED","provider":"rtsp_camera","kind":"PUSH","source":"rtsp:\/\/cam:secret@10.0.0.5/bay"})")}
            << "1 active, 1 failing"
            << "{\"sources\":[{\"id\":\"a\",\"name\":\"Webhook — https://hooks.example/in\",\"provider\":\"Webhook\",\"status\":\"active\",\"kind\":\"webhook\"},"
               "{\"id\":\"b\",\"name\":\"RTSP camera — rtsp://10.0.0.5/bay\",\"provider\":\"RTSP camera\",\"status\":\"failed\",\"kind\":\"push\"}]}";
        QTest::newRow("only an archived row") << QList<Json>{streamJson("a", R"({"status":"ARCHIVED","subjectId":"s","subject":{"name":"  "}})")} << "-"
                                              << R"({"sources":[{"id":"a","name":"Twitter — @jane","provider":"Twitter","status":"archived","kind":"poll"}]})";
    }
    void snapshot()
    {
        QFETCH(QList<Json>, rows);
        QFETCH(QString, summary);
        QFETCH(QString, envelope);
        StreamsRig rig;
        rig.serveList(rows);
        InputStreamsPageController& page = rig.open();
        page.start();
        QTRY_VERIFY(loaded(page));
        const std::optional<ScreenSnapshot> snapshot = page.buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, QStringLiteral("input-streams.list"));
        const ScreenSnapshotModule& module = snapshot->modules.first();
        QCOMPARE(module.moduleId, QStringLiteral("input-streams.list"));
        QCOMPARE(module.title, QStringLiteral("Sources I watch"));
        QCOMPARE(module.summary.value_or(QStringLiteral("-")), summary);
        QCOMPARE(QString::fromStdString(module.envelope.dump()), envelope);
        QCOMPARE(page.view(), rows.isEmpty() ? InputStreamsPageController::ViewState::Empty : InputStreamsPageController::ViewState::Rows);
    }

    void cameraDetailsHideThePassword()
    {
        const InputStreamRow camera = rowOf(R"({"provider":"rtsp_camera","kind":"PUSH","source":"rtsp:\/\/cam:secret@10.0.0.5/bay"})");
        const auto details = stream_rules::detailRows(camera);
        QCOMPARE(details.at(1), (QPair<QString, QString>{"Source", "rtsp://10.0.0.5/bay"}));
        // The row keeps what the server sent.
        QCOMPARE(camera.source, QStringLiteral("rtsp://cam:secret@10.0.0.5/bay"));
        QCOMPARE(stream_rules::shownSource(QStringLiteral("@jane")), QStringLiteral("@jane"));
        QCOMPARE(stream_rules::shownSource(QStringLiteral("press@acme.example")), QStringLiteral("press@acme.example"));
    }

    void detailGrids_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("details");
        QTest::newRow("poll with cadence, tags, anchored")
            << R"({"provider":"twitter","source":"jane","kind":"POLL","cadenceMinutes":45,"tags":["a","b"],"subjectId":"s","subject":{"name":" R "}})"
            << QStringList{"Provider=Twitter", "Source=jane", "How=Poll", "Cadence=45 min", "Tags=a, b", "Anchored to=R"};
        QTest::newRow("webhook without mode")
            << R"({"provider":"webhook_generic","kind":"WEBHOOK"})"
            << QStringList{"Provider=Webhook", "Source=\u2014", "How=Push (webhook)", "Mode=Batched", "Window=10 min"};
        QTest::newRow("realtime webhook, anchored without a name")
            << R"({"kind":"WEBHOOK","source":"s","config":{"webhookMode":"REALTIME"},"subjectId":"s"})"
            << QStringList{"Provider=Webhook", "Source=s", "How=Push (webhook)", "Mode=Real-time", "Anchored to=a subject"};
        QTest::newRow("manual") << R"({"provider":"manual_csv","kind":"MANUAL","source":"sheet.csv"})"
                                << QStringList{"Provider=CSV upload", "Source=sheet.csv", "How=Manual upload"};
    }
    void detailGrids()
    {
        QFETCH(QString, row);
        QFETCH(QStringList, details);
        QStringList got;
        for (const auto& [label, value] : stream_rules::detailRows(rowOf(row.toUtf8().constData()))) got << label + QLatin1Char('=') + value;
        QCOMPARE(got, details);
    }

    void anchorTexts()
    {
        QCOMPARE(stream_rules::anchorText(QStringLiteral("  Riverside ")), QStringLiteral("Watching: Riverside"));
        QCOMPARE(stream_rules::anchorText(QStringLiteral("   ")), QStringLiteral("Anchored to a subject"));
        QCOMPARE(stream_rules::anchorText(std::nullopt), QStringLiteral("Anchored to a subject"));
        QCOMPARE(stream_rules::cadenceChoiceLabel(45), QStringLiteral("Every 45 min"));
    }

    void watchNewSourceSeedsTheComposer()
    {
        StreamsRig rig;
        rig.serveList({});
        InputStreamsPageController& page = rig.open();
        page.start();
        QTRY_VERIFY(loaded(page));
        FloatingComposerSession& composer = rig.feature.core().composerSession();
        const int focused = composer.focusRequests();
        page.watchNewSource();
        QCOMPARE(composer.draft(), QStringLiteral("Watch the "));
        QCOMPARE(composer.focusRequests(), focused + 1);
    }

    void answerAfterClosingShowsNothing()
    {
        StreamsRig rig;
        rig.serveList({streamJson("s1")});
        rig.servePatch(200);
        auto* page = &rig.open();
        page->start();
        QTRY_VERIFY(loaded(*page));
        int snacks = 0;
        connect(page, &InputStreamsPageController::snackRequested, this, [&snacks] { ++snacks; });
        QPointer<InputStreamsPageController> alive(page);
        rig.server().setHeld(true);
        page->choose(QStringLiteral("s1"), int(InputStreamsPageController::RowAction::Pause));
        QVERIFY(rig.server().waitForRequests(2));
        const int revision = rig.feature.core().entityRefresh().sourceAdaptersRevision();
        rig.router->go(QStringLiteral("/notes"));
        rig.held.clear();
        QTRY_VERIFY(!alive);
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        // The server took it: the others who list sources hear of it, but nothing is shown.
        QTRY_COMPARE(rig.feature.core().entityRefresh().sourceAdaptersRevision(), revision + 1);
        QVERIFY(settle());
        QCOMPARE(snacks, 0);
    }

    void newQueryClearsTheExpandedRows()
    {
        StreamsRig rig;
        rig.serveList({streamJson("a"), streamJson("b")});
        InputStreamsPageController& page = rig.open();
        page.start();
        QTRY_VERIFY(loaded(page));
        page.toggleExpanded(QStringLiteral("a"));
        QVERIFY(page.rows()->isExpanded(QStringLiteral("a")));
        page.setQuery(page.provider(), page.health());
        QVERIFY(page.rows()->isExpanded(QStringLiteral("a")));
        QCOMPARE(rig.server().count("GET", "/bios/input-streams"), 1);
        page.setQuery(QStringLiteral("reddit"), QString());
        QVERIFY(!page.rows()->isExpanded(QStringLiteral("a")));
        QCOMPARE(page.title(), QStringLiteral("Reddit \u2014 what I'm watching"));
        QTRY_COMPARE(rig.server().count("GET", "/bios/input-streams"), 2);
        QCOMPARE(rig.server().requests().last().queryValue(QStringLiteral("provider")), QStringLiteral("reddit"));
    }

    void failedLoadShowsItsError()
    {
        StreamsRig rig;
        rig.server().route("GET", "/bios/input-streams", loopback::Reply::json(503, R"({"message":"The list is resting."})"));
        InputStreamsPageController& page = rig.open();
        page.start();
        QTRY_VERIFY(loaded(page));
        QCOMPARE(page.view(), InputStreamsPageController::ViewState::Error);
        QCOMPARE(page.errorText(), QStringLiteral("The list is resting."));
        rig.serveList({streamJson("a")});
        page.reload();
        QCOMPARE(page.view(), InputStreamsPageController::ViewState::Loading);
        QTRY_COMPARE(page.view(), InputStreamsPageController::ViewState::Rows);
    }

    void overtakenLoadIsDropped()
    {
        StreamsRig rig;
        rig.serveList({streamJson("first")});
        InputStreamsPageController& page = rig.open();
        rig.server().setHeld(true);
        page.start();
        QVERIFY(rig.server().waitForRequests(1));
        rig.serveList({streamJson("second")});
        page.reload();
        QVERIFY(rig.server().waitForRequests(2));
        // Both answers go out in order; only the later load's is kept.
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QTRY_VERIFY(loaded(page));
        QVERIFY(settle());
        QCOMPARE(shownIds(page), QStringList{"second"});
    }

    void busNoticesOfOtherThingsLeaveItAlone()
    {
        StreamsRig rig;
        rig.serveList({streamJson("a")});
        InputStreamsPageController& page = rig.open();
        page.start();
        QTRY_VERIFY(loaded(page));
        rig.feature.core().entityRefresh().notifyNotesChanged();
        QVERIFY(settle());
        QCOMPARE(rig.server().count("GET", "/bios/input-streams"), 1);
        rig.feature.core().entityRefresh().notifySourceAdaptersChanged();
        QTRY_COMPARE(rig.server().count("GET", "/bios/input-streams"), 2);
    }
};

MORVANE_TEST(StreamsPageTests)
#include "streams_page_tests.moc"
