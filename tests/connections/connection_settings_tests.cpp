/*
 * Drives the connection settings page through a real router and a scripted HTTP server, and checks
 * its card rules, form state, saves, syncs and reconnects. A test sets the replies first, then
 * opens the page, because opening it starts the load whose result the test examines. User-visible
 * outcomes are read back from the toast queue as text lines, and server effects from the recorded
 * requests. Saves, syncs and reconnects finish on the event loop, so their results are polled for
 * rather than read straight after the call. Two pure rule functions are tested from data tables
 * without any page.
 */
#include "support/feature_rig.h"
#include "support/scripted_sign_in.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/connections/connection_settings_controller.h"
#include "features/connections/connection_settings_rules.h"
#include "features/connections/connections_feature.h"

#include <QLoggingCategory>
#include <QTest>

namespace {

// A Qt message handler is a plain function pointer and cannot carry state, so the captured lines
// live in this one list, shared by the handler and the test. It outlives each data row, so a test
// must clear it before capturing.
QStringList& settingsPageLog()
{
    static QStringList lines;
    return lines;
}
// Keeps the text and drops type and context. Nothing is passed on to the previous handler, so
// messages logged while this one is installed do not reach the usual output.
void collectSettingsPageLog(QtMsgType, const QMessageLogContext&, const QString& message) { settingsPageLog().append(message); }

// The settings page pushed as the accounts page pushes it, over a root with a scripted window.
struct SettingsRig {
    // Must stay declared before the rig: members are initialised in declaration order, and the
    // rig's initialiser hands this window to the sign-in seams. Tests keep using the same pointer
    // to script the next sign-in result and to count how often a window was opened.
    std::shared_ptr<ScriptedSignInWindow> window = std::make_shared<ScriptedSignInWindow>();
    FeatureRig<ConnectionsFeature> rig{FeatureRig<ConnectionsFeature>::Seams{ScriptedSignInWindow::seamsWith(window)}};
    // Holds the task of each pushed page for the life of the rig. Being declared last, it is
    // destroyed before the rig whose router made the tasks.
    std::vector<QCoro::Task<QVariant>> pushed;

    SettingsRig()
    {
        // Baseline replies: no connections, no health issues, and a sign-in that can start. A test
        // then adds only the routes it is about.
        rig.server().route("GET", "/oauth/connections", loopback::Reply::json(200, R"({"data":[]})"));
        rig.server().route("GET", "/oauth/product-connections", loopback::Reply::json(200, R"({"data":[]})"));
        rig.server().route("GET", "/bios/connections/health-issues", loopback::Reply::json(200, R"({"issues":[]})"));
        rig.server().route("POST", "/oauth/initiate-connection", loopback::Reply::json(200, R"({"connectionToken":"t","redirectUrl":"/oauth/start"})"));
    }
    // Answers both lookups alike, so a test may open the page by product or by connection id
    // without caring which request is made. Call it before open(), since the page loads as it
    // opens.
    void stream(const QByteArray& body, int status = 200)
    {
        rig.server().route("GET", "/bios/input-streams/by-product", loopback::Reply::json(status, body));
        rig.server().route("GET", "/bios/input-streams/by-connection", loopback::Reply::json(status, body));
    }
    void push(const QString& page, QVariantMap arguments, const QString& name)
    {
        // The task is stored, not awaited: it stands for the page's result, and the test has to go
        // on while the page is still open.
        pushed.push_back(rig.router().pushPageForResult(page, std::move(arguments), PageTransitionKind::platform, name));
    }
    ConnectionSettingsPageController* open(QVariantMap arguments)
    {
        push(QStringLiteral("ConnectionSettingsPage"), std::move(arguments), QStringLiteral("wizard:connection-settings"));
        auto* page = rig.top<ConnectionSettingsPageController>();
        // Waits up to 10 seconds for the first load to leave Loading. The wait's result is
        // dropped, so a load that hangs shows up in the caller's own checks and not here. A top
        // page of another type gives null.
        if (page) (void)QTest::qWaitFor([page] { return page->view() != ConnectionSettingsPageController::View::Loading; }, 10000);
        return page;
    }
};

QVariantMap settingsArgs(const char* title, const char* provider, const char* product, bool firstTime, const char* connectionId = nullptr,
                         bool connected = true)
{
    // A null provider, product or connection id leaves the key out altogether, so the page meets a
    // missing argument and not an empty string.
    QVariantMap m{{"title", title}, {"isConnected", connected}, {"isFirstTime", firstTime}};
    if (provider) m.insert("provider", provider);
    if (product) m.insert("product", product);
    if (connectionId) m.insert("connectionId", connectionId);
    return m;
}

// The "-" marks a page without a working copy, which would otherwise look the same as a working
// copy that watches nothing.
QStringList watched(ConnectionSettingsPageController* page) { return page->working() ? page->working()->watchedSurfaces : QStringList{"-"}; }

QString toastDurations(const ToastQueue& q)
{
    // Durations are joined in row order, so two toasts would give "4000,4000" and fail a
    // comparison with "4000". The check therefore also pins the number of toasts.
    QStringList out;
    for (int row = 0; row < q.rowCount(); ++row) out << q.data(q.index(row), ToastQueue::DurationRole).toString();
    return out.join(',');
}

} // namespace

class ConnectionSettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The cards of the form over first-time x connected x messaging x kind x id.
    void decide_data()
    {
        QTest::addColumn<bool>("firstTime");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("messaging");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("hasId");
        QTest::addColumn<QString>("cards");
        QTest::newRow("first-time webhook") << true << true << false << "WEBHOOK" << true << "welcome,header,watch,when,save";
        QTest::newRow("existing webhook") << false << true << false << "WEBHOOK" << true << "header,health,watch,when,save";
        QTest::newRow("existing poll") << false << true << false << "POLL" << true << "header,health,watch,checkin,save";
        QTest::newRow("manual") << false << true << false << "MANUAL" << true << "header,health,watch,save";
        // An existing messaging stream has no save row, while the first-time one below keeps it
        // together with the welcome card. Messaging also replaces the "when" card, even though the
        // kind is WEBHOOK.
        QTest::newRow("messaging, existing") << false << true << true << "WEBHOOK" << true << "header,health,watch,messaging,rules";
        QTest::newRow("messaging, first time") << true << true << true << "WEBHOOK" << true << "welcome,header,watch,messaging,rules,save";
        // Compared with "existing webhook", losing the id removes both the health card and the
        // save row.
        QTest::newRow("no id") << false << true << false << "WEBHOOK" << false << "header,watch,when";
        // Being disconnected overrides the rest: the id and the webhook kind are still set, yet
        // only the notice and the rules remain.
        QTest::newRow("not connected") << false << false << false << "WEBHOOK" << true << "notconnected,rules";
    }
    void decide()
    {
        QFETCH(bool, firstTime);
        QFETCH(bool, connected);
        QFETCH(bool, messaging);
        QFETCH(QString, kind);
        QFETCH(bool, hasId);
        QFETCH(QString, cards);
        // The initialiser is positional, so the order of the facts matters. The kind is split into
        // two flags, and MANUAL sets neither. The last two facts are held true in every row, so
        // this table does not cover them.
        ConnectionSettingsFacts f{firstTime, connected, messaging, kind == "WEBHOOK", kind == "POLL", hasId, true, true};
        const ConnectionSettingsCards c = decideConnectionSettingsCards(f);
        // The order of these appends fixes the order of names in the expected strings. It says
        // nothing about where the cards stand on screen.
        QStringList out;
        if (c.notConnected) out << "notconnected";
        if (c.welcome) out << "welcome";
        if (c.header) out << "header";
        if (c.health) out << "health";
        if (c.watch) out << "watch";
        if (c.messaging) out << "messaging";
        if (c.whenTellYou) out << "when";
        if (c.checkIn) out << "checkin";
        if (c.rules) out << "rules";
        if (c.saveRow) out << "save";
        QCOMPARE(out.join(','), cards);
    }

    void humanize_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        // The switch from "just now" to counted seconds lies somewhere after 29 and no later than
        // 45.
        QTest::newRow("29 s") << 29 << "just now";
        QTest::newRow("45 s") << 45 << "45 seconds ago";
        QTest::newRow("61 s") << 61 << "1 minute ago";
        // Units round down: 2 h 59 min is 10740 seconds and still reads "2 hours ago", just as 30
        // hours reads "1 day ago". A count of one takes the singular.
        QTest::newRow("2 h 59") << (2 * 3600 + 59 * 60) << "2 hours ago";
        QTest::newRow("30 h") << 30 * 3600 << "1 day ago";
    }
    void humanize()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(humanizeAgo(seconds), text);
    }

    // The first-time preset: the catalogue of the product, else of the fetched provider.
    void firstTimePreset_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QString>("surfaces");
        QTest::newRow("zoho books") << "zoho_books" << R"({"id":"s1","provider":"zoho","watchedSurfaces":[]})" << "invoices,bills";
        // The page is opened with provider "zoho", but the fetched stream says "twitter", and the
        // expected surfaces are the twitter ones. The fetched provider wins over the argument.
        QTest::newRow("twitter without a product") << "" << R"({"id":"s1","provider":"twitter"})" << "mentions,dms";
    }
    void firstTimePreset()
    {
        QFETCH(QString, product);
        QFETCH(QString, stream);
        QFETCH(QString, surfaces);
        SettingsRig s;
        s.stream(stream.toUtf8());
        QVariantMap args = settingsArgs("Zoho Books", "zoho", nullptr, true);
        // The key is added only when the row names a product, so the empty row tests a missing
        // product.
        if (!product.isEmpty()) args.insert("product", product);
        auto* page = s.open(args);
        QVERIFY(page);
        QCOMPARE(page->view(), ConnectionSettingsPageController::View::Form);
        QCOMPARE(watched(page).join(','), surfaces);
        // Neither stream body carries a window, so 5 is the page's own starting value, and the
        // text field has to show the same number.
        QCOMPARE(page->working()->aggregationWindowMinutes, 5);
        QCOMPARE(page->windowText(), QStringLiteral("5"));
        // A first-time form can be saved untouched; accepting the preset is enough. An existing
        // stream needs a real change, as editing() shows.
        QVERIFY(page->canSave());
        QCOMPARE(page->saveLabel(), QStringLiteral("Start watching"));
    }

    void editing()
    {
        SettingsRig s;
        s.stream(R"({"id":"s1","provider":"zoho","aggregationWindowMinutes":10,"watchedSurfaces":["bills","legacy","invoices"]})");
        auto* page = s.open(settingsArgs("Zoho Books", "zoho", "zoho_books", false));
        QVERIFY(!page->canSave());
        // A reorder alone is no change.
        page->toggleSurface("bills");
        page->toggleSurface("bills");
        // Toggling off removes the id and toggling on appends it, so bills, legacy, invoices
        // becomes legacy, invoices, bills. The form must compare surfaces without regard to order,
        // or this would count as an edit.
        QCOMPARE(watched(page), (QStringList{"legacy", "invoices", "bills"}));
        QVERIFY(!page->dirty());
        QVERIFY(!page->canSave());
        QCOMPARE(page->saveLabel(), QStringLiteral("Save changes"));
        // Values outside 1 to 1440, and empty text, stay visible in the field as typed but do not
        // reach the working copy, which keeps the loaded 10.
        for (const char* typed : {"0", "1441", ""}) {
            page->editWindow(QString::fromLatin1(typed));
            QCOMPARE(page->working()->aggregationWindowMinutes, 10);
            QCOMPARE(page->windowText(), QString::fromLatin1(typed));
        }
        // 1440 is the highest accepted value; 1441 was refused just above.
        page->editWindow("1440");
        QCOMPARE(page->working()->aggregationWindowMinutes, 1440);
        page->toggleSurface("expenses");
        QVERIFY(page->canSave());
        s.rig.server().route("PATCH", "/bios/input-streams/s1", loopback::Reply::json(200, R"({"id":"s1","provider":"zoho"})"));
        page->save();
        QTRY_COMPARE(s.rig.server().count("PATCH", "/bios/input-streams/s1"), 1);
        // The id the catalogue does not list is saved back in place.
        QCOMPARE(QString::fromUtf8(s.rig.server().requestsTo("PATCH", "/bios/input-streams/s1").first().body),
                 QStringLiteral(R"({"webhookMode":"AGGREGATED","aggregationWindowMinutes":1440,"cadenceMinutes":60,"status":"ACTIVE","watchedSurfaces":["legacy","invoices","bills","expenses"]})"));
    }

    // What a save says, and the pop of every set-up step back to the page that started it.
    void saves_data()
    {
        QTest::addColumn<bool>("firstTime");
        QTest::addColumn<QByteArray>("patchReply");
        QTest::addColumn<int>("attachStatus");
        QTest::addColumn<QByteArray>("attachReply");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<int>("logLines");
        // The adjustment's message becomes the second line of the toast, and the toast stays for
        // 6000 instead of 4000. The next row shows that an empty message counts as no adjustment.
        QTest::newRow("adjusted") << false
                                  << QByteArray(R"({"id":"s1","cadenceAdjustment":{"message":"X allows hourly checks at most, so I set this one to hourly."}})")
                                  << 200 << QByteArray("{}") << "success|Saved|X allows hourly checks at most, so I set this one to hourly." << "6000" << 0;
        QTest::newRow("empty adjustment") << false << QByteArray(R"({"id":"s1","cadenceAdjustment":{"message":""}})") << 200 << QByteArray("{}")
                                          << "success|Saved|" << "4000" << 0;
        QTest::newRow("no adjustment") << false << QByteArray(R"({"id":"s1"})") << 200 << QByteArray("{}") << "success|Saved|" << "4000" << 0;
        // For a first-time save the wording follows the attach outcome: "created" mentions the
        // dashboard, "existing" does not.
        QTest::newRow("first time, created") << true << QByteArray(R"({"id":"s1"})") << 200 << QByteArray(R"({"outcome":"created"})")
                                             << "success|I'll watch Zoho Books on your dashboard.|" << "4000" << 0;
        QTest::newRow("first time, existing") << true << QByteArray(R"({"id":"s1"})") << 200 << QByteArray(R"({"outcome":"existing"})")
                                              << "success|Watching Zoho Books.|" << "4000" << 0;
        // The stream is already saved when attaching fails, so the user still sees the plain
        // success toast and the failure goes only to the log, as one line.
        QTest::newRow("first time, attach failed") << true << QByteArray(R"({"id":"s1"})") << 500 << QByteArray("{}")
                                                   << "success|Watching Zoho Books.|" << "4000" << 1;
    }
    void saves()
    {
        QFETCH(bool, firstTime);
        QFETCH(QByteArray, patchReply);
        QFETCH(int, attachStatus);
        QFETCH(QByteArray, attachReply);
        QFETCH(QString, toast);
        QFETCH(QString, duration);
        QFETCH(int, logLines);
        SettingsRig s;
        s.stream(R"({"id":"s1","provider":"zoho","watchedSurfaces":["invoices"]})");
        s.rig.server().route("PATCH", "/bios/input-streams/s1", loopback::Reply::json(200, patchReply));
        s.rig.server().route("POST", "/bios/input-streams/s1/attach-widget", loopback::Reply::json(attachStatus, attachReply));
        s.rig.router().go("/settings/accounts");
        // Puts another set-up step between the accounts page and the settings page. A successful
        // save has to remove both, which the last check of this test confirms.
        s.push("RazorpayByokSetupPage", {}, "wizard:byok-razorpay");
        auto* page = s.open(settingsArgs("Zoho Books", "zoho", "zoho_books", firstTime));
        QVERIFY(page);
        // An existing stream has nothing to save until something changes, so one surface is added.
        // The first-time rows save their form as it opened.
        if (!firstTime) page->toggleSurface("bills");
        settingsPageLog().clear();
        // Debug output is enabled for the matching categories so that the attach failure can reach
        // the handler whatever the default filter is. Rules and handler are both put back after
        // the save, so later tests log as usual.
        QLoggingCategory::setFilterRules(QStringLiteral("morvane.*.debug=true"));
        const QtMessageHandler previous = qInstallMessageHandler(collectSettingsPageLog);
        page->save();
        // Capturing stops once a toast is there, so a failed attach has to be logged by then to be
        // counted.
        QTRY_VERIFY(!toastLines(s.rig.core().toasts()).isEmpty());
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(toastLines(s.rig.core().toasts()).join('\n'), toast);
        QCOMPARE(toastDurations(s.rig.core().toasts()), duration);
        QCOMPARE(int(settingsPageLog().filter("[ConnectionSettingsPage] attachWidget failed: ").size()), logLines);
        // The widget is attached on a first-time save only; saving an existing stream must not
        // send this request.
        QCOMPARE(s.rig.server().count("POST", "/bios/input-streams/s1/attach-widget"), firstTime ? 1 : 0);
        QCOMPARE(s.rig.router().currentPage()->page, QStringLiteral("AccountsConnectionsPage"));
    }

    void failedSaveKeepsEdits()
    {
        SettingsRig s;
        s.stream(R"({"id":"s1","provider":"zoho","watchedSurfaces":["invoices"]})");
        s.rig.server().enqueue("PATCH", "/bios/input-streams/s1", loopback::Reply::json(500, R"({"message":"boom"})"));
        auto* page = s.open(settingsArgs("Zoho Books", "zoho", "zoho_books", false));
        page->toggleSurface("bills");
        page->save();
        // Waits for the failure toast itself, since the reply comes back after save() has
        // returned.
        QTRY_VERIFY(!toastLines(s.rig.core().toasts()).filter("Could not save").isEmpty());
        QVERIFY(toastLines(s.rig.core().toasts()).first().startsWith(QLatin1String("error|Could not save|")));
        // A refused save keeps the edited surfaces, leaves the form saveable and stays on the
        // page, so the user can try again without redoing the edits.
        QCOMPARE(watched(page), (QStringList{"invoices", "bills"}));
        QVERIFY(page->canSave());
        QCOMPARE(s.rig.router().currentPage()->page, QStringLiteral("ConnectionSettingsPage"));
    }

    void states_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("view");
        // A 404 means there is no stream yet and has a view of its own; a 500 is a load error.
        QTest::newRow("404") << 404 << true << int(ConnectionSettingsPageController::View::NoStream);
        QTest::newRow("500") << 500 << true << int(ConnectionSettingsPageController::View::Error);
        QTest::newRow("not connected") << 200 << false << int(ConnectionSettingsPageController::View::NotConnected);
    }
    void states()
    {
        QFETCH(int, status);
        QFETCH(bool, connected);
        QFETCH(int, view);
        SettingsRig s;
        // The same body goes out with every status, so the 404 and 500 rows show that the status
        // decides the view even when the body would parse as a stream.
        s.stream(R"({"id":"s1","provider":"zoho","messagingBehavior":true,"boundDecisions":[{"id":"d-1","summary":"S","scope":"X"}]})", status);
        auto* page = s.open(settingsArgs("Zoho Books", "zoho", "zoho_books", false, nullptr, connected));
        QCOMPARE(int(page->view()), view);
        // Load failures are told by the view alone, without a toast.
        QVERIFY(toastLines(s.rig.core().toasts()).isEmpty());
        if (status == 500) {
            // Opening the page has already made requests, so the reload is proved by growth over
            // this count and not by a fixed number.
            const int before = s.rig.server().count("GET", "/bios/input-streams/by-product");
            page->reload();
            QTRY_VERIFY(s.rig.server().count("GET", "/bios/input-streams/by-product") > before);
        }
        if (!connected) {
            QCOMPARE(page->notConnectedTitle(), QStringLiteral("You haven't connected Zoho Books yet"));
            QVERIFY(page->notConnectedText().contains(QLatin1String("urgent messages get flagged")));
            // The rules come from the fetched stream's bound decisions, so the stream is loaded
            // even for an account that is not connected. Opening a rule puts its id in the route:
            // d-1 leads to /decisions/d-1.
            QVERIFY(page->showRules());
            page->openRule("d-1");
            QCOMPARE(s.rig.router().currentLocation(), QStringLiteral("/decisions/d-1"));
        }
    }

    // Sync now and reconnect from the health card.
    void health()
    {
        SettingsRig s;
        s.stream(R"({"id":"s1","provider":"zoho","status":"FAILED"})");
        // Neither provider nor product is passed, only the connection id, so whatever the page
        // knows about the provider has to come from the fetched stream.
        auto* page = s.open(settingsArgs("Zoho Books", nullptr, nullptr, false, "conn-1"));
        QVERIFY(page->showHealth());
        QVERIFY(page->failing());
        QCOMPARE(page->statusLine(), QStringLiteral("I can't reach this account right now"));
        s.rig.server().route("POST", "/connections/conn-1/sync-now", loopback::Reply::json(200, "{}"));
        page->syncNow();
        // The flag and the status line change within the call itself, before any reply, so they
        // are checked without waiting.
        QVERIFY(page->syncing());
        QCOMPARE(page->statusLine(), QStringLiteral("Syncing…"));
        QTRY_VERIFY(!page->syncing());
        QCOMPARE(toastLines(s.rig.core().toasts()).last(), QStringLiteral("success|I'm pulling the latest now|"));
        // The finished sync takes over the status line, although the stream was loaded as FAILED.
        QCOMPARE(page->statusLine(), QStringLiteral("Synced just now"));
        // A closed window changes nothing.
        s.window->error = WebAuthError(WebAuthError::Kind::canceled, "closed");
        // The sync has already left a toast, so the cancelled sign-in is checked against this
        // count and not against an empty queue.
        const int toasts = int(toastLines(s.rig.core().toasts()).size());
        page->reconnect();
        QTRY_COMPARE(s.window->openCount(), 1);
        QTRY_VERIFY(!page->reconnecting());
        // Settling before the count is compared gives a late toast the chance to appear; without
        // it the check could pass too early.
        QVERIFY(settle());
        QCOMPARE(int(toastLines(s.rig.core().toasts()).size()), toasts);
        // A success reloads.
        s.window->error.reset();
        // Counted on the by-connection route because this page was opened by connection id. The
        // reload after a successful sign-in has to raise it.
        const int loads = s.rig.server().count("GET", "/bios/input-streams/by-connection");
        page->reconnect();
        QTRY_VERIFY(!toastLines(s.rig.core().toasts()).filter("Back online").isEmpty());
        QTRY_VERIFY(s.rig.server().count("GET", "/bios/input-streams/by-connection") > loads);
        // The page was opened without a provider, so "zoho" in this request was taken from the
        // loaded stream.
        QVERIFY(s.rig.server().requestsTo("POST", "/oauth/initiate-connection").last().body.contains(R"("provider":"zoho")"));
        // A refused one says so.
        s.window->status = QStringLiteral("error&message=Denied");
        page->reconnect();
        QTRY_VERIFY(!toastLines(s.rig.core().toasts()).filter("Reconnect didn't complete").isEmpty());
        QCOMPARE(toastLines(s.rig.core().toasts()).filter("Reconnect didn't complete").first(), QStringLiteral("error|Reconnect didn't complete|Denied"));
        // Without a connection id nothing is synced.
        SettingsRig other;
        other.stream(R"({"id":"s2","provider":"zoho"})");
        auto* noId = other.open(settingsArgs("Zoho Books", "zoho", "zoho_books", false));
        noId->syncNow();
        // No wait is needed: the missing id is noticed inside syncNow() before any request, and
        // the warning is queued at once.
        QCOMPARE(toastLines(other.rig.core().toasts()).last(),
                 QStringLiteral("warning|I don't know which account to sync|Open this from the connections list so I can sync the right one."));
        QVERIFY(settle());
        QCOMPARE(other.rig.server().count("POST", "/connections/conn-1/sync-now"), 0);
    }

    void failedSync()
    {
        SettingsRig s;
        s.stream(R"({"id":"s1","provider":"zoho"})");
        s.rig.server().route("POST", "/connections/conn-1/sync-now", loopback::Reply::json(500, "{}"));
        auto* page = s.open(settingsArgs("Zoho Books", nullptr, nullptr, false, "conn-1"));
        page->syncNow();
        QTRY_VERIFY(!toastLines(s.rig.core().toasts()).filter("I couldn't kick off a sync").isEmpty());
        // The reply body is empty JSON, so the second line is the page's own advice and not text
        // from the server.
        QCOMPARE(toastLines(s.rig.core().toasts()).filter("I couldn't kick off a sync").first(), QStringLiteral("error|I couldn't kick off a sync|Please try again in a moment."));
    }
};
MORVANE_TEST(ConnectionSettingsTest)

#include "connection_settings_tests.moc"
