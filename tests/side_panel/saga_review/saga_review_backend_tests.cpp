#include "saga_review_fixture.h"
#include "support/local_backend_rig.h"
#include "support/test_main.h"

#include <QTest>

namespace {

QString statusOf(const SagaReviewGridArtifact& artifact, const QString& postId)
{
    for (const SagaReviewSection& section : artifact.response()->sections) {
        for (const SagaReviewRow& row : section.rows) {
            if (row.postId == postId) return row.status;
        }
    }
    return QStringLiteral("<none>");
}

} // namespace

// The local backend's batch, reviewed by hand as a user would: edit, hold, send, follow, end.
class SagaReviewBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reviewTheLocalBatch()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {"api"}));
        SagaReviewGridArtifact artifact(env.clock(), env.services().http(), QStringLiteral("local-saga-by-hand"), QStringLiteral("local-interrupt-1"));
        QTRY_VERIFY(artifact.response().has_value());
        QCOMPARE(artifact.summaryLine(), QStringLiteral("6 items — 1 needs a fix before it can go out"));
        QStringList channels;
        for (const SagaReviewSection& section : artifact.response()->sections) channels << section.channel;
        QCOMPARE(channels, (QStringList{"twitter", "email", "voice"}));
        QVERIFY(artifact.response()->sections[2].header.brief.has_value());

        // An edit shows in the drafted text; a held item is "EXPIRED".
        QVERIFY(await(artifact.editRowVariables(QStringLiteral("mail-1"), {{"first_name", "Dee"}, {"city", "Hull"}})));
        QVERIFY(artifact.response()->sections[1].rows[0].contentText().startsWith(QStringLiteral("Hi Dee,")));
        QVERIFY(await(artifact.skipRow(QStringLiteral("mail-2"))));
        QCOMPARE(statusOf(artifact, "mail-2"), QStringLiteral("EXPIRED"));

        // Redrafted along the guidance.
        artifact.toggleSelected(QStringLiteral("x-1"));
        QVERIFY(await(artifact.regenerateSelected(QStringLiteral("shorter"))));
        QVERIFY(artifact.response()->sections[0].rows[0].contentText().contains(QStringLiteral("(shorter)")));

        // Sent: "EXECUTING", then done or failed at the next reload; the flagged one stays.
        artifact.toggleSelected(QStringLiteral("x-2"));
        QVERIFY(await(artifact.release(QStringLiteral("selected"), artifact.selectedPostIds())));
        QCOMPARE(statusOf(artifact, "x-1"), QStringLiteral("EXECUTING"));
        QCOMPARE(artifact.progressLine(), QStringLiteral("2 of 6 sent"));
        await(artifact.refresh(true));
        QCOMPARE(statusOf(artifact, "x-1"), QStringLiteral("COMPLETED"));
        QCOMPARE(statusOf(artifact, "x-2"), QStringLiteral("FAILED"));
        QCOMPARE(statusOf(artifact, "x-3"), QStringLiteral("PENDING"));

        // The rest: the call goes out; holding what is left ends the batch once it is done.
        QVERIFY(await(artifact.release(QStringLiteral("remainder"))));
        QCOMPARE(statusOf(artifact, "call-1"), QStringLiteral("EXECUTING"));
        QVERIFY(await(artifact.cancelRemaining()));
        QCOMPARE(statusOf(artifact, "x-3"), QStringLiteral("EXPIRED"));
        QCOMPARE(statusOf(artifact, "call-1"), QStringLiteral("COMPLETED"));
        QCOMPARE(artifact.sagaStatus(), QStringLiteral("ABANDONED"));
        QVERIFY(artifact.finished());
    }

    // The big batch: the canary sends five of its 25 e-mails.
    void bigBatchCanary()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {"api"}));
        SagaReviewGridArtifact artifact(env.clock(), env.services().http(), QStringLiteral("local-saga-big"), QString());
        QTRY_VERIFY(artifact.response().has_value());
        QCOMPARE(artifact.sections()->readyCount(0), 25);
        QVERIFY(await(artifact.release(QStringLiteral("all-unflagged"), {}, 5)));
        QCOMPARE(artifact.progressLine(), QStringLiteral("5 of 25 sent"));
        QCOMPARE(artifact.sections()->readyCount(0), 20);
    }
};
MORVANE_TEST(SagaReviewBackendTest)

#include "saga_review_backend_tests.moc"
