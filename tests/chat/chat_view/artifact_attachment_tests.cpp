/*
 * Tests how artifacts and attachments look in chat messages and what opening them does. Functions
 * that work out titles, glyphs, colours and picture sources are checked against tables. The
 * opening tests connect card or tile actions to an ArtifactPanelController and then look at the
 * panel, the toasts and the URLs launched. The layout tests put a message into a ChatService's
 * transcript, load its row with KitHarness and examine the Qt Quick items. Qt Test runs init() and
 * cleanup() around each table row, so each row starts with a new TestEnv.
 */
#include "chat_view_fixture.h"
#include "support/kit_harness.h"
#include "features/chat/service/chat_service.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "storage/preference_store.h"
#include "support/quick_items.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "app/toast_queue.h"
#include "utils/url_opener.h"
#include "features/chat/artifacts/artifact_cards.h"
#include "features/chat/rows/chat_row_parts.h"
#include "features/chat/attachments/attachment_tiles.h"

#include <QFile>
#include <QScopeGuard>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using namespace chat_fixture;

namespace {
// The link and the summary stay unset unless given, which the code under test may treat
// differently from an empty text.
BoundArtifact cardArtifact(const QString& id, const QString& kind, const QString& fileName,
                           const std::optional<QString>& url = std::nullopt, const std::optional<QString>& summary = std::nullopt)
{
    BoundArtifact a;
    a.artifactId = id;
    a.kind = kind;
    a.fileName = fileName;
    a.downloadUrl = url;
    a.summary = summary;
    a.role = BoundArtifactRole::created;
    return a;
}

// Builds the metadata of an assistant message as JSON text, with the artifacts under "artifacts".
// cardKinds() hands over the text itself, while cardStackLayout() parses it for a message.
QString cardMetadata(const QList<BoundArtifact>& artifacts)
{
    Json list = Json::array();
    for (const BoundArtifact& a : artifacts) list.push_back(a.toJson());
    return json::dumpQ(Json{{"role", "assistant"}, {"artifacts", list}});
}

// The id follows from the name, so "a.pdf" and "b.pdf" in one message become "att-a.pdf" and
// "att-b.pdf". They share the default link; passing nullopt makes a file without one.
Attachment tileAttachment(const QString& fileName, AttachmentFileType type, const std::optional<QString>& url = QStringLiteral("https://files.example/f"))
{
    Attachment a;
    a.id = QStringLiteral("att-") + fileName;
    a.fileName = fileName;
    a.fileType = type;
    a.url = url;
    a.size = 2048;
    a.uploadStatus = UploadStatus::success;
    return a;
}

QString lastToastTitle(const ToastQueue& q)
{
    // The newest toast is the last row. An empty queue gives a null string, since count() - 1
    // would be no valid row.
    return q.count() ? q.data(q.index(q.count() - 1), ToastQueue::TitleRole).toString() : QString();
}
} // namespace

// Needed to carry the enum through a test table, whose columns and QFETCH work by meta type.
Q_DECLARE_METATYPE(AttachmentFileType)

class ArtifactAttachmentTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Lives as long as the test object, unlike env, so the table rows and tests share one
    // directory.
    QTemporaryDir dir;


private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
    }
    void cleanup() { env.reset(); }

    void cardTitles_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("summary"); // "-": none
        QTest::addColumn<QString>("title");
        // The extension goes, "_" and "-" become spaces and each word gets a capital:
        // "report_v2-final.md" gives "Report V2 Final".
        QTest::newRow("separators and extension") << "report_v2-final.md" << "-" << "Report V2 Final";
        // A dot does not begin a new word, so the "final" left after ".pdf" is removed keeps its
        // small letter.
        QTest::newRow("only the last extension goes") << "q3-sales_report.final.pdf" << "-" << "Q3 Sales Report.final";
        QTest::newRow("no extension") << "notes" << "-" << "Notes";
        // Only the first letter of a word is raised and the others stay as they are: "iPhone"
        // becomes "IPhone" and not "Iphone".
        QTest::newRow("rest of a word kept") << "iPhone-launchPLAN.md" << "-" << "IPhone LaunchPLAN";
        // Once the separators are gone no word is left, so the title falls back to the whole file
        // name, extension included.
        QTest::newRow("only separators") << "__.md" << "-" << "__.md";
        QTest::newRow("summary wins, trimmed") << "plan.md" << "  Launch plan  " << "Launch plan";
        // A summary that is empty after trimming counts as none, and the file name decides again.
        QTest::newRow("blank summary") << "plan.md" << "   " << "Plan";
    }
    void cardTitles()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, summary);
        QFETCH(QString, title);
        // The "-" marks a missing summary so that a blank one can be a case of its own.
        const std::optional<QString> s = summary == QLatin1String("-") ? std::nullopt : std::optional<QString>(summary);
        QCOMPARE(artifact_cards::primaryTitle(cardArtifact("a1", "markdown", fileName, std::nullopt, s)), title);
    }

    void cardKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("url");
        QTest::addColumn<uint>("glyph");
        QTest::addColumn<bool>("notice");
        const QString signedUrl = QStringLiteral("https://store.example/x?sig=abc");
        // The notice depends on the kind and the link together. Of the links here, the one with
        // "sig" and the one with both "exp" and "uid" count as temporary; a plain link or "exp"
        // alone does not.
        QTest::newRow("pdf, signed") << "pdf" << signedUrl << 0xE0CCu << true;
        // Capitals make no difference to the glyph, but they do to the notice.
        QTest::newRow("PDF in capitals, signed") << "PDF" << signedUrl << 0xE0CCu << false;
        QTest::newRow("docx, exp and uid") << "docx" << "https://s.example/d?exp=1&uid=2" << 0xE0CCu << true;
        QTest::newRow("pptx, plain link") << "pptx" << "https://s.example/d.pptx" << 0xE4AEu << false;
        QTest::newRow("pdf, exp alone") << "pdf" << "https://s.example/d?exp=1" << 0xE0CCu << false;
        // The link is the same signed one as for the pdf, so the kind alone keeps the notice away.
        QTest::newRow("markdown, signed") << "markdown" << signedUrl << 0xE0CCu << false;
        QTest::newRow("csv") << "csv" << "" << 0xE326u << false;
        QTest::newRow("deck") << "deck" << "" << 0xE4AEu << false;
        QTest::newRow("image") << "image" << "" << 0xE0F6u << false;
        QTest::newRow("Video") << "Video" << "" << 0xE1A5u << false;
        QTest::newRow("audio") << "audio" << "" << 0xE122u << false;
        // A kind that is not known gets a glyph of its own, not that of a document.
        QTest::newRow("other") << "zip" << "" << 0xE0C0u << false;
    }
    void cardKinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, url);
        QFETCH(uint, glyph);
        QFETCH(bool, notice);
        // An empty column means an artifact without a link, not one with an empty link.
        const BoundArtifact a = cardArtifact("a1", kind, "f.bin", url.isEmpty() ? std::nullopt : std::optional<QString>(url));
        QCOMPARE(uint(artifact_cards::kindGlyph(kind)), glyph);
        QCOMPARE(artifact_cards::showsTemporaryLinkNotice(a), notice);
        ArtifactCardActions actions;
        // Goes the way from the metadata text to the finished card, so the second line must agree
        // with the function tested just above.
        const QVariantList cards = actions.cards(cardMetadata({a}));
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first().toMap().value("secondLine").toString(),
                 notice ? QStringLiteral("f.bin  ·  Temporary link. Open to view or download.") : QStringLiteral("f.bin"));
    }

    // Marked only while the panel is shown with that artifact; every card of it is marked.
    void openMark()
    {
        ArtifactPanelController panel(env->preferences(), env->services().clock(), env->services().frameSource(), {.http = &env->services().http()});
        ArtifactCardActions first;
        ArtifactCardActions second;
        // Two action objects on one panel act for two cards of the same artifact, perhaps in
        // different rows.
        first.setPanelObject(&panel);
        second.setPanelObject(&panel);
        // An image opens from its link at once.
        const BoundArtifact a = cardArtifact("a1", "image", "plan.png", QStringLiteral("https://f.example/plan.png"));
        // With a panel set but nothing opened yet, no card may be marked.
        QVERIFY(!first.isOpenInPanel("a1"));
        await(panel.openFromBoundArtifact(a, QStringLiteral("c1")));
        QVERIFY(first.isOpenInPanel("a1"));
        QVERIFY(second.isOpenInPanel("a1"));
        QVERIFY(!first.isOpenInPanel("a2"));
        // The empty id must not match, even while something is open.
        QVERIFY(!first.isOpenInPanel(""));
        // Hiding the panel has to raise the revision as well as change the answer. Only the growth
        // is checked, so the size of the step is left open.
        const int revision = first.panelRevision();
        panel.toggleVisibility();
        QVERIFY(first.panelRevision() > revision);
        QVERIFY(!first.isOpenInPanel("a1"));
    }

    void cardOpens_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("fresh");   // the link the conversation's listing has; "-": none
        QTest::addColumn<int>("refreshes");
        QTest::addColumn<QString>("opened");  // the URL the panel opened; "" none (and the toast)
        QTest::newRow("with a link") << "a1" << "https://f.example/1" << "-" << 0 << "https://f.example/1";
        QTest::newRow("fresh link fetched") << "a1" << "" << "https://f.example/fresh" << 1 << "https://f.example/fresh";
        // The listing is asked but has nothing to offer, so the card ends with a toast.
        QTest::newRow("no fresh link") << "a1" << "" << "-" << 1 << "";
        // The listing would have a link here. Were it asked in spite of the empty id, both the
        // count of requests and the opened URL would show it.
        QTest::newRow("empty id, no link: no request") << "" << "" << "https://never" << 0 << "";
    }
    void cardOpens()
    {
        QFETCH(QString, id);
        QFETCH(QString, url);
        QFETCH(QString, fresh);
        QFETCH(int, refreshes);
        QFETCH(QString, opened);
        ArtifactPanelController panel(env->preferences(), env->services().clock(), env->services().frameSource(), {.http = &env->services().http()});
        // The card hands over an artifact without naming a conversation; the "c9" expected further
        // down comes from here.
        panel.setActiveConversationId(QStringLiteral("c9"));
        int asked = 0;
        // Answers for the conversation's listing and counts the calls. A "-" gives an empty list;
        // otherwise the list holds one artifact with the card's id and the fresh link. The texts
        // are captured by value, the counter by reference so that the test can read it.
        panel.setArtifactLister([&asked, fresh, id](QString) -> QCoro::Task<QList<BoundArtifact>> {
            ++asked;
            if (fresh == QLatin1String("-")) co_return QList<BoundArtifact>{};
            co_return QList<BoundArtifact>{cardArtifact(id, "image", "plan.png", fresh)};
        });
        // Made as a row's card gets it, by the root's row parts.
        QObject row;
        ArtifactCardActions& actions = *ChatRowParts::of(env->services()).artifactCardActions(&row);
        actions.setPanelObject(&panel);
        ToastQueue& toasts = env->services().toasts();
        toasts.attachLayer();
        // A failing QCOMPARE returns at once, so the layer is detached by a guard and not by a
        // last line that might not be reached.
        const auto detachToasts = qScopeGuard([&toasts] { toasts.detachLayer(); });
        const int toastsBefore = toasts.count();
        const BoundArtifact a = cardArtifact(id, "image", "plan.png", url.isEmpty() ? std::nullopt : std::optional<QString>(url));
        await(actions.openArtifact(a));
        // Checks both directions: a card with a link must not ask at all, and one without must ask
        // once and not try again.
        QCOMPARE(asked, refreshes);
        if (opened.isEmpty()) {
            // A link that cannot be had leaves the panel empty and adds exactly one toast to those
            // already there.
            QVERIFY(!panel.openArtifact());
            QCOMPARE(toasts.count(), toastsBefore + 1);
            QCOMPARE(lastToastTitle(toasts), QStringLiteral("This file's link timed out."));
        } else {
            // Checked before the pointer is used, so a panel that opened nothing ends the test
            // here and does not crash it.
            QVERIFY(panel.openArtifact());
            QCOMPARE(panel.openArtifact()->url(), opened);
            QCOMPARE(panel.openArtifact()->backendArtifactId, std::optional<QString>(id));
            // The conversation and the backend id must be on the opened artifact for both ways of
            // getting a link, the given one and the fetched one.
            QCOMPARE(panel.openArtifact()->openedFromConversationId, std::optional<QString>(QStringLiteral("c9")));
            QCOMPARE(toasts.count(), toastsBefore);
        }
    }

    void cardStackLayout_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one card") << 1;
        QTest::newRow("two cards") << 2;
    }
    void cardStackLayout()
    {
        QFETCH(int, count);
        QList<BoundArtifact> artifacts;
        // The ids differ ("a0", "a1") while the file name is the same, so the title check below
        // holds whichever card's title is found.
        for (int i = 0; i < count; ++i) artifacts << cardArtifact(QStringLiteral("a%1").arg(i), "markdown", QStringLiteral("report_v2-final.md"));
        KitHarness kit(env->services());
        ChatService chat(kit.services().interruptDecisions(), kit.services().clock(), kit.services().http(), kit.services().frameSource());
        Message reply = message("a1", "assistant", "Here it is");
        // The message holds parsed JSON, so the text from cardMetadata() is read back first.
        reply.metadata = *json::parse(cardMetadata(artifacts).toStdString());
        chat.transcriptModel()->setMessages({reply});
        QVERIFY2(loadRow(kit, chat, 0), qPrintable(kit.errors()));
        const QList<QQuickItem*> cards = kit.items(QStringLiteral("artifactMessageCard"));
        QCOMPARE(cards.size(), count);
        // The line joins the cards of a stack, so a single card must not show it.
        QCOMPARE(kit.item("artifactStackLine")->isVisible(), count > 1);
        // The offset sits on the card's parent item: 12 to make room beside the stack line, 0 for
        // a card on its own.
        for (QQuickItem* card : cards) QCOMPARE(card->parentItem()->x(), count > 1 ? 12.0 : 0.0);
        QCOMPARE(kit.item("artifactCardTitle")->property("text").toString(), QStringLiteral("Report V2 Final"));
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    void tileLooks_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<AttachmentFileType>("type");
        // The real colours here are opaque, so none of them can be mistaken for the 0.
        QTest::addColumn<uint>("color"); // 0: the muted text colour
        QTest::addColumn<uint>("icon");
        QTest::newRow("pdf") << "brief.pdf" << AttachmentFileType::DOCUMENT << 0xFFC05746u << 0xE0CCu;
        QTest::newRow("PDF in capitals") << "BRIEF.PDF" << AttachmentFileType::DOCUMENT << 0xFFC05746u << 0xE0CCu;
        QTest::newRow("docx") << "a.docx" << AttachmentFileType::DOCUMENT << 0xFF5B8FB9u << 0xE0CCu;
        QTest::newRow("xls") << "a.xls" << AttachmentFileType::DOCUMENT << 0xFF5B9A6Bu << 0xE326u;
        QTest::newRow("pptx") << "a.pptx" << AttachmentFileType::DOCUMENT << 0xFFBF7B3Fu << 0xE4AEu;
        // A name without a dot has no extension and is treated like an unknown one: the generic
        // icon and no colour of its own.
        QTest::newRow("no dot") << "README" << AttachmentFileType::DOCUMENT << 0u << 0xE0C0u;
        QTest::newRow("other extension") << "a.zip" << AttachmentFileType::DOCUMENT << 0u << 0xE0C0u;
        QTest::newRow("image") << "a.png" << AttachmentFileType::IMAGE << 0xFF5B8FB9u << 0xE0F6u;
        QTest::newRow("video") << "a.mp4" << AttachmentFileType::VIDEO << 0xFF8B6CAEu << 0xE1A5u;
        // The type comes before the name: despite its ".pdf" the file gets the audio look. The
        // extension decides only among documents.
        QTest::newRow("audio named pdf") << "a.pdf" << AttachmentFileType::AUDIO << 0xFFBF7B3Fu << 0xE122u;
    }
    void tileLooks()
    {
        QFETCH(QString, fileName);
        QFETCH(AttachmentFileType, type);
        QFETCH(uint, color);
        QFETCH(uint, icon);
        const Attachment a = tileAttachment(fileName, type);
        const QColor c = attachment_tiles::documentColor(a);
        // An invalid QColor tells that the file has no colour of its own; it is turned into the
        // table's 0.
        QCOMPARE(c.isValid() ? c.rgba() : 0u, color);
        QCOMPARE(uint(attachment_tiles::documentIcon(a)), icon);
    }

    void pictureSource()
    {
        const QString path = dir.filePath(QStringLiteral("local.png"));
        // The picture has to exist on disk, because the path alone is not enough to be chosen, as
        // the next steps show.
        QImage(4, 4, QImage::Format_RGB32).save(path);
        Attachment a = tileAttachment("local.png", AttachmentFileType::IMAGE, QStringLiteral("https://files.example/local.png"));
        a.localPath = path;
        QCOMPARE(attachment_tiles::imageSource(a), QUrl::fromLocalFile(path).toString());
        // The local path is still set but its file is gone, so the source moves on to the link.
        QFile::remove(path);
        QCOMPARE(attachment_tiles::imageSource(a), QStringLiteral("https://files.example/local.png"));
        // With neither a file nor a link the source is empty, and no broken local address is
        // given.
        a.url.reset();
        QCOMPARE(attachment_tiles::imageSource(a), QString());
    }

    void tileOpens_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("result");
        // The same file is opened at two widths, so the width alone decides between the panel and
        // the browser. The limit lies somewhere between 700 and 1200 and is not pinned down here.
        QTest::newRow("pdf, wide window") << "brief.pdf" << 1200 << "panel";
        QTest::newRow("pdf, narrow window") << "brief.pdf" << 700 << "external";
        // Even a wide window does not help a format the panel does not take.
        QTest::newRow("unknown format, wide") << "notes.xyz" << 1200 << "external";
        // The empty name stands for a file without a link. It is called "x.pdf" below, a format
        // the panel takes at this width, so only the missing link can explain the empty result.
        QTest::newRow("no link") << "" << 1200 << "";
    }
    void tileOpens()
    {
        QFETCH(QString, fileName);
        QFETCH(int, width);
        QFETCH(QString, result);
        QList<QUrl> launched;
        // Records the URL in place of launching it, and reports success with true.
        env->openUrlsWith([&launched](const QUrl& url) {
            launched << url;
            return true;
        });
        ArtifactPanelController panel(env->preferences(), env->services().clock(), env->services().frameSource(), {.http = &env->services().http()});
        AttachmentTileActions actions(env->services());
        actions.setPanelObject(&panel);
        actions.setConversationId(QStringLiteral("c1"));
        // The link has no extension in its path, so the format has to be told from the file name.
        const Attachment a = tileAttachment(fileName.isEmpty() ? QStringLiteral("x.pdf") : fileName, AttachmentFileType::DOCUMENT,
                                            fileName.isEmpty() ? std::nullopt : std::optional<QString>(QStringLiteral("https://files.example/f?id=1")));
        // The attachment goes through the map that the view receives, so anything lost in that
        // conversion would show up in the checks below.
        const QVariantMap tile = AttachmentTileActions::tilesOf({a}).first().toMap();
        QCOMPARE(actions.open(tile, width), result);
        // Opening in the panel must not launch the link as well, and a file without a link
        // launches nothing.
        QCOMPARE(launched.size(), result == QLatin1String("external") ? 1 : 0);
        if (result == QLatin1String("panel")) {
            // open() gives its answer without waiting for the panel, so the artifact may arrive a
            // little later.
            QTRY_VERIFY(panel.openArtifact());
            QCOMPARE(panel.openArtifact()->backendArtifactId, std::optional<QString>(a.id));
            QCOMPARE(panel.openArtifact()->title, a.fileName);
            QCOMPARE(panel.openArtifact()->openedFromConversationId, std::optional<QString>(QStringLiteral("c1")));
        } else {
            QVERIFY(!panel.openArtifact());
        }
    }

    void tilesInTheBubble_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("thumbnails");
        QTest::newRow("one pdf: a chip") << QStringList{"brief.pdf"} << "attachmentDocumentChip" << 0;
        QTest::newRow("one video: a chip, no player") << QStringList{"clip.mp4"} << "attachmentDocumentChip" << 0;
        // The number of files decides, not their type: two of the files that give a chip on their
        // own give thumbnails together.
        QTest::newRow("two pdfs: thumbnails") << QStringList{"a.pdf", "b.pdf"} << "attachmentThumbnails" << 2;
    }
    void tilesInTheBubble()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, shown);
        QFETCH(int, thumbnails);
        KitHarness kit(env->services());
        ChatService chat(kit.services().interruptDecisions(), kit.services().clock(), kit.services().http(), kit.services().frameSource());
        Message m = message("u1", "user", "See attached");
        QList<Attachment> attachments;
        for (const QString& f : files) {
            // Only ".mp4" is told apart here; the other names in the table become documents.
            attachments << tileAttachment(f, f.endsWith(QLatin1String(".mp4")) ? AttachmentFileType::VIDEO : AttachmentFileType::DOCUMENT);
        }
        m.attachments = attachments;
        chat.transcriptModel()->setMessages({m});
        QVERIFY2(loadRow(kit, chat, 0), qPrintable(kit.errors()));
        QQuickItem* block = kit.item(shown);
        QVERIFY(block);
        QVERIFY(shownOnScreen(block));
        const QList<QQuickItem*> thumbs = kit.items(QStringLiteral("attachmentThumbnail"));
        QCOMPARE(thumbs.size(), thumbnails);
        // The size is fixed at 80 by 80 whatever the file is.
        for (QQuickItem* t : thumbs) {
            QCOMPARE(t->width(), 80.0);
            QCOMPARE(t->height(), 80.0);
        }
        // The label is the extension in capitals. It is looked up only when thumbnails are
        // expected, as a chip row has no such item.
        if (thumbnails > 0) QCOMPARE(kit.item("attachmentThumbnailExtension")->property("text").toString(), QStringLiteral("PDF"));
        if (files == QStringList{"brief.pdf"}) {
            // The same colour as the pdf row of tileLooks(), now seen on the loaded item.
            QCOMPARE(kit.item("attachmentChipIcon")->property("color").value<QColor>().rgba(), 0xFFC05746u);
            QCOMPARE(kit.item("attachmentChipName")->property("text").toString(), QStringLiteral("brief.pdf"));
        }
        // The text stays below the files.
        QVERIFY(shownOnScreen(kit.item("userMessageBubble")));
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // A chip tapped in the transcript opens its file through the URL opener of its root.
    void chipTapOpensThroughItsRoot()
    {
        QList<QUrl> launched;
        // No panel is set in this test, so the tap has to end at this opener.
        env->openUrlsWith([&launched](const QUrl& url) {
            launched << url;
            return true;
        });
        KitHarness kit(env->services());
        ChatService chat(kit.services().interruptDecisions(), kit.services().clock(), kit.services().http(), kit.services().frameSource());
        Message m = message("u1", "user", "See attached");
        m.attachments = {tileAttachment(QStringLiteral("brief.pdf"), AttachmentFileType::DOCUMENT)};
        chat.transcriptModel()->setMessages({m});
        QVERIFY2(loadRow(kit, chat, 0), qPrintable(kit.errors()));
        // A real click sent to the window, so it must reach the chip through the items lying over
        // or around it.
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(kit.item("attachmentDocumentChip")));
        // Compares the whole list, so a tap that opened the file twice would fail. The address is
        // the default link of tileAttachment().
        QTRY_COMPARE(launched, QList<QUrl>{QUrl(QStringLiteral("https://files.example/f"))});
    }
};

// The class with Q_OBJECT is declared in a source file and not in a header, so its moc code is
// included below; without it the class would not link.
MORVANE_TEST(ArtifactAttachmentTest)
#include "artifact_attachment_tests.moc"
