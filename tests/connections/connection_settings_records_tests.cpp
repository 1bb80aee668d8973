/*
 * Checks how connection settings are read, fetched and changed, and pins the tables of tracking
 * surfaces and connectors. Parsing rows turn each record into one line of text, with "fails" for
 * an exception, so that one comparison covers all shown fields. The client tests queue or route
 * replies on a local server, await one call and then compare the result, the request and the log.
 * The table tests need no server: they look keys up, count groups and entries, and follow a
 * platform to its way of connecting. Log captures write to one shared list and must not overlap.
 */
#include "support/feature_rig.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/connections/connection_settings_service.h"
#include "features/connections/connection_stream_settings.h"
#include "features/connections/connections_feature.h"
#include "features/connections/connector_catalogue.h"
#include "features/connections/vendor_tracking_surfaces.h"
#include "theme/ui/icons.h"
#include "utils/json.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTest>

namespace {

// Shared by the message handler, which as a plain function has no object to write to, and by the
// capture that counts its lines.
QStringList& settingsLogStore()
{
    static QStringList lines;
    return lines;
}
void collectSettingsLog(QtMsgType, const QMessageLogContext&, const QString& message) { settingsLogStore().append(message); }

// The debug lines of one test.
class SettingsLogLines {
public:
    // Clearing comes before the handler is installed, so the count starts at zero for each
    // capture. Without the filter rule, debug lines of a disabled category would never arrive.
    SettingsLogLines()
    {
        settingsLogStore().clear();
        QLoggingCategory::setFilterRules(QStringLiteral("morvane.*.debug=true"));
        m_previous = qInstallMessageHandler(collectSettingsLog);
    }
    // The former handler must return even if a check fails and leaves the test early, which is why
    // this is done in a destructor. Filter rules are emptied, not restored.
    ~SettingsLogLines()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    int count(const QString& part) const { return int(settingsLogStore().filter(part).size()); }

private:
    QtMessageHandler m_previous = nullptr;
};

// A settings record in one line: kind|mode|window|cadence|status|id|surfaces|messaging|webhook/poll.
QString settingsLine(const ConnectionStreamSettings& s)
{
    // A missing id and absent messaging show as "-", while an empty surface list shows as nothing
    // between two bars. The last field has a fixed place for each kind test: "W." is webhook, ".P"
    // is poll and ".." is neither. The defaults thus read WEBHOOK|AGGREGATED|10|60|ACTIVE|-||-|W.
    return QStringList{s.kind,
                       s.webhookMode,
                       QString::number(s.aggregationWindowMinutes),
                       QString::number(s.cadenceMinutes),
                       s.status,
                       s.id.value_or(QStringLiteral("-")),
                       s.watchedSurfaces.join(','),
                       s.messagingBehavior ? QStringLiteral("msg") : QStringLiteral("-"),
                       QString(s.isWebhookKind() ? QLatin1Char('W') : QLatin1Char('.')) + (s.isPollKind() ? QLatin1Char('P') : QLatin1Char('.'))}
        .join('|');
}

QStringList surfaceIds(const QList<TrackingSurface>& surfaces)
{
    QStringList ids;
    for (const TrackingSurface& s : surfaces) ids << s.id;
    return ids;
}

} // namespace

// The stream settings records, their client, the tracking surfaces and the connector catalogue.
class ConnectionSettingsRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Most wrong types are tolerated: surfaces that are no list become empty, entries that are no
    // text are dropped, and a flag given as text is false. A kind of the wrong type is the
    // exception and fails the record, since it decides how the stream is treated. Fractions are
    // cut, so 7.9 becomes 7 and 240.5 becomes 240.
    void settings_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("line");
        QTest::newRow("defaults") << QByteArray("{}") << "WEBHOOK|AGGREGATED|10|60|ACTIVE|-||-|W.";
        QTest::newRow("window cut toward zero") << QByteArray(R"({"id":"s1","aggregationWindowMinutes":7.9})")
                                                << "WEBHOOK|AGGREGATED|7|60|ACTIVE|s1||-|W.";
        QTest::newRow("surfaces skip non-text") << QByteArray(R"({"watchedSurfaces":["inbox",3,"important"]})")
                                                << "WEBHOOK|AGGREGATED|10|60|ACTIVE|-|inbox,important|-|W.";
        QTest::newRow("surfaces not a list") << QByteArray(R"({"watchedSurfaces":"inbox"})") << "WEBHOOK|AGGREGATED|10|60|ACTIVE|-||-|W.";
        QTest::newRow("messaging as text is false") << QByteArray(R"({"messagingBehavior":"true"})")
                                                    << "WEBHOOK|AGGREGATED|10|60|ACTIVE|-||-|W.";
        QTest::newRow("messaging true") << QByteArray(R"({"messagingBehavior":true})") << "WEBHOOK|AGGREGATED|10|60|ACTIVE|-||msg|W.";
        QTest::newRow("kind not text fails") << QByteArray(R"({"kind":5})") << "fails";
        QTest::newRow("push is webhook") << QByteArray(R"({"kind":"PUSH"})") << "PUSH|AGGREGATED|10|60|ACTIVE|-||-|W.";
        QTest::newRow("clock is poll") << QByteArray(R"({"kind":"CLOCK","cadenceMinutes":240.5})") << "CLOCK|AGGREGATED|10|240|ACTIVE|-||-|.P";
        QTest::newRow("manual is neither") << QByteArray(R"({"kind":"MANUAL","status":"FAILED"})") << "MANUAL|AGGREGATED|10|60|FAILED|-||-|..";
    }
    void settings()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, line);
        QString got;
        try {
            got = settingsLine(ConnectionStreamSettings::fromJson(json::parse(json).value()));
        } catch (const std::exception&) {
            got = QStringLiteral("fails");
        }
        QCOMPARE(got, line);
    }

    void boundRulesAndCopies()
    {
        // The leading 1 in the list is no map and is skipped, so one decision remains and its id
        // is read from the second entry.
        const auto s = ConnectionStreamSettings::fromJson(
            json::parse(QByteArray(R"({"boundDecisions":[1,{"id":"d-1","summary":"Flag refunds","scope":"Payments"}],"webhookMode":"REALTIME"})")).value());
        QCOMPARE(s.boundDecisions.size(), 1);
        QCOMPARE(s.boundDecisions.first().id, QStringLiteral("d-1"));
        QVERIFY(!s.isAggregated());
        // The empty optional means "keep": the cadence stays at its default of 60 while mode,
        // window and surfaces are replaced. Fields that are not arguments, such as the bound
        // decisions, are carried over to the copy.
        const auto copy = s.copyWith(QStringLiteral("AGGREGATED"), 5, std::nullopt, QStringList{"a"});
        QCOMPARE(settingsLine(copy), QStringLiteral("WEBHOOK|AGGREGATED|5|60|ACTIVE|-|a|-|W."));
        QCOMPARE(copy.boundDecisions.size(), 1);
    }

    // One table serves three records, and the first column picks the parser. "created" is assumed
    // when the outcome is absent, and both created and cloned count as new. The reconnect action
    // is matched with its case, so "RECONNECT" falls back to a check. An issue without a provider
    // gives an empty text, seen as two colons in a row.
    void smallRecords_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("attach without outcome") << "attach" << QByteArray("{}") << "created:new";
        QTest::newRow("attach cloned") << "attach" << QByteArray(R"({"outcome":"cloned"})") << "cloned:new";
        QTest::newRow("attach existing") << "attach" << QByteArray(R"({"outcome":"existing"})") << "existing:old";
        QTest::newRow("subjectCreated not a flag") << "attach" << QByteArray(R"({"subjectCreated":"yes"})") << "fails";
        QTest::newRow("issue reconnect") << "issue" << QByteArray(R"({"connectionId":"c1","provider":"zoho","action":"reconnect"})")
                                         << "c1:zoho:-:reconnect";
        QTest::newRow("issue upper case") << "issue" << QByteArray(R"({"connectionId":"c1","productKey":"zoho_crm","action":"RECONNECT"})")
                                          << "c1::zoho_crm:check";
        QTest::newRow("adjustment") << "adjustment" << QByteArray(R"({"requested":15.5,"applied":60,"message":"Hourly at most"})")
                                    << "15:60:Hourly at most";
    }
    void smallRecords()
    {
        QFETCH(QString, which);
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QString got;
        try {
            const Json j = json::parse(json).value();
            if (which == "attach") {
                const auto w = AttachedWidget::fromJson(j);
                got = w.outcome + (w.isNew() ? ":new" : ":old");
            } else if (which == "issue") {
                const auto i = ConnectionHealthIssue::fromJson(j);
                got = i.connectionId + ':' + i.provider + ':' + i.productKey.value_or("-") + (i.needsReconnect ? ":reconnect" : ":check");
            } else {
                const auto a = CadenceAdjustment::fromJson(j);
                // The -1 marks an absent number. A present one is cut like the others, so a
                // request of 15.5 shows as 15.
                got = QString::number(a.requested.value_or(-1)) + ':' + QString::number(a.applied.value_or(-1)) + ':' + a.message;
            }
        } catch (const std::exception&) {
            got = QStringLiteral("fails");
        }
        QCOMPARE(got, expected);
    }

    // The two stream reads: only a 404 is "no stream yet"; everything else is logged and thrown.
    void streamReads_data()
    {
        // The last row has a 500 whose message contains 404. It must still be thrown, which shows
        // that the status code decides and not a search in the error text. A successful reply that
        // is a list counts as no stream and is not logged.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("lines");
        QTest::newRow("settings") << 200 << QByteArray(R"({"id":"s1"})") << "s1" << 0;
        QTest::newRow("a list") << 200 << QByteArray("[]") << "none" << 0;
        QTest::newRow("404") << 404 << QByteArray(R"({"message":"not found"})") << "none" << 0;
        QTest::newRow("500") << 500 << QByteArray("{}") << "thrown" << 1;
        QTest::newRow("500 mentioning 404") << 500 << QByteArray(R"({"message":"conn-4040 failed with 404"})") << "thrown" << 1;
    }
    void streamReads()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        QFETCH(int, lines);
        FeatureRig<ConnectionsFeature> rig;
        rig.server().route("GET", "/bios/input-streams/by-connection", loopback::Reply::json(status, body));
        // Created after the rig, so lines written while the rig starts are not part of the count.
        SettingsLogLines log;
        QString got;
        try {
            const auto s = await(ConnectionSettingsService::fetchByConnectionId(rig.core().http(), QStringLiteral("a/b")));
            // A record without an id would give an empty text, which stays distinct from "none"
            // for no record at all.
            got = s ? s->id.value_or(QString()) : QStringLiteral("none");
        } catch (const std::exception&) {
            got = QStringLiteral("thrown");
        }
        QCOMPARE(got, outcome);
        QCOMPARE(log.count(QStringLiteral("[ConnectionSettingsService] fetchByConnectionId error: ")), lines);
        // The lookup uses the bare path, but the recorded target keeps its query. The slash of
        // "a/b" has to appear there as %2F.
        QCOMPARE(rig.server().requestsTo("GET", "/bios/input-streams/by-connection").first().target,
                 QStringLiteral("/bios/input-streams/by-connection?connectionId=a%2Fb"));
        // The callers show their own states: no toast from the client.
        QVERIFY2(toastLines(rig.core().toasts()).isEmpty(), qPrintable(toastLines(rig.core().toasts()).join('\n')));
    }

    void byProductQuery_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("target");
        // An empty product drops the whole parameter instead of sending "product=" with no value.
        QTest::newRow("no product") << "" << "/bios/input-streams/by-product?provider=zoho";
        QTest::newRow("product") << "zoho_books" << "/bios/input-streams/by-product?provider=zoho&product=zoho_books";
    }
    void byProductQuery()
    {
        QFETCH(QString, product);
        QFETCH(QString, target);
        FeatureRig<ConnectionsFeature> rig;
        rig.server().route("GET", "/bios/input-streams/by-product", loopback::Reply::json(200, "{}"));
        await(ConnectionSettingsService::fetchByProduct(rig.core().http(), product, QStringLiteral("zoho")));
        QCOMPARE(rig.server().requestsTo("GET", "/bios/input-streams/by-product").first().target, target);
    }

    void patchAndAttach()
    {
        FeatureRig<ConnectionsFeature> rig;
        // Two replies are queued for one path and are used up in order: the first patch gets a
        // proper record, the second a list. Changing the order of the calls below would swap the
        // outcomes.
        rig.server().enqueue("PATCH", "/bios/input-streams/s1",
                             loopback::Reply::json(200, R"({"id":"s1","cadenceMinutes":60,"cadenceAdjustment":"hourly"})"));
        rig.server().enqueue("PATCH", "/bios/input-streams/s1", loopback::Reply::json(200, "[]"));
        const auto patched = await(ConnectionSettingsService::patch(rig.core().http(), QStringLiteral("s1"), QStringLiteral("AGGREGATED"), 5, 60,
                                                                    QStringLiteral("ACTIVE"), {"invoices", "bills"}));
        QCOMPARE(patched.settings.id, std::optional<QString>(QStringLiteral("s1")));
        // The reply's adjustment is a text and not a map. It is left out without failing the
        // patch, so the saved settings still reach the caller.
        QVERIFY(!patched.adjustment);
        // The comparison is on the exact text, so the order of the keys counts as well as their
        // values, and the surfaces keep the order in which they were passed.
        QCOMPARE(QString::fromUtf8(rig.server().requestsTo("PATCH", "/bios/input-streams/s1").first().body),
                 QStringLiteral(R"({"webhookMode":"AGGREGATED","aggregationWindowMinutes":5,"cadenceMinutes":60,"status":"ACTIVE","watchedSurfaces":["invoices","bills"]})"));
        // Stays empty if the call does not throw, and then the comparison below fails. Only the
        // shape error is caught, so an HTTP or parsing error would end the test.
        QString shape;
        try {
            await(ConnectionSettingsService::patch(rig.core().http(), QStringLiteral("s1"), QStringLiteral("REALTIME"), 5, 60, QStringLiteral("ACTIVE"), {}));
        } catch (const ConnectionSettingsShapeError& e) {
            shape = QString::fromUtf8(e.what());
        }
        QCOMPARE(shape, QStringLiteral("Unexpected PATCH response shape"));
        // The body is valid JSON, a bare string, so parsing succeeds and it is the shape check
        // that has to refuse it.
        rig.server().route("POST", "/bios/input-streams/s1/attach-widget", loopback::Reply::json(200, R"("created")"));
        try {
            await(ConnectionSettingsService::attachWidget(rig.core().http(), QStringLiteral("s1"), QStringLiteral("Zoho Books")));
            shape.clear();
        } catch (const ConnectionSettingsShapeError& e) {
            shape = QString::fromUtf8(e.what());
        }
        QCOMPARE(shape, QStringLiteral("Unexpected attach-widget response shape"));
        QCOMPARE(QString::fromUtf8(rig.server().requestsTo("POST", "/bios/input-streams/s1/attach-widget").first().body),
                 QStringLiteral(R"({"subjectName":"Zoho Books"})"));
    }

    void healthIssues()
    {
        FeatureRig<ConnectionsFeature> rig;
        // The first queued reply has one entry that is no map, which is skipped, so one issue is
        // left. The second is a server error for the second call.
        rig.server().enqueue("GET", "/bios/connections/health-issues",
                             loopback::Reply::json(200, R"({"issues":[1,{"connectionId":"c1","provider":"zoho","action":"reconnect"}]})"));
        rig.server().enqueue("GET", "/bios/connections/health-issues", loopback::Reply::json(500, "{}"));
        QCOMPARE(await(ConnectionSettingsService::fetchHealthIssues(rig.core().http())).size(), 1);
        SettingsLogLines log;
        // Unlike the stream reads, a failed load of issues does not throw: it gives an empty list
        // and leaves one log line. The capture starts after the good call, so the line can come
        // only from this one.
        QVERIFY(await(ConnectionSettingsService::fetchHealthIssues(rig.core().http())).isEmpty());
        QCOMPARE(log.count(QStringLiteral("[ConnectionSettingsService] fetchHealthIssues error: ")), 1);
    }

    void surfaces_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("ids");
        // The product is looked up first and the provider is the fallback. "google_youtube" has no
        // surfaces of its own, so with "twitter" it gets that provider's three, and with "google"
        // it gets none. An empty product goes straight to the provider.
        QTest::newRow("workspace calendar") << "google_workspace_calendar" << "google" << "new_invites,conflicts,starting_soon";
        QTest::newRow("product unknown, provider twitter") << "google_youtube" << "twitter" << "mentions,dms,new_followers";
        QTest::newRow("neither in the table") << "google_youtube" << "google" << "";
        QTest::newRow("no product") << "" << "zoho_books" << "invoices,bills,expenses,banking";
    }
    void surfaces()
    {
        QFETCH(QString, product);
        QFETCH(QString, provider);
        QFETCH(QString, ids);
        QCOMPARE(surfaceIds(trackingSurfacesFor(product, provider)).join(','), ids);
    }
    void surfaceTable()
    {
        int entries = 0;
        QStringList keys = trackingSurfaceKeys();
        // Each key is passed as the product with an empty provider, so the fallback cannot add
        // surfaces and the sum counts the table's own entries.
        for (const QString& key : keys) entries += int(trackingSurfacesFor(key, {}).size());
        QCOMPARE(keys.size(), 24);
        QCOMPARE(entries, 64);
        // removeDuplicates() returns how many it removed, so 0 proves the keys unique. It changes
        // the list, which is why the list is not const and the size is compared first.
        QCOMPARE(keys.removeDuplicates(), 0);
    }

    void catalogueGroups()
    {
        // The groups hold 52 entries together while the whole list, counted at the end, has 54, so
        // at least two are in no function group. These totals are fixed numbers and have to follow
        // any connector added to or taken from the catalogue.
        const auto byFunction = connector_catalogue::grouped(connector_catalogue::ViewMode::function);
        int entries = 0;
        for (const auto& g : byFunction) entries += int(g.entries.size());
        QCOMPARE(byFunction.size(), 20);
        QCOMPARE(entries, 52);
        const auto byProvider = connector_catalogue::grouped(connector_catalogue::ViewMode::provider);
        QCOMPARE(byProvider.size(), 29);
        // Titles are collected by group key, so a later check does not depend on the order of the
        // groups. Reading an unknown key gives an empty list, so a missing group fails the check
        // instead of breaking the lookup.
        QHash<QString, QStringList> titles;
        for (const auto& g : byProvider)
            for (const ConnectorEntry* e : g.entries) titles[g.key] << e->titleText();
        QVERIFY(titles["google"].contains("Google Business Profile"));
        QVERIFY(titles["google"].contains("Google Play Console"));
        // Compares the whole list, so a second entry under this provider would fail the test,
        // unlike the contains() checks around it.
        QCOMPARE(titles["apple"], QStringList{"App Store Connect"});
        QVERIFY(titles["google_workspace"].contains("Gmail (Workspace)"));
        QVERIFY(titles["google"].contains("Gmail"));
        for (const auto& g : byFunction) {
            if (g.key != "email") continue;
            QVERIFY(g.entries.size() > 1);
            QStringList names;
            for (const ConnectorEntry* e : g.entries) names << e->titleText();
            // contains() on a list matches whole titles: "Gmail (Workspace)" does not stand in for
            // "Gmail". Both share this group, so their titles must differ for a user to tell them
            // apart.
            QVERIFY(names.contains("Gmail") && names.contains("Gmail (Workspace)"));
        }
        QCOMPARE(connector_catalogue::entries().size(), 54);
    }

    void catalogueLabels_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        // "-" stands for no label. An entry hidden from the groups still has one, so a connection
        // that exists can be named. "google" is a provider group but no connector key, and so
        // finds nothing.
        QTest::newRow("razorpay") << "razorpay" << "Razorpay";
        QTest::newRow("meta_whatsapp") << "meta_whatsapp" << "WhatsApp";
        QTest::newRow("hidden entry") << "alohaa_stream" << "Alohaa Live Calling";
        QTest::newRow("linkedinCommunity") << "linkedinCommunity" << "-";
        QTest::newRow("linkedin") << "linkedin" << "LinkedIn";
        QTest::newRow("google") << "google" << "-";
        QTest::newRow("nope") << "nope" << "-";
    }
    void catalogueLabels()
    {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QCOMPARE(connector_catalogue::labelForKey(key).value_or("-"), label);
    }

    void dispatch_data()
    {
        QTest::addColumn<QString>("platform"); // a platform value, or "product:provider"
        QTest::addColumn<QString>("expected");
        // The expected text starts with the kind of dispatch. An OAuth row adds the provider key,
        // a plain wizard its page, and a tracked wizard its page and route name.
        QTest::newRow("Twitter") << "Twitter" << "oauth twitter";
        QTest::newRow("LinkedInCommunity") << "LinkedInCommunity" << "oauth linkedinCommunity";
        QTest::newRow("Razorpay") << "Razorpay" << "tracked RazorpayByokSetupPage wizard:byok-razorpay";
        QTest::newRow("Jira") << "Jira" << "plain JiraSetupPage";
        QTest::newRow("Zoho Books") << "zoho_books:zoho" << "oauth zoho";
        QTest::newRow("gnani health issue") << "gnani" << "plain GnaniSetupPage";
    }
    void dispatch()
    {
        QFETCH(QString, platform);
        QFETCH(QString, expected);
        QString provider;
        std::optional<QString> product;
        // A value with a colon is split into product and provider, so "zoho_books:zoho" asks for
        // product zoho_books of provider zoho. Any other value goes through providerKey(), which
        // turns "LinkedInCommunity" into "linkedinCommunity", and the product stays unset instead
        // of empty.
        if (platform.contains(':')) {
            product = platform.section(':', 0, 0);
            provider = platform.section(':', 1);
        } else {
            provider = OAuthConnectionService::providerKey(platform);
        }
        const auto d = connector_catalogue::dispatchFor(provider, product);
        // Starts empty, so a kind without a case below would fail the comparison.
        QString got;
        switch (d.kind) {
        case connector_catalogue::ConnectDispatch::Kind::oauth: got = "oauth " + provider; break;
        case connector_catalogue::ConnectDispatch::Kind::trackedWizard: got = "tracked " + d.page + ' ' + d.routeName; break;
        case connector_catalogue::ConnectDispatch::Kind::plainWizard: got = "plain " + d.page; break;
        }
        QCOMPARE(got, expected);
    }

    // Every glyph key of the catalogue has a glyph; every other icon has its asset.
    void catalogueIcons()
    {
        for (const ConnectorEntry& e : connector_catalogue::entries()) {
            const QString icon = e.iconKey();
            // A glyph is drawn from the icon table and needs no image, so the file check is
            // skipped for it.
            if (connector_catalogue::isGlyphIcon(icon)) {
                QVERIFY2(!Icons::glyph(icon).isEmpty(), qPrintable(icon));
                continue;
            }
            // The path points into the resources built into the program, so an icon key "x" needs
            // ":/assets/icons/x.svg" there. The key is the failure message because the check ends
            // the test at the first missing icon.
            QVERIFY2(QFile::exists(QStringLiteral(":/assets/icons/") + icon + QStringLiteral(".svg")), qPrintable(icon));
        }
    }
};
MORVANE_TEST(ConnectionSettingsRecordsTest)

#include "connection_settings_records_tests.moc"
