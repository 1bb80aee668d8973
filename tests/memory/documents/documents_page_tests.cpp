/*
 * Tests the documents page's controller against the real document service, with a loopback server
 * giving the replies. PageRig holds the services and the artifact panel and makes controllers
 * whose dependencies are coroutines: one for the list, one for a single fresh record. A page asks
 * for its list without being told, so a test sets up its routes first, then makes the page and
 * waits. Opening a document goes from the shown row to a fresh record from the server and on into
 * the panel, or ends in a toast when the panel has no way to show it.
 */
#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/toast_lines.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "features/memory/documents_page_controller.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "services/document_service.h"
#include "theme/app_theme.h"
#include "utils/json.h"

#include <nlohmann/json.hpp>

#include <QTest>

using loopback::Reply;

namespace {
// The extra text starts with a comma and follows the fixed fields, so it can repeat one of them.
// With "status":"FAILED" in it the record names the status twice, and the tests rely on the later
// value winning.
QByteArray libraryRecord(const QByteArray& id, const QByteArray& extra)
{
    return R"({"id":")" + id + R"(","status":"READY","createdAt":"2026-03-03T09:00:00Z")" + extra + "}";
}

// A comma goes before a record unless it is the first. The pagination does not follow the list:
// total stays 1 even for four records, and no further page is announced.
QByteArray libraryPageOf(const QList<QByteArray>& records)
{
    QByteArray items;
    for (const QByteArray& r : records) items += (items.isEmpty() ? "" : ",") + r;
    return R"({"status":"success","data":{"items":[)" + items
        + R"(],"pagination":{"page":1,"limit":20,"total":1,"totalPages":1,"hasNext":false,"hasPrevious":false}}})";
}

// Goes through the same JSON reading as a server reply, but without a server. The parse result is
// dereferenced at once, so extra must leave the record valid JSON.
Document libraryDoc(const QByteArray& id, const QByteArray& extra)
{
    return Document::fromJson(*json::parse(libraryRecord(id, extra)));
}

// A page over the test's root: the library and the fresh records from the loopback server
// through the real document service, the panel given.
struct PageRig {
    // The order of the members matters: the panel is built from the environment's services and has
    // to be destroyed before them.
    TestEnv env;
    ArtifactPanelController panel{env.preferences(), env.services().clock(), env.services().frameSource(), {.http = &env.services().http()}};
    // Counts the lists that came back from the service, including those the page then ignores. A
    // test can so wait for a reply that has no visible effect.
    int listsAnswered = 0;
    PageRig()
    {
        startSignedInClient(env);
        env.services().toasts().attachLayer();
    }

    // The coroutines keep a pointer to this rig, so a page must not outlive it. The other way
    // round is fine, and one test drops its page early.
    std::unique_ptr<DocumentsPageController> page(bool recentOnly = false)
    {
        // The page reaches the panel through a guarded pointer, which turns null should the panel
        // go first.
        QPointer<ArtifactPanelController> held(&panel);
        DocumentsPageController::Deps deps{
            [this](QStringList formats) -> QCoro::Task<QList<Document>> {
                // The service is a local of the coroutine and so lives across the await, until its
                // reply has been turned into documents.
                DocumentService service(env.services().http());
                const QList<Document> documents = co_await service.getAvailableDocuments(formats);
                // Raised after the await, so it counts answers and not requests.
                ++listsAnswered;
                co_return documents;
            },
            [this](QString id) -> QCoro::Task<std::optional<Document>> {
                // After the await this coroutine uses its own locals and none of the lambda's
                // captures. That matters because the page holding the lambda may be gone when the
                // reply arrives.
                DocumentService service(env.services().http());
                const std::optional<Document> record = co_await service.getDocumentById(id);
                co_return record;
            },
            [held]() -> ArtifactPanelController* { return held.data(); },
            env.clock(),
            env.services().toasts()};
        return std::make_unique<DocumentsPageController>(std::move(deps), recentOnly);
    }
    // One reply serves the path whatever the query says, so these tests show the page's own
    // filtering and not the server's.
    void serveLibrary(const QList<QByteArray>& records)
    {
        env.server().route(QStringLiteral("GET"), QStringLiteral("/documents/available"), Reply::json(200, libraryPageOf(records)));
    }
    void serveRecord(const QByteArray& id, const QByteArray& record)
    {
        env.server().route(QStringLiteral("GET"), QStringLiteral("/documents/") + QString::fromUtf8(id),
                           Reply::json(200, R"({"status":"success","data":)" + record + "}"));
    }
    // The ids in the order of the page's rows, which is also the order that openDocument's index
    // counts in.
    QStringList shownIds(const DocumentsPageController& page) const
    {
        QStringList ids;
        for (const Document& d : page.shown()) ids << d.id;
        return ids;
    }
};
} // namespace

class DocumentsPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The recency, the query (lower-cased, not trimmed, tags included) and the status.
    void filters_data()
    {
        QTest::addColumn<bool>("recentOnly");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("heading");
        // An empty heading in the last column means that the heading is not checked; these are the
        // rows in which documents are shown.
        QTest::newRow("all") << false << "" << "all" << QStringList{"new", "old", "failed"} << "";
        // "old" was created on 24 February at 09:00, eight days and a quarter of an hour before
        // the clock's time. The other two are a day old and stay.
        QTest::newRow("recent hides eight days") << true << "" << "all" << QStringList{"new", "failed"} << "";
        // The search does match "Board minutes.md", but the recency has already hidden it. An
        // empty result with a search text is headed "No documents found".
        QTest::newRow("recent, searched") << true << "minutes" << "all" << QStringList{} << "No documents found";
        QTest::newRow("tag in another case") << false << "BUDGET" << "all" << QStringList{"new"} << "";
        // Two blanks are searched for as they stand. They match the double blank in "Two  spaces",
        // so "old" is found; trimmed, the search would show all three.
        QTest::newRow("blanks not trimmed") << false << "  " << "all" << QStringList{"old"} << "";
        // With no search text the heading is "No documents yet", although the library has
        // documents and it is the status that hides them.
        QTest::newRow("status hides all") << false << "" << "processing" << QStringList{} << "No documents yet";
        QTest::newRow("failed") << false << "" << "failed" << QStringList{"failed"} << "";
    }
    void filters()
    {
        QFETCH(bool, recentOnly);
        QFETCH(QString, search);
        QFETCH(QString, status);
        QFETCH(QStringList, ids);
        QFETCH(QString, heading);
        PageRig rig;
        // The clock stands at 2026-03-04 09:15.
        rig.serveLibrary({libraryRecord("new", R"(,"fileName":"Plan.md","tags":["x","Budget"])"),
                          libraryRecord("old", R"(,"fileName":"Board minutes.md","description":"Two  spaces","createdAt":"2026-02-24T09:00:00Z")"),
                          libraryRecord("failed", R"(,"fileName":"Scan.pdf","status":"FAILED")")});
        auto page = rig.page(recentOnly);
        // The list has to be in before the filters are judged, since an empty page could otherwise
        // just mean that nothing has arrived.
        QTRY_VERIFY(!page->loading());
        page->setSearchText(search);
        page->pickStatus(status);
        QCOMPARE(rig.shownIds(*page), ids);
        QCOMPARE(page->view(), ids.isEmpty() ? PageView::State::Empty : PageView::State::Ready);
        if (!heading.isEmpty()) QCOMPARE(page->emptyHeading(), heading);
        if (heading == QLatin1String("No documents yet")) QCOMPARE(page->emptyLine(), QStringLiteral("Upload documents to get started"));
        QCOMPARE(page->title(), recentOnly ? QStringLiteral("New Documents") : QStringLiteral("Documents"));
    }

    // The cards: the preview, three tags, the size, the failed box only with an error text.
    void cards()
    {
        PageRig rig;
        // The four records differ in what they leave out: "a" has an empty description, "b" none
        // and no error, "c" an error text, and "d" a format that cannot be opened.
        rig.serveLibrary({libraryRecord("a", R"(,"fileName":"A.md","description":"","tags":["1","2","3","4","5"],"size":1536)"),
                          libraryRecord("b", R"(,"fileName":"B.pdf","status":"FAILED")"),
                          libraryRecord("c", R"(,"fileName":"C.pdf","status":"FAILED","error":"Unreadable scan")"),
                          libraryRecord("d", R"(,"fileName":"D.zip")")});
        auto page = rig.page();
        QTRY_VERIFY(!page->loading());
        const QVariantList cards = page->cards();
        QCOMPARE(cards.size(), 4);
        const auto card = [&](int i) { return cards.at(i).value<LibraryDocumentCard>(); };
        QVERIFY(card(0).hasDescription);
        QCOMPARE(card(0).description, QStringLiteral("No description available"));
        QCOMPARE(card(0).tags, (QStringList{"1", "2", "3"}));
        // 1536 bytes divided by 1024 give 1.5. A record without a size gets an empty text, not
        // "0", as card 1 shows below.
        QCOMPARE(card(0).sizeText, QStringLiteral("1.5 KB"));
        QVERIFY(card(0).openable);
        QCOMPARE(card(0).badgeText, QStringLiteral("READY"));
        QVERIFY(!card(1).hasDescription);
        QCOMPARE(card(1).badgeText, QStringLiteral("FAILED"));
        // A failed status alone gives no error text; the badge already tells of it. The text comes
        // from the record's own error field, as in card 2.
        QCOMPARE(card(1).errorText, QString());
        QCOMPARE(card(1).sizeText, QString());
        QCOMPARE(card(2).errorText, QStringLiteral("Unreadable scan"));
        QVERIFY(!card(3).openable);
    }

    void labels()
    {
        // No key means no restriction, one key gives its own label, and from two keys on the label
        // is a count.
        QCOMPARE(library_documents::formatLabel({}), QStringLiteral("All formats"));
        QCOMPARE(library_documents::formatLabel({QStringLiteral("documents")}), QStringLiteral("PDF"));
        QCOMPARE(library_documents::formatLabel({QStringLiteral("images"), QStringLiteral("data")}), QStringLiteral("2 formats"));
        QCOMPARE(library_documents::statusLabel(std::nullopt), QStringLiteral("All statuses"));
        QCOMPARE(library_documents::statusLabel(DocumentStatus::ready), QStringLiteral("Ready"));
        // The name has no extension, so the type decides. Without a type as well, as in the last
        // check, there is no format.
        QCOMPARE(library_documents::formatFor(libraryDoc("x", R"(,"fileName":"Field notes","mimeType":"text/plain")")), DocumentFormat::markdown);
        QCOMPARE(library_documents::formatFor(libraryDoc("x", R"(,"fileName":"Sheet","mimeType":"application/vnd.ms-excel")")), DocumentFormat::xlsx);
        QCOMPARE(library_documents::formatFor(libraryDoc("x", R"(,"fileName":"Field notes")")), std::nullopt);
    }

    // The chosen keys go to the server; the reply for images alone, arriving after the one for
    // images and videos, never replaces the later list.
    void olderFormatReplyDropped()
    {
        PageRig rig;
        // The answer depends on the formats asked for: images alone come after 400 ms, images with
        // videos at once, and the page's first request gets an empty list. For other paths the
        // fallback declines.
        rig.env.server().setFallback([](const loopback::Request& r) -> std::optional<Reply> {
            if (r.path != QLatin1String("/documents/available")) return std::nullopt;
            const QString formats = r.queryValue(QStringLiteral("formats"));
            if (formats == QLatin1String("images"))
                return Reply::json(200, libraryPageOf({libraryRecord("img", R"(,"fileName":"a.png")")})).withDelay(400);
            if (formats == QLatin1String("images,videos"))
                return Reply::json(200, libraryPageOf({libraryRecord("img", R"(,"fileName":"a.png")"), libraryRecord("vid", R"(,"fileName":"b.mp4")")}));
            return Reply::json(200, libraryPageOf({}));
        });
        auto page = rig.page();
        QTRY_VERIFY(!page->loading());
        // The two toggles follow each other without waiting, so the slower request is still under
        // way when the second goes out. The second reply therefore overtakes the first.
        page->toggleFormat(QStringLiteral("images"));
        page->toggleFormat(QStringLiteral("videos"));
        QCOMPARE(page->formatLabel(), QStringLiteral("2 formats"));
        QTRY_COMPARE(rig.shownIds(*page), (QStringList{"img", "vid"}));
        // The slow reply for images alone comes last and changes nothing.
        QTRY_COMPARE_WITH_TIMEOUT(rig.listsAnswered, 3, 10000);
        // The count rises before the page itself has the late list. Settling gives the page time
        // to take it in, so that a wrong replacement would show in the next comparison.
        QVERIFY(settle());
        QCOMPARE(rig.shownIds(*page), (QStringList{"img", "vid"}));
        // The first request is the one made on opening the page, so the one for images alone is at
        // index 1.
        const QList<loopback::Request> asked = rig.env.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/documents/available"));
        QCOMPARE(asked.at(1).queryValue(QStringLiteral("formats")), QStringLiteral("images"));
        QCOMPARE(asked.at(1).queryValue(QStringLiteral("limit")), QStringLiteral("20"));
    }

    // The page with a card of each status and the format menu open, in both themes.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        PageRig rig;
        // The records cover ready, processing, failed and queued, with a description, a summary or
        // an error where the card has a place for it. Four tags are given to show the cut to
        // three.
        rig.serveLibrary({libraryRecord("a", R"(,"fileName":"Launch plan.md","description":"The plan for the spring launch.","tags":["plan","spring","launch","q2"],"size":20480)"),
                          libraryRecord("b", R"(,"fileName":"Interview transcript.md","status":"PROCESSING","summary":"The mayor on housing")"),
                          libraryRecord("c", R"(,"fileName":"Scanned letter.pdf","status":"FAILED","error":"The scan could not be read.")"),
                          libraryRecord("d", R"(,"fileName":"Budget.csv","status":"QUEUED","size":2048)")});
        auto page = rig.page();
        QTRY_VERIFY(!page->loading());
        KitHarness harness(rig.env.services());
        AppTheme::of(rig.env.services()).setDark(dark);
        QQuickWindow* window = harness.load("property DocumentsPageController pageController: null\n"
                                            "Loader { anchors.fill: parent; active: window.pageController !== null\n"
                                            "  sourceComponent: DocumentsPage { controller: window.pageController } }",
                                            1280, 900, "import Morvane.Memory\n");
        QVERIFY2(window, qPrintable(harness.errors()));
        // The QML gets a bare pointer and the unique_ptr keeps the ownership. The page is declared
        // before the harness and so outlives it.
        window->setProperty("pageController", QVariant::fromValue(page.get()));
        QTRY_VERIFY(harness.item(QStringLiteral("documentCard_c")) && harness.item(QStringLiteral("documentCard_c"))->isVisible());
        QObject* menu = harness.object(QStringLiteral("documentsFormatMenu"));
        QVERIFY(menu);
        QMetaObject::invokeMethod(menu, "show");
        // The menu fades in, so being visible is not enough: the picture is taken at full opacity,
        // or it would catch the fade at a chance moment.
        QTRY_VERIFY(menu->property("visible").toBool() && menu->property("opacity").toDouble() == 1.0);
        const QImage image = saveGalleryShot(window, QStringLiteral(MORVANE_DOCUMENTS_SHOTS_OUT),
                                             dark ? QStringLiteral("documents_page_dark.png") : QStringLiteral("documents_page_light.png"));
        QVERIFY(!image.isNull());
        // Takes the view down while its controller still exists, and the wait that follows
        // confirms it.
        window->setProperty("pageController", QVariant::fromValue<DocumentsPageController*>(nullptr));
        QTRY_VERIFY(!harness.item(QStringLiteral("documentsPage")));
    }

    // What the panel cannot show gives the "Document: " toast and leaves the panel alone.
    void unshowableGivesAToast()
    {
        PageRig rig;
        // The record has neither an extension nor a type, so no format can be found for it.
        rig.serveLibrary({libraryRecord("x", R"(,"fileName":"Field notes")")});
        auto page = rig.page();
        QTRY_COMPARE(page->shown().size(), 1);
        page->openDocument(0);
        // Checked without waiting, because the decision is made from the listed record within the
        // call. The request count at the end confirms that no fresh record was fetched for it.
        QVERIFY(!rig.panel.loading() && !rig.panel.hasArtifact());
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList{QStringLiteral("info|Document: Field notes|")});
        QCOMPARE(rig.env.server().count(QStringLiteral("GET"), QStringLiteral("/documents/x")), 0);
    }

    // A fresh record without a URL (the listed one had one) puts the processing sentence in
    // the panel.
    void freshRecordWithoutUrl()
    {
        PageRig rig;
        // The listed record is ready and has a URL, while the fresh one is processing and has
        // none. The expected sentence shows that the fresh record decides. The \/ is JSON's way to
        // write a plain slash.
        rig.serveLibrary({libraryRecord("p", R"(,"fileName":"Notes.md","documentUrl":"http:\/\/127.0.0.1:1\/x.md")")});
        rig.serveRecord("p", libraryRecord("p", R"(,"fileName":"Notes.md","status":"PROCESSING")"));
        auto page = rig.page();
        QTRY_COMPARE(page->shown().size(), 1);
        page->openDocument(0);
        QTRY_VERIFY(!rig.panel.loading());
        QCOMPARE(rig.panel.error(), QStringLiteral("This document is still processing. Try again in a moment."));
    }

    // A document that may be saved opens with its save URL and takes the lease; the manuscript
    // flag marks the buffer. The page may go mid-open: the panel still ends opened.
    void opensForSavingAndMarksTheManuscript_data()
    {
        QTest::addColumn<bool>("manuscript");
        QTest::addColumn<bool>("leavePage");
        QTest::newRow("manuscript") << true << false;
        QTest::newRow("not a manuscript") << false << false;
        QTest::newRow("page left mid-open") << true << true;
    }
    void opensForSavingAndMarksTheManuscript()
    {
        // The row in which the page is left is a manuscript too, so it also shows that the flag
        // reaches the buffer without the page.
        QFETCH(bool, manuscript);
        QFETCH(bool, leavePage);
        PageRig rig;
        // The id holds a slash, written as %2F in the URL so that it stays one path segment. The
        // routes below are given with the slash decoded.
        const QByteArray url = rig.env.server().origin().toUtf8() + "/documents/m%2F1/content";
        // The listed record has no save permission, no URL and an older name, so what the panel
        // shows further down must come from the fresh record.
        rig.serveLibrary({libraryRecord("m/1", R"(,"fileName":"Manifesto","mimeType":"text/markdown")")});
        // The answer is held back for 200 ms in the row that leaves the page, so that the page is
        // gone before it arrives. Otherwise there is no delay.
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/documents/m/1"),
                               Reply::json(200, R"({"status":"success","data":)"
                                                    + libraryRecord("m/1", R"(,"fileName":"Manifesto v2","mimeType":"text/markdown","canSave":true,"contentHash":"h1","documentUrl":")"
                                                                               + url + R"(","metadata":{"manuscript":)" + (manuscript ? "true" : "false") + "}")
                                                    + "}")
                                   .withDelay(leavePage ? 200 : 0));
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/documents/m/1/content"), Reply::text(200, "# Manifesto\n", "text/markdown"));
        rig.env.server().route(QStringLiteral("POST"), QStringLiteral("/documents/m/1/write-lease"),
                               Reply::json(200, R"({"status":"success","data":{"leaseToken":"L","expiresAt":"2026-03-04T10:15:02Z"}})"));
        auto page = rig.page();
        QTRY_COMPARE(page->shown().size(), 1);
        page->openDocument(0);
        // Loading is already on when openDocument returns, before any reply. The later wait for
        // its end would otherwise pass too early.
        QVERIFY(rig.panel.loading());
        // Destroys the controller in the middle of the open. The rig keeps the panel and the
        // services alive, so the rest can still finish.
        if (leavePage) page.reset();
        QTRY_VERIFY_WITH_TIMEOUT(rig.panel.hasArtifact() && !rig.panel.loading(), 10000);
        QVERIFY(rig.panel.error().isEmpty());
        QCOMPARE(rig.panel.artifactTitle(), QStringLiteral("Manifesto v2"));
        // The wait above made sure that an artifact is open, so the result can be dereferenced.
        const OpenArtifact open = *rig.panel.openArtifact();
        QCOMPARE(open.backendArtifactId, std::optional<QString>(QStringLiteral("m/1")));
        const auto* source = std::get_if<UrlSource>(&open.source);
        QVERIFY(source);
        // The save URL is a path without the server's origin, and the id in it keeps its %2F.
        QCOMPARE(source->saveUrl, std::optional<QString>(QStringLiteral("/documents/m%2F1/content")));
        // The lease is asked for separately from the download, so its request is waited for. One
        // open must lead to one lease.
        QTRY_COMPARE(rig.env.server().count(QStringLiteral("POST"), QStringLiteral("/documents/m/1/write-lease")), 1);
        // The type text/markdown leads to a markdown buffer; for any other kind of buffer the cast
        // gives null and the check below stops the test.
        auto* buffer = qobject_cast<MarkdownBuffer*>(open.artifact.data());
        QVERIFY(buffer);
        QCOMPARE(buffer->manuscript(), manuscript ? MarkdownBuffer::Manuscript::yes : MarkdownBuffer::Manuscript::no);
    }
};

MORVANE_TEST(DocumentsPageTest)
#include "documents_page_tests.moc"
