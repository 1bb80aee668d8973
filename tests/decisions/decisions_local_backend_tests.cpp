// The decisions page over the local backend's rules, as a user trying it by hand: two pages of
// rules, the link sample among them, the scope filter over both pages, a response removed and
// held by the server, and a new response given an id.

#include "support/json_literal.h"
#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "pages/decisions/decisions_page_controller.h"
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
        backend.restartClient();
        ToastQueue::instance().resetForTests();
        ToastQueue::instance().attachLayer();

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
        QTRY_COMPARE(ToastQueue::instance().rowCount(), 1);
        const std::optional<Decision> held = await(DecisionRepository().getDecision(QStringLiteral("local-rule-1")));
        QVERIFY(held);
        QCOMPARE(held->actions.size(), 1);
        QCOMPARE(held->actions.first().prose, QStringLiteral("draft a reply"));

        // A new response gets an id from the server; executions come back.
        QList<DecisionAction> actions = held->actions;
        actions.append(DecisionAction{std::nullopt, QStringLiteral("Call me"), 8, 1});
        const std::optional<Decision> saved = await(DecisionRepository().updateDecisionActions(actions, QStringLiteral("local-rule-1")));
        QVERIFY(saved && saved->actions.size() == 2 && saved->actions.last().id.has_value());
        QVERIFY(!await(DecisionRepository().getDecisionExecutions(QStringLiteral("local-rule-1"))).isEmpty());
    }
};

MORVANE_TEST(DecisionsLocalBackendTest)
#include "decisions_local_backend_tests.moc"
