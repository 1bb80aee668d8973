// A decision draft of the local backend worked on the detail page from its options to its
// approval: a channel composed, the missing e-mail address supplied, the draft approved.

#include "pending_fixture.h"

#include "features/pending_actions/detail/decision_draft_content.h"
#include "support/local_backend_rig.h"
#include "support/test_main.h"
#include "features/pending_actions/detail/decision_draft_detail.h"

#include <QTest>

class DecisionLocalBackendTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void optionsToApproval()
    {
        PendingFixture f;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(f.env().services().http());
        PendingActionDetailController* page = f.open(QStringLiteral("pa-decision-options"));
        QCOMPARE(page->contentKind(), QStringLiteral("decisionDraft"));
        DecisionDraftContent content(f.env().services());
        content.setController(page);
        DecisionDraftDetailModel* card = content.detail();
        QVERIFY(card->isOptionsPhase());
        QCOMPARE(card->channelCardMode(), QStringLiteral("options"));

        // WhatsApp is not connected: the server's reason shows under the choices.
        await(card->pickChannelTask(ActionOption{QStringLiteral("whatsapp"), {}, {}}));
        QCOMPARE(card->composeError(), QStringLiteral("WhatsApp isn't connected yet. I can send it by e-mail instead."));

        await(card->pickChannelTask(ActionOption{QStringLiteral("email"), {}, {}}));
        QCOMPARE(card->composeError(), QString());
        QVERIFY(!card->isOptionsPhase());
        QCOMPARE(card->missingKind(), QStringLiteral("email"));
        QVERIFY(card->approveEnabled()); // a missing detail does not hold Approve back

        await(card->supplyRecipientTask(std::nullopt, QStringLiteral("asha@verma-traders.example"), QStringLiteral("google_workspace")));
        QCOMPARE(card->recipientError(), QString());
        QCOMPARE(card->missingKind(), QString());

        card->approve();
        QTRY_COMPARE_WITH_TIMEOUT(page->status(), QStringLiteral("APPROVED"), 5000);
        QVERIFY(card->isProcessing());
        QCOMPARE(f.toasts().last(), QStringLiteral("success|Approved|"));
    }
};

MORVANE_TEST(DecisionLocalBackendTests)
#include "decision_local_backend_test.moc"
