/*
 * Tests the artifact classes behind the side panel: when they count as dirty, when they emit
 * changed, what their fingerprints are made of and who may save back to the source. Most tests
 * create an artifact, attach a QSignalSpy and then follow a running notification count, so the
 * order of steps within a test matters. Buffers come from fromBytes() as raw pointers, which the
 * tests put into a unique_ptr. The last test builds buffers on a worker thread and uses them on
 * the test's own.
 */
#include "artifact_buffer_tests.h"

#include "support/test_main.h"
#include "workbook_builder.h"

#include "features/side_panel/buffers/csv_buffer.h"
#include "features/side_panel/buffers/deck_artifact.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/side_panel/buffers/markdown_text_controller.h"
#include "services/artifact_panel/open_artifact.h"
#include "features/side_panel/buffers/audio_artifact.h"
#include "features/side_panel/buffers/docx_artifact.h"
#include "features/side_panel/buffers/image_artifact.h"
#include "features/side_panel/buffers/pdf_artifact.h"
#include "features/side_panel/buffers/pptx_artifact.h"
#include "features/side_panel/buffers/video_artifact.h"
#include "features/side_panel/buffers/xlsx_buffer.h"

#include <QCryptographicHash>
#include <QThread>
#include <QtConcurrent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <functional>
#include <memory>

using MakeUrlArtifact = std::function<Artifact*(const QString&)>;
// Makes the factory type known to the meta-type system, through which QtTest stores and fetches
// column values.
Q_DECLARE_METATYPE(MakeUrlArtifact)

namespace {

// The URL kinds the artifact can be cast to: exactly its own one.
QStringList castsTo(Artifact* artifact)
{
    // Every match is collected instead of stopping at the first, so a class that could also be
    // cast to another kind would show up as a second entry.
    QStringList kinds;
    if (qobject_cast<ImageArtifact*>(artifact)) kinds.append(QStringLiteral("image"));
    if (qobject_cast<PdfArtifact*>(artifact)) kinds.append(QStringLiteral("pdf"));
    if (qobject_cast<DocxArtifact*>(artifact)) kinds.append(QStringLiteral("docx"));
    if (qobject_cast<PptxArtifact*>(artifact)) kinds.append(QStringLiteral("pptx"));
    if (qobject_cast<VideoArtifact*>(artifact)) kinds.append(QStringLiteral("video"));
    if (qobject_cast<AudioArtifact*>(artifact)) kinds.append(QStringLiteral("audio"));
    return kinds;
}

QString sha256(const QByteArray& bytes)
{
    // Lowercase hex, two digits a byte, so 64 characters for the 32-byte hash.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

void ArtifactTest::markdownEditsAndNotifications()
{
    std::unique_ptr<MarkdownBuffer> buffer(MarkdownBuffer::fromBytes(std::nullopt));
    QCOMPARE(buffer->rawMarkdown(), QString());
    QVERIFY(!buffer->isDirty());
    QCOMPARE(buffer->kind(), QStringLiteral("markdown"));
    // Attached after the buffer is built, so the counts below cover the edits alone.
    QSignalSpy notified(buffer.get(), &Artifact::changed);
    MarkdownTextController& text = *buffer->textController();

    text.replace(0, 0, QStringLiteral("x"));
    QVERIFY(buffer->isDirty());
    QCOMPARE(notified.count(), 1);
    // Cursor and selection moves tell nobody.
    text.setSelection(0, 1);
    text.setSelection(0, 0);
    QCOMPARE(notified.count(), 1);
    // A further edit while dirty notifies, and typing back to the original makes it clean.
    text.replace(1, 1, QStringLiteral("y"));
    QCOMPARE(notified.count(), 2);
    QVERIFY(buffer->isDirty());
    // The text has gone from empty to "x" to "xy" and is now empty again. Dirty follows from
    // comparing with the original, not from having been edited, and the return to clean is itself
    // the third notification.
    text.replace(0, 2, QString());
    QVERIFY(!buffer->isDirty());
    QCOMPARE(notified.count(), 3);
    QCOMPARE(buffer->serialize(), QByteArray());
}

void ArtifactTest::markdownCleanBytesAndFingerprint()
{
    std::unique_ptr<MarkdownBuffer> buffer(MarkdownBuffer::fromBytes(QByteArray("# Plan")));
    QSignalSpy notified(buffer.get(), &Artifact::changed);
    QCOMPARE(buffer->fingerprint(), sha256("# Plan"));
    QCOMPARE(buffer->fingerprint().size(), 64);

    // Clean already: nobody is told, but the new bytes are kept.
    buffer->markClean(QByteArray("saved"));
    QCOMPARE(notified.count(), 0);
    QCOMPARE(buffer->originalBytes(), std::optional<QByteArray>(QByteArray("saved")));

    buffer->textController()->setText(QStringLiteral("# Plän"));
    // The hash is taken over the current text as UTF-8, not over the bytes last marked clean. The
    // umlaut takes two bytes, so six characters are hashed as seven bytes.
    QCOMPARE(buffer->fingerprint(), sha256(QStringLiteral("# Plän").toUtf8()));
    QVERIFY(buffer->isDirty());
    // Called without bytes while dirty, this does notify: one signal for setText and one for this
    // call make 2.
    buffer->markClean();
    QVERIFY(!buffer->isDirty());
    QCOMPARE(notified.count(), 2);
    // markClean leaves the original text alone: the text still differs from it.
    QCOMPARE(buffer->originalText(), QStringLiteral("# Plan"));
}

void ArtifactTest::markdownDecoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    QTest::newRow("malformed UTF-8") << QByteArray("a\xff" "b") << QStringLiteral("a\uFFFDb");
    QTest::newRow("cut sequence at the end") << QByteArray("a\xc3") << QStringLiteral("a\uFFFD");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF# T") << QStringLiteral("# T");
}

void ArtifactTest::markdownDecoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    std::unique_ptr<MarkdownBuffer> buffer(MarkdownBuffer::fromBytes(bytes));
    QCOMPARE(buffer->rawMarkdown(), text);
    // Decoding may lose information, as when a bad byte becomes U+FFFD, but opening such a file
    // must not count as an edit.
    QVERIFY(!buffer->isDirty());
}

void ArtifactTest::markdownRevertManuscriptDispose()
{
    std::unique_ptr<MarkdownBuffer> buffer(MarkdownBuffer::fromBytes(QByteArray("one")));
    QSignalSpy notified(buffer.get(), &Artifact::changed);
    buffer->textController()->setText(QStringLiteral("two"));
    buffer->revertToClean();
    QVERIFY(!buffer->isDirty());
    QCOMPARE(buffer->rawMarkdown(), QStringLiteral("one"));
    QCOMPARE(notified.count(), 2);

    QCOMPARE(buffer->manuscript(), MarkdownBuffer::Manuscript::unknown);
    buffer->markManuscript(true);
    // Repeating the same answer is silent. The count is 1 for setText, 2 for the revert and 3 for
    // the first markManuscript.
    buffer->markManuscript(true);
    QCOMPARE(buffer->manuscript(), MarkdownBuffer::Manuscript::yes);
    QCOMPARE(notified.count(), 3);

    // A QPointer turns null when its object is destroyed, which a raw pointer could not show.
    // dispose() clears the buffer's own pointer at once, while the controller may be destroyed a
    // little later, hence the wait.
    QPointer<MarkdownTextController> controller = buffer->textController();
    buffer->dispose();
    QCOMPARE(buffer->textController(), nullptr);
    QTRY_VERIFY(controller.isNull());
    // After dispose() even a changed answer must not notify.
    buffer->markManuscript(false);
    QCOMPARE(notified.count(), 3);
}

void ArtifactTest::canSaveToSource_data()
{
    QTest::addColumn<QString>("artifact");
    QTest::addColumn<QString>("source"); // "save": a URL with a save path, "url": without, "inline"
    QTest::addColumn<bool>("canSave");
    QTest::newRow("markdown with a save path") << "markdown" << "save" << true;
    QTest::newRow("csv with a save path") << "csv" << "save" << true;
    QTest::newRow("markdown without a save path") << "markdown" << "url" << false;
    QTest::newRow("markdown held inline") << "markdown" << "inline" << false;
    QTest::newRow("csv held inline") << "csv" << "inline" << false;
    QTest::newRow("image with a save path") << "image" << "save" << false;
    QTest::newRow("deck with a save path") << "deck" << "save" << false;
}

// Saving back needs both an editable artifact and a URL source with a save path. Markdown and CSV
// pass with "save" but fail without the path or inline, while an image or a deck fails even with
// it.
void ArtifactTest::canSaveToSource()
{
    QFETCH(QString, artifact);
    QFETCH(QString, source);
    QFETCH(bool, canSave);
    std::unique_ptr<Artifact> content;
    if (artifact == QLatin1String("markdown")) content.reset(MarkdownBuffer::fromBytes(QByteArray("x")));
    if (artifact == QLatin1String("csv")) content.reset(CsvBuffer::fromBytes("a\n1"));
    if (artifact == QLatin1String("image")) content = std::make_unique<ImageArtifact>(QStringLiteral("https://f.example.com/i.png"));
    if (artifact == QLatin1String("deck"))
        content = std::make_unique<DeckArtifact>(QStringLiteral("d1"), std::nullopt, QStringLiteral("https://f/d"), std::nullopt);
    ArtifactSource from = kInlineSource;
    if (source == QLatin1String("save")) from = UrlSource{QStringLiteral("https://f/x"), QStringLiteral("/documents/x/content")};
    if (source == QLatin1String("url")) from = UrlSource{QStringLiteral("https://f/x")};
    // The record is given a plain pointer while content keeps ownership; content is declared first
    // and so outlives it.
    const OpenArtifact open{.title = QStringLiteral("x"), .summary = std::nullopt, .source = from, .format = std::nullopt,
                            .artifact = content.get()};
    QCOMPARE(open.canSaveToSource(), canSave);
}

void ArtifactTest::urlArtifacts_data()
{
    QTest::addColumn<MakeUrlArtifact>("make");
    QTest::addColumn<QString>("kind");
    // Each lambda is wrapped explicitly because the row value must have the column's exact type,
    // and a lambda has a type of its own.
    QTest::newRow("image") << MakeUrlArtifact([](const QString& u) { return new ImageArtifact(u); }) << "image";
    QTest::newRow("pdf") << MakeUrlArtifact([](const QString& u) { return new PdfArtifact(u); }) << "pdf";
    QTest::newRow("docx") << MakeUrlArtifact([](const QString& u) { return new DocxArtifact(u); }) << "docx";
    QTest::newRow("pptx") << MakeUrlArtifact([](const QString& u) { return new PptxArtifact(u); }) << "pptx";
    QTest::newRow("video") << MakeUrlArtifact([](const QString& u) { return new VideoArtifact(u, nullptr); }) << "video";
    QTest::newRow("audio") << MakeUrlArtifact([](const QString& u) { return new AudioArtifact(u); }) << "audio";
}

void ArtifactTest::urlArtifacts()
{
    QFETCH(MakeUrlArtifact, make);
    QFETCH(QString, kind);
    const QString url = QStringLiteral("https://f.example.com/x?sig=1");
    std::unique_ptr<Artifact> artifact(make(url));
    QCOMPARE(artifact->kind(), kind);
    // The fingerprint is the kind, a colon and the whole URL with its query, so another query
    // gives another fingerprint.
    QCOMPARE(artifact->fingerprint(), kind + QLatin1Char(':') + url);
    // The panel tells the kinds apart by their class.
    QCOMPARE(castsTo(artifact.get()), QStringList{kind});
    QVERIFY(!qobject_cast<EditableArtifact*>(artifact.get()));
}

void ArtifactTest::deckAndWorkbookFingerprints()
{
    DeckArtifact deck(QStringLiteral("d1"), QStringLiteral("Pitch"), QStringLiteral("https://f/d"), QStringLiteral("h1"));
    QSignalSpy notified(&deck, &Artifact::changed);
    QCOMPARE(deck.fingerprint(), QStringLiteral("deck:d1:h1"));
    // Without a known hash the last part reads "unknown" until a save supplies a new one.
    // Forgetting and saving notify once each, which makes the 2 checked below.
    deck.forgetFingerprint();
    QCOMPARE(deck.fingerprint(), QStringLiteral("deck:d1:unknown"));
    deck.updateAfterSave(QStringLiteral("h2"), QStringLiteral("https://f/d2"));
    QCOMPARE(deck.fingerprint(), QStringLiteral("deck:d1:h2"));
    QCOMPARE(deck.downloadUrl(), QStringLiteral("https://f/d2"));
    QCOMPARE(notified.count(), 2);

    // A workbook is never rewritten: its fingerprint is that of the bytes it was opened from.
    const QByteArray bytes = workbook_builder::workbook(
        {{QStringLiteral("S1"), workbook_builder::sheet(QStringLiteral(R"(<row r="1"><c r="A1"><v>1</v></c></row>)"))},
         {QStringLiteral("S2"), workbook_builder::sheet(QString())}});
    std::unique_ptr<XlsxBuffer> book(XlsxBuffer::fromBytes(bytes));
    const QString before = book->fingerprint();
    book->setActiveSheetName(QStringLiteral("S2"));
    book->markClean();
    QCOMPARE(book->fingerprint(), before);
    QCOMPARE(before, sha256(bytes));
    QCOMPARE(book->serialize(), bytes);
    QVERIFY(!book->isDirty());
}

// Neither record names an id in its initialiser, yet the two must differ although all given fields
// are equal. Copying is the exception, since a copy stands for the same open artifact.
void ArtifactTest::openIdsAreNewVersion4()
{
    const OpenArtifact first{.title = QStringLiteral("a"), .summary = std::nullopt, .source = kInlineSource, .format = std::nullopt,
                             .artifact = nullptr};
    const OpenArtifact second = OpenArtifact{.title = QStringLiteral("a"), .summary = std::nullopt, .source = kInlineSource,
                                             .format = std::nullopt, .artifact = nullptr};
    QVERIFY(first.id != second.id);
    QCOMPARE(QUuid::fromString(first.id).version(), QUuid::Random);
    // Rebuilt in place: a copy of the record keeps its id.
    OpenArtifact rebuilt = first;
    rebuilt.artifact = nullptr;
    QCOMPARE(rebuilt.id, first.id);
}

void ArtifactTest::buffersBuiltOnAWorker()
{
    // What the panel does with a large file: build the buffer on a worker, hand it to the UI
    // thread, and use it there.
    QThread* ui = QThread::currentThread();
    const QByteArray book = workbook_builder::workbook(
        {{QStringLiteral("S"), workbook_builder::sheet(QStringLiteral(R"(<row r="1"><c r="A1"><v>7</v></c></row>)"))}});
    QFuture<std::pair<Artifact*, Artifact*>> built = QtConcurrent::run([ui, book] {
        Artifact* markdown = MarkdownBuffer::fromBytes(QByteArray("# x"));
        Artifact* xlsx = XlsxBuffer::fromBytes(book);
        // A QObject can only be pushed to another thread from the one it lives in, so the worker
        // has to do this before it returns. Children move along with their parent, and the check
        // on the controller's thread relies on it ending up there too.
        markdown->moveToThread(ui);
        xlsx->moveToThread(ui);
        return std::pair{markdown, xlsx};
    });
    built.waitForFinished();
    // The future hands out plain pointers, so each is taken into a unique_ptr exactly once.
    std::unique_ptr<MarkdownBuffer> markdown(qobject_cast<MarkdownBuffer*>(built.result().first));
    std::unique_ptr<XlsxBuffer> xlsx(qobject_cast<XlsxBuffer*>(built.result().second));
    QVERIFY(markdown && xlsx);
    QCOMPARE(markdown->textController()->thread(), ui);
    QSignalSpy notified(markdown.get(), &Artifact::changed);
    markdown->textController()->setText(QStringLiteral("# y"));
    QCOMPARE(notified.count(), 1);
    // The sheet's first row serves as its headers, so the single cell 7 comes back as the header
    // text "7".
    QCOMPARE(xlsx->headersFor(QStringLiteral("S")), QStringList{QStringLiteral("7")});
}

// No .moc include follows, since the Q_OBJECT class is declared in the header and not here.
MORVANE_TEST(ArtifactTest)
