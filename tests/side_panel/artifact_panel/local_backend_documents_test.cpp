/*
 * Runs the panel's document services against the local backend instead of canned replies:
 * download, format detection, buffer, lease, save and conversion. The first test takes one
 * document through the whole chain, where the hash of the downloaded bytes and the token of the
 * edit session both go into the save. The second covers a refused lease and the files that the
 * backend converts or serves.
 */
#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "services/artifact_panel/artifact_io.h"
#include "features/side_panel/controller/artifact_opening.h"
#include "features/side_panel/buffers/csv_buffer.h"
#include "features/side_panel/controller/document_edit_session.h"
#include "services/artifact_panel/open_artifact.h"
#include "features/side_panel/buffers/xlsx_buffer.h"

#include <QCryptographicHash>
#include <QTest>

// A CSV document of the local backend opened, edited and saved in place under its lease with
// its expected hash, as the panel does it; the backend refuses a stale hash and the locked
// document's lease.
class LocalBackendDocumentsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveInPlaceUnderTheLease()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {QStringLiteral("api")}));
        const QString url = QStringLiteral("/documents/doc-budget/content");
        const QByteArray bytes = await(ArtifactIO::fetchUrl(env.services().http(), url));
        // The expected hash is the SHA-256 of the content in lowercase hex, computed here from the
        // downloaded bytes.
        const QString hash = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        // No format is declared and the URL ends in "content" without an extension, so the bytes
        // have to show that this is CSV.
        std::unique_ptr<EditableArtifact> csv = artifact_opening::buffer(
            *artifact_opening::formatAfterDownload(std::nullopt, url, bytes), bytes);
        QCOMPARE(csv->kind(), QStringLiteral("csv"));

        // Declared after env and backend, so it is destroyed before the clock and the HTTP client
        // it uses.
        DocumentEditSession session(env.clock(), &env.services().http());
        session.start(QStringLiteral("doc-budget"), hash);
        QTRY_VERIFY(session.canSaveInPlace());
        // The edit makes the content differ from the download; without it the new hash would equal
        // the old one.
        qobject_cast<CsvBuffer*>(csv.get())->setCellById(0, 2, QStringLiteral("1300"));
        // The artifact is a plain pointer into csv, which keeps ownership and has to outlive open.
        const OpenArtifact open{.title = QStringLiteral("Budget.csv"), .summary = std::nullopt,
                                .source = UrlSource{url, url}, .format = DocumentFormat::csv, .artifact = csv.get()};
        const std::optional<QString> saved = await(ArtifactIO::saveToSource(env.services().http(), open, session.contentHash(), session.leaseToken()));
        // A save answers with the hash of the new content, which the next save would have to name.
        QVERIFY(saved && *saved != hash);
        QCOMPARE(await(ArtifactIO::fetchUrl(env.services().http(), url)), csv->serialize());

        // The hash it was opened with is stale now.
        try {
            // The lease token is still the valid one, so the old hash alone is what gets this save
            // refused.
            await(ArtifactIO::saveToSource(env.services().http(), open, hash, session.leaseToken()));
            QFAIL("a stale save went through");
        } catch (const StaleDocumentException& stale) {
            QCOMPARE(stale.message(), QStringLiteral("This document changed since you opened it. Refresh to see the latest."));
        }
        // The content as first served and the one accepted save; the refused save added no
        // version.
        QCOMPARE(await(ArtifactIO::fetchVersions(env.services().http(), QStringLiteral("doc-budget"))).size(), 2);
        session.end();
    }

    void lockedAndConverted()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {QStringLiteral("api")}));
        DocumentEditSession session(env.clock(), &env.services().http());
        session.start(QStringLiteral("doc-locked"), std::nullopt);
        // A refusal finishes the attempt too, so this wait ends although no lease is granted.
        QTRY_VERIFY(session.leaseAttemptFinished());
        QCOMPARE(session.lockedMessage(), std::optional<QString>(QStringLiteral("Ana Reyes is editing this document.")));

        const QByteArray pdf = await(ArtifactIO::convertMarkdown(env.services().http(), QStringLiteral("Plan"), QStringLiteral("# Plan"), QStringLiteral("pdf")));
        QVERIFY(pdf.startsWith("%PDF"));
        const QByteArray brief = await(ArtifactIO::fetchUrl(env.services().http(), backend.origin(QStringLiteral("api")) + QStringLiteral("/files/brief.pdf")));
        // The name "blob" tells nothing about the format, so it is found from the bytes.
        QCOMPARE(artifact_opening::formatAfterDownload(std::nullopt, QStringLiteral("blob"), brief), DocumentFormat::pdf);
        const QString sheetUrl = backend.origin(QStringLiteral("api")) + QStringLiteral("/files/budget.xlsx");
        const QByteArray book = await(ArtifactIO::fetchUrl(env.services().http(), sheetUrl));
        const std::optional<DocumentFormat> bookFormat = artifact_opening::formatAfterDownload(std::nullopt, sheetUrl, book);
        QCOMPARE(bookFormat, DocumentFormat::xlsx);
        // Dereferencing is fine here because the comparison above has already left the test if the
        // format was missing.
        const std::unique_ptr<EditableArtifact> workbook = artifact_opening::buffer(*bookFormat, book);
        QCOMPARE(qobject_cast<XlsxBuffer*>(workbook.get())->sheetNames(), QStringList{QStringLiteral("Budget")});
    }
};

MORVANE_TEST(LocalBackendDocumentsTest)
#include "local_backend_documents_test.moc"
