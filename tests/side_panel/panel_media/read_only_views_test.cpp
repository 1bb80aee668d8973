// The PDF view, the image's header actions and the download-only view: the download family's
// rows, the PDF's refresh only with a backend id, its copied and opened link, and the image
// editor's route.

#include "media_fixture.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/side_panel/panel_media/download_only_view_model.h"
#include "features/side_panel/panel_media/image_header_actions.h"
#include "features/side_panel/panel_media/image_view_model.h"
#include "features/side_panel/panel_media/pdf_view_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using loopback::Reply;

// Each test makes its own MediaFixture and gives a view model the panel only after a file has been
// opened in it. The fixture is declared before the view models, which get a plain pointer to its
// panel, so they are destroyed first.
class ReadOnlyViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One table for the three members that differ: what is downloaded, whether it has a backend
    // id, the first and the refreshed link's answers, and what the user is told.
    void downloadFamily_data()
    {
        // Any kind other than pdf or docx takes the pptx branch of the test.
        QTest::addColumn<QString>("kind"); // pdf, docx, pptx
        QTest::addColumn<bool>("withId");
        QTest::addColumn<int>("staleStatus");
        QTest::addColumn<int>("freshStatus");
        // How many times a fresh link is asked for. It is 0 when the first link works, when the
        // failure is not an expiry, and when there is no id to ask with.
        QTest::addColumn<int>("lookups");
        // The suggested name and the extension, joined by a bar. Empty means the save dialog must
        // not be asked at all.
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QStringList>("actions");
        const QStringList retry{"Retry"};
        QTest::newRow("pdf saved") << "pdf" << true << 200 << 200 << 0 << "Brief.pdf|pdf" << "success|PDF saved|" << QStringList();
        // The old link answers 410, one lookup gives the new link, that one answers 200, and only
        // then is the dialog asked.
        QTest::newRow("pdf expired, refreshed") << "pdf" << true << 410 << 200 << 1 << "Brief.pdf|pdf" << "success|PDF saved|" << QStringList();
        // 401 counts as expired just as 410 does. With no id there is nothing to look a fresh link
        // up by, so the 200 waiting behind the new link is never reached.
        QTest::newRow("pdf without id: expired at once") << "pdf" << false << 401 << 200 << 0 << ""
                                                         << "error|This preview timed out|Refresh to reload it." << retry;
        // A 500 is not an expiry: even with an id no fresh link is asked for, and the toast
        // carries no Retry.
        QTest::newRow("pdf other failure") << "pdf" << true << 500 << 200 << 0 << "" << "error|Couldn't download this PDF|Please try again."
                                           << QStringList();
        QTest::newRow("docx saved") << "docx" << true << 200 << 200 << 0 << "Brief.docx|docx" << "success|Saved|" << QStringList();
        // The refreshed link is refused with 403, which also counts as timed out. The lookup count
        // stays at 1, so a second expiry ends the download instead of starting another refresh.
        QTest::newRow("pptx expired twice") << "pptx" << true << 410 << 403 << 1 << "" << "error|This link timed out|Refresh to try again."
                                            << retry;
        QTest::newRow("docx without id: expired at once") << "docx" << false << 410 << 200 << 0 << ""
                                                          << "error|This link timed out|Refresh to try again." << retry;
        // The missing id does not turn every failure into a timeout: a 404 keeps the general
        // message and offers no Retry.
        QTest::newRow("docx other failure") << "docx" << false << 404 << 200 << 0 << "" << "error|Couldn't download the file|Please try again."
                                            << QStringList();
    }
    void downloadFamily()
    {
        QFETCH(QString, kind);
        QFETCH(bool, withId);
        QFETCH(int, staleStatus);
        QFETCH(int, freshStatus);
        QFETCH(int, lookups);
        QFETCH(QString, offered);
        QFETCH(QString, toast);
        QFETCH(QStringList, actions);
        MediaFixture f;
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/storage/old"), Reply::text(staleStatus, "bytes"));
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/storage/new"), Reply::text(freshStatus, "bytes"));
        // This is the link a lookup hands out. It is set for every row, so a row with 0 lookups
        // shows that none was asked for, not that none was to be had.
        f.freshUrl = f.url(QStringLiteral("/storage/new"));
        const std::optional<QString> id = withId ? std::optional<QString>(QStringLiteral("a1")) : std::nullopt;
        const QString link = f.url(QStringLiteral("/storage/old"));
        // The two view models are different types, so these two functions let one set of checks
        // drive either. They capture locals by reference and must not outlive this test.
        std::function<bool()> saving;
        std::function<void()> download;
        PdfViewModel pdf;
        DownloadOnlyViewModel file;
        if (kind == QLatin1String("pdf")) {
            f.openUrlFile<PdfArtifact>(DocumentFormat::pdf, link, QStringLiteral("Brief"), id);
            pdf.setPanel(f.panel.get());
            saving = [&] { return pdf.saving(); };
            download = [&] { pdf.download(); };
        } else if (kind == QLatin1String("docx")) {
            f.openUrlFile<DocxArtifact>(DocumentFormat::docx, link, QStringLiteral("Brief"), id);
            file.setPanel(f.panel.get());
        } else {
            f.openUrlFile<PptxArtifact>(DocumentFormat::pptx, link, QStringLiteral("Brief"), id);
            file.setPanel(f.panel.get());
        }
        // Still empty unless the pdf branch filled it, so docx and pptx both end up on the
        // download-only view model.
        if (!saving) {
            saving = [&] { return file.saving(); };
            download = [&] { file.download(); };
        }
        download();
        // Saving has to be true as soon as download() returns. Without this check the wait below
        // could pass before the download had even begun.
        QVERIFY(saving());
        QTRY_VERIFY(!saving());
        QCOMPARE(f.lookups, lookups);
        // Comparing the whole list also catches a dialog that is asked twice, for instance once
        // for each link.
        QCOMPARE(f.dialog->asked, offered.isEmpty() ? QStringList() : QStringList{offered});
        // Exactly one toast is expected, so a refresh that happens on the way must not announce
        // itself.
        QCOMPARE(toastLines(f.env.services().toasts()), QStringList{toast});
        QCOMPARE(lastToastActions(f.env.services().toasts()), actions);
    }

    void cancelledDialogShowsNothing()
    {
        // The nullopt makes the fixture's save dialog answer without a chosen file, as when the
        // user cancels.
        MediaFixture f(std::nullopt);
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/f.pdf"), Reply::text(200, "%PDF"));
        f.openUrlFile<PdfArtifact>(DocumentFormat::pdf, f.url(QStringLiteral("/f.pdf")), QStringLiteral("Brief"), QStringLiteral("a1"));
        PdfViewModel pdf;
        pdf.setPanel(f.panel.get());
        pdf.download();
        QTRY_VERIFY(!pdf.saving());
        // The dialog was reached, so the missing toast below comes from the cancel and not from a
        // download that never got that far.
        QCOMPARE(f.dialog->asked.size(), 1);
        QVERIFY(toastLines(f.env.services().toasts()).isEmpty());
    }

    // The page's expiry: refreshed once only with a backend id; a copied link is the current one.
    void pdfPage()
    {
        MediaFixture f;
        f.freshUrl = f.url(QStringLiteral("/storage/new.pdf"));
        f.openUrlFile<PdfArtifact>(DocumentFormat::pdf, f.url(QStringLiteral("/storage/old.pdf")), QStringLiteral("Brief"), std::nullopt);
        PdfViewModel withoutId;
        withoutId.setPanel(f.panel.get());
        QCOMPARE(withoutId.pageUrl(), f.url(QStringLiteral("/storage/old.pdf")));
        // The key joins the link and a number that is 0 on a fresh view, so another link gives
        // another key.
        QCOMPARE(withoutId.viewKey(), QStringLiteral("pdf-") + f.url(QStringLiteral("/storage/old.pdf")) + QStringLiteral("-0"));
        // The status is handed in directly, so no page has to load in a browser here.
        withoutId.onReceivedHttpError(401);
        // Lets pending work run first, so that a lookup count of 0 means none was made rather than
        // none yet.
        QVERIFY(settle());
        QCOMPARE(withoutId.viewState(), PdfViewModel::ViewState::TimedOut);
        QCOMPARE(f.lookups, 0);

        f.openUrlFile<PdfArtifact>(DocumentFormat::pdf, f.url(QStringLiteral("/storage/old.pdf")), QStringLiteral("Brief"), QStringLiteral("a1"));
        PdfViewModel pdf;
        pdf.setPanel(f.panel.get());
        pdf.onReceivedHttpError(410);
        QVERIFY(settle());
        // With an id the same kind of failure leads back to Loading on the fresh link instead of
        // TimedOut.
        QCOMPARE(pdf.viewState(), PdfViewModel::ViewState::Loading);
        QCOMPARE(pdf.pageUrl(), *f.freshUrl);
        // 404 is not an expiry, so the message is there at once and nothing has to settle first.
        pdf.onReceivedHttpError(404);
        QCOMPARE(pdf.messageText(), QStringLiteral("Couldn't load this PDF. Try again."));
        // Copying still works while the view shows its error, and it takes the refreshed link, not
        // the one the file was opened with.
        pdf.copyLink();
        QCOMPARE(QGuiApplication::clipboard()->text(), *f.freshUrl);
        // The only toast is the one for copying: neither the refresh nor the failed load raised
        // one.
        QCOMPARE(toastLines(f.env.services().toasts()), QStringList{"success|Link copied|"});
        // The download takes the refreshed link too.
        QCOMPARE(pdf.downloader().currentUrl(), *f.freshUrl);
    }

    // The panel's picture: a failed load of an image the server knows refreshes its link once and
    // loads the fresh one; a second failure, or an image without a backend id, shows the error.
    void imageLinkRefresh_data()
    {
        QTest::addColumn<bool>("withId");
        QTest::addColumn<int>("lookups");
        // The test fails this image twice, yet the count stays at 1.
        QTest::newRow("with id: one fresh link") << true << 1;
        QTest::newRow("without id: the error at once") << false << 0;
    }
    void imageLinkRefresh()
    {
        QFETCH(bool, withId);
        QFETCH(int, lookups);
        MediaFixture f;
        f.freshUrl = f.url(QStringLiteral("/storage/new.png"));
        const QString stale = f.url(QStringLiteral("/storage/old.png"));
        f.openUrlFile<ImageArtifact>(DocumentFormat::image, stale, QStringLiteral("Team photo"),
                                     withId ? std::optional<QString>(QStringLiteral("img 1")) : std::nullopt);
        ImageViewModel image;
        image.setPanel(f.panel.get());
        QCOMPARE(image.currentUrl(), stale);
        QCOMPARE(image.viewState(), ImageViewModel::ViewState::Loading);
        // The report carries no status, so unlike the PDF view the image cannot tell an expired
        // link from another failure.
        image.onImageFailed();
        QVERIFY(settle());
        QCOMPARE(f.lookups, lookups);
        if (withId) {
            QCOMPARE(image.viewState(), ImageViewModel::ViewState::Loading);
            QCOMPARE(image.currentUrl(), *f.freshUrl);
            // The fresh link fails too. The one refresh is used up, so this failure has to end in
            // the error.
            image.onImageFailed();
            QVERIFY(settle());
            QCOMPARE(f.lookups, 1); // once only
        }
        // Both rows meet here in the error: with an id after the second failure, without one after
        // the first.
        QVERIFY(image.viewState() != ImageViewModel::ViewState::Loading);
        QVERIFY(!image.messageText().isEmpty());
        // The error is not final: after a retry, a picture that loads brings the view to Ready.
        image.retry();
        image.onImageReady();
        QCOMPARE(image.viewState(), ImageViewModel::ViewState::Ready);
    }

    void openInBrowser_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://files.example/brief.pdf?sig=1" << true;
        // A space in the host and a percent sign without two hex digits after it make this an
        // invalid URL.
        QTest::newRow("does not parse") << "http://exa mple.com/%zz" << false;
        // This one parses, so it has to be turned down for its scheme.
        QTest::newRow("not a web address") << "javascript:alert(1)" << false;
        QTest::newRow("a file") << "file:///etc/passwd" << false;
        // The scheme is right but the host is empty, so checking the scheme alone would let it
        // through.
        QTest::newRow("no host") << "https:///brief.pdf" << false;
    }
    void openInBrowser()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        MediaFixture f;
        QList<QUrl> asked;
        // Takes the place of the system's opener, so no real browser starts, and records each
        // address that gets this far.
        f.env.openUrlsWith([&](const QUrl& url) {
            asked << url;
            return true;
        });
        f.openUrlFile<PdfArtifact>(DocumentFormat::pdf, link, QStringLiteral("Brief"), std::nullopt);
        PdfViewModel pdf;
        pdf.setPanel(f.panel.get());
        pdf.openExternal();
        QCOMPARE(asked.size(), opened ? 1 : 0);
    }

    void imageActions_data()
    {
        QTest::addColumn<bool>("withId");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("with id: saved") << true << 200 << "success|Saved|";
        QTest::newRow("without id: no editor, still saved") << false << 200 << "success|Saved|";
        // The image has an id and a fresh link is ready, yet the download must not look it up. The
        // message part is left empty because the test checks it separately.
        QTest::newRow("expired: said so, no refresh") << true << 410 << "error|Couldn't download this image|";
    }
    void imageActions()
    {
        QFETCH(bool, withId);
        QFETCH(int, status);
        QFETCH(QString, toast);
        MediaFixture f;
        f.freshUrl = f.url(QStringLiteral("/storage/new.png"));
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/storage/photo.png"), Reply::text(status, "png", "image/png"));
        const QString link = f.url(QStringLiteral("/storage/photo.png"));
        f.openUrlFile<ImageArtifact>(DocumentFormat::image, link, QStringLiteral("Team photo"),
                                     withId ? std::optional<QString>(QStringLiteral("img 1")) : std::nullopt);
        ImageHeaderActions actions;
        QStringList pushed;
        QVariant extra;
        actions.setRoutePusher([&](const QString& location, const QVariant& given) {
            pushed << location;
            extra = given;
        });
        actions.setPanel(f.panel.get());
        QCOMPARE(actions.editEnabled(), withId);
        // Called even when editing is disabled: without an id it must push nothing by itself, not
        // rely on a greyed-out button.
        actions.openEditor();
        if (withId) {
            // The id is percent-encoded in the route, so img 1 becomes img%201, while the
            // arguments below carry it as it is.
            QCOMPARE(pushed, QStringList{"/documents/image/img%201/editor"});
            QVERIFY(extraIsOfType(extra, "ImageEditorPageArgs"));
            const auto args = extra.value<ImageEditorPageArgs>();
            QCOMPARE(args.documentId, QStringLiteral("img 1"));
            QCOMPARE(args.imageSource, link);
            QCOMPARE(args.fileName, QStringLiteral("Team photo"));
            QCOMPARE(args.conversationId, QStringLiteral("c1")); // none of its own: the active one
        } else {
            QVERIFY(pushed.isEmpty());
        }
        actions.download();
        QVERIFY(actions.saving());
        QTRY_VERIFY(!actions.saving());
        QCOMPARE(f.lookups, 0);
        QCOMPARE(toastLines(f.env.services().toasts()).size(), 1);
        // Only the start is compared, since the failure's message follows it. The whole toast is
        // printed when the check fails.
        QVERIFY2(toastLines(f.env.services().toasts()).first().startsWith(toast), qPrintable(toastLines(f.env.services().toasts()).first()));
        // The title has no extension of its own, so Team photo is offered as Team photo.png.
        if (status == 200) QCOMPARE(f.dialog->asked, QStringList{"Team photo.png|png"});
        else QVERIFY(toastLines(f.env.services().toasts()).first().size() > toast.size()); // the friendly message of the fetch's failure
    }
};

MORVANE_TEST(ReadOnlyViewsTest)
#include "read_only_views_test.moc"
