// The decisions page over the local backend's rules, as a user trying it by hand: two pages of
// rules, the link sample among them, the scope filter over both pages, a response removed and
// held by the server, and a new response given an id.

#include "support/json_literal.h"
#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "features/decisions/decision_detail_controller.h"
#include "features/decisions/decisions_page_controller.h"
#include "repositories/decision_repository.h"

#include <QTest>

class DecisionsLocalBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listFilterAndRemove()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(env.services().http());
        env.services().toasts().attachLayer();

        DecisionsPageController page(env.services());
        page.start();
        QTRY_COMPARE(page.rows()->rowCount(), 25);
        QVERIFY(page.rows()->row(QStringLiteral("local-rule-1")));
        page.list()->loadNextPage();
        QTRY_VERIFY(page.list()->noMorePages());
        QVERIFY(page.rows()->rowCount() >= 35);

        // Every token form reads: the hyphenated pipeline, a channel without its pipeline.
        QStringList labels;
        for (const DecisionRowsModel::Row& r : page.rows()->rows()) labels.append(r.scopeLabel);
        QVERIFY(labels.contains(QStringLiteral("Meta ads")));
        QVERIFY(labels.contains(QStringLiteral("Whatsapp")));

        page.setScopeFilter(QStringLiteral("watch:news"));
        int shown = 0;
        for (const DecisionRowsModel::Row& r : page.rows()->rows()) shown += r.shown ? 1 : 0;
        QVERIFY(shown >= 3);

        const DecisionRowsModel::Row* rule = page.rows()->row(QStringLiteral("local-rule-1"));
        QVERIFY(rule && rule->responses.size() == 2);
        page.removeAction(QStringLiteral("local-rule-1"), 0);
        QTRY_COMPARE(env.services().toasts().rowCount(), 1);
        const std::optional<Decision> held = await(DecisionRepository(env.services().http(), env.clock()).getDecision(QStringLiteral("local-rule-1")));
        QVERIFY(held);
        QCOMPARE(held->actions.size(), 1);
        QCOMPARE(held->actions.first().prose, QStringLiteral("draft a reply"));

        // A new response gets an id from the server; executions come back.
        QList<DecisionAction> actions = held->actions;
        actions.append(DecisionAction{std::nullopt, QStringLiteral("Call me"), 8, 1});
        const std::optional<Decision> saved = await(DecisionRepository(env.services().http(), env.clock()).updateDecisionActions(actions, QStringLiteral("local-rule-1")));
        QVERIFY(saved && saved->actions.size() == 2 && saved->actions.last().id.has_value());
        QVERIFY(!await(DecisionRepository(env.services().http(), env.clock()).getDecisionExecutions(QStringLiteral("local-rule-1"))).isEmpty());
    }

    // One rule changed on its own page as a new user would: paused, reworded, rescoped,
    // reprioritised, given a response, the responses moved and removed, and deleted.
    void editARuleInPlace()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(env.services().http());
        env.services().toasts().attachLayer();
        const QString id = QStringLiteral("local-rule-2"); // WhatsApp pricing, active, one response
        const auto held = [&id, &env] { return await(DecisionRepository(env.services().http(), env.clock()).getDecision(id)); };

        auto page = std::make_unique<DecisionDetailController>(env.services());
        page->setRuleId(id);
        page->start();
        QTRY_COMPARE(page->body(), DecisionDetailController::Body::Content);
        QTRY_VERIFY(!page->executionsLoading());
        QVERIFY(!page->executions().isEmpty());

        page->toggleStatus();
        QTRY_VERIFY(!page->statusBusy());
        QCOMPARE(held()->status.value(), DecisionStatus::PAUSED);

        page->startEditingCondition();
        page->setConditionDraft(QStringLiteral("Whenever someone asks about prices on WhatsApp"));
        page->saveCondition();
        QTRY_VERIFY(!page->editingCondition());
        QCOMPARE(held()->condition, QStringLiteral("Whenever someone asks about prices on WhatsApp"));

        page->openScopePicker();
        QTRY_VERIFY(!page->scopePicker()->loadingSubjects());
        page->scopePicker()->selectMode(DecisionScopePicker::Subject);
        page->scopePicker()->toggle(QStringLiteral("subj-asha"));
        page->scopePicker()->submit();
        QTRY_VERIFY(!page->scopeSaving());
        QCOMPARE(held()->boundTo, QStringList{"subject:subj-asha"});
        QCOMPARE(page->scopeChips().size(), 1);

        page->setPriority(DecisionPriority::LOW);
        QTRY_COMPARE(held()->priority.value(), DecisionPriority::LOW);

        page->openActionEditor(-1);
        page->actionEditor()->setProse(QStringLiteral("Call them back"));
        page->actionEditor()->submit();
        QTRY_COMPARE(page->actions().size(), 2);
        QTRY_VERIFY(page->rule()->actions.last().id.has_value()); // the server's id came back
        page->moveAction(1, 0);
        QTRY_COMPARE(held()->actions.first().prose, QStringLiteral("Call them back"));
        page->removeAction(1);
        QTRY_COMPARE(held()->actions.size(), 1);

        page->answerDelete(true);
        QTRY_VERIFY(!held());
        page.reset();
    }
};

MORVANE_TEST(DecisionsLocalBackendTest)
#include "decisions_local_backend_tests.moc"
