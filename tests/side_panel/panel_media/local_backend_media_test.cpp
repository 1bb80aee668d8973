// What the local backend serves the panel's media views: the files a presentation turn binds
// behind links that have run out, the deck's versions with their own fresh links, a revert that
// makes the chosen version the latest, and the exports (a PowerPoint file, a zip of slide
// images, and 501 for PDF).

#include "side_panel/media_store.h"

#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "local_backend.h"
#include "services/artifact_panel/artifact_io.h"

#include <QTest>

class LocalBackendMediaTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The steps build on each other: the version count is 3 before the revert and 4 after it, and
    // the exports run on the reverted deck.
    void deckVersionsRevertAndExports()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {QStringLiteral("api")}));
        // Read after the backend has started, because the media's links are written with the port
        // it listens on.
        const int port = QUrl(backend.origin(QStringLiteral("api"))).port();
        const local_artifacts::WrittenDocument media = local_media::writeMedia(backend.backend(), port);
        QStringList kinds;
        for (const auto& a : media.artifacts) kinds << QString::fromStdString(a.kind);
        // The order matters as well as the kinds: the deck is taken from the front of this list
        // below.
        QCOMPARE(kinds, (QStringList{"deck", "pdf", "image", "docx", "pptx"}));

        // Every bound link has run out.
        for (const auto& a : media.artifacts) {
            try {
                // skipAuth leaves the sign-in out of the request, so the 410 is the answer to the
                // link itself.
                await(ArtifactIO::fetchUrl(env.services().http(), QString::fromStdString(a.downloadUrl), FetchOptions{.skipAuth = true}));
                QFAIL("an expired link answered");
            } catch (const ArtifactStateError& expired) {
                QCOMPARE(expired.status(), std::optional<int>(410));
            }
        }

        const QString deck = QString::fromStdString(media.artifacts.front().artifactId);
        // Oldest first: first() is the draft that the revert brings back, last() the current deck.
        QList<DeckVersion> versions = await(ArtifactIO::listDeckVersions(env.services().http(), deck));
        QCOMPARE(versions.size(), 3);
        QCOMPARE(versions.last().artifactId, deck); // the latest, under the deck's own id
        const QByteArray first = await(ArtifactIO::fetchUrl(env.services().http(), *versions.first().downloadUrl, FetchOptions{.skipAuth = true}));
        QVERIFY(first.contains("first draft"));
        // The class name that the deck view's counter script looks for, so the slide counter can
        // read this deck.
        QVERIFY(first.contains("slide-number-a"));

        // The result carries the deck's own id, not the id of the chosen version, so whatever
        // refers to the deck stays valid.
        const DeckSaveResult reverted = await(ArtifactIO::revertDeck(env.services().http(), deck, versions.first().artifactId));
        QCOMPARE(reverted.fileId, deck);
        QCOMPARE(reverted.fileName, QStringLiteral("Quarterly review.dovrin.html"));
        QVERIFY(await(ArtifactIO::fetchUrl(env.services().http(), reverted.downloadUrl, FetchOptions{.skipAuth = true})).contains("first draft"));
        // A revert adds a version and removes none, which takes the list from 3 to 4.
        QCOMPARE(await(ArtifactIO::listDeckVersions(env.services().http(), deck)).size(), 4);

        const DeckExportResult pptx = await(ArtifactIO::exportDeck(env.services().http(), deck, QStringLiteral("pptx")));
        QVERIFY(pptx.fileName.isEmpty());
        // The signature at the start of a ZIP file, the container of the PowerPoint format.
        QVERIFY(await(ArtifactIO::fetchUrl(env.services().http(), pptx.downloadUrl, FetchOptions{.skipAuth = true})).startsWith("PK\x03\x04"));
        const DeckExportResult png = await(ArtifactIO::exportDeck(env.services().http(), deck, QStringLiteral("png"), 2.0));
        const QByteArray zip = await(ArtifactIO::fetchUrl(env.services().http(), png.downloadUrl, FetchOptions{.skipAuth = true}));
        // A ZIP archive stores its entry names uncompressed, so a plain byte search finds the
        // twelfth slide's image.
        QVERIFY(zip.contains("slide-12.png"));
        try {
            // The refusal arrives as an exception of its own type, whose message is compared word
            // for word.
            await(ArtifactIO::exportDeck(env.services().http(), deck, QStringLiteral("pdf")));
            QFAIL("the PDF export was not refused");
        } catch (const DeckExportUnavailableException& unavailable) {
            QCOMPARE(unavailable.message(), QStringLiteral("PDF export is being rebuilt. Try PowerPoint for now."));
        }
    }
};

MORVANE_TEST(LocalBackendMediaTest)
#include "local_backend_media_test.moc"
