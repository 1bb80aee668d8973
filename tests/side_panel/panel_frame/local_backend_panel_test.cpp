#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "services/artifact_panel/artifact_io.h"
#include "services/connections/oauth_connection_service.h"
#include "services/document_service.h"

#include <QTest>

// What the local backend serves the panel: the library record of the plan (a manuscript that
// saves in place, with its hash), the library's pages, the plan's three versions and the
// connected accounts.
class LocalBackendPanelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void libraryAndVersions()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {QStringLiteral("api"), QStringLiteral("auth")}));
        DocumentService library(env.services().http());
        const std::optional<Document> plan = await(library.getDocumentById(QStringLiteral("doc-plan")));
        QVERIFY(plan);
        QCOMPARE(plan->fileName, QStringLiteral("Launch plan.md"));
        QVERIFY(plan->canSave);
        QVERIFY(plan->isManuscript());
        QVERIFY(plan->contentHash && plan->contentHash->size() == 64);
        QVERIFY(plan->documentUrl && plan->documentUrl->endsWith(QLatin1String("/documents/doc-plan/content")));
        QVERIFY(!await(library.getDocumentById(QStringLiteral("doc-none"))));

        QCOMPARE(await(library.getAvailableDocuments({}, PaginationParams{1, 2})).size(), 2);
        const QList<Document> markdown = await(library.getAvailableDocuments({QStringLiteral("documents")}, PaginationParams{1, 20}));
        QVERIFY(!markdown.isEmpty());
        // "documents": the text documents and the PDFs, nothing of the other groups.
        for (const Document& d : markdown)
            QVERIFY2(d.fileName.endsWith(QLatin1String(".md")) || d.fileName.endsWith(QLatin1String(".pdf"))
                         || d.fileName.endsWith(QLatin1String(".docx")) || d.mimeType == QStringLiteral("text/plain"),
                     qPrintable(d.fileName));

        const QList<BoundArtifact> versions = await(ArtifactIO::fetchVersions(env.services().http(), QStringLiteral("doc-plan")));
        QCOMPARE(versions.size(), 3);
        QCOMPARE(versions.last().artifactId, QStringLiteral("doc-plan"));
        QCOMPARE(await(ArtifactIO::fetchUrl(env.services().http(), *versions.first().downloadUrl)), QByteArray("# Launch plan\n\nA first outline.\n"));

        QMap<QString, bool> connected;
        for (const OAuthConnection& c : await(OAuthConnectionService::fetchConnections(OAuthRoot::of(env.services())))) connected[c.provider.toLower()] = c.connected;
        // A later account of a provider wins: X is not connected.
        QCOMPARE(connected.value(QStringLiteral("twitter")), false);
        QCOMPARE(connected.value(QStringLiteral("linkedin")), true);
    }
};

MORVANE_TEST(LocalBackendPanelTest)
#include "local_backend_panel_test.moc"
