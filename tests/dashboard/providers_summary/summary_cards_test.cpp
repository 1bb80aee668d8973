// What every summary card carries whatever its texts (ids, icons, colours, routes), the way
// the cards reach the dashboard through a real orchestrator fed by the stream, and the routes
// the cards open in the application's router.

#include "summary_providers.h"

#include "app/navigation_history.h"
#include "app/toast_queue.h"
#include "config/env_config.h"
#include "dashboard/dashboard_data/dashboard_fixtures.h"
#include "routing/app_router.h"
#include "routing/role_based_navigation.h"
#include "app/app_lifecycle.h"
#include "services/team_context_access.h"
#include "storage/box_store.h"
#include "support/fake_frame_scheduler.h"
#include "support/json_literal.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QTest>

namespace {

// The fixed fields of a card in one line: id|type|priority|title|icon|asset|colour|label|route|dismissible.
QString cardFixedFields(const HomeWidget& card)
{
    // An optional field without a value prints as "-", which keeps the ten positions aligned, and
    // the colour prints as upper-case hex with alpha first, so opaque blue reads FF2C6ECB. Joining
    // the fields into one string lets a single comparison show all the differences of a card at
    // once.
    return QStringList{card.id,
                       widgetTypeName(card.type),
                       widgetPriorityName(card.priority),
                       card.title,
                       QString::number(static_cast<uint>(card.icon)),
                       card.iconAsset.value_or(QStringLiteral("-")),
                       QString::number(card.color, 16).toUpper(),
                       card.actionLabel.value_or(QStringLiteral("-")),
                       card.actionRoute.value_or(QStringLiteral("-")),
                       card.isDismissible ? QStringLiteral("yes") : QStringLiteral("no")}
        .join(QLatin1Char('|'));
}

// Keeps the order it is given and marks a fresh card with a star, so comparing one list checks
// presence, order and freshness together: a fresh goals card gives "goals_active*".
QStringList summaryCardIds(const QList<HomeWidget>& widgets)
{
    QStringList out;
    for (const auto& w : widgets) out.append(w.id + (w.isFresh ? QStringLiteral("*") : QString()));
    return out;
}

} // namespace

// Most tests here are data driven: Qt Test runs the slot ending in _data first, then calls the
// slot of the same name once per row. Providers are asked in two ways, directly through build, or
// through hasWidgets and getWidgets, which need an orchestrator to be in place.
class SummaryCardsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows use the smallest data that gives a card, so the titles and priorities are those of
    // a module with nothing to report. The dossier is the exception to "{}", because it makes no
    // card without a report or a pending one.
    void fixedFields_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<int>("providerPriority");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("fields");
        // The module id doubles as the row name, so a failure names its provider. Data and
        // expected fields are read as UTF-8.
        const auto row = [](const char* module, int priority, const char* data, const char* fields) {
            QTest::newRow(module) << QString::fromLatin1(module) << priority << QString::fromUtf8(data)
                                  << QString::fromUtf8(fields);
        };
        // The low priority belongs to a task module with no counts; any overdue, blocked, stale or
        // upcoming task raises it. This is also the one card of type alert.
        row("tasks", 12, "{}",
            "tasks_overdue|alert|low|Tasks|57808|assets/icons/tasks.svg|FF2C6ECB|View Tasks|/tasks|yes");
        row("calendar", 9, "{}",
            "calendar_upcoming|info|medium|Upcoming Events|57443|assets/icons/calendar.svg|FF2C6ECB|View "
            "Calendar|/calendar|yes");
        row("analytics", 10, "{}",
            "analytics_engagement|info|medium|Social Media Analytics|57745|assets/icons/trending_up.svg|FF27AE60|View "
            "Analytics|/analytics|yes");
        row("conversations", 9, "{}",
            "conversations_new|info|medium|Important Developments|57622|assets/icons/conversation.svg|FF2C6ECB|View "
            "All|/content|yes");
        row("mandate_executions", 11, "{}",
            "mandate_executions_recent|info|medium|Engine Activity|57780|assets/icons/automated.svg|FF0078D4|View "
            "All|/content|yes");
        row("goals", 10, "{}",
            "goals_active|info|medium|Goals|57553|assets/icons/target.svg|FFD97548|View All|/goals|yes");
        row("strategies", 11, "{}",
            "strategies_active|info|medium|Strategies|58021|assets/icons/target.svg|FFD97548|View All|/strategies|yes");
        row("competitors", 11, "{}",
            "competitors_recent|info|medium|Competitors|57764|assets/icons/contacts.svg|FF0078D4|View "
            "All|/competitors|yes");
        row("mentions_dossier", 9, R"({"hasReport":true})",
            "mentions_dossier_latest|info|medium|Mentions Dossier|57422|assets/icons/mentions.svg|FF0078D4|View "
            "Dossier|/mentions/current|yes");
        // This card and the next two have no asset, label or route, hence three dashes in a row.
        // The activity card after them lacks just the asset.
        row("leads_funnel", 14, "{}", "leads_funnel|info|high|Leads in my funnel|57764|-|FFD97548|-|-|yes");
        row("sequence_cohort_pulse", 15, "{}",
            "sequence_cohort_pulse|info|medium|Batch progress|58665|-|FFD97548|-|-|yes");
        row("customers", 13, "{}", "customers|info|high|My customers|57442|-|FFD97548|-|-|yes");
        row("sm_activity", 9, "{}",
            "sm_activity_recent|info|medium|Your SM Activity|57909|-|FF2C6ECB|View Posts|/analytics|yes");
    }
    void fixedFields()
    {
        QFETCH(QString, module);
        QFETCH(int, providerPriority);
        QFETCH(QString, data);
        QFETCH(QString, fields);
        const auto provider = summaryProvider(module);
        // The provider's own priority is a number apart from the card's priority: the funnel
        // provider has 14 while its card says high.
        QCOMPARE(provider->priority(), providerPriority);
        // The card's preview metadata is copied out of the module's data.
        Json parsed = J(data.toUtf8().constData());
        // Two extra keys go into the module: shapeId, which has to reach the card's metadata, and
        // title, which must stay out of it. The value contains the module id, so metadata taken
        // from another module would not match.
        parsed["shapeId"] = "shape_" + module.toStdString();
        parsed["title"] = "not a preview key";
        // Taken before build, so that the card's creation time can be bracketed between this
        // moment and the one read in the check.
        const QDateTime before = QDateTime::currentDateTime();
        const std::optional<HomeWidget> card = provider->build(&parsed);
        QVERIFY(card);
        QCOMPARE(cardFixedFields(*card), fields);
        // The card id begins with the id of its module, as "tasks_overdue" does with "tasks"; for
        // customers and the two longest pulse and funnel names both are equal.
        QVERIFY(card->id.startsWith(module));
        QVERIFY(card->isFresh);
        QVERIFY(card->createdAt >= before && card->createdAt <= QDateTime::currentDateTime());
        // The bracket above compares instants, and a UTC stamp of the same moment would pass it.
        // The time spec therefore has its own check.
        QCOMPARE(card->createdAt.timeSpec(), Qt::LocalTime);
        QVERIFY(card->metadata);
        // The whole dump is compared, not one key, so anything copied beyond shapeId fails here,
        // the title included.
        QCOMPARE(dumped(*card->metadata), QStringLiteral("{\"shapeId\":\"shape_") + module + QStringLiteral("\"}"));
    }

    // Taps and dismissals only leave a debug line, named by the provider's tag.
    void tapAndDismissLines_data()
    {
        // The %1 in a line stands for the verb and is filled in by the test, so one row serves
        // both calls. The tag can't be derived from the module id: mandate_executions logs as
        // DecisionActionExecutionsProvider, and some tags end in WidgetProvider while others end
        // in Provider.
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("line");
        QTest::newRow("tasks") << "tasks"
                               << "[TaskProvider] Widget %1: tasks_overdue";
        QTest::newRow("calendar") << "calendar"
                                  << "[CalendarProvider] Widget %1: calendar_upcoming";
        QTest::newRow("analytics") << "analytics"
                                   << "[AnalyticsProvider] Widget %1: analytics_engagement";
        QTest::newRow("conversations") << "conversations"
                                       << "[ConversationsProvider] Widget %1: conversations_new";
        QTest::newRow("mandate_executions")
            << "mandate_executions"
            << "[DecisionActionExecutionsProvider] Widget %1: mandate_executions_recent";
        QTest::newRow("goals") << "goals"
                               << "[GoalsProvider] Widget %1: goals_active";
        QTest::newRow("strategies") << "strategies"
                                    << "[StrategiesProvider] Widget %1: strategies_active";
        QTest::newRow("competitors") << "competitors"
                                     << "[CompetitorsProvider] Widget %1: competitors_recent";
        QTest::newRow("mentions_dossier") << "mentions_dossier"
                                          << "[MentionsDossierProvider] Widget %1: mentions_dossier_latest";
        QTest::newRow("leads_funnel") << "leads_funnel"
                                      << "[LeadsFunnelWidgetProvider] Widget %1: leads_funnel";
        QTest::newRow("sequence_cohort_pulse")
            << "sequence_cohort_pulse"
            << "[SequenceCohortPulseWidgetProvider] Widget %1: sequence_cohort_pulse";
        QTest::newRow("customers") << "customers"
                                   << "[CustomersWidgetProvider] Widget %1: customers";
        QTest::newRow("sm_activity") << "sm_activity"
                                     << "[SmActivityProvider] Widget %1: sm_activity_recent";
    }
    void tapAndDismissLines()
    {
        QFETCH(QString, module);
        QFETCH(QString, line);
        const auto provider = summaryProvider(module);
        // Takes what follows the first ": ", so the tasks line yields "tasks_overdue". The id
        // passed to the provider is thus the one expected back in its message.
        const QString cardId = line.section(QStringLiteral(": "), 1);
        // The expected message has to be registered before the call that prints it. Qt Test fails
        // the row if the message does not arrive, which makes this an assertion and not just a way
        // to silence output.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(line.arg(QStringLiteral("tapped"))));
        await(provider->onWidgetTapped(cardId));
        QTest::ignoreMessage(QtDebugMsg, qPrintable(line.arg(QStringLiteral("dismissed"))));
        await(provider->onWidgetDismissed(cardId));
    }

    // A malformed module fails only its own card (in build, or in the dossier's hasWidgets): the
    // others are collected as usual, and the three cards that could be made from defaults stay
    // away while their modules are absent.
    void malformedModuleAmongGoodOnes()
    {
        // Three of the six modules are malformed, each in its own way: tasks has a float where an
        // integer is required, the dossier a text for a flag, competitors a text for a count. The
        // good modules are mixed in between, so a failure that stopped the collecting would lose
        // some of them.
        LocatedOrchestratorRig rig(summaryProviders());
        const QList<HomeWidget> widgets = rig.cardsAfterStream(
            {moduleEvent("tasks", R"({"overdueCount":1.0})"), moduleEvent("goals", R"({"count":3})"),
             moduleEvent("calendar", R"({"upcomingEventsCount":2})"), moduleEvent("mentions_dossier", R"({"hasReport":"yes"})"),
             moduleEvent("customers", R"({"activeCount":4})"), moduleEvent("competitors", R"({"competitorsCount":"many"})")});
        // Six events leave three cards. Their order is not that of the events, where goals and
        // calendar come before customers; it agrees with falling provider priority: 13, 10, 9.
        QCOMPARE(summaryCardIds(widgets), (QStringList{"customers*", "goals_active*", "calendar_upcoming*"}));
        // With neither renewals nor customers at risk in the data, the customers card falls
        // through to its active count of 4.
        QCOMPARE(widgets.constFirst().subtitle, std::optional<QString>(QStringLiteral("4 active customers")));
    }

    // Here the data is not passed in: the provider has to find its module through the
    // orchestrator. An empty pending map counts as a pending report, while a null one counts as
    // none.
    void mentionsDossierAskedThroughOrchestrator_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("has");
        QTest::newRow("report") << QByteArray(R"({"hasReport":true})") << true;
        QTest::newRow("pending") << QByteArray(R"({"pendingReport":{}})") << true;
        QTest::newRow("neither") << QByteArray(R"({"hasReport":false,"pendingReport":null})") << false;
    }
    void mentionsDossierAskedThroughOrchestrator()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, has);
        // The test keeps its own pointer to the provider it hands to the rig, so that it can
        // question the same instance once the stream has delivered the module.
        const auto provider = std::make_shared<MentionsDossierWidgetProvider>();
        LocatedOrchestratorRig rig(QList<std::shared_ptr<TypedWidgetProvider>>{provider});
        (void)rig.cardsAfterStream({moduleEvent("mentions_dossier", data)});
        // Both answers have to agree: when hasWidgets is true getWidgets gives exactly one card,
        // otherwise an empty list.
        QCOMPARE(await(provider->hasWidgets()), has);
        QCOMPARE(await(provider->getWidgets()).size(), has ? 1 : 0);
    }

    // Asking a provider before the orchestrator exists is a programming error, reported by
    // std::logic_error with a fixed text, not by an empty answer.
    void beforeModuleSetUp()
    {
        // A root of its own, which the module set-up has not run for.
        TestEnv env;
        const QString expected =
            QStringLiteral("WidgetOrchestrator not initialized. Call AppModules.initialize() first.");
        for (const auto& provider : summaryProviders()) {
            // The first pass asks hasWidgets and the second getWidgets, so both entry points are
            // held to the same message.
            for (int call = 0; call < 2; ++call) {
                try {
                    if (call == 0) await(provider->hasWidgets());
                    else await(provider->getWidgets());
                    // Reached only when the call above returned without throwing; the provider's
                    // module id tells which one it was.
                    QFAIL(qPrintable(provider->moduleId() + " answered without an orchestrator"));
                } catch (const std::logic_error& e) {
                    QCOMPARE(QString::fromUtf8(e.what()), expected);
                }
            }
        }
    }

    // Each route a summary card can carry opens a page of the router's table.
    void cardRoutesResolve_data()
    {
        // The last two routes are those of a dossier that has a report id. The id "a/b" travels as
        // a%2Fb, so its slash is not taken for a path separator and the route still reaches the
        // report page.
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("page");
        const QList<std::pair<QString, QString>> pages{
            {"/tasks", "TasksPage"},
            {"/calendar", "CalendarPage"},
            {"/analytics", "AnalyticsPage"},
            {"/content", "ContentPage"},
            {"/goals", "GoalsPage"},
            {"/strategies", "StrategiesPage"},
            {"/competitors", "CompetitorsPage"},
            {"/mentions/current", "MentionsCurrentPage"},
            {"/mentions/reports/42", "MentionsDossierReportPage"},
            {"/mentions/reports/a%2Fb", "MentionsDossierReportPage"},
        };
        // Collects the routes of the table so that the loop below can look up the route of each
        // card built. A provider given a new fixed route fails there until a row is added.
        QSet<QString> covered;
        for (const auto& [route, page] : pages) {
            QTest::newRow(qPrintable(route)) << route << page;
            covered.insert(route);
        }
        // Every fixed route of the cards is in the table above.
        for (const auto& provider : summaryProviders()) {
            // The same data goes to all providers: hasReport is what the dossier needs in order to
            // build, and the others make a card from their defaults.
            const Json data = J(R"({"hasReport":true})");
            const std::optional<HomeWidget> card = provider->build(&data);
            QVERIFY(card);
            // Cards without a route are passed over. The route itself is the failure message, so
            // it shows which row is wanting.
            if (card->actionRoute) QVERIFY2(covered.contains(*card->actionRoute), qPrintable(*card->actionRoute));
        }
    }
    void cardRoutesResolve()
    {
        QFETCH(QString, route);
        QFETCH(QString, page);
        TestEnv env;
        // The session seen by the services has its own workspace, present and onboarded. It is set
        // before the router is created from those services.
        env.setSessionReader([] {
            SessionCapacities operatorOwnWorkspace;
            operatorOwnWorkspace.hasOwnWorkspace = true;
            operatorOwnWorkspace.ownWorkspacePresent = true;
            operatorOwnWorkspace.ownWorkspaceOnboarded = true;
            return std::optional<SessionCapacities>(operatorOwnWorkspace);
        });
        // The sign-in source answers with fixed flags, and its other two members are null, so no
        // row depends on a real sign-in.
        const std::unique_ptr<Router> router =
            AppRouter::createRouter(env.services(), AppRouter::SignInSource{[] {
                                                                return SignInFlags{true, false};
                                                            },
                                                            nullptr, nullptr});
        // The result is stored and the overrides are cleared before any check, because a failing
        // check returns from the function at once and would leave the overrides in place for the
        // next row.
        const Router::Resolution resolved = router->resolve(route);
        EnvConfig::clearTestOverrides();
        QVERIFY(!resolved.error);
        QVERIFY(!resolved.pages.isEmpty());
        // The emptiness check must come first, as constLast needs a non-empty list. Comparing the
        // last page alone allows a route to resolve to several pages; the id carried by a report
        // route is not compared.
        QCOMPARE(resolved.pages.constLast().page, page);
    }
};

// The moc include that follows is required because a class with Q_OBJECT is defined in this .cpp.
MORVANE_TEST(SummaryCardsTest)
#include "summary_cards_test.moc"
