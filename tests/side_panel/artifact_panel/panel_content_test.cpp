/*
 * Opens documents in an ArtifactPanelContent wired to a loopback server and checks both what the
 * panel shows and what it sends. The usual path is to register routes, make a panel, open
 * something and wait for the lease, which arrives after the open itself has finished. Tests of
 * overlapping work hold back the server's answers, start a second action and then let the answers
 * go. The edit tests change the text through the buffer's text controller and read the result from
 * the buffer or from the recorded requests.
 */
#include "support/settle.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "answering_save_dialog.h"

#include "../artifact_buffers/workbook_builder.h"

#include "services/artifact_panel/artifact_io.h"
#include "features/side_panel/controller/artifact_panel_content.h"
#include "features/side_panel/buffers/csv_buffer.h"
#include "features/side_panel/controller/document_edit_session.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/side_panel/buffers/markdown_text_controller.h"
#include "features/side_panel/buffers/xlsx_buffer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using loopback::Reply;

namespace {

// Records what the panel tells it of its visibility.
class WatchedArtifact final : public Artifact {
public:
    QString kind() const override { return QStringLiteral("image"); }
    QString fingerprint() const override { return QStringLiteral("watched"); }
    // Keeps each call in order, so a test can compare the whole sequence and notice a call too
    // many.
    void onVisibilityChanged(bool visible) override { told.append(visible); }
    QList<bool> told;
};

QString kindOf(const ArtifactPanelContent& panel)
{
    return panel.artifact() ? panel.artifact()->kind() : QStringLiteral("<none>");
}

// The panel must be showing a MarkdownBuffer, since the cast is not checked. The reference belongs
// to the present buffer, which opening or discarding replaces, so the tests ask for it again at
// each edit.
MarkdownTextController& textOf(const ArtifactPanelContent& panel)
{
    return *qobject_cast<MarkdownBuffer*>(panel.artifact())->textController();
}

} // namespace

// The panel's contents: what each URL opens as, the generation that drops late answers, the
// lease that goes with a document that has a save path, and saving, discarding and exporting.
class PanelContentTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;
    // Filled by the callback handed to the panel in makePanel, one entry for each time it is told
    // to collapse or expand.
    QList<bool> m_collapsed;
    loopback::Server& server() { return m_env->server(); }
    // The panel borrows the clock and the HTTP client of m_env and calls back into this object, so
    // it must be destroyed before cleanup() resets m_env. The dialog may be null in tests that
    // export nothing.
    std::unique_ptr<ArtifactPanelContent> makePanel(SaveFileDialog* dialog = nullptr)
    {
        return std::make_unique<ArtifactPanelContent>(m_env->clock(), dialog, [this](bool collapsed) { m_collapsed.append(collapsed); }, nullptr,
                                                      &m_env->services().http());
    }
    // Sets up all the routes of document d1. The hash is what a PUT answers as the new content
    // hash; it is not computed from the bytes and does not describe the download.
    void serveDocument(const QByteArray& bytes, const char* hash = "h1")
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/documents/d1/content"), Reply::text(200, bytes, "text/markdown"));
        server().route(QStringLiteral("POST"), QStringLiteral("/documents/d1/write-lease"),
                       Reply::json(200, "{\"data\":{\"leaseToken\":\"L1\"}}"));
        server().route(QStringLiteral("DELETE"), QStringLiteral("/documents/d1/write-lease"), Reply::json(200, "{}"));
        server().route(QStringLiteral("PUT"), QStringLiteral("/documents/d1/content"),
                       Reply::json(200, QByteArray("{\"data\":{\"contentHash\":\"") + hash + "\"}}"));
    }
    // A markdown document opened for editing under its lease.
    void openDocument(ArtifactPanelContent& panel, const QByteArray& bytes = "# Plan")
    {
        serveDocument(bytes);
        // Opens with the hash h0, while a save answers h1, so a test can tell from a request which
        // of the two the panel sent.
        await(panel.openFromUrl(QStringLiteral("/documents/d1/content"),
                                {.format = DocumentFormat::markdown, .title = QStringLiteral("Plan"), .backendArtifactId = QStringLiteral("d1"),
                                 .contentHash = QStringLiteral("h0"), .saveUrl = QStringLiteral("/documents/d1/content")}));
        // The open is finished before the lease is granted, and a save in place is possible only
        // with the lease.
        QTRY_VERIFY(panel.canSaveInPlace());
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        startSignedInClient(*m_env);
        // The test object lives through all the tests, so entries from the last one have to be
        // cleared.
        m_collapsed.clear();
    }
    void cleanup()
    {
        m_env.reset();
    }

    void opensByFormat_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("downloads");
        QTest::addColumn<int>("leases");
        // Every row is opened with the same backend id and save URL, so whether a lease is asked
        // for depends on the kind alone.
        QTest::newRow("an image with a save URL: no download, no lease") << "/f/a.png" << QByteArray() << "image" << 0 << 0;
        QTest::newRow("a PDF") << "/f/a.pdf" << QByteArray() << "pdf" << 0 << 0;
        // The name does not tell the format, so one download is needed to find it. The result is a
        // PDF, which gets no lease even with a save URL.
        QTest::newRow("unknown text, PDF bytes") << "/f/blob" << QByteArray("%PDF-1.7 x") << "pdf" << 1 << 0;
        QTest::newRow("prose") << "/f/blob" << QByteArray("Dear team, the plan.") << "markdown" << 1 << 1;
        // The dot in "v=1.2" must not be taken for the start of an extension.
        QTest::newRow("a dot in the query, two columns") << "/f/data.csv?v=1.2" << QByteArray("a,b\n1,2") << "csv" << 1 << 1;
    }
    void opensByFormat()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, kind);
        QFETCH(int, downloads);
        QFETCH(int, leases);
        // The server matches on the path alone, so the query is cut off for the route:
        // "/f/data.csv?v=1.2" becomes "/f/data.csv".
        const QString route = path.section(QLatin1Char('?'), 0, 0);
        server().route(QStringLiteral("GET"), route, Reply::text(200, bytes));
        server().route(QStringLiteral("POST"), QStringLiteral("/documents/d1/write-lease"), Reply::json(200, "{\"data\":{\"leaseToken\":\"L1\"}}"));
        auto panel = makePanel();
        await(panel->openFromUrl(server().origin() + path,
                                 {.backendArtifactId = QStringLiteral("d1"), .saveUrl = QStringLiteral("/documents/d1/content")}));
        QCOMPARE(kindOf(*panel), kind);
        QVERIFY(!panel->loading());
        // The title is the last segment of the path without the query, such as "data.csv".
        QCOMPARE(panel->current()->title, route.section(QLatin1Char('/'), -1));
        // Opening tells the callback true. If it was never called, value(0) gives false and the
        // check fails.
        QCOMPARE(m_collapsed.value(0), true);
        QCOMPARE(server().count(QStringLiteral("GET"), route), downloads);
        // For rows with a lease this waits for the answer; for the others it holds at once, and
        // the count below shows that no request went out.
        QTRY_COMPARE(panel->editSession().leaseAttemptFinished(), leases > 0);
        QCOMPARE(server().count(QStringLiteral("POST"), QStringLiteral("/documents/d1/write-lease")), leases);
    }

    void aLateDownloadIsDropped()
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/f/a.md"), Reply::text(200, "# A").withDelay(300));
        server().route(QStringLiteral("GET"), QStringLiteral("/f/b.md"), Reply::text(200, "# B"));
        auto panel = makePanel();
        // The task starts running when it is called, so the request for a.md is out before b.md is
        // opened.
        QCoro::Task<void> first = panel->openFromUrl(server().origin() + QStringLiteral("/f/a.md"), {});
        await(panel->openFromUrl(server().origin() + QStringLiteral("/f/b.md"), {}));
        // The spy is attached after b.md has opened, so it can count only what the late answer for
        // a.md sets off.
        QSignalSpy changed(panel.get(), &ArtifactPanelContent::changed);
        // The overtaken open finishes normally: it neither throws nor leaves an error on the
        // panel.
        await(std::move(first));
        QCOMPARE(panel->current()->title, QStringLiteral("b.md"));
        QCOMPARE(panel->error(), std::nullopt);
        QCOMPARE(changed.count(), 0);
    }

    void failuresEndTheLoading_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        // The route answers 200, so the failure comes from the missing backend id and not from the
        // server.
        QTest::newRow("a deck without backend id") << "/f/x.dovrin.html" << 200 << "Deck artifacts require a backend id to open.";
        // The message names the host alone and leaves out the path of the link.
        QTest::newRow("an expired link") << "/f/a.md" << 410 << "Fetch failed (HTTP 410) for 127.0.0.1";
    }
    void failuresEndTheLoading()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, error);
        server().route(QStringLiteral("GET"), path, Reply::json(status, "{}"));
        auto panel = makePanel();
        bool failed = false;
        try {
            // The failure reaches the caller as an exception and is also kept in the panel's
            // error, so both are checked.
            await(panel->openFromUrl(server().origin() + path, {}));
        } catch (const ArtifactFailure&) {
            failed = true;
        }
        QVERIFY(failed);
        QVERIFY(!panel->loading());
        QCOMPARE(panel->error(), std::optional<QString>(error));
        // The panel stays in view after a failure, with the error set.
        QVERIFY(panel->isShown());
    }

    void boundArtifacts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("hasUrl");
        QTest::addColumn<int>("leases");
        QTest::addColumn<QString>("saveUrl");
        // Of these rows, this is the one that gets a save path and a lease: a created artifact
        // that is markdown. The next two change either the role or the kind and lose both.
        QTest::newRow("created markdown") << "markdown" << "CREATED" << true << 1 << "/documents/d1/content";
        QTest::newRow("referenced markdown") << "markdown" << "REFERENCED" << true << 0 << "";
        QTest::newRow("created workbook") << "xlsx" << "CREATED" << true << 0 << "";
        // The "<closed>" value is not compared, since the test returns early when there is no URL.
        QTest::newRow("no download URL: nothing opens") << "markdown" << "CREATED" << false << 0 << "<closed>";
    }
    void boundArtifacts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, role);
        QFETCH(bool, hasUrl);
        QFETCH(int, leases);
        QFETCH(QString, saveUrl);
        // The xlsx row needs the bytes of a real workbook, because the panel builds a buffer from
        // what it downloads.
        serveDocument(kind == QLatin1String("xlsx")
                          ? workbook_builder::workbook({{QStringLiteral("S"), workbook_builder::sheet(QString())}})
                          : QByteArray("# Plan"));
        BoundArtifact artifact;
        artifact.artifactId = QStringLiteral("d1");
        artifact.kind = kind;
        artifact.fileName = QStringLiteral("Plan");
        artifact.role = bound_artifact_role::fromWire(role);
        artifact.fingerprint = QStringLiteral("h0");
        if (hasUrl) artifact.downloadUrl = server().origin() + QStringLiteral("/documents/d1/content");
        auto panel = makePanel();
        QSignalSpy changed(panel.get(), &ArtifactPanelContent::changed);
        await(panel->openFromBoundArtifact(artifact, QStringLiteral("c1")));
        if (!hasUrl) {
            QCOMPARE(changed.count(), 0);
            // Generation 0 shows that the panel did not even begin to open anything.
            QCOMPARE(panel->generation(), quint64(0));
            return;
        }
        QCOMPARE(kindOf(*panel), kind);
        QCOMPARE(panel->current()->openedFromConversationId, std::optional<QString>(QStringLiteral("c1")));
        const auto* source = std::get_if<UrlSource>(&panel->current()->source);
        QCOMPARE(source->saveUrl.value_or(QString()), saveUrl);
        QTRY_COMPARE(panel->editSession().leaseAttemptFinished(), leases > 0);
        QCOMPARE(server().count(QStringLiteral("POST"), QStringLiteral("/documents/d1/write-lease")), leases);
        // The fingerprint of the bound artifact becomes the expected hash of the edit session.
        if (leases) QCOMPARE(panel->editSession().contentHash(), std::optional<QString>(QStringLiteral("h0")));
    }

    void closeAndVisibility()
    {
        auto panel = makePanel();
        QSignalSpy changed(panel.get(), &ArtifactPanelContent::changed);
        // Closing an empty panel does nothing: no signal and no call to the collapse callback.
        panel->close();
        QCOMPARE(changed.count(), 0);
        QVERIFY(m_collapsed.isEmpty());

        // The panel takes ownership in open(). The raw pointer is kept to read what was told, and
        // is good only until close().
        auto* watched = new WatchedArtifact;
        panel->open(OpenArtifact{.title = QStringLiteral("x"), .summary = std::nullopt, .source = kInlineSource, .format = DocumentFormat::image,
                                 .artifact = nullptr},
                    std::unique_ptr<Artifact>(watched));
        panel->toggleVisibility();
        QVERIFY(!panel->isShown());
        panel->setVisibility(true);
        // The two entries come from toggleVisibility() and setVisibility(); the opening itself
        // tells the artifact nothing.
        QCOMPARE(watched->told, QList<bool>({false, true}));
        // A QPointer turns null when its object is destroyed, so it shows that close() deletes the
        // artifact at once.
        QPointer<Artifact> gone = watched;
        panel->close();
        QVERIFY(gone.isNull());
        // Opening gave true and closing gave false; hiding and showing the panel in between added
        // no entry.
        QCOMPARE(m_collapsed, QList<bool>({true, false}));
        QVERIFY(!panel->isShown());
    }

    void threeLookupsShareOneListing()
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/conversations/c1/artifacts"),
                       Reply::json(200, "{\"artifacts\":[{\"artifactId\":\"a1\",\"kind\":\"pdf\",\"fileName\":\"a.pdf\",\"downloadUrl\":\"https://s/fresh\"}]}"));
        // With the answer held back, the three lookups are certain to overlap.
        server().setHeld(true);
        auto panel = makePanel();
        std::vector<QCoro::Task<std::optional<QString>>> lookups;
        for (int i = 0; i < 3; ++i) lookups.push_back(panel->refreshSignedUrl(QStringLiteral("a1"), QStringLiteral("c1")));
        QVERIFY(server().waitForRequests(1));
        server().setHeld(false);
        server().releaseHeld();
        // A task can be awaited only once, so each is moved out of the vector. All three get their
        // URL from the one answer.
        for (auto& lookup : lookups) QCOMPARE(await(std::move(lookup)), std::optional<QString>(QStringLiteral("https://s/fresh")));
        QCOMPARE(server().count(QStringLiteral("GET"), QStringLiteral("/conversations/c1/artifacts")), 1);
        // A later call looks again.
        QCOMPARE(await(panel->refreshSignedUrl(QStringLiteral("a1"), QStringLiteral("c1"))), std::optional<QString>(QStringLiteral("https://s/fresh")));
        // The listing is shared only while it is on its way; the result is not kept for later
        // calls.
        QCOMPARE(server().count(QStringLiteral("GET"), QStringLiteral("/conversations/c1/artifacts")), 2);
    }

    void savesCarryTheLeaseAndTheLastHash()
    {
        auto panel = makePanel();
        openDocument(*panel);
        // Replacing zero characters at position 0 is an insertion at the front: "# Plan" becomes
        // "x# Plan".
        textOf(*panel).replace(0, 0, QStringLiteral("x"));
        await(panel->saveToSource());
        // The second save gets a different hash in its answer, so h1 in its request can have come
        // only from the first save.
        server().route(QStringLiteral("PUT"), QStringLiteral("/documents/d1/content"), Reply::json(200, "{\"data\":{\"contentHash\":\"h2\"}}"));
        auto* buffer = qobject_cast<EditableArtifact*>(panel->artifact());
        QVERIFY(!buffer->isDirty());
        // After a save the bytes that were sent become the baseline that edits are compared with.
        QCOMPARE(buffer->originalBytes(), std::optional<QByteArray>("x# Plan"));
        textOf(*panel).replace(0, 0, QStringLiteral("y"));
        await(panel->saveToSource());
        const QList<loopback::Request> puts = server().requestsTo(QStringLiteral("PUT"), QStringLiteral("/documents/d1/content"));
        QCOMPARE(puts.size(), 2);
        // The first save names the hash given at opening, and the second the hash that the first
        // save was answered with.
        QCOMPARE(puts[0].header(QStringLiteral("X-Expected-Hash")), QStringLiteral("h0"));
        QCOMPARE(puts[1].header(QStringLiteral("X-Expected-Hash")), QStringLiteral("h1"));
        QCOMPARE(puts[1].header(QStringLiteral("X-Lease-Token")), QStringLiteral("L1"));
        QCOMPARE(puts[1].body, QByteArray("yx# Plan"));
        QVERIFY(!panel->saving());
    }

    void aStaleSaveKeepsTheEditsAndTheLease()
    {
        auto panel = makePanel();
        openDocument(*panel);
        // Set after openDocument(), which registers its own PUT route that answers 200.
        server().route(QStringLiteral("PUT"), QStringLiteral("/documents/d1/content"), Reply::empty(409));
        textOf(*panel).replace(0, 0, QStringLiteral("x"));
        bool stale = false;
        try {
            await(panel->saveToSource());
        } catch (const StaleDocumentException&) {
            stale = true;
        }
        QVERIFY(stale);
        QVERIFY(qobject_cast<EditableArtifact*>(panel->artifact())->isDirty());
        QCOMPARE(panel->error(), std::optional<QString>(QStringLiteral("This document changed elsewhere. Refresh to see the latest.")));
        // A 409 on a save means stale content and not a lost lease, so the token is kept.
        QCOMPARE(panel->editSession().leaseToken(), std::optional<QString>(QStringLiteral("L1")));
        QVERIFY(!panel->saving());
    }

    void aKeystrokeDuringASaveStaysUnsaved()
    {
        auto panel = makePanel();
        openDocument(*panel);
        textOf(*panel).replace(0, 0, QStringLiteral("x"));
        server().setHeld(true);
        QCoro::Task<void> saving = panel->saveToSource();
        // Waits until the PUT has reached the server, so its body is fixed as "x# Plan" before the
        // next edit.
        QTRY_COMPARE(server().heldCount(), 1);
        textOf(*panel).replace(0, 0, QStringLiteral("y"));
        server().setHeld(false);
        server().releaseHeld();
        await(std::move(saving));
        auto* buffer = qobject_cast<MarkdownBuffer*>(panel->artifact());
        // The text is now "yx# Plan" while the baseline is the "x# Plan" that was sent, so the
        // finished save must not mark the buffer clean.
        QVERIFY(buffer->isDirty());
        QCOMPARE(buffer->originalBytes(), std::optional<QByteArray>("x# Plan"));
        // Typing back to what was saved makes it clean.
        textOf(*panel).replace(0, 1, QString());
        // Taking the first character away again leaves "x# Plan", equal to the baseline.
        QVERIFY(!buffer->isDirty());
    }

    void discardRebuildsFromTheBytes()
    {
        auto panel = makePanel();
        openDocument(*panel);
        const QString id = panel->current()->id;
        const quint64 generation = panel->generation();
        textOf(*panel).replace(0, 0, QStringLiteral("x"));
        panel->discardChanges();
        QCOMPARE(qobject_cast<MarkdownBuffer*>(panel->artifact())->rawMarkdown(), QStringLiteral("# Plan"));
        // Discarding replaces the buffer but is not a new opening: the id, the generation and the
        // lease stay as they were.
        QCOMPARE(panel->current()->id, id);
        QCOMPARE(panel->generation(), generation);
        QCOMPARE(panel->editSession().leaseToken(), std::optional<QString>(QStringLiteral("L1")));
        QVERIFY(settle());
        QCOMPARE(server().count(QStringLiteral("DELETE"), QStringLiteral("/documents/d1/write-lease")), 0);

        // A buffer that was built from no bytes has nothing to go back to: the panel closes.
        panel->open(OpenArtifact{.title = QStringLiteral("New"), .summary = std::nullopt, .source = kInlineSource,
                                 .format = DocumentFormat::markdown, .artifact = nullptr},
                    std::unique_ptr<Artifact>(MarkdownBuffer::fromBytes(std::nullopt)));
        // The count is read before the event loop runs again, so one more than it stands for the
        // DELETE still to come.
        QVERIFY(server().waitForRequests(server().requests().size() + 1)); // the lease of the document goes
        panel->discardChanges();
        QCOMPARE(panel->current(), std::nullopt);
    }

    void exports()
    {
        AnsweringSaveDialog dialog(m_env->dir() + QStringLiteral("/out"));
        auto panel = makePanel(&dialog);
        // The quoted field holds a pipe, which is an ordinary character in CSV but a column border
        // in a markdown table.
        panel->openFromBytes("\"a|b\",c\n1,2", QStringLiteral("Budget"));
        await(panel->exportAs(DocumentFormat::markdown));
        QCOMPARE(dialog.asked, QStringList{QStringLiteral("Budget.md|md")});
        QFile out(m_env->dir() + QStringLiteral("/out"));
        QVERIFY(out.open(QIODevice::ReadOnly));
        // The first row becomes the header, and the pipe inside the cell is escaped so that the
        // table keeps two columns.
        QCOMPARE(out.readAll(), QByteArray("| a\\|b | c |\n| --- | --- |\n| 1 | 2 |\n"));
        out.close();
        // Without an argument the export uses the artifact's own format, here CSV.
        await(panel->exportAs());
        QCOMPARE(dialog.asked.value(1), QStringLiteral("Budget.csv|csv"));

        // A converted export asked for while one runs is ignored.
        panel->openFromBytes("a", QStringLiteral("x"));
        // The dot in the title does not start an extension, so the suggested name keeps the whole
        // title and ends in ".pdf".
        panel->open(OpenArtifact{.title = QStringLiteral("Ch. 3 outline"), .summary = std::nullopt, .source = kInlineSource,
                                 .format = DocumentFormat::markdown, .artifact = nullptr},
                    std::unique_ptr<Artifact>(MarkdownBuffer::fromBytes(QByteArray("# Ch"))));
        server().route(QStringLiteral("POST"), QStringLiteral("/documents/convert"), Reply::text(200, "%PDF-1.4", "application/pdf"));
        server().setHeld(true);
        QCoro::Task<void> first = panel->exportMarkdownConverted(QStringLiteral("pdf"));
        // The flag is set as soon as the call is made, which is what lets the next call see that
        // an export is running.
        QVERIFY(panel->exporting());
        // This returns while the server still holds its answers, so it cannot have waited for a
        // conversion of its own.
        await(panel->exportMarkdownConverted(QStringLiteral("pdf")));
        QTRY_COMPARE(server().heldCount(), 1);
        server().setHeld(false);
        server().releaseHeld();
        await(std::move(first));
        QVERIFY(!panel->exporting());
        QCOMPARE(server().count(QStringLiteral("POST"), QStringLiteral("/documents/convert")), 1);
        // The third question is the converted export.
        QCOMPARE(dialog.asked.value(2), QStringLiteral("Ch. 3 outline.pdf|pdf"));
    }

    void aCopyOfAWorkbook_data()
    {
        QTest::addColumn<bool>("uploads");
        QTest::newRow("uploaded") << true;
        QTest::newRow("upload failed") << false;
    }
    void aCopyOfAWorkbook()
    {
        QFETCH(bool, uploads);
        const QByteArray book = workbook_builder::workbook({{QStringLiteral("S"), workbook_builder::sheet(QString())}});
        auto panel = makePanel();
        panel->open(OpenArtifact{.title = QStringLiteral("Q3 numbers"), .summary = std::nullopt, .source = kInlineSource,
                                 .format = DocumentFormat::xlsx, .artifact = nullptr},
                    std::unique_ptr<Artifact>(XlsxBuffer::fromBytes(book)));
        Attachment sent;
        QByteArray onDisk;
        // Stands in for the upload: it notes the attachment and sets the status that the panel
        // reads as success or failure. The file is read inside the call because it is gone once
        // saveAsNewDocument() has finished.
        panel->setUploader([&, uploads](Attachment attachment) -> QCoro::Task<Attachment> {
            sent = attachment;
            QFile file(attachment.localPath.value_or(QString()));
            if (file.open(QIODevice::ReadOnly)) onDisk = file.readAll();
            attachment.uploadStatus = uploads ? UploadStatus::success : UploadStatus::error;
            co_return attachment;
        });
        QString result;
        try {
            // Success returns the name of the copy and failure throws, so either outcome ends up
            // in result for a single comparison.
            result = await(panel->saveAsNewDocument());
        } catch (const ArtifactStateError& e) {
            result = e.message();
        }
        QCOMPARE(result, uploads ? QStringLiteral("Q3 numbers (copy).xlsx") : QStringLiteral("Upload failed."));
        QCOMPARE(sent.fileName, QStringLiteral("Q3 numbers (copy).xlsx"));
        QCOMPARE(sent.mimeType, QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
        QCOMPARE(sent.id, QStringLiteral("pending"));
        QCOMPARE(sent.size, book.size());
        // The workbook was not edited, so the copy must match the opened bytes exactly.
        QCOMPARE(onDisk, book);
        QVERIFY(sent.localPath->contains(QStringLiteral("/saveasnew_")));
        // The temporary file is removed whether the upload succeeded or failed.
        QVERIFY(!QFile::exists(*sent.localPath));
    }
};

MORVANE_TEST(PanelContentTest)
#include "panel_content_test.moc"
