// The image editor's page and bridge against the loopback server and a page that records what
// it is sent: one "init" per page load whatever comes first, the recipe in it, the theme, the
// messages the bridge takes and those it ignores, the loading panel, crash recovery, failure and
// retry, leaving, nothing delivered once the page has gone; and the save, which derives each
// version from the last one stored.

#include "image_editor_fixture.h"

#include "support/test_main.h"

#include "features/side_panel/bridges/image_editor_bridge.h"
#include "features/side_panel/panel/media/panel_web_view_plugin.h"
#include "theme/ui/kit_enums.h"

#include <QSignalSpy>

using loopback::Reply;
using namespace std::chrono_literals;

namespace {
// A null id gives a record that names no recipe, while an empty text gives one that names it with
// an empty id. The "init" test has a row for each.
Json recipeMetadata(const char* id)
{
    return id ? Json{{"recipeFileId", id}} : Json::object();
}

// What the editor answers to "requestExport": the page's image, a recipe and a summary.
Json exportAnswer(const char* summary = " Added a caption. ")
{
    // The image is the fixture's own file, so a save can be compared with it byte for byte. The
    // default summary is padded with blanks to show that the save trims it.
    Json answer{{"type", "exportResult"}};
    answer["imageBase64"] = editorFixtureImage().toBase64().toStdString();
    answer["recipe"] = Json{{"version", 1}, {"layers", Json::array()}};
    answer["changeSummary"] = summary;
    return answer;
}

// The id goes into both the artifact id and the download link, so each version stored is told
// apart by both. The links are written with "\/", a valid JSON escape that reads back as a plain
// slash.
QByteArray storedReply(const char* id)
{
    return QByteArray("{\"status\":\"success\",\"boundArtifact\":{\"artifactId\":\"") + id
        + "\",\"kind\":\"image\",\"fileName\":\"Harbour.png\",\"role\":\"DERIVED\",\"downloadUrl\":\"https:\\/\\/files.example\\/" + id
        + ".png\"}}";
}
} // namespace

// Each test drives the controller as the web view would, through viewCreated, loadStopped and
// rendererTerminated, and reads the result from the fake page's delivered messages. Where a check
// follows such a call without a wait, the effect has to be immediate.
class ImageEditorPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Whichever of the bytes and the page's load comes second sends the one "init"; it carries
    // the recipe only when the image's record names a readable one, and the theme of the moment.
    void initOnce_data()
    {
        QTest::addColumn<bool>("pageFirst");
        QTest::addColumn<QString>("recipeId");
        QTest::addColumn<bool>("withRecipe");
        // A null text here means that the record names no recipe; the next row uses an empty text,
        // which does put the key into the record.
        QTest::newRow("bytes first, no recipe named") << false << QString() << false;
        QTest::newRow("page first, an empty recipe id") << true << QStringLiteral("") << false;
        QTest::newRow("bytes first, a recipe") << false << QStringLiteral("rec-1") << true;
        QTest::newRow("page first, a recipe") << true << QStringLiteral("rec-1") << true;
        // No document is served under this id, so looking up the recipe fails. The image must open
        // all the same, just without a recipe.
        QTest::newRow("a recipe document that is missing") << false << QStringLiteral("rec-gone") << false;
    }
    void initOnce()
    {
        QFETCH(bool, pageFirst);
        QFETCH(QString, recipeId);
        QFETCH(bool, withRecipe);
        EditorFixture f;
        const QByteArray id = recipeId.toUtf8();
        // Replaces the record the fixture's constructor served for the same id, and has to be in
        // place before start() sets the loading off.
        f.serveDocument(QStringLiteral("img-1"), QStringLiteral("Harbour.png"), QStringLiteral("/files/harbour.png"), QStringLiteral("image/png"),
                        editorFixtureImage(), recipeId.isNull() ? Json::object() : recipeMetadata(id.constData()));
        f.serveDocument(QStringLiteral("rec-1"), QStringLiteral("Harbour recipe.json"), QStringLiteral("/files/rec-1.json"),
                        QStringLiteral("application/json"), "{\"version\":1,\"layers\":[{\"kind\":\"text\"}]}");
        // Set before there is a page, so the theme can reach it only inside "init".
        f.editor->setDark(true);
        if (pageFirst) {
            f.editor->viewCreated(&f.page);
            f.editor->loadStopped();
            // The page is loaded, but nothing has been fetched as start() has not run yet. Time is
            // given here so that an "init" sent too early would show.
            QVERIFY(settle());
            QVERIFY(f.page.delivered.empty());
            f.editor->start();
        } else {
            f.editor->start();
            // Waits for the request for the bytes and then lets things settle, so that the image
            // has arrived before the page exists. Without it the order this row is meant to test
            // would be left to chance.
            QTRY_VERIFY(f.env.server().count(QStringLiteral("GET"), QStringLiteral("/files/harbour.png")) == 1);
            QVERIFY(settle());
            QVERIFY(f.page.delivered.empty());
            f.editor->viewCreated(&f.page);
            f.editor->loadStopped();
        }
        QTRY_COMPARE(f.page.ofType("init").size(), std::size_t(1));
        // A second load stop of the same page sends nothing more.
        f.editor->loadStopped();
        QVERIFY(settle());
        QCOMPARE(f.page.ofType("init").size(), std::size_t(1));
        const Json init = f.page.ofType("init").front();
        QCOMPARE(QByteArray::fromBase64(QByteArray::fromStdString(init.value("imageBase64", std::string()))), editorFixtureImage());
        QCOMPARE(init.value("fileName", std::string()), std::string("Harbour.png"));
        QCOMPARE(init.value("theme", std::string()), std::string("dark"));
        // Without a readable recipe the key is absent altogether, not present with a null.
        QCOMPARE(init.contains("recipe"), withRecipe);
        if (withRecipe) QCOMPARE(json::dump(init["recipe"]), std::string("{\"version\":1,\"layers\":[{\"kind\":\"text\"}]}"));
        // The loading panel stays until the editor says it is ready.
        QCOMPARE(f.editor->viewState(), ImageEditorController::ViewState::Loading);
        f.post(Json{{"type", "ready"}});
        QCOMPARE(f.editor->viewState(), ImageEditorController::ViewState::Editing);
    }

    void themeChanges()
    {
        EditorFixture f;
        // Before "init" nothing goes; "init" carries the theme of the moment.
        f.editor->setDark(true);
        // Two changes before "init" leave the last one standing, so the page opens light and hears
        // nothing of the dark in between.
        f.editor->setDark(false);
        QVERIFY(f.page.delivered.empty());
        QVERIFY(f.ready());
        QCOMPARE(f.page.ofType("init").front().value("theme", std::string()), std::string("light"));
        f.editor->setDark(true);
        f.editor->setDark(false);
        const auto themes = f.page.ofType("setTheme");
        // Once the editor is open, each change goes out as its own message, in order and not
        // merged, even when the second undoes the first.
        QCOMPARE(themes.size(), std::size_t(2));
        QCOMPARE(themes[0].value("theme", std::string()), std::string("dark"));
        QCOMPARE(themes[1].value("theme", std::string()), std::string("light"));
    }

    // Each argument the editor's handler may get: the flag before and after it.
    void bridgeMessages_data()
    {
        // Each row starts the flag at the value the message would change if it were wrongly
        // accepted. An ignored message then shows as a flag that stays put, not as one that
        // happened to match.
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        const QVariantMap dirtyObject{{QStringLiteral("type"), QStringLiteral("dirtyChanged")}, {QStringLiteral("dirty"), true}};
        QTest::newRow("an object") << QVariant(dirtyObject) << false << true;
        QTest::newRow("its JSON text") << QVariant(QStringLiteral("{\"type\":\"dirtyChanged\",\"dirty\":true}")) << false << true;
        QTest::newRow("\"true\" as text clears it")
            << QVariant(QStringLiteral("{\"type\":\"dirtyChanged\",\"dirty\":\"true\"}")) << true << false;
        // The message inside the array would set the flag on its own; wrapped in a list it is not
        // unpacked.
        QTest::newRow("a JSON array") << QVariant(QStringLiteral("[{\"type\":\"dirtyChanged\",\"dirty\":true}]")) << false << false;
        QTest::newRow("a number") << QVariant(42.0) << false << false;
        QTest::newRow("malformed text") << QVariant(QStringLiteral("{\"type\":\"dirtyChanged\",")) << false << false;
        QTest::newRow("a list") << QVariant(QVariantList{dirtyObject}) << false << false;
        // It carries "dirty": false while the flag is true. That the flag stays shows that the
        // type is looked at before the value.
        QTest::newRow("another type") << QVariant(QStringLiteral("{\"type\":\"somethingElse\",\"dirty\":false}")) << true << true;
    }
    void bridgeMessages()
    {
        QFETCH(QVariant, argument);
        QFETCH(bool, before);
        QFETCH(bool, after);
        EditorFixture f;
        QVERIFY(f.ready());
        // Brings the flag to the row's starting value through the bridge itself, so the comparison
        // after it also shows that plain messages are heard.
        f.post(Json{{"type", "dirtyChanged"}, {"dirty", before}});
        QCOMPARE(f.editor->dirty(), before);
        // The handler answers the page nothing.
        QVERIFY(f.page.post(argument).isNull());
        QCOMPARE(f.editor->dirty(), after);
    }

    // Only the editor's own page speaks for it: a page elsewhere is answered nothing.
    void otherPagesAreNotHeard()
    {
        EditorFixture f;
        QVERIFY(f.ready());
        // The page was the editor's own until now, so the address has to be checked with each
        // message and not just when the view is created.
        f.page.url = QUrl(QStringLiteral("https://elsewhere.example/"));
        f.post(Json{{"type", "dirtyChanged"}, {"dirty", true}});
        f.post(Json{{"type", "requestFontCatalog"}, {"requestId", "r1"}});
        QVERIFY(settle());
        QVERIFY(!f.editor->dirty());
        // The request carries an id and would otherwise be answered; being refused, it does not
        // reach the server either.
        QCOMPARE(f.env.server().count(QStringLiteral("GET"), QStringLiteral("/fonts/catalog")), 0);
        // A fragment is still the same page. A different path or a plain http scheme, as below, is
        // not.
        QCOMPARE(image_editor_bridge::showsEditorPage(QUrl(QStringLiteral("https://image-editor.ostrel.invalid/#layers"))), true);
        QCOMPARE(image_editor_bridge::showsEditorPage(QUrl(QStringLiteral("https://image-editor.ostrel.invalid/other"))), false);
        QCOMPARE(image_editor_bridge::showsEditorPage(QUrl(QStringLiteral("http://image-editor.ostrel.invalid/"))), false);
    }

    // What the editor's web view follows: its own page (a fragment may change) and the text it
    // was handed, never a link, a form or a redirect elsewhere.
    void editorNavigation_data()
    {
        // "fromPage" tells a navigation the page set off, such as a followed link, from one begun
        // outside it. The same kind of target can be allowed for one and refused for the other.
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("mainFrame");
        QTest::addColumn<bool>("fromPage");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("the page") << "https://image-editor.ostrel.invalid/" << true << false << true;
        QTest::newRow("its fragment") << "https://image-editor.ostrel.invalid/#tools" << true << true << true;
        // The editor's text handed to the view arrives as a "data:" address that the page did not
        // ask for. The next row has such an address coming from the page, and it is refused.
        QTest::newRow("the handed text") << "data:text/html;charset=UTF-8,%3Chtml%3E" << true << false << true;
        QTest::newRow("the handed text from a link") << "data:text/html,%3Chtml%3E" << true << true << false;
        QTest::newRow("another path of the page's host") << "https://image-editor.ostrel.invalid/other" << true << true << false;
        QTest::newRow("a web link") << "https://www.example.com/" << true << true << false;
        // Not marked as coming from the page, and still refused: for web addresses that mark makes
        // no difference.
        QTest::newRow("a web address the page sets") << "https://www.example.com/" << true << false << false;
        QTest::newRow("a file") << "file:///etc/passwd" << true << false << false;
        // "about:srcdoc" is the address of a frame whose content is written inline, so nothing is
        // loaded from elsewhere.
        QTest::newRow("a frame of the browser's own") << "about:srcdoc" << false << true << true;
        QTest::newRow("a frame elsewhere") << "https://www.example.com/" << false << true << false;
    }
    void editorNavigation()
    {
        QFETCH(QString, target);
        QFETCH(bool, mainFrame);
        QFETCH(bool, fromPage);
        QFETCH(bool, allowed);
        QCOMPARE(panel_web_view::allowsStayingNavigation(QUrl(ImageEditorController::baseUrl()), QUrl(target), mainFrame, fromPage), allowed);
    }

    void doneWithoutChangesLeavesAtOnce()
    {
        EditorFixture f;
        QVERIFY(f.ready());
        // The two signals tell the ways out apart: "left" means that the editor is done with,
        // "leaveAsked" that the user has to choose first.
        QSignalSpy left(f.editor.get(), &ImageEditorController::left);
        QSignalSpy asked(f.editor.get(), &ImageEditorController::leaveAsked);
        f.editor->done();
        QCOMPARE(left.size(), 1);
        // With nothing changed there is nothing to store, so done() does not even ask the page for
        // an export.
        QVERIFY(f.page.ofType("requestExport").empty());
        // Back takes the same short way: a second "left" and no question.
        f.editor->back();
        QCOMPARE(left.size(), 2);
        QCOMPARE(asked.size(), 0);
    }

    // With changes, back asks; "Discard" leaves, "Cancel" stays, "Save" leaves once stored.
    void leavingWithChanges()
    {
        EditorFixture f;
        f.env.server().route(QStringLiteral("POST"), QStringLiteral("/documents/img-1/derived-version"), Reply::json(200, storedReply("img-2")));
        QVERIFY(f.ready());
        // Plays the page's side of a save: it answers "requestExport" from inside the delivery and
        // ignores the other messages. Without it the save would wait until the export time runs
        // out.
        f.page.onDelivered = [&f](const Json& m) {
            if (m.value("type", std::string()) == "requestExport") f.post(exportAnswer());
        };
        f.post(Json{{"type", "dirtyChanged"}, {"dirty", true}});
        QSignalSpy left(f.editor.get(), &ImageEditorController::left);
        QSignalSpy asked(f.editor.get(), &ImageEditorController::leaveAsked);
        f.editor->back();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().first().toString(), QStringLiteral("Save your changes to this image before leaving?"));
        f.editor->answerLeave(int(UnsavedChangesChoice::Cancel));
        // An empty value, meaning no choice was made, counts as staying, just like Cancel.
        f.editor->answerLeave(QVariant());
        QVERIFY(settle());
        QCOMPARE(left.size(), 0);
        // Staying has kept the changes, so Save can still follow. The leave now waits for the
        // store's reply, hence the QTRY here where Discard below needs none.
        f.editor->answerLeave(int(UnsavedChangesChoice::Save));
        QTRY_COMPARE(left.size(), 1);
        QVERIFY(!f.editor->dirty());
        QCOMPARE(f.env.server().count(QStringLiteral("POST"), QStringLiteral("/documents/img-1/derived-version")), 1);
        // Marks a new change after the save, so Discard has something to throw away.
        f.post(Json{{"type", "dirtyChanged"}, {"dirty", true}});
        f.editor->answerLeave(int(UnsavedChangesChoice::Discard));
        // Discard leaves at once, and "left" has now come twice: once for the save and once for
        // this.
        QCOMPARE(left.size(), 2);
    }

    void rendererCrash()
    {
        EditorFixture f;
        QVERIFY(f.ready());
        f.post(Json{{"type", "dirtyChanged"}, {"dirty", true}});
        f.editor->rendererTerminated();
        // The browser may report one crash twice.
        f.editor->rendererTerminated();
        // One toast and one reload, although the crash was reported twice: the second report finds
        // the recovery already under way.
        QCOMPARE(toastLines(f.env.services().toasts()), QStringList{QStringLiteral("error|The editor restarted|Unsaved changes were lost. Your image is loading again.")});
        QCOMPARE(f.page.reloads, 1);
        QCOMPARE(f.editor->viewState(), ImageEditorController::ViewState::Loading);
        // The flag stays until the reloaded editor says otherwise.
        QVERIFY(f.editor->dirty());
        f.editor->loadStopped();
        // The second "init" is there without a wait, so it is made from the image already held and
        // not from a new fetch.
        QCOMPARE(f.page.ofType("init").size(), std::size_t(2));
        f.post(Json{{"type", "dirtyChanged"}, {"dirty", false}});
        f.post(Json{{"type", "ready"}});
        QVERIFY(!f.editor->dirty());
        QCOMPARE(f.editor->viewState(), ImageEditorController::ViewState::Editing);
    }

    // A failed image fetch shows the failure panel; "Try again" fetches again and opens.
    void failureAndRetry()
    {
        EditorFixture f;
        // Fails one fetch; the fixture's route is still there to serve the retry.
        f.env.server().enqueue(QStringLiteral("GET"), QStringLiteral("/files/harbour.png"), Reply::json(500, "{}"));
        f.editor->start();
        // loadStopped is left out on purpose: a failed fetch has to show the failure panel even
        // while the page is still loading.
        f.editor->viewCreated(&f.page);
        QTRY_COMPARE(f.editor->viewState(), ImageEditorController::ViewState::Failed);
        QVERIFY(!f.editor->errorMessage().isEmpty());
        f.editor->retryLoad();
        QCOMPARE(f.editor->viewState(), ImageEditorController::ViewState::Loading);
        // The retry reloads the page as well as fetching the image, so a new load stop is needed
        // before "init" can go out.
        QCOMPARE(f.page.reloads, 1);
        f.editor->loadStopped();
        QTRY_COMPARE(f.page.ofType("init").size(), std::size_t(1));
        // A main-frame failure of the editor's page.
        f.editor->loadFailed(0);
        QCOMPARE(f.editor->viewState(), ImageEditorController::ViewState::Failed);
        QCOMPARE(f.editor->errorMessage(), QStringLiteral("Couldn't load the image editor. Try again."));
    }

    // A link that ran out before the editor opened: the image's record gives a fresh one, tried
    // once; a record with the same link, or a fresh link refused too, shows the failure panel.
    void expiredLinkIsRefreshedOnce_data()
    {
        // "recordPath" is the link the image's record holds, and "freshStatus" is what the server
        // answers there. The editor itself is opened with "/files/old.png" in every row.
        QTest::addColumn<QString>("recordPath");
        QTest::addColumn<int>("freshStatus");
        QTest::addColumn<bool>("opens");
        QTest::newRow("fresh link works") << "/files/fresh.png" << 200 << true;
        QTest::newRow("fresh link refused too") << "/files/fresh.png" << 410 << false;
        QTest::newRow("record holds the same link") << "/files/old.png" << 200 << false;
    }
    void expiredLinkIsRefreshedOnce()
    {
        QFETCH(QString, recordPath);
        QFETCH(int, freshStatus);
        QFETCH(bool, opens);
        EditorFixture f;
        f.serveDocument(QStringLiteral("img-1"), QStringLiteral("Harbour.png"), recordPath, QStringLiteral("image/png"), editorFixtureImage());
        // Has to follow serveDocument: in the last row that call routes "/files/old.png" with a
        // 200, and this reply must replace it.
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/files/old.png"), Reply::json(410, R"({"message":"expired"})"));
        // Skipped when the record holds the old link, as it would otherwise turn the 410 back into
        // a working image.
        if (recordPath != QLatin1String("/files/old.png"))
            f.env.server().route(QStringLiteral("GET"), recordPath, Reply::text(freshStatus, editorFixtureImage(), "image/png"));
        // Replaces the arguments given by the fixture's constructor, and so has to come before
        // start().
        f.editor->setArgs(ImageEditorPageArgs{QStringLiteral("img-1"), f.url(QStringLiteral("/files/old.png")), QStringLiteral("Harbour.png"),
                                              QStringLiteral("c1")});
        if (opens) {
            QVERIFY(f.open());
            QCOMPARE(f.page.ofType("init").size(), std::size_t(1));
        } else {
            // open() is not used here, since it would wait its full five seconds for an "init"
            // that does not come.
            f.editor->start();
            f.editor->viewCreated(&f.page);
            QTRY_COMPARE(f.editor->viewState(), ImageEditorController::ViewState::Failed);
        }
        // The refused link is not tried again. In the last row this means that the editor compares
        // the record's link with the one that failed and gives up when they are equal.
        QCOMPARE(f.env.server().count(QStringLiteral("GET"), QStringLiteral("/files/old.png")), 1);
    }

    void unreadableEditorPage()
    {
        EditorFixture f;
        f.editor->setAssetPath(QStringLiteral(":/no/such/editor.html"));
        f.editor->start();
        // Checked without a wait and without a view: the editor's own page is read by start(), and
        // a failure there shows at once.
        QCOMPARE(f.editor->viewState(), ImageEditorController::ViewState::Failed);
        QCOMPARE(f.editor->errorMessage(), QStringLiteral("Couldn't load the image editor. Try again."));
        f.editor->setAssetPath(QString::fromLatin1(image_editor_bridge::kAssetPath));
        f.editor->retryLoad();
        QCOMPARE(f.editor->viewState(), ImageEditorController::ViewState::Loading);
        // The retry has read the page anew from the restored path; the text looked for is the name
        // of the handler through which the page speaks to the editor.
        QVERIFY(f.editor->editorHtml().contains(QLatin1String("window, 'ostrelEditor'")));
    }

    // An answer that comes after the page closed is delivered nowhere.
    void nothingAfterThePageWent()
    {
        EditorFixture f;
        QVERIFY(f.ready());
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/fonts/catalog"), Reply::json(200, "{\"status\":\"success\",\"data\":{\"families\":[]}}"));
        // Held back only from here on; earlier, the image itself would not have arrived and
        // ready() would fail.
        f.env.server().setHeld(true);
        const std::size_t before = f.page.delivered.size();
        f.post(Json{{"type", "requestFontCatalog"}, {"requestId", "late"}});
        // Makes sure that the request is really under way before the editor goes; otherwise
        // nothing would be left to come late.
        QTRY_COMPARE(f.env.server().heldCount(), 1);
        // The fixture's page and server outlive the editor, so a late delivery would still be
        // recorded and counted below.
        f.editor.reset();
        f.env.server().releaseHeld();
        QVERIFY(settle());
        QCOMPARE(f.page.delivered.size(), before);
    }

    // Two saves: the first derives from the opened image, the second from the first one stored.
    void savesDeriveFromTheLastVersion()
    {
        EditorFixture f;
        // Each route answers for one source version. A second save still derived from "img-1"
        // would get "img-2" again and fail the comparison in the loop.
        f.env.server().route(QStringLiteral("POST"), QStringLiteral("/documents/img-1/derived-version"), Reply::json(200, storedReply("img-2")));
        f.env.server().route(QStringLiteral("POST"), QStringLiteral("/documents/img-2/derived-version"), Reply::json(200, storedReply("img-3")));
        QVERIFY(f.ready());
        f.page.onDelivered = [&f](const Json& m) {
            if (m.value("type", std::string()) == "requestExport") f.post(exportAnswer());
        };
        for (const char* expected : {"img-2", "img-3"}) {
            f.post(Json{{"type", "dirtyChanged"}, {"dirty", true}});
            QCOMPARE(await(f.editor->runSave()), true);
            // The stored version's id takes the place of the opened one, and the next save builds
            // its path from it.
            QCOMPARE(f.editor->documentId(), QString::fromLatin1(expected));
            QVERIFY(!f.editor->dirty());
        }
        const QList<loopback::Request> posts = f.env.server().requests();
        QStringList paths;
        for (const loopback::Request& r : posts) {
            // The list also holds the requests that loaded the image. The posts alone are kept, in
            // the order they came.
            if (r.method == QLatin1String("POST")) paths << r.path;
        }
        QCOMPARE(paths, (QStringList{QStringLiteral("/documents/img-1/derived-version"), QStringLiteral("/documents/img-2/derived-version")}));
        const Json body = *json::parse(f.env.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/documents/img-1/derived-version")).first().body);
        QCOMPARE(QByteArray::fromBase64(QByteArray::fromStdString(body.value("imageBase64", std::string()))), editorFixtureImage());
        QCOMPARE(body.value("fileName", std::string()), std::string("Harbour.png"));
        QCOMPARE(body.value("conversationId", std::string()), std::string("c1"));
        // The page sent " Added a caption. "; the blanks are trimmed before the summary is stored.
        QCOMPARE(body.value("summary", std::string()), std::string("Added a caption."));
        QCOMPARE(json::dump(body["recipeJson"]), std::string("{\"version\":1,\"layers\":[]}"));
        // The exported recipe becomes the editor's current one, though "img-1" was opened without
        // any.
        QCOMPARE(json::dump(*f.editor->recipe()), std::string("{\"version\":1,\"layers\":[]}"));
        QCOMPARE(f.page.ofType("saved").size(), std::size_t(2));
        QCOMPARE(toastLines(f.env.services().toasts()), (QStringList{QStringLiteral("success|Saved|"), QStringLiteral("success|Saved|")}));
        // The panel lists both versions in the conversation's files.
        QCOMPARE(f.panel.boundFor(QStringLiteral("c1")).size(), 2);
    }

    // The ways a save fails: what the toast says, and the page keeps its changes and version.
    void saveFailures_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("no web view yet") << "no page" << "The editor isn't ready yet.";
        QTest::newRow("the editor does not answer in time") << "silent" << "Couldn't export the image. Try again.";
        QTest::newRow("an answer without an image") << "empty" << "The editor didn't return an image.";
        QTest::newRow("an answer that does not decode") << "garbled" << "Couldn't read the exported image.";
        QTest::newRow("the store fails") << "store fails" << "Could not save this image.";
    }
    void saveFailures()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        EditorFixture f;
        // Matters to the "store fails" row; in the other rows the save ends before anything is
        // posted.
        f.env.server().route(QStringLiteral("POST"), QStringLiteral("/documents/img-1/derived-version"), Reply::json(500, "{}"));
        // A short wait, counted on the test's clock, which the "silent" row then moves by exactly
        // this much.
        f.editor->setExportWait(100ms);
        if (setup == QLatin1String("no page")) {
            f.editor->start();
        } else {
            QVERIFY(f.ready());
        }
        // In the "no page" row the editor has not been given the page, so this message does not
        // reach it. That is why the flag is not checked for that row at the end.
        f.post(Json{{"type", "dirtyChanged"}, {"dirty", true}});
        // "silent" matches none of the branches, so the export request stays unanswered and the
        // time limit has to end the save.
        f.page.onDelivered = [&f, setup](const Json& m) {
            if (m.value("type", std::string()) != "requestExport") return;
            if (setup == QLatin1String("empty")) f.post(Json{{"type", "exportResult"}, {"imageBase64", ""}});
            if (setup == QLatin1String("garbled")) f.post(Json{{"type", "exportResult"}, {"imageBase64", "%%%not base64"}});
            if (setup == QLatin1String("store fails")) f.post(exportAnswer());
        };
        // Started but not awaited yet: in the "silent" row the clock has to be moved while the
        // save is waiting, which could not happen after await().
        auto saving = f.editor->runSave();
        if (setup == QLatin1String("silent")) {
            // Lets the save reach its wait first. If the clock moved earlier, the limit would be
            // counted from the later time and not run out.
            QVERIFY(settle());
            f.env.clock().advance(100ms);
        }
        QCOMPARE(await(std::move(saving)), false);
        QCOMPARE(toastLines(f.env.services().toasts()), QStringList{QStringLiteral("error|Could not save|") + message});
        QCOMPARE(f.editor->documentId(), QStringLiteral("img-1"));
        // The saving state has to end on failure too, or the editor would go on showing a save in
        // progress.
        QVERIFY(!f.editor->saving());
        // The changes are still unsaved, so the flag stays set and leaving will still ask.
        if (setup != QLatin1String("no page")) QVERIFY(f.editor->dirty());
        QVERIFY(f.page.ofType("saved").empty());
    }

    // An "exportResult" that no save waits for is dropped.
    void strayExportResult()
    {
        EditorFixture f;
        QVERIFY(f.ready());
        // The message is complete and would store a version if a save were waiting; here no save
        // has asked for it.
        f.post(exportAnswer());
        QVERIFY(settle());
        QVERIFY(f.env.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/documents/img-1/derived-version")).isEmpty());
        // Dropped in silence: the user hears neither of a save nor of a failure.
        QVERIFY(toastLines(f.env.services().toasts()).isEmpty());
    }
};

// The moc include after this line supplies the generated code of the Q_OBJECT class above, which
// moc writes to a separate file since the class is declared in a .cpp.
MORVANE_TEST(ImageEditorPageTest)
#include "image_editor_test.moc"
