/*
 * Tests the way from a library document to an artifact bound to a chat: the rule that gives a
 * document its kind, the model that loads, filters and hands over a pick, the sheet that shows it,
 * and the chat view and attach button that lead to it. A pick takes two steps throughout: the
 * model notes the chosen row and asks its dialog to close, and the artifact is handed over once
 * the dialog reports that it has closed. The model and sheet tests feed the model with a loader
 * made in the test, while the chat test lets the loopback server answer. Loading is asynchronous,
 * so tests wait for the model's state before they filter or pick.
 */
#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/memory/document_picker_model.h"
#include "features/memory/memory_feature.h"
#include "features/notes/notes_feature.h"
#include "models/document.h"
#include "theme/app_theme.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/chat/service/chat_service.h"
#include "state/floating_composer_session.h"
#include "utils/json.h"
#include "features/chat/view/chat_view_controller.h"
#include "features/composer/input_bar_controller.h"

#include <nlohmann/json.hpp>
#include <cmath>

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using loopback::Reply;

namespace {
// Builds a ready document. An empty MIME type or summary leaves the field unset, so a data row
// with "" tests a document that has no type at all, not one with an empty type.
Document pickerDocument(const QString& id, const QString& fileName, const QString& mime = {}, const QString& summary = {},
                        bool withUrl = true)
{
    Document d;
    d.id = id;
    d.fileName = fileName;
    if (!mime.isEmpty()) d.mimeType = mime;
    if (!summary.isEmpty()) d.summary = summary;
    if (withUrl) d.documentUrl = QStringLiteral("http://127.0.0.1/files/") + id;
    d.status = DocumentStatus::ready;
    d.createdAt = QDateTime::fromString(QStringLiteral("2026-03-04T08:15:02Z"), Qt::ISODate);
    return d;
}

// Five documents of which four are offered, as the PDF has no supported kind. Row numbers in the
// model skip it: md is 0, csv 1, txt 2 and bare 3.
QList<Document> mixedLibrary()
{
    return {pickerDocument("md", "Plan.md", {}, "Our launch"), pickerDocument("csv", "Budget.csv"),
            pickerDocument("pdf", "Brief.pdf", "application/pdf"), pickerDocument("txt", "NOTES.TXT"),
            pickerDocument("bare", "Field notes", "text/plain", "Interview with the mayor", false)};
}

// The list is captured by value, so the loader can still be called when the caller's list is gone.
// It is a coroutine because the model awaits its loader, here without a server behind it.
DocumentPickerModel::Loader serving(QList<Document> documents)
{
    return [documents]() -> QCoro::Task<QList<Document>> { co_return documents; };
}

// Keeps the model's order, so one comparison of the ids checks both which documents are offered
// and how they are ordered.
QStringList offeredIds(const DocumentPickerModel& model)
{
    QStringList ids;
    for (const Document& d : model.entries()) ids << d.id;
    return ids;
}

// The library's reply for a list of record objects.
QByteArray libraryPage(const QByteArray& items)
{
    // The pagination is fixed and says that no page follows, so this one reply stands for the
    // whole library.
    return R"({"status":"success","data":{"items":[)" + items
        + R"(],"pagination":{"page":1,"limit":100,"total":1,"totalPages":1,"hasNext":false,"hasPrevious":false}}})";
}
} // namespace

class DocumentPickerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty kind means that the document is not supported. The rows show that case does not
    // matter in the extension or the type, and that a type can give the kind when the name has no
    // extension.
    void kindOf_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QString>("kind");
        QTest::newRow("TXT in capitals") << "NOTES.TXT" << "" << "markdown";
        QTest::newRow("markdown") << "a.markdown" << "" << "markdown";
        // The extension settles this one: application/octet-stream names no kind, yet the file
        // counts as CSV.
        QTest::newRow("csv") << "a.csv" << "application/octet-stream" << "csv";
        QTest::newRow("xlsx") << "a.XLSX" << "" << "xlsx";
        QTest::newRow("xls through its type") << "a.xls" << "application/vnd.ms-excel" << "xlsx";
        // The .xls ending is not enough by itself. The same name in the row above becomes xlsx
        // because its type is application/vnd.ms-excel.
        QTest::newRow("xls alone") << "a.xls" << "" << "";
        QTest::newRow("no extension, plain text") << "Field notes" << "TEXT/PLAIN" << "markdown";
        QTest::newRow("csv type") << "export" << "application/csv" << "csv";
        QTest::newRow("pdf") << "Brief.pdf" << "application/pdf" << "";
    }
    void kindOf()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, mime);
        QFETCH(QString, kind);
        QCOMPARE(document_picker::kindOf(pickerDocument("d", fileName, mime)), kind);
    }

    // The offered entries and the empty texts under the search and the chips.
    void offered_data()
    {
        QTest::addColumn<QList<Document>>("library");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("emptyText");
        // The long text belongs to a library looked at without search or chips. Once either is set
        // the text is "No matches.", and the rows check it even where entries are offered.
        const QString none = QStringLiteral("No supported documents in your library yet.\nUpload a CSV, Markdown, or Excel file via the Documents page.");
        const QList<Document> unsupported{pickerDocument("pdf", "Brief.pdf", "application/pdf"), pickerDocument("img", "Poster.png", "image/png"),
                                          pickerDocument("vid", "Rally.mp4", "video/mp4")};
        QTest::newRow("all") << mixedLibrary() << "" << QStringList{} << QStringList{"md", "csv", "txt", "bare"} << none;
        // The search is trimmed and its case ignored, so "  MAYOR " finds "Interview with the
        // mayor". That is a summary, which shows that the search looks beyond file names.
        QTest::newRow("summary only") << mixedLibrary() << "  MAYOR " << QStringList{} << QStringList{"bare"} << "No matches.";
        // Blanks are treated in two ways: trimmed they filter nothing, so all four documents stay,
        // but the empty text goes by the search as typed and so reads "No matches.".
        QTest::newRow("blanks filter nothing") << mixedLibrary() << "   " << QStringList{} << QStringList{"md", "csv", "txt", "bare"} << "No matches.";
        QTest::newRow("csv chip") << mixedLibrary() << "" << QStringList{"csv"} << QStringList{"csv"} << "No matches.";
        QTest::newRow("excel chip, none") << mixedLibrary() << "" << QStringList{"xlsx"} << QStringList{} << "No matches.";
        QTest::newRow("only pdf, image, video") << unsupported << "" << QStringList{} << QStringList{} << none;
        // The same library as in the row above and equally empty, but three blanks in the search
        // are enough to change the text.
        QTest::newRow("blanks over nothing") << unsupported << "   " << QStringList{} << QStringList{} << "No matches.";
    }
    void offered()
    {
        QFETCH(QList<Document>, library);
        QFETCH(QString, search);
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, ids);
        QFETCH(QString, emptyText);
        TestEnv env;
        // No pick is made in this test, so the callback for it is left empty.
        DocumentPickerModel model(serving(library), env.clock(), {});
        // The load has to end first: the state is compared below with Empty or Entries, and
        // Loading would be neither.
        QTRY_VERIFY(model.state() != DocumentPickerModel::State::Loading);
        model.setSearchText(search);
        // No chip is on at the start, so a single toggle switches a kind on; a second one for the
        // same kind would switch it off again.
        for (const QString& kind : kinds) model.toggleKind(kind);
        QCOMPARE(offeredIds(model), ids);
        QCOMPARE(model.state(), ids.isEmpty() ? DocumentPickerModel::State::Empty : DocumentPickerModel::State::Entries);
        QCOMPARE(model.emptyText(), emptyText);
    }

    // The pick: a referenced artifact of the entry's kind, without a download URL when the
    // document has none, handed over only once the dialog has closed.
    void pickAfterTheDialogCloses()
    {
        TestEnv env;
        std::optional<BoundArtifact> picked;
        // The callback writes into picked, which is declared before the model and therefore
        // outlives it.
        DocumentPickerModel model(serving(mixedLibrary()), env.clock(), [&](const BoundArtifact& a) { picked = a; });
        QTRY_COMPARE(model.state(), DocumentPickerModel::State::Entries);
        // The spy has to be connected before the pick, because the signal is counted straight
        // afterwards without waiting.
        QSignalSpy closeAsked(&model, &DocumentPickerModel::closeRequested);
        model.pick(3); // "Field notes": no URL
        QCOMPARE(closeAsked.count(), 1);
        // The pick is still held back at this point. Handing it over now would let the receiver
        // act while the dialog is open.
        QVERIFY(!picked);
        model.dialogClosed();
        QVERIFY(picked);
        QCOMPARE(picked->artifactId, QStringLiteral("bare"));
        QCOMPARE(picked->kind, QStringLiteral("markdown"));
        QCOMPARE(picked->fileName, QStringLiteral("Field notes"));
        QCOMPARE(picked->role, BoundArtifactRole::referenced);
        QVERIFY(!picked->downloadUrl);
        // The document does have a summary, "Interview with the mayor", but it is not carried into
        // the artifact. The time of binding is left unset too.
        QVERIFY(!picked->summary && !picked->boundAt);
        // A dialog closed another way hands nothing over.
        picked.reset();
        // The first dialogClosed used up the pending pick. If it stayed pending, a later dismissal
        // would bind the same document again.
        model.dialogClosed();
        QVERIFY(!picked);
    }

    // An exception out of the loader must end in the Error state with its what() as the text, not
    // leave the model in Loading.
    void failureEscapingTheService()
    {
        TestEnv env;
        // The co_return after the throw is not reached, but it makes the lambda a coroutine. The
        // exception is then kept in the task and comes out where the model awaits it; in a plain
        // function it would come out of the call itself.
        DocumentPickerModel model([]() -> QCoro::Task<QList<Document>> {
            throw std::runtime_error("library offline");
            co_return QList<Document>{};
        }, env.clock(), {});
        QTRY_COMPARE(model.state(), DocumentPickerModel::State::Error);
        QCOMPARE(model.errorText(), QStringLiteral("library offline"));
    }

    // The sheet: its geometry over the window, rows by kind, a tap closing the dialog before
    // the pick is handed over, the close button handing nothing. It is loaded as a chat's
    // slot loads it: made first, then given its model by a binding.
    void sheetView()
    {
        TestEnv env;
        KitHarness harness(env.services());
        bool closedWhenPicked = false;
        std::optional<BoundArtifact> picked;
        // The window's pickerModel starts as null, which keeps the Loader inactive. Setting it
        // creates the sheet, and the Binding then passes the model on as soon as slot.item exists,
        // so the sheet has to cope with a short time without a model.
        QQuickWindow* window = harness.load("property DocumentPickerModel pickerModel: null\n"
                                            "Loader { id: slot; objectName: \"slot\"; active: window.pickerModel !== null\n"
                                            "  sourceComponent: DocumentPickerSheet { onDismissed: model.dialogClosed() }\n"
                                            "  Binding { target: slot.item; property: \"model\"; value: window.pickerModel\n"
                                            "            when: slot.item !== null } }",
                                            1000, 800, "import Morvane.Memory\n");
        QVERIFY2(window, qPrintable(harness.errors()));
        // Visibility is recorded inside the callback because the order is what matters. Looked at
        // after the wait below, the sheet would be closed whether the pick had come before or
        // after the closing.
        DocumentPickerModel model(serving(mixedLibrary()), env.clock(), [&](const BoundArtifact& a) {
            picked = a;
            QObject* sheet = harness.object(QStringLiteral("documentPickerSheet"));
            closedWhenPicked = sheet && !sheet->property("visible").toBool();
        });
        window->setProperty("pickerModel", QVariant::fromValue(&model));
        QTRY_VERIFY(harness.item(QStringLiteral("documentPicker")) && harness.item(QStringLiteral("documentPicker"))->isVisible());
        QQuickItem* card = harness.item(QStringLiteral("documentPicker"));
        // The card is smaller than the 1000 by 800 window, so these sizes are its own and not the
        // window's limits.
        QCOMPARE(card->width(), 520.0);
        QCOMPARE(card->height(), 560.0);
        QTRY_VERIFY(harness.item(QStringLiteral("documentPickerRow_csv")));
        QQuickItem* row = harness.item(QStringLiteral("documentPickerRow_csv"));
        // The click goes to the row's centre, which means nothing until the row has been laid out
        // with a width.
        QTRY_VERIFY(row->isVisible() && row->width() > 0);
        QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(row));
        QTRY_VERIFY(picked);
        QVERIFY(closedWhenPicked);
        QCOMPARE(picked->artifactId, QStringLiteral("csv"));
        // The sheet goes before its model does.
        window->setProperty("pickerModel", QVariant::fromValue<DocumentPickerModel*>(nullptr));
        // The model is declared after the harness and so is destroyed before it. Waiting until the
        // sheet is gone keeps its bindings from reaching a destroyed model.
        QTRY_VERIFY(!harness.object(QStringLiteral("documentPickerSheet")));
    }

    // The picker over a conversation's colours, in both themes.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        TestEnv env;
        KitHarness harness(env.services());
        AppTheme::of(env.services()).setDark(dark);
        // Here the sheet gets its model in its own declaration, unlike in sheetView, since the
        // picture and not the order of creation is the point. The coloured rectangle and the title
        // give the sheet something to lie over.
        QQuickWindow* window = harness.load("property DocumentPickerModel pickerModel: null\n"
                                            "Rectangle { anchors.fill: parent; color: AppTheme.bg\n"
                                            "  Text { x: 40; y: 30; text: \"Launch planning\"; font: AppTheme.font(20, 600); color: AppTheme.txtPrimary } }\n"
                                            "Loader { active: window.pickerModel !== null\n"
                                            "  sourceComponent: DocumentPickerSheet { model: window.pickerModel } }",
                                            1000, 800, "import Morvane.Memory\n");
        QVERIFY2(window, qPrintable(harness.errors()));
        DocumentPickerModel model(serving(mixedLibrary()), env.clock(), {});
        window->setProperty("pickerModel", QVariant::fromValue(&model));
        QTRY_VERIFY(harness.item(QStringLiteral("documentPickerRow_csv")) && harness.item(QStringLiteral("documentPickerRow_csv"))->isVisible());
        // Two chips are switched on so that the picture shows them chosen. The list stays at four
        // rows, since three of the offered documents are markdown and one is CSV.
        model.toggleKind(QStringLiteral("markdown"));
        model.toggleKind(QStringLiteral("csv"));
        const QImage image = saveGalleryShot(window, QStringLiteral(MORVANE_DOCUMENTS_SHOTS_OUT),
                                             dark ? QStringLiteral("document_picker_dark.png") : QStringLiteral("document_picker_light.png"));
        QVERIFY(!image.isNull());
        // Unloads the sheet while the local model still exists; the wait on the next line sees it
        // done.
        window->setProperty("pickerModel", QVariant::fromValue<DocumentPickerModel*>(nullptr));
        QTRY_VERIFY(!harness.object(QStringLiteral("documentPickerSheet")));
    }

    // Over the loopback server: the one exact request, and an existing conversation's composer
    // offering the picker whose pick binds the CSV to the conversation and opens it in the
    // panel. A conversation without an id offers none.
    void chatViewPicksIntoTheConversation()
    {
        TestEnv env;
        startSignedInClient(env);
        // The document's URL is put together from the server's own origin, so that opening the
        // picked file comes back to the loopback server and its second route.
        env.server().route(QStringLiteral("GET"), QStringLiteral("/documents/available"),
                           Reply::json(200, libraryPage(R"({"id":"doc-budget","fileName":"Budget.csv","documentUrl":")"
                                                        + env.server().origin().toUtf8()
                                                        + R"(/files/budget.csv","mimeType":"text/csv","status":"READY","createdAt":"2026-03-01T09:00:00Z"})")));
        env.server().route(QStringLiteral("GET"), QStringLiteral("/files/budget.csv"), Reply::text(200, "item,amount\r\nVenue,1200", "text/csv"));
        // The memory feature brings the library picker to every chat.
        NotesFeature notes(env.services());
        MemoryFeature memory(env.services(), notes);
        FloatingComposerSession session{env.services().frameSource()};
        // The chat service is made without a parent, handed to the view and then made the view's
        // child, so it is deleted with the view. The session and the panel are declared before the
        // view and outlive it.
        auto* chat = new ChatService(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        ArtifactPanelController panel(env.preferences(), env.services().clock(), env.services().frameSource(), {.http = &env.services().http()});
        ChatViewController view(env.services(), chat, &session);
        chat->setParent(&view);
        view.setArtifactPanelObject(&panel);
        // The conversation id has to be set before start. It is what makes this an existing
        // conversation; the second view below differs in having none and offers no picker.
        view.setRouteArguments({{QStringLiteral("conversationId"), QStringLiteral("c1")}});
        view.start();
        view.attachToApp();
        // The next line dereferences the session's handler, so it has to be certain first that
        // there is one.
        QVERIFY(session.canPickFromLibrary());
        (*session.onPickFromLibrary())();
        // The picker is looked up anew at each use, because the view owns when it comes and goes.
        // The result is null once the view has let it go.
        auto picker = [&view] { return qobject_cast<DocumentPickerModel*>(view.documentPicker()); };
        QVERIFY(picker());
        QTRY_COMPARE(picker()->state(), DocumentPickerModel::State::Entries);
        const loopback::Request listed = env.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/documents/available")).first();
        // The request asks for the first page of up to 100 documents, in the two format groups
        // that can hold a supported kind.
        QCOMPARE(listed.queryValue(QStringLiteral("page")), QStringLiteral("1"));
        QCOMPARE(listed.queryValue(QStringLiteral("limit")), QStringLiteral("100"));
        QCOMPARE(listed.queryValue(QStringLiteral("formats")), QStringLiteral("documents,data"));
        (*session.onPickFromLibrary())(); // one picker at a time
        // Asking again while the picker is open starts no second load, so the count stays at 1.
        QCOMPARE(env.server().count(QStringLiteral("GET"), QStringLiteral("/documents/available")), 1);

        // Nothing shows a sheet in this test, so closeDocumentPicker plays the part of the dialog
        // closing. That is the second step, without which the pick would stay pending.
        picker()->pick(0);
        view.closeDocumentPicker();
        // The binding is there at once, while the file still has to be downloaded. Hence the plain
        // comparison here and the wait of up to ten seconds for the panel below.
        QCOMPARE(panel.boundFor(QStringLiteral("c1")).size(), 1);
        QCOMPARE(panel.boundFor(QStringLiteral("c1")).first().kind, QStringLiteral("csv"));
        QTRY_VERIFY_WITH_TIMEOUT(panel.hasArtifact() && !panel.loading(), 10000);
        QCOMPARE(panel.artifactTitle(), QStringLiteral("Budget.csv"));
        // The picker is not checked at once but waited for, since the view may drop it only after
        // control is back in the event loop.
        QTRY_VERIFY(!view.documentPicker());

        // The new chat gets a session of its own; the first one already holds a library handler
        // and would spoil the check.
        FloatingComposerSession fresh{env.services().frameSource()};
        auto* newChat = new ChatService(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        ChatViewController newView(env.services(), newChat, &fresh);
        newChat->setParent(&newView);
        newView.setRouteArguments({});
        newView.start();
        newView.attachToApp();
        QVERIFY(!fresh.canPickFromLibrary());
    }

    // With the picker the attach button opens its menu of two: upload, or the library.
    void attachMenu()
    {
        TestEnv env;
        // The controller is declared before the harness, so it outlives the QML that holds it as a
        // required property.
        DesktopInputBarController bar(env.services());
        KitHarness harness(env.services());
        // The two counters in the window stand in for what the app would do on either signal, so
        // the test can tell which one was raised.
        QQuickWindow* window = harness.load("property int uploads: 0\nproperty int picks: 0\n"
                                            "required property DesktopInputBarController bar\n"
                                            "DesktopInputBar { objectName: \"bar\"; y: 300; width: 600; hasLibraryPicker: true\n"
                                            "  controller: window.bar\n"
                                            "  onAttachRequested: window.uploads++\n"
                                            "  onPickFromLibraryRequested: window.picks++ }",
                                            800, 500, {}, {{QStringLiteral("bar"), QVariant::fromValue(&bar)}});
        QVERIFY2(window, qPrintable(harness.errors()));
        QQuickItem* attach = harness.item(QStringLiteral("attachButton"));
        QTRY_VERIFY(attach && attach->isVisible());
        QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(attach));
        QObject* menu = harness.object(QStringLiteral("attachMenu"));
        QTRY_VERIFY(menu && menu->property("visible").toBool());
        QCOMPARE(menu->property("menuWidth").toDouble(), 220.0);
        // The menu stands by the button, inside the window: placed by anything else (the
        // window's overlay, say) it opens off screen and the user sees nothing.
        QTRY_VERIFY(menu->property("height").toDouble() > 0);
        // The button's corner is mapped to the scene, because its own x and y count from its
        // parent and could not be compared with the menu's place.
        const QRectF button(attach->mapToScene(QPointF(0, 0)), attach->size());
        const QRectF shown(menu->property("x").toDouble(), menu->property("y").toDouble(),
                           menu->property("width").toDouble(), menu->property("height").toDouble());
        QVERIFY2(QRectF(0, 0, window->width(), window->height()).contains(shown),
                 qPrintable(QStringLiteral("menu at %1,%2").arg(shown.x()).arg(shown.y())));
        // The menu may open above or below the button, so the nearer pair of edges counts. With a
        // button from 400 to 440 and a menu from 292 to 392, the distances are 8 and 148, and the
        // gap is 8.
        const double gap = std::min(std::abs(shown.bottom() - button.top()), std::abs(shown.top() - button.bottom()));
        QVERIFY2(gap < 48, qPrintable(QStringLiteral("menu %1 px from the button").arg(gap)));
        // The menu's signal is raised directly with the library key instead of clicking an entry.
        // It is delivered within the call, so the counters can be read on the next line.
        QMetaObject::invokeMethod(menu, "selected", Q_ARG(QVariant, QVariant(QStringLiteral("library"))));
        QCOMPARE(window->property("picks").toInt(), 1);
        QCOMPARE(window->property("uploads").toInt(), 0);
    }
};

MORVANE_TEST(DocumentPickerTest)
#include "document_picker_tests.moc"
