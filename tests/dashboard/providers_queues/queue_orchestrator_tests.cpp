// The queue and preview providers behind a real orchestrator fed by the dashboard stream of a
// loopback server: the lookup of their module data, one malformed module among good ones, and
// the failure before the module set-up.

#include "queue_providers_fixture.h"

#include "dashboard/dashboard_data/dashboard_fixtures.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QTest>

namespace {

// The cards of one collection after the stream of these events has been read: id and subtitle
// of each, a fresh card's id marked with "*".
QMap<QString, QString> queueCardsAfter(LocatedOrchestratorRig& rig, const QList<QByteArray>& events)
{
    QMap<QString, QString> out;
    for (const HomeWidget& card : rig.cardsAfterStream(events))
        out.insert(card.id + (card.isFresh ? QStringLiteral("*") : QString()), card.subtitle.value_or(QString()));
    return out;
}

} // namespace

class QueueOrchestratorTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A module whose data fails its provider, in hasWidgets or in getWidgets, costs only that
    // card; the others are built from the streamed data, and modules without a card stay away.
    void malformedModuleAmongGoodOnes()
    {
        LocatedOrchestratorRig rig(queueProviders());
        const QMap<QString, QString> cards = queueCardsAfter(rig, {
            moduleEvent("calendar_queue", R"({"analysis":{"headline":" Two clashes on Friday "}})"),
            moduleEvent("today_briefing", R"({"title":"Tuesday","previewItems":[{"id":"b1","title":"Stand-up"}]})"),
            moduleEvent("inbox_queue", R"({"previewItems":{"id":"e1"}})"), // not a list: fails hasWidgets
            moduleEvent("messaging_queue", R"({"actionQueue":{"items":[{},{}]},"previewItems":[{},{},{},{},{}]})"),
            moduleEvent("engagement_queue", R"({"previewItems":[]})"), // nothing waiting: no card
            moduleEvent("reviews_queue", R"({})"),
            moduleEvent("invoices", R"({"actionQueue":{"synthesisOnEmpty":7}})"), // fails getWidgets
            moduleEvent("cash_position", R"({"previewItems":[{"title":"₹3.2L across 2 accounts"}]})"),
            moduleEvent("party_constituency_heat_map", R"({"previewItems":[1,2,3,4,5],"previewRemainder":12})"),
            moduleEvent("vendor_health",
                        R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"healthy","value":"4"}]}})"),
        });
        const QMap<QString, QString> expected{
            {"calendar_queue*", "Two clashes on Friday"},
            {"today_briefing*", "1 block today"},
            {"messaging_queue*", "2 messages · proposed replies ready"},
            {"reviews_queue*", "All caught up"},
            {"cash_position*", "₹3.2L across 2 accounts"},
            {"party_constituency_heat_map*", "Showing 5 of 17 constituencies"},
            {"vendor_health*", "4 accounts healthy"},
        };
        QCOMPARE(cards, expected);
    }

    // Before the module set-up no provider can reach the module data.
    void failsBeforeModuleSetUp()
    {
        // A root of its own, which the module set-up has not run for.
        TestEnv env;
        for (const auto& provider : queueProviders()) {
            for (int call = 0; call < 2; ++call) {
                try {
                    if (call == 0) (void)await(provider->hasWidgets());
                    else (void)await(provider->getWidgets());
                    QFAIL(qPrintable(provider->moduleId() + " answered without an orchestrator"));
                } catch (const std::logic_error& e) {
                    QCOMPARE(QString::fromUtf8(e.what()),
                             QStringLiteral("WidgetOrchestrator not initialized. Call AppModules.initialize() first."));
                }
            }
        }
    }
};

MORVANE_TEST(QueueOrchestratorTests)

#include "queue_orchestrator_tests.moc"
