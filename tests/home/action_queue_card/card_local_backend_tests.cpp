// The inbox card's queue of the local backend worked through the card's model: a bulk send
// that approves two of three, a reply that is not ready, WhatsApp refused with e-mail offered,
// a phone supplied from a suggestion and composed again, and the item passed on brought back;
// and the briefing over the demo cards: the goals band's look-ups and a row's period reports.

#include "card_fixture.h"

#include "dashboard/dashboard_demo_modules.h"
#include "support/local_backend_rig.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "features/dashboard/providers/widget_metadata.h"
#include "features/home/briefing/dashboard_briefing_model.h"

#include <QSignalSpy>

#include <QTest>

namespace {

// The data of a module of the demo workspace's stream.
Json moduleData(const char* module)
{
    for (const QByteArray& event : demoDashboardEvents()) {
        const int at = event.indexOf("data: ");
        if (!event.startsWith("event: module-update") || at < 0) continue;
        const Json update = json::parse(event.mid(at + 6).trimmed()).value_or(Json());
        if (update.is_object() && update.value("module", "") == module) return update["data"];
    }
    return Json();
}

// The "actionQueue" of the demo workspace's inbox queue card.
Json inboxQueue() { return moduleData("inbox_queue").value("actionQueue", Json()); }

// A card of a demo module as the dashboard gets it: its metadata copied from the module's data.
HomeWidget demoCard(const char* module, const QString& id)
{
    HomeWidget card;
    card.id = id;
    card.title = id;
    const Json data = moduleData(module);
    card.metadata = buildWidgetMetadata(&data);
    return card;
}

} // namespace

class CardLocalBackendTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void inboxQueueByHand()
    {
        CardFixture f;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(f.env().services().http());
        const Json queue = inboxQueue();
        QVERIFY(queue.is_object());
        f.model->setQueue(queue);
        QCOMPARE(f.model->bulkOperators().size(), 2);
        QVERIFY(!f.model->bulkOperators().at(1).toMap().value("enabled").toBool());

        await(f.model->approveLegacyTask("pa-queue-later"));
        QCOMPARE(f.model->sendError("pa-queue-later"), QStringLiteral("Not ready to send yet. Your draft is saved."));

        f.model->confirmBulk(0);
        QCOMPARE(f.model->confirmBody(), QStringLiteral("3 drafts ready to send."));
        f.model->answerConfirm(true);
        QTRY_COMPARE(f.model->phaseOf("pa-queue-harbour"), ActionQueueCardModel::Sent);
        QCOMPARE(f.model->sendError("pa-queue-later"), QStringLiteral("Could not send. Please try again."));
        QVERIFY(toastLines(f.env().services().toasts()).contains("warning|2 replies sent, 1 could not be sent|"));

        await(f.model->pickOptionTask("pa-decision-options", ActionOption{"whatsapp", "message", "WhatsApp"}));
        const QVariantList channels = f.row("pa-decision-options").value("channels").toList();
        QVERIFY(channels.at(0).toMap().value("disabled").toBool());
        QVERIFY(channels.at(1).toMap().value("highlighted").toBool());

        QCOMPARE(f.row("pa-decision-phone").value("askKind").toString(), QStringLiteral("phone"));
        await(f.model->supplyRecipientTask("pa-decision-phone", QStringLiteral("+919876543210"), std::nullopt, QStringLiteral("google_workspace")));
        QCOMPARE(f.model->recipientNote("pa-decision-phone"), QString());
        QCOMPARE(f.row("pa-decision-phone").value("askKind").toString(), QString());
        QCOMPARE(f.row("pa-decision-phone").value("sendLabel").toString(), QStringLiteral("Call"));

        await(f.model->reopenTask());
        QCOMPARE(f.model->reopenState(), ActionQueueCardModel::Reopened);
    }

    void briefingByHand()
    {
        CardFixture f;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(f.env().services().http());
        DashboardBriefingModel briefing(f.env().services());
        briefing.setCards({demoCard("tasks", QStringLiteral("tasks_overdue")), demoCard("goals", QStringLiteral("goals_active"))});
        QCOMPARE(briefing.hero().value("cardId").toString(), QStringLiteral("tasks_overdue"));
        QCOMPARE(briefing.goals().size(), 3);
        QCOMPARE(briefing.goals().at(1).toMap().value("statusLabel").toString(), QStringLiteral("Behind pace"));

        QSignalSpy opened(&briefing, &DashboardBriefingModel::openRouteRequested);
        await(briefing.resolveAndOpen(0));
        await(briefing.resolveAndOpen(1));
        QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("/reports/local-report-1"));
        QCOMPARE(opened.at(1).at(0).toString(), QStringLiteral("/goals/local-goal-1"));

        // The tasks card has a subject: yesterday is ready, last week is missing, last month empty.
        briefing.toggleExpanded(QStringLiteral("tasks_overdue"));
        BriefingExpansion* open = briefing.expansion();
        const auto shown = [open] { return open->report().value("body").toInt(); };
        open->choose(BriefingExpansion::Yesterday);
        QTRY_COMPARE(shown(), int(BriefingExpansion::Ready));
        QCOMPARE(open->report().value("bullets").toStringList().size(), 3);
        QCOMPARE(open->report().value("contextLine").toString(), QStringLiteral("For Corvessa Central"));
        open->choose(BriefingExpansion::LastWeek);
        QTRY_COMPARE(shown(), int(BriefingExpansion::Empty));
        open->choose(BriefingExpansion::LastMonth);
        QTRY_COMPARE(open->report().value("text").toString(), QStringLiteral("Your first monthly report lands after the month closes."));
    }
};

MORVANE_TEST(CardLocalBackendTests)
#include "card_local_backend_tests.moc"
