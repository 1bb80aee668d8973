/*
 * Walks through the memory and the document library in one pass against a running local backend
 * instead of canned replies. The backend is started and signed in first, then the inventory is
 * read, a rule's history followed, a pending capture approved, and the library queried over the
 * same http client. The counts rest on the data the backend starts with, and the approval changes
 * that data, so the order of the steps matters.
 */
#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/root_clock.h"
#include "services/document_service.h"
#include "features/home/tiles/memory_review_api.h"
#include "features/memory/memory_client.h"

#include <QTest>

// What a user meets by hand against the local backend: the memory's four sections, a rule's
// versions, a capture that leaves once kept, and the library's documents by format.
class MemoryLocalBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void memoryByHand()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {QStringLiteral("api")}));
        const MemoryInventory inventory = await(MemoryClient(env.services().http(), env.services().auth(), env.services().sharedPreferences(), nowOnRootClock(env.services())).getInventory());
        QVERIFY(!inventory.playbook.isEmpty());
        QCOMPARE(inventory.dailyBriefs.items.size(), 2);
        QCOMPARE(inventory.topicBriefs.items.size(), 2);
        QCOMPARE(inventory.pendingReview.items.size(), 2);
        // The rule is found by its history flag, not by a fixed id; the end check must come before
        // voice is dereferenced for the history call.
        const auto voice = std::find_if(inventory.playbook.items.cbegin(), inventory.playbook.items.cend(),
                                        [](const MemoryNote& n) { return n.hasHistory; });
        QVERIFY(voice != inventory.playbook.items.cend());
        const QList<MemoryHistoryEntry> chain = await(MemoryClient(env.services().http(), env.services().auth(), env.services().sharedPreferences(), nowOnRootClock(env.services())).getHistory(voice->id));
        QCOMPARE(chain.size(), 3);
        QVERIFY(chain.first().current && chain.first().validFrom);

        MemoryReviewApi review(env.services().pendingActions());
        // The approval takes its id from the inventory read earlier, which is a snapshot and still
        // holds two captures. Only the fresh read below shows the count fall from 2 to 1.
        await(review.approve(inventory.pendingReview.items.first().id, QStringLiteral(" Calls before 11 ")));
        QCOMPARE(await(MemoryClient(env.services().http(), env.services().auth(), env.services().sharedPreferences(), nowOnRootClock(env.services())).getInventory()).pendingReview.items.size(), 1);
        QCOMPARE(await(MemoryClient(env.services().http(), env.services().auth(), env.services().sharedPreferences(), nowOnRootClock(env.services())).getInventory(QStringLiteral("housing"))).topicBriefs.items.size(), 1);

        DocumentService library(env.services().http());
        const QList<Document> images = await(library.getAvailableDocuments({QStringLiteral("images")}));
        QVERIFY(std::any_of(images.cbegin(), images.cend(), [](const Document& d) { return d.fileName == QLatin1String("Rally poster.png"); }));
        // A document may come without a mime type, which then reads as "" here, so the .png ending
        // is accepted in its place. The file name is printed when neither holds.
        for (const Document& d : images) QVERIFY2(d.mimeType.value_or(QString()).startsWith(QLatin1String("image/")) || d.fileName.endsWith(QLatin1String(".png")), qPrintable(d.fileName));
        const std::optional<Document> processing = await(library.getDocumentById(QStringLiteral("lib-interview")));
        // The document must be found and yet have no URL; testing the optional first keeps the
        // second check from reading an empty one.
        QVERIFY(processing && !processing->documentUrl);
    }
};

MORVANE_TEST(MemoryLocalBackendTest)
#include "memory_local_backend_tests.moc"
