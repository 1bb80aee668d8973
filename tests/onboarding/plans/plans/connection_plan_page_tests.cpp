// The connection plan page's controller against the loopback server with the fake clock: what
// the body shows and how the rows fold, connecting in place, the setup wizards, the team asked,
// the billing choice, the acknowledgement and the hand-off, the quiet refreshes, the back arrow
// and the engine the page chose.

#include "onboarding/plans/plan_rig.h"

#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/app_lifecycle.h"
#include "features/onboarding/plans/onboarding_connection_plan_controller.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"

#include <QTest>

using Page = OnboardingConnectionPlanController;

namespace {

// Names exist for g1 and g2 alone. The header count in content() does not come from this list: a
// plan without goal ids reads "0 goals" although two goals are served here.
const char* const kGoals = R"({"status":"success","data":[{"id":"g1","name":"Grow the newsletter"},{"id":"g2","name":"Open the second shop"}]})";

// A plan reply of the given buckets (JSON lists) and no-connection entries.
QByteArray planOf(const char* connected, const char* needed, const char* optional = "[]", const char* none = "[]")
{
    // The arguments are pasted in as they are, so each one must be a complete JSON array, and "[]"
    // stands for an empty bucket. The bytes are copied into the result, which lets callers pass
    // constData() of a temporary.
    return QByteArray(R"({"status":"success","data":{"buckets":{"connected":)") + connected + R"(,"needed":)" + needed
           + R"(,"optional":)" + optional + R"(},"noConnectionNeeded":)" + none + R"(,"derivedAt":"t","degraded":false}})";
}

// The two entries differ on purpose-relevant points for billingCombo(): the first has no "why",
// and the second names its goals in the order g2, g1, so the merged row shows which entry each
// part came from.
const char* const kBilling = R"([{"provider":"zoho_books","displayName":"Zoho Books","forGoalIds":["g1"]},
    {"provider":"razorpay","displayName":"Razorpay","why":"Your payments.","forGoalIds":["g2","g1"]}])";

// One page over one loopback server. The page is a member of the derived struct, so it is
// destroyed before the base that holds the services it was built with. It does not exist until
// open(), which leaves a test room to change replies, the sign-in window or the engine first.
struct PlanPageRig : PagesRig {
    std::unique_ptr<Page> page;
    explicit PlanPageRig(const QByteArray& plan, const char* at = "/onboarding/connection-plan")
        : PagesRig(at)
    {
        // Every route the page may call starts with a successful reply. Routing the same method
        // and path again replaces the reply, which is how the failure tests turn one route bad and
        // leave the others working.
        servePlan(200, plan);
        serve("GET", "/goals", 200, kGoals);
        serve("POST", "/onboarding/connection-plan/ack", 200, R"({"data":{"ackedAt":"now"}})");
        serve("POST", "/onboarding/assisted-connect", 200, R"({"requested":true})");
        serve("POST", "/oauth/initiate-connection", 200, R"({"connectionToken":"t","redirectUrl":"/oauth/local-connect"})");
        serve("POST", "/onboarding/walker/back", 200, R"({"ok":true})");
        env.services().toasts().attachLayer();
    }
    // Can also be called while the page is open: the new reply then counts from the next read on,
    // as loadFailures() and quietRefresh() use it.
    void servePlan(int status, const QByteArray& body)
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/connection-plan"), loopback::Reply::json(status, body));
    }
    // Builds and starts the page, then runs the event loop until the body leaves Loading, for at
    // most 10 seconds. A timeout gives a warning and still returns the page, so it is the caller's
    // next comparison that fails.
    Page& open()
    {
        page = std::make_unique<Page>(env.services());
        page->start();
        if (!QTest::qWaitFor([this] { return page->body() != Page::Body::Loading; }, 10000)) qWarning("the page stayed loading");
        return *page;
    }
    // Counts requests at the rig's own server, the opening load included. One refresh therefore
    // makes it 2, and reads sent to a simulated engine's server do not show up.
    int planReads() { return count("GET", "/onboarding/connection-plan"); }
    QStringList keys(const QVariantList& rows) const
    {
        QStringList out;
        for (const QVariant& row : rows) out << row.toMap().value("key").toString();
        return out;
    }
    // Searches the needed rows before the optional ones, so a key present in both gives the needed
    // row. Connected providers are not searched, and an unknown key gives an empty map.
    QVariantMap row(const QString& key) const
    {
        for (const QVariantList& list : {page->neededRows(), page->optionalRows()})
            for (const QVariant& row : list)
                if (row.toMap().value("key") == key) return row.toMap();
        return {};
    }
    // With an unknown key the map is empty and the conversion yields the enumerator of value 0
    // instead of an error.
    Page::Action action(const QString& key) const { return row(key).value("action").value<Page::Action>(); }
    // Returns true at once when no connect is running, so it has to be called after the connect
    // has begun. billingChoice() waits for the window to open first for this reason.
    bool idle()
    {
        return QTest::qWaitFor([this] { return page->connectingProvider().isEmpty(); }, 10000);
    }
    // The provider and product keys of the last connection started; "-" when none was.
    QString started()
    {
        const auto sent = server().requestsTo(QStringLiteral("POST"), QStringLiteral("/oauth/initiate-connection"));
        if (sent.isEmpty()) return QStringLiteral("-");
        const auto body = nlohmann::ordered_json::parse(sent.last().body.toStdString());
        // The ordered object keeps provider before product, so the dumped text can be compared as
        // a string. The product is copied when its key is present, even if empty:
        // {"provider":"facebook","product":""} differs from a request without a product.
        nlohmann::ordered_json keys{{"provider", body.value("provider", "")}};
        if (body.contains("product")) keys["product"] = body["product"];
        return QString::fromStdString(keys.dump());
    }
    // Moves the fake clock, not real time. Work that a timer sets off may still need the event
    // loop, so callers follow up with settle() or a QTRY check.
    void advance(int ms)
    {
        env.clock().advance(std::chrono::milliseconds(ms));
    }
};

} // namespace

// Each test builds its own rig on the stack, once per data row, so no page, server count or toast
// carries over from one row to the next. The class itself has no state.
class ConnectionPlanPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The header's goal count, the all-empty card, and how each section folds its billing rows.
    void content_data()
    {
        QTest::addColumn<QByteArray>("plan");
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("allEmpty");
        QTest::addColumn<QStringList>("needed");
        QTest::addColumn<QStringList>("optional");
        // g1 stands in the connected bucket, the needed bucket and the no-connection list, and
        // still counts as one goal: the header counts distinct ids across all three.
        QTest::newRow("one goal named everywhere")
            << planOf(R"([{"provider":"linkedin","forGoalIds":["g1"]}])", R"([{"provider":"x","forGoalIds":["g1"]}])", "[]",
                      R"([{"goalId":"g1","note":"n"}])")
            << "You picked 1 goal. Here's what I need to work on them." << false << QStringList{"x"} << QStringList{};
        // The goal list still serves two goals here, which shows that the header counts the ids in
        // the plan.
        QTest::newRow("no goal ids at all") << planOf("[]", "[]") << "You picked 0 goals. Here's what I need to work on them."
                                            << true << QStringList{} << QStringList{};
        // Both folded sections are empty, but one connected provider is enough to keep the
        // all-empty card away. Its two ids make the header say 2.
        QTest::newRow("connected rows alone are not all empty")
            << planOf(R"([{"provider":"linkedin","forGoalIds":["g1","g2"]}])", "[]")
            << "You picked 2 goals. Here's what I need to work on them." << false << QStringList{} << QStringList{};
        // zoho_books, x, razorpay becomes x, billing: the two billing rows leave their places and
        // one combined row goes to the end of the section.
        QTest::newRow("two billing rows fold into one at the end")
            << planOf("[]", R"([{"provider":"zoho_books"},{"provider":"x"},{"provider":"razorpay"}])")
            << "You picked 0 goals. Here's what I need to work on them." << false << QStringList{"x", "billing"} << QStringList{};
        // Folding needs both billing tools in the same section. With one in each, both keep their
        // own key but still move behind the other rows: zoho_books goes after x, razorpay after
        // reddit.
        QTest::newRow("billing rows split across sections stay plain, at each end")
            << planOf("[]", R"([{"provider":"zoho_books"},{"provider":"x"}])", R"([{"provider":"razorpay"},{"provider":"reddit"}])")
            << "You picked 0 goals. Here's what I need to work on them." << false << QStringList{"x", "zoho_books"}
            << QStringList{"reddit", "razorpay"};
    }
    void content()
    {
        QFETCH(QByteArray, plan);
        QFETCH(QString, header);
        QFETCH(bool, allEmpty);
        QFETCH(QStringList, needed);
        QFETCH(QStringList, optional);
        PlanPageRig rig(plan);
        Page& page = rig.open();
        QCOMPARE(page.body(), Page::Body::Content);
        QCOMPARE(page.headerLine(), header);
        QCOMPARE(page.allEmpty(), allEmpty);
        QCOMPARE(rig.keys(page.neededRows()), needed);
        QCOMPARE(rig.keys(page.optionalRows()), optional);
    }

    // The combo's title, reason, goal chips (the union in first-met order) and chooser.
    void billingCombo()
    {
        // The billing entries are passed as the optional bucket, so the combined row is built
        // there; the folding row in content_data() covers the needed section.
        PlanPageRig rig(planOf("[]", "[]", kBilling));
        Page& page = rig.open();
        const QVariantMap combo = rig.row(QStringLiteral("billing"));
        QCOMPARE(combo.value("title").toString(), QStringLiteral("Zoho Books or Razorpay"));
        // Zoho Books carries no reason, so the text comes from the Razorpay entry.
        QCOMPARE(combo.value("why").toString(), QStringLiteral("Your payments."));
        QCOMPARE(combo.value("dimmed").toBool(), true);
        // Zoho Books brings g1, Razorpay then brings g2 and g1 again. The repeat is dropped, which
        // leaves g1, g2 and their names in that order.
        QCOMPARE(combo.value("goalNames").toStringList(), (QStringList{"Grow the newsletter", "Open the second shop"}));
        QStringList chooser;
        for (const QVariant& item : combo.value("chooser").toList()) chooser << item.toMap().value("value").toString();
        // These values are what chooseBilling() takes: one per tool in plan order, then "none" for
        // neither.
        QCOMPARE(chooser, (QStringList{"zoho_books", "razorpay", "none"}));
        QCOMPARE(rig.action(QStringLiteral("billing")), Page::Action::Choose);
        QCOMPARE(page.body(), Page::Body::Content);
    }

    // What Continue sends, and the hand-off 600 ms after it inside onboarding.
    void acknowledgement_data()
    {
        QTest::addColumn<QByteArray>("plan");
        QTest::addColumn<QString>("billing");
        QTest::addColumn<QString>("sent");
        // The connected provider is not reported, and with nothing skipped and no choice made both
        // keys are left out, which gives "{}" and not empty lists.
        QTest::newRow("nothing needed") << planOf(R"([{"provider":"linkedin"}])", "[]") << QString() << "{}";
        // linkedin is needed but also connected, so it is left out. x is unconnected in needed and
        // again in optional, and the list is not made unique, hence two entries.
        QTest::newRow("a provider in both sections is skipped twice")
            << planOf(R"([{"provider":"linkedin"}])", R"([{"provider":"x"},{"provider":"linkedin"}])", R"([{"provider":"x"}])")
            << QString() << R"({"skippedProviders":["x","x"]})";
        // The combined row is sent as its two providers, not as "billing". The choice is added
        // next to them under its own key.
        QTest::newRow("neither billing tool")
            << planOf("[]", kBilling) << "none" << R"({"skippedProviders":["zoho_books","razorpay"],"choices":{"billing":"none"}})";
    }
    void acknowledgement()
    {
        QFETCH(QByteArray, plan);
        QFETCH(QString, billing);
        QFETCH(QString, sent);
        PlanPageRig rig(plan);
        Page& page = rig.open();
        // Choosing "none" needs no sign-in. The row is compared without waiting, so the choice has
        // to take effect inside the call.
        if (!billing.isEmpty()) {
            page.chooseBilling(billing);
            QCOMPARE(rig.action(QStringLiteral("billing")), Page::Action::Skipped);
            QCOMPARE(rig.row(QStringLiteral("billing")).value("note").toString(),
                     QStringLiteral("No problem. I will keep a simple list with you instead."));
        }
        page.continueOnboarding();
        // Checked before the event loop runs again: submitting must be set by the call itself, not
        // by the reply.
        QVERIFY(page.submitting());
        QTRY_COMPARE(page.body(), Page::Body::Confirmed);
        QCOMPARE(rig.lastBody("POST", "/onboarding/connection-plan/ack"), sent);
        // Lets everything pending finish while the clock stands still. The unchanged location then
        // shows that the hand-off waits for the timer, and the timer is running before the clock
        // is moved.
        QVERIFY(settle());
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/connection-plan"));
        // 599 ms must leave the page in place and the next 1 ms must move it, so together they pin
        // the delay at exactly 600 ms.
        rig.advance(599);
        QVERIFY(settle());
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/connection-plan"));
        rig.advance(1);
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        // A second Continue on a page already confirmed must not acknowledge again; the count
        // stays at 1.
        page.continueOnboarding();
        QVERIFY(settle());
        QCOMPARE(rig.count("POST", "/onboarding/connection-plan/ack"), 1);
    }

    // Under the preview path: no back arrow, and the confirmed card stays.
    void previewStays()
    {
        // The path decides here: outside /onboarding the controller offers no back arrow and
        // starts no hand-off.
        PlanPageRig rig(planOf("[]", R"([{"provider":"x"}])"), "/_dev/connection-plan");
        Page& page = rig.open();
        QVERIFY(!page.showBack());
        page.continueOnboarding();
        QTRY_COMPARE(page.body(), Page::Body::Confirmed);
        // Far past the 600 ms of the normal hand-off, so a timer started by mistake would have
        // fired by now.
        rig.advance(5000);
        QVERIFY(settle());
        QCOMPARE(rig.location(), QStringLiteral("/_dev/connection-plan"));
        QCOMPARE(page.body(), Page::Body::Confirmed);
    }

    void failedAcknowledgementKeepsContinue()
    {
        PlanPageRig rig(planOf("[]", R"([{"provider":"x"}])"));
        // Overrides the successful reply the rig set up, for this route alone; the plan still
        // loads.
        rig.serve("POST", "/onboarding/connection-plan/ack", 500, "{}");
        Page& page = rig.open();
        page.continueOnboarding();
        QTRY_VERIFY(!page.submitting());
        QCOMPARE(page.body(), Page::Body::Content);
        // A failed send must leave the page usable: the plan is back on screen and Continue can be
        // pressed again.
        QVERIFY(page.canContinue());
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList{"info|Something went wrong. You can try again or come back later.|"});
    }

    // How a sign-in ends: what it connects, what the user is told and whether the plan is read
    // again.
    void connect_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("started");
        QTest::addColumn<QStringList>("toasts");
        // The count includes the opening load, so 1 means no refresh and 2 means one refresh after
        // the sign-in.
        QTest::addColumn<int>("reads");
        QTest::newRow("connected") << QByteArray(R"({"provider":"linkedin"})") << "success" << R"({"provider":"linkedin"})"
                                   << QStringList{} << 2;
        // The sign-in goes through another provider, so the request names facebook although the
        // row is instagram. connectVia has no product, yet the key is sent as an empty string,
        // while a direct connect sends no product key at all.
        QTest::newRow("through connectVia, its empty product passed on")
            << QByteArray(R"({"provider":"instagram","connectVia":{"provider":"facebook"}})") << "success"
            << R"({"provider":"facebook","product":""})" << QStringList{} << 2;
        // The window did come back, just not with "success". The result is reported and the plan
        // is still read again.
        QTest::newRow("another status: its message, then a refresh")
            << QByteArray(R"({"provider":"x"})") << "error" << R"({"provider":"x"})" << QStringList{"info|Unknown result|"} << 2;
        // Here the window ends with an error instead of a status. That gets a message but no
        // refresh, and a cancelled window, in the row below, gets neither.
        QTest::newRow("a failed window: no refresh")
            << QByteArray(R"({"provider":"x"})") << "failed" << R"({"provider":"x"})" << QStringList{"info|Couldn't connect. Try again.|"}
            << 1;
        QTest::newRow("a closed window: nothing said") << QByteArray(R"({"provider":"x"})") << "canceled" << R"({"provider":"x"})"
                                                       << QStringList{} << 1;
    }
    void connect()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, window);
        QFETCH(QString, started);
        QFETCH(QStringList, toasts);
        QFETCH(int, reads);
        PlanPageRig rig(planOf("[]", QByteArray("[" + row + "]").constData()));
        // An error makes the scripted window fail; without one it answers with the given status.
        // Both are set before the page opens.
        if (window == QLatin1String("canceled")) rig.signIn->error = WebAuthError(WebAuthError::Kind::canceled, "closed");
        else if (window == QLatin1String("failed")) rig.signIn->error = WebAuthError(WebAuthError::Kind::failed, "broken");
        else rig.signIn->status = window;
        Page& page = rig.open();
        // The row is keyed by its own provider even when it connects through another one, so
        // activate() gets "instagram" in the connectVia case.
        const QString key = nlohmann::ordered_json::parse(row.toStdString())["provider"].get<std::string>().c_str();
        page.activate(key);
        QVERIFY(rig.idle());
        // The first check waits for the expected number of reads to arrive; the one after settle()
        // shows that no further read follows. Either alone would miss a late or an extra refresh.
        QTRY_COMPARE(rig.planReads(), reads);
        QVERIFY(settle());
        QCOMPARE(rig.planReads(), reads);
        QCOMPARE(rig.signIn->opened, 1);
        QCOMPARE(rig.started(), started);
        QCOMPARE(toastLines(rig.env.services().toasts()), toasts);
    }

    // One connect at a time: while one runs, the other rows and the chooser are held back and
    // Continue waits.
    void oneConnectAtATime()
    {
        PlanPageRig rig(planOf("[]", R"([{"provider":"linkedin"},{"provider":"x"}])", kBilling));
        // This window stays open until the fake clock moves, which keeps the connect running while
        // the checks below are made.
        auto held = std::make_shared<ScriptedSignInWindow>(rig.env.clock());
        rig.env.services().setWebAuth(held);
        Page& page = rig.open();
        page.activate(QStringLiteral("linkedin"));
        QTRY_COMPARE(held->openCount(), 1);
        QCOMPARE(rig.action(QStringLiteral("linkedin")), Page::Action::Connecting);
        QCOMPARE(rig.row(QStringLiteral("x")).value("actionEnabled").toBool(), false);
        QCOMPARE(rig.row(QStringLiteral("billing")).value("actionEnabled").toBool(), false);
        QVERIFY(!page.canContinue());
        // All three calls must be dropped, not queued: after settle() one window has been opened,
        // no billing choice is recorded and no acknowledgement was sent.
        page.activate(QStringLiteral("x"));
        page.chooseBilling(QStringLiteral("razorpay"));
        page.continueOnboarding();
        QVERIFY(settle());
        QCOMPARE(held->openCount(), 1);
        QVERIFY(!page.billingChoice());
        QCOMPARE(rig.count("POST", "/onboarding/connection-plan/ack"), 0);
        // Moving the clock lets the window answer. The connect ends, and the other rows and
        // Continue become available again.
        rig.advance(1000);
        QVERIFY(rig.idle());
        QTRY_VERIFY(page.canContinue());
        QCOMPARE(rig.row(QStringLiteral("x")).value("actionEnabled").toBool(), true);
    }

    // A billing tool is named only while its connect has not failed; a cancelled one brings the
    // chooser back, a connected one keeps its name.
    void billingChoice_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("kept");
        QTest::newRow("connected") << "success" << true;
        // A window that comes back with anything but "success" drops the choice, just like a
        // cancelled one.
        QTest::newRow("another status") << "error" << false;
        QTest::newRow("cancelled") << "canceled" << false;
    }
    void billingChoice()
    {
        QFETCH(QString, window);
        QFETCH(bool, kept);
        PlanPageRig rig(planOf("[]", kBilling));
        if (window == QLatin1String("canceled")) rig.signIn->error = WebAuthError(WebAuthError::Kind::canceled, "closed");
        else rig.signIn->status = window;
        Page& page = rig.open();
        // Unlike "none", naming a tool starts its sign-in at once.
        page.chooseBilling(QStringLiteral("razorpay"));
        // idle() would already be true before the connect begins, so the opened window is awaited
        // first.
        QTRY_COMPARE(rig.signIn->opened, 1);
        QVERIFY(rig.idle());
        // A sign-in that came back reads the plan again before the choice is settled.
        QTRY_COMPARE(page.billingChoice().has_value(), kept);
        QVERIFY(settle());
        // A choice that is to be kept may be there from the start, so the waiting check can pass
        // too early. Looking again after settle() shows that the finished connect and the refresh
        // did not clear it.
        QCOMPARE(page.billingChoice().has_value(), kept);
        QCOMPARE(rig.action(QStringLiteral("billing")), kept ? Page::Action::Chosen : Page::Action::Choose);
        if (kept) QCOMPARE(rig.row(QStringLiteral("billing")).value("chosenLabel").toString(), QStringLiteral("Razorpay"));
        page.continueOnboarding();
        QTRY_COMPARE(page.body(), Page::Body::Confirmed);
        // The plan served after the sign-in is the same as before, so razorpay is still listed as
        // needed and unconnected and is sent as skipped even when chosen. The kept choice shows up
        // under "choices" alone.
        QCOMPARE(rig.lastBody("POST", "/onboarding/connection-plan/ack"),
                 kept ? QStringLiteral(R"({"skippedProviders":["zoho_books","razorpay"],"choices":{"billing":"razorpay"}})")
                      : QStringLiteral(R"({"skippedProviders":["zoho_books","razorpay"]})"));
    }

    // A row set up by hand opens its provider's wizard over the page, whatever its route says;
    // closing the wizard reads the plan again.
    void setupWizard_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("wizard");
        QTest::newRow("App Store Connect") << "app_store_connect" << "AppStoreConnectSetupPage";
        QTest::newRow("Google Play Console") << "google_play_console" << "GooglePlayConsoleSetupPage";
    }
    void setupWizard()
    {
        QFETCH(QString, provider);
        QFETCH(QString, wizard);
        // Having a setupRoute is what marks the row as set up by hand. Its value, "elsewhere",
        // matches no wizard, so the page opened below must have been found through the provider.
        PlanPageRig rig(planOf("[]", QStringLiteral(R"([{"provider":"%1","setupRoute":"elsewhere"}])").arg(provider).toUtf8().constData()));
        Page& page = rig.open();
        page.activate(provider);
        QTRY_COMPARE(rig.router->rootStack().last().page, wizard);
        // The wizard lies on top of the stack without changing the location, so closing it
        // uncovers the same plan page.
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/connection-plan"));
        // Setting up by hand is not a connect in progress: the row keeps its button and no sign-in
        // window opens.
        QCOMPARE(rig.action(provider), Page::Action::Connect);
        QCOMPARE(rig.signIn->opened, 0);
        // The wizard is closed with an empty result, and the plan is read again all the same; the
        // refresh does not depend on what the wizard returns.
        QVERIFY(rig.router->closeTop(QVariant()));
        QTRY_COMPARE(rig.planReads(), 2);
        QVERIFY(rig.router->rootStack().last().page != wizard);
    }

    // A row set up by hand whose provider has no wizard does nothing.
    void setupRouteOfAnotherProvider()
    {
        // The route names a wizard that exists, but for another provider. shopify has none, so
        // nothing may open.
        PlanPageRig rig(planOf("[]", R"([{"provider":"shopify","setupRoute":"app_store_connect"}])"));
        Page& page = rig.open();
        page.activate(QStringLiteral("shopify"));
        QVERIFY(settle());
        QCOMPARE(rig.signIn->opened, 0);
        QCOMPARE(rig.planReads(), 1);
        QCOMPARE(rig.action(QStringLiteral("shopify")), Page::Action::Connect);
    }

    // "Ask my team": a spinner while it runs, "On it." only once the server said so, and the
    // button back with a message otherwise.
    void assisted_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("sent");
        // The action travels as an int, cast here and again at the comparison, so the enum needs
        // no metatype for the data table.
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("toasts");
        const QStringList failed{"info|I couldn't send that request. Please try again.|"};
        // An explicit assistedCategory is sent as it is, and the provider's name plays no part.
        QTest::newRow("its own category, requested")
            << QByteArray(R"({"provider":"erp_tool","assisted":true,"assistedCategory":"erp"})") << 200
            << QByteArray(R"({"requested":true})") << R"({"category":"erp"})" << int(Page::Action::OnIt) << QStringList{};
        // Without a category of its own, the part after "assisted:" is used: "assisted:crm" sends
        // "crm".
        QTest::newRow("the category of the provider")
            << QByteArray(R"({"provider":"assisted:crm","assisted":true})") << 200 << QByteArray(R"({"requested":true})")
            << R"({"category":"crm"})" << int(Page::Action::OnIt) << QStringList{};
        // A 200 reply is not enough. With "requested" false the user gets the same message and the
        // same button as after a failed request.
        QTest::newRow("the server said no") << QByteArray(R"({"provider":"assisted:crm","assisted":true})") << 200
                                            << QByteArray(R"({"requested":false})") << R"({"category":"crm"})"
                                            << int(Page::Action::AskTeam) << failed;
        QTest::newRow("the request failed") << QByteArray(R"({"provider":"assisted:crm","assisted":true})") << 500
                                            << QByteArray("{}") << R"({"category":"crm"})" << int(Page::Action::AskTeam) << failed;
        // "crm" lacks the "assisted:" prefix and has no assistedCategory, so there is no category
        // to send. The button stays, without a message. "-" stands for no request.
        QTest::newRow("no category: nothing sent")
            << QByteArray(R"({"provider":"crm","assisted":true})") << 200 << QByteArray(R"({"requested":true})") << "-"
            << int(Page::Action::AskTeam) << QStringList{};
        // The plan itself says the request was made, so the row starts as OnIt and activating it
        // sends nothing.
        QTest::newRow("already requested by the server")
            << QByteArray(R"({"provider":"assisted:crm","assisted":true,"requested":true})") << 200
            << QByteArray(R"({"requested":true})") << "-" << int(Page::Action::OnIt) << QStringList{};
    }
    void assisted()
    {
        QFETCH(QByteArray, row);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, sent);
        QFETCH(int, action);
        QFETCH(QStringList, toasts);
        PlanPageRig rig(planOf("[]", QByteArray("[" + row + "]").constData()));
        rig.server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/assisted-connect"), loopback::Reply::json(status, reply));
        Page& page = rig.open();
        const QString key = rig.keys(page.neededRows()).value(0);
        page.activate(key);
        if (sent != QLatin1String("-")) {
            // Compared before the event loop runs, so the spinner state has to be set inside
            // activate(), ahead of any reply.
            QCOMPARE(rig.action(key), Page::Action::Asking);
            QTRY_COMPARE(rig.count("POST", "/onboarding/assisted-connect"), 1);
        }
        QVERIFY(settle());
        QTRY_COMPARE(int(rig.action(key)), action);
        QCOMPARE(rig.lastBody("POST", "/onboarding/assisted-connect"), sent);
        QCOMPARE(toastLines(rig.env.services().toasts()), toasts);
    }

    // Goal names are decoration: without them the chips go, the plan still shows.
    void failedGoalListLeavesChipsOut()
    {
        PlanPageRig rig(planOf("[]", R"([{"provider":"x","forGoalIds":["g1"]}])"));
        // The plan row still names g1, but with no goal list there is no name for it, so the chip
        // list comes out empty instead of showing an id.
        rig.serve("GET", "/goals", 500, "{}");
        Page& page = rig.open();
        QCOMPARE(page.body(), Page::Body::Content);
        QCOMPARE(rig.row(QStringLiteral("x")).value("goalNames").toStringList(), QStringList{});
    }

    void loadFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("body");
        // A 409 is read as "no goals picked" and gets its own card, apart from the general load
        // error.
        QTest::newRow("409: no goals") << 409 << int(Page::Body::NoGoals);
        QTest::newRow("500: the error card") << 500 << int(Page::Body::LoadError);
    }
    void loadFailures()
    {
        QFETCH(int, status);
        QFETCH(int, body);
        PlanPageRig rig(planOf("[]", "[]"));
        rig.servePlan(status, "{}");
        Page& page = rig.open();
        QCOMPARE(int(page.body()), body);
        rig.servePlan(200, planOf("[]", R"([{"provider":"x"}])"));
        // The plan has been made readable again first. retry() shows Loading at once, unlike the
        // quiet refreshes, and it works from either card.
        page.retry();
        QCOMPARE(page.body(), Page::Body::Loading);
        QTRY_COMPARE(page.body(), Page::Body::Content);
    }

    // Quiet refreshes: one per return to the foreground, a 409 brings the no-goals card for
    // good, any other failure leaves the plan on screen.
    void quietRefresh()
    {
        PlanPageRig rig(planOf("[]", R"([{"provider":"x"}])"));
        Page& page = rig.open();
        QCOMPARE(rig.planReads(), 1);
        rig.servePlan(500, "{}");
        // Emitting the signal by hand acts as the app's return to the foreground. The 500 set
        // above makes this read fail, and the row x must stay on screen.
        Q_EMIT rig.env.services().lifecycle().resumed();
        QTRY_COMPARE(rig.planReads(), 2);
        QVERIFY(settle());
        // Still 2 after settling: one return causes one read, and the failed read is not repeated.
        QCOMPARE(rig.planReads(), 2);
        QCOMPARE(page.body(), Page::Body::Content);
        QCOMPARE(rig.keys(page.neededRows()), QStringList{"x"});
        rig.servePlan(409, "{}");
        Q_EMIT rig.env.services().lifecycle().resumed();
        QTRY_COMPARE(page.body(), Page::Body::NoGoals);
        rig.servePlan(200, planOf("[]", R"([{"provider":"x"}])"));
        // This read succeeds, yet the no-goals card stays: once it is up, a quiet refresh does not
        // replace it. The count is the opening load plus three returns, 4.
        Q_EMIT rig.env.services().lifecycle().resumed();
        QTRY_COMPARE(rig.planReads(), 4);
        QVERIFY(settle());
        QCOMPARE(page.body(), Page::Body::NoGoals);
    }

    // A page closed while its sign-in window is open changes nothing when the window answers.
    void closedDuringConnect()
    {
        PlanPageRig rig(planOf("[]", R"([{"provider":"x"}])"));
        auto held = std::make_shared<ScriptedSignInWindow>(rig.env.clock());
        rig.env.services().setWebAuth(held);
        rig.open();
        rig.page->activate(QStringLiteral("x"));
        QTRY_COMPARE(held->openCount(), 1);
        // Destroys the controller while its sign-in is pending. The answer set off by the next
        // line then arrives with no page left, and must cause no refresh, navigation or message.
        rig.page.reset();
        rig.advance(1000);
        QVERIFY(settle());
        QCOMPARE(rig.planReads(), 1);
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/connection-plan"));
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList{});
    }

    // The back arrow goes to the walker whatever the walker's step back answered.
    void back_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("stepped back") << 200;
        QTest::newRow("nothing to go back to") << 204;
        QTest::newRow("failed") << 500;
    }
    void back()
    {
        QFETCH(int, status);
        PlanPageRig rig(planOf("[]", "[]"));
        // A 204 reply has no body, so it is built with empty() instead of json().
        rig.server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/walker/back"),
                           status == 204 ? loopback::Reply::empty(204) : loopback::Reply::json(status, "{}"));
        Page& page = rig.open();
        QVERIFY(page.showBack());
        page.back();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(rig.count("POST", "/onboarding/walker/back"), 1);
    }

    // With a simulated engine in the slot, the plan and the walker go through it and the goal
    // names through the shared client; emptying the slot leaves the open page on its engine.
    void engineChoice()
    {
        PlanPageRig rig(planOf("[]", "[]"));
        loopback::Server simulated;
        QVERIFY(simulated.listen());
        // This server's plan has the row x and the rig's plan is empty, so the rows on screen tell
        // which of the two answered.
        simulated.route(QStringLiteral("GET"), QStringLiteral("/onboarding/connection-plan"),
                        loopback::Reply::json(200, planOf("[]", R"([{"provider":"x"}])")));
        simulated.route(QStringLiteral("POST"), QStringLiteral("/onboarding/connection-plan/ack"), loopback::Reply::json(200, "{}"));
        simulated.route(QStringLiteral("POST"), QStringLiteral("/onboarding/walker/back"), loopback::Reply::json(200, "{}"));
        auto& slot = rig.env.services().made<SimulatedOnboardingDio>();
        // The slot must be filled before the page opens, because the page picks its engine then.
        slot.active = engineOver(simulated);
        Page& page = rig.open();
        // Emptied after the load: the acknowledgement and the step back below must still reach the
        // simulated server, so the page may not look at the slot again.
        slot.active.reset();
        QCOMPARE(rig.keys(page.neededRows()), QStringList{"x"});
        page.continueOnboarding();
        QTRY_COMPARE(page.body(), Page::Body::Confirmed);
        // The fake clock has not moved since the acknowledgement, so the timed hand-off cannot
        // have fired. The move to the walker comes from back().
        page.back();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(simulated.count(QStringLiteral("GET"), QStringLiteral("/onboarding/connection-plan")), 1);
        QCOMPARE(simulated.count(QStringLiteral("POST"), QStringLiteral("/onboarding/connection-plan/ack")), 1);
        QCOMPARE(simulated.count(QStringLiteral("POST"), QStringLiteral("/onboarding/walker/back")), 1);
        QCOMPARE(simulated.count(QStringLiteral("GET"), QStringLiteral("/goals")), 0);
        QCOMPARE(rig.count("GET", "/goals"), 1);
        // No plan read reached the rig's server, while the single goal list request did: the two
        // clients are kept apart.
        QCOMPARE(rig.planReads(), 0);
    }
};

// Q_OBJECT is used in a .cpp file here, so the generated .moc has to be included at the end, after
// the class is complete.
MORVANE_TEST(ConnectionPlanPageTest)

#include "connection_plan_page_tests.moc"
