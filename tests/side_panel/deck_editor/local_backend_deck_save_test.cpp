// What the local backend does with a deck editor's save: the page carries its document, a save
// with the stored hash is kept as the new version (its page holds the saved document), one
// without a hash is taken, and one with an older hash is refused with 409 once someone else
// saved.

#include "side_panel/media_store.h"

#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "local_backend.h"
#include "net/dio_client.h"
#include "services/artifact_panel/artifact_io.h"

#include <nlohmann/json.hpp>

#include <QTest>

class LocalBackendDeckSaveTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveAndConflict()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {QStringLiteral("api")}));
        const int port = QUrl(backend.origin(QStringLiteral("api"))).port();
        const local_artifacts::WrittenDocument media = local_media::writeMedia(backend.backend(), port);
        const QString deck = QString::fromStdString(media.artifacts.front().artifactId);
        const QString loaded = QString::fromStdString(media.artifacts.front().fingerprint);

        const Json doc = Json::parse(R"({"title":"Edited </script><b>","slides":[{"heading":"One","text":"First"}]})");
        const DeckSaveResult first = await(ArtifactIO::saveDeck(env.services().http(), doc, loaded, deck));
        QCOMPARE(first.fileId, deck);
        QVERIFY(first.fingerprint != loaded);
        const QByteArray page = await(ArtifactIO::fetchUrl(env.services().http(), first.downloadUrl, FetchOptions{.skipAuth = true}));
        QVERIFY(page.contains("window.dovrin = {doc: {\"title\":\"Edited \\u003c/script>\\u003cb>\""));
        QVERIFY(!page.contains("</script><b>"));
        QVERIFY(page.contains("id=\"deck-title\""));

        // Someone else saves; the hash the editor knows is now old.
        const HttpResponse other = await(env.services().http().send(RequestOptions::post(QStringLiteral("/documents/deck/") + deck + QStringLiteral("/other-writer"))));
        QCOMPARE(other.statusCode, 200);
        try {
            await(ArtifactIO::saveDeck(env.services().http(), doc, first.fingerprint, deck));
            QFAIL("a save over someone else's was taken");
        } catch (const StaleDocumentException& stale) {
            QCOMPARE(stale.message(), QStringLiteral("Someone else saved this presentation. Reload to get the latest version."));
        }
        // Without a hash it is taken.
        const DeckSaveResult forced = await(ArtifactIO::saveDeck(env.services().http(), doc, std::nullopt, deck));
        QVERIFY(!forced.fingerprint.isEmpty());
        QCOMPARE(await(ArtifactIO::listDeckVersions(env.services().http(), deck)).size(), 6);
    }
};

MORVANE_TEST(LocalBackendDeckSaveTest)
#include "local_backend_deck_save_test.moc"
