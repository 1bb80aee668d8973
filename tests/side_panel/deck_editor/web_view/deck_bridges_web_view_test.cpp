// The deck editor's bridges in a real page of the embedded browser (started as the outside
// sign-in window's test starts it: no sandbox, no GPU) on the local backend's deck editing
// page, the page's clock overridden: the document's baseline, paste and its 300 ms window, the
// keys that paste, copy through the application's clipboard, the adapter installed twice, the
// style text injected unchanged, a page of another origin answered nothing, a failing image
// that fails no load; and the editor page's look.

#include "side_panel/media_store.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "features/side_panel/editors/deck_editor_controller.h"
#include "features/side_panel/editors/deck_editor_keys.h"
#include "features/side_panel/buffers/deck_artifact.h"
#include "features/side_panel/bridges/dovrin_clipboard_adapter.h"
#include "features/side_panel/bridges/dovrin_doc_bridge.h"
#include "theme/app_theme.h"
#include "utils/async.h"
#include "features/side_panel/panel/media/panel_web_view.h"
#include "features/side_panel/panel_media/deck_page.h"
#include "widgets/auth/web_engine_auth_session.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using loopback::Reply;

namespace {
const bool g_prepared = morvane::test::registerBeforeApplication([] {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    prepareWebAuthBeforeApplication();
});

const char kCss[] = "#dovrin-splash{display:none!important}\n"
                    "body::after{content:\"it's \\\\ \\\"quoted\\\"\"}</style><script>";

QByteArray testDeck()
{
    return local_media::deckEditorPage("{\"title\":\"Quarterly review\",\"slides\":[{\"heading\":\"Q3\",\"text\":\"Numbers\"}]}", 1)
        .replace("</body>", "<img src=\"/missing.png\"></body>");
}
} // namespace

class DeckBridgesWebViewTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<KitHarness> m_kit;
    // The editor page's controller, made as its route makes it; it goes after the page.
    std::unique_ptr<DeckEditorController> m_editor;
    PanelWebView* m_view = nullptr;
    std::unique_ptr<QSignalSpy> m_failed;

    QString url(const QString& path) const { return m_env->server().origin() + path; }
    // The deck page in a web view with the editor's scripts and handlers (on `origin`).
    bool show(const QString& pageUrl, const QString& origin)
    {
        m_kit = std::make_unique<KitHarness>(m_env->services());
        if (!m_kit->load("PanelWebView { objectName: \"web\"; anchors.fill: parent; scriptHandlers: true; keyboardFocus: true }", 800, 600, "import Morvane.SidePanel\n"))
            return false;
        m_view = qobject_cast<PanelWebView*>(m_kit->item(QStringLiteral("web")));
        if (!m_view) return false;
        QVariantList scripts = DovrinChromeCss::userScripts(QString::fromUtf8(kCss));
        scripts << DovrinClipboardAdapter::userScript();
        m_view->setUserScripts(scripts);
        DovrinClipboardAdapter::registerHandlers(*m_view, QUrl(origin));
        m_failed = std::make_unique<QSignalSpy>(m_view, &PanelWebView::loadFailed);
        QSignalSpy stopped(m_view, &PanelWebView::loadStopped);
        m_view->setUrl(pageUrl);
        return QTest::qWaitFor([&] { return stopped.size() > 0 || m_failed->size() > 0 || !m_view->failure().isEmpty(); }, 60000);
    }
    QVariant evaluate(const QString& script)
    {
        std::optional<QVariant> result;
        m_view->runJavaScript(script, [&](const QVariant& value) { result = value; });
        if (!QTest::qWaitFor([&] { return result.has_value(); }, 20000)) return QStringLiteral("(no answer)");
        return *result;
    }
    std::optional<bool> dirty() { return DovrinDocBridge::dirtyAnswer(evaluate(DovrinDocBridge::checkDirtyExpression())); }
    void skipWithoutBrowser()
    {
        if (!m_view->failure().isEmpty()) QSKIP(qPrintable(QStringLiteral("the embedded browser could not start here: ") + m_view->failure()));
    }
    // Dispatches a key-down on the page at a time of the page's clock.
    void keyAt(int nowMs, const QString& init)
    {
        evaluate(QStringLiteral("window.__now = %1; document.dispatchEvent(new KeyboardEvent('keydown', {%2, bubbles: true, "
                                "cancelable: true})); 1")
                     .arg(nowMs)
                     .arg(init));
    }
    QString field() { return evaluate(QStringLiteral("document.getElementById('deck-title').value")).toString(); }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/deck.html"), Reply::text(200, testDeck(), "text/html"));
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/missing.png"), Reply::text(404, "no", "text/plain"));
    }
    void cleanup()
    {
        m_failed.reset();
        m_kit.reset();
        m_editor.reset();
        m_env.reset();
    }

    void documentBaseline()
    {
        QVERIFY(show(url(QStringLiteral("/deck.html")), url(QString())));
        skipWithoutBrowser();
        // The image that fails inside the page fails no load.
        QCOMPARE(m_failed->size(), 0);
        QCOMPARE(dirty(), std::optional<bool>(false));
        evaluate(QStringLiteral("window.dovrin.doc.title = 'Q3 draft'; 1"));
        QCOMPARE(dirty(), std::optional<bool>(true));
        evaluate(QStringLiteral("window.dovrin.doc.title = 'Quarterly review'; 1"));
        QCOMPARE(dirty(), std::optional<bool>(false));

        // Edits before the read are saved; edits after it count after the commit.
        evaluate(QStringLiteral("window.dovrin.doc.title = 'Saved title'; 1"));
        const std::optional<QString> read = DovrinDocBridge::docAnswer(evaluate(DovrinDocBridge::readDocForSaveExpression()));
        QVERIFY(read && read->contains(QLatin1String("Saved title")));
        evaluate(QStringLiteral("window.dovrin.doc.title = 'Typed during the save'; 1"));
        evaluate(DovrinDocBridge::commitSavedBaselineExpression());
        QCOMPARE(dirty(), std::optional<bool>(true));
        evaluate(QStringLiteral("window.dovrin.doc.title = 'Saved title'; 1"));
        QCOMPARE(dirty(), std::optional<bool>(false));
        // A read without a commit (a failed save) leaves the old baseline.
        evaluate(QStringLiteral("window.dovrin.doc.title = 'Unsaved'; 1"));
        evaluate(DovrinDocBridge::readDocForSaveExpression());
        QCOMPARE(dirty(), std::optional<bool>(true));
        // No document: no answer from either.
        evaluate(QStringLiteral("delete window.dovrin; 1"));
        QCOMPARE(dirty(), std::nullopt);
        QCOMPARE(DovrinDocBridge::docAnswer(evaluate(DovrinDocBridge::readDocForSaveExpression())), std::nullopt);
        // The expressions leave no globals of their own.
        QCOMPARE(evaluate(QStringLiteral("Object.keys(window).filter(function(k){return k.indexOf('__ot') === 0;}).sort().join(',')"))
                     .toString(),
                 QStringLiteral("__otClipboardAdapter,__otDeckBaseline,__otDeckPendingBaseline"));
        // The host the web view injects cannot be replaced by the page.
        evaluate(QStringLiteral("try { window.__otHost = null; } catch (e) {} 1"));
        QCOMPARE(evaluate(QStringLiteral("typeof window.__otHost.callHandler")).toString(), QStringLiteral("function"));
    }

    // The change check answers as a comparison of the JSON texts would, whatever the document
    // holds: each case sets a document, records its baseline, edits it (READ and COMMIT stand
    // for a save's read and its commit) and checks once.
    void baselineComparesAsTheText()
    {
        QVERIFY(show(url(QStringLiteral("/deck.html")), url(QString())));
        skipWithoutBrowser();
        struct Case {
            const char* name;
            const char* doc;
            const char* edit;
            int dirty; // 1, 0, -1 for no answer
        };
        const Case cases[] = {
            {"a new but equal string", "{s:[{t:'abc'}]}", "d.s[0].t = ['a','b','c'].join('');", 0},
            {"a nested string changed", "{s:[{t:'abc'}]}", "d.s[0].t = 'abd';", 1},
            {"a number for its text", "{n:1}", "d.n = '1';", 1},
            {"NaN writes as null", "{n:NaN}", "d.n = null;", 0},
            {"Infinity writes as NaN does", "{n:Infinity}", "d.n = NaN;", 0},
            {"-0 writes as 0", "{n:0}", "d.n = -0;", 0},
            {"an undefined member is left out", "{a:1}", "d.b = undefined;", 0},
            {"a function member is left out", "{a:1}", "d.f = function(){};", 0},
            {"a hidden member is left out", "{a:1}", "Object.defineProperty(d, 'h', {value: 2, enumerable: false});", 0},
            {"a getter reads as its value", "{a:1}", "Object.defineProperty(d, 'a', {get: function(){ return 1; }, enumerable: true});", 0},
            {"undefined in a list writes null", "{l:[null,1]}", "d.l[0] = undefined;", 0},
            {"a hole writes null", "{l:[null]}", "d.l = new Array(1);", 0},
            {"a longer list", "{l:[1]}", "d.l.push(undefined);", 1},
            {"member order counts", "{a:1,b:2}", "delete d.a; d.a = 1;", 1},
            {"a record without prototype", "Object.assign(Object.create(null), {a:1})", "d.a = 2;", 1},
            {"a document that is a text", "'deck'", "window.dovrin.doc = 'de' + 'ck';", 0},
            {"a Date as loaded", "{at:new Date(0)}", "d.at = new Date(0);", 0},
            {"a Date moved", "{at:new Date(0)}", "d.at = new Date(1000);", 1},
            {"a toJSON that writes the same", "{x:1}", "d.x = {toJSON: function(){ return 1; }};", 0},
            {"a member named __proto__", "JSON.parse('{\"__proto__\":\"p\",\"x\":1}')", "d.x = {toJSON: function(){ return 1; }};", 0},
            {"a toJSON for every list since the baseline", "{l:[1]}", "Array.prototype.toJSON = function(){ return 'x'; }; d.l = [2];", 1},
            {"a cycle", "{a:1}", "d.self = d;", -1},
            {"a bigint", "{a:1}", "d.a = BigInt(1);", -1},
            {"a save's read is the baseline", "{t:'a'}", "d.t = 'b'; READ; COMMIT;", 0},
            {"edits during a save count", "{t:'a'}", "d.t = 'b'; READ; d.t = 'c'; COMMIT;", 1},
            {"a saved copy gives way to a toJSON", "{t:'a'}", "d.t = 'b'; READ; COMMIT; d.x = {toJSON: function(){ return undefined; }};", 0},
            {"a dated save's read is the baseline", "{at:new Date(0),t:'a'}", "d.t = 'b'; READ; COMMIT;", 0},
            {"edits during a dated save count", "{at:new Date(0),t:'a'}", "d.t = 'b'; READ; d.t = 'c'; COMMIT;", 1},
        };
        for (const Case& c : cases) {
            evaluate(QStringLiteral("delete Array.prototype.toJSON; delete window.__otDeckBaseline; delete window.__otDeckPendingBaseline;"
                                    "window.dovrin = {doc: %1}; 1")
                         .arg(QLatin1String(c.doc)));
            QVERIFY2(dirty() == std::optional<bool>(false), c.name);
            QString edit = QStringLiteral("var d = window.dovrin.doc; ") + QLatin1String(c.edit) + QStringLiteral(" 1");
            edit.replace(QStringLiteral("READ"), DovrinDocBridge::readDocForSaveExpression())
                .replace(QStringLiteral("COMMIT"), DovrinDocBridge::commitSavedBaselineExpression());
            evaluate(edit);
            const std::optional<bool> answer = dirty();
            QVERIFY2((answer ? int(*answer) : -1) == c.dirty, c.name);
        }
    }

    void pasteAndCopy()
    {
        QVERIFY(show(url(QStringLiteral("/deck.html")), url(QString())));
        skipWithoutBrowser();
        QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
        evaluate(QStringLiteral("Date.now = function(){ return window.__now; };"
                                "var f = document.getElementById('deck-title'); f.value = 'abcdef'; f.focus(); f.setSelectionRange(2, 4);"
                                "window.__inputs = 0; f.addEventListener('input', function(){ window.__inputs++; }); 1"));
        // The selection is replaced and the caret follows the text.
        keyAt(10000, QStringLiteral("key: 'v', ctrlKey: true"));
        QTRY_COMPARE_WITH_TIMEOUT(field(), QStringLiteral("abXYef"), 20000);
        QCOMPARE(evaluate(QStringLiteral("f.selectionStart + ',' + f.selectionEnd")).toString(), QStringLiteral("4,4"));
        QCOMPARE(evaluate(QStringLiteral("window.__inputs")).toInt(), 1);
        // 299 ms later: dropped; 300 ms after the first: pasted. Answers come in order, so a
        // paste of the dropped press would show before the last one.
        keyAt(10299, QStringLiteral("key: 'v', ctrlKey: true"));
        keyAt(10300, QStringLiteral("key: 'V', metaKey: true"));
        QTRY_COMPARE_WITH_TIMEOUT(field(), QStringLiteral("abXYXYef"), 20000);
        // Ctrl+Shift+V and Ctrl+Alt+V paste nothing; the Ctrl+V after them shows they were asked.
        keyAt(20000, QStringLiteral("key: 'v', ctrlKey: true, shiftKey: true"));
        keyAt(21000, QStringLiteral("key: 'v', ctrlKey: true, altKey: true"));
        keyAt(22000, QStringLiteral("key: 'v', ctrlKey: true"));
        QTRY_COMPARE_WITH_TIMEOUT(field(), QStringLiteral("abXYXYXYef"), 20000);

        // Installing the adapter again changes nothing: one press still pastes once.
        const QString adapter = DovrinClipboardAdapter::userScript().value(QStringLiteral("sourceCode")).toString();
        evaluate(adapter + QStringLiteral("\n1"));
        evaluate(QStringLiteral("f.value = ''; 1"));
        keyAt(30000, QStringLiteral("key: 'v', ctrlKey: true"));
        keyAt(40000, QStringLiteral("key: 'v', ctrlKey: true"));
        QTRY_COMPARE_WITH_TIMEOUT(field(), QStringLiteral("XYXY"), 20000);

        // A field without selection information gets the text appended.
        evaluate(QStringLiteral("var e = document.createElement('input'); e.type = 'email'; e.value = 'a@b'; document.body.appendChild(e);"
                                "e.focus(); 1"));
        keyAt(50000, QStringLiteral("key: 'v', ctrlKey: true"));
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("e.value")).toString(), QStringLiteral("a@bXY"), 20000);

        // Outside a field, a paste event carries the text.
        evaluate(QStringLiteral("e.blur(); f.blur(); window.__pasted = '';"
                                "document.addEventListener('paste', function(ev){ window.__pasted = ev.clipboardData.getData('text/plain'); }); 1"));
        keyAt(60000, QStringLiteral("key: 'v', ctrlKey: true"));
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("window.__pasted")).toString(), QStringLiteral("XY"), 20000);

        // The page's own copy writes through the application's clipboard, as the forwarded key
        // of the editor sends it.
        evaluate(QStringLiteral("f.value = 'copy me'; f.focus(); f.setSelectionRange(0, 4); 1"));
        evaluate(deck_editor_keys::keyDownExpression(QLatin1Char('c')) + QStringLiteral(" 1"));
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("copy"), 20000);
    }

    void styleAndOrigin()
    {
        // The handlers were given another origin than the page's: they answer nothing.
        QVERIFY(show(url(QStringLiteral("/deck.html")), QStringLiteral("http://localhost:1/")));
        skipWithoutBrowser();
        const QString css = QString::fromUtf8(kCss);
        const QString check = QStringLiteral("Array.prototype.some.call(document.querySelectorAll('style'), function(s){ return s.textContent === %1; })")
                                  .arg(QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{css}).toJson(QJsonDocument::Compact).mid(1).chopped(1)));
        QCOMPARE(evaluate(check).toBool(), true);
        QGuiApplication::clipboard()->setText(QStringLiteral("secret"));
        evaluate(QStringLiteral("window.__answer = 'pending'; window.__otHost.callHandler('deckClipboardReadText')"
                                ".then(function(r){ window.__answer = r; }); 1"));
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("String(window.__answer)")).toString(), QStringLiteral("null"), 20000);
    }

    // The editor page over the deck page, in both modes.
    void editorLook()
    {
        startSignedInClient(*m_env);
        DeckArtifact deck(QStringLiteral("d1"), QStringLiteral("Quarterly review"), url(QStringLiteral("/deck.html")), QStringLiteral("h1"));
        m_kit = std::make_unique<KitHarness>(m_env->services());
        // As the route makes it: the controller over the deck the route carries, handed to the page.
        const QVariantMap arguments{{QStringLiteral("artifact"), QVariant::fromValue(&deck)}};
        m_editor = std::make_unique<DeckEditorController>(m_env->services().http(), m_env->clock(), m_env->services().toasts(), nullptr, nullptr);
        m_editor->setRouteArguments(arguments);
        DeckEditorController* editor = m_editor.get();
        QVERIFY(m_kit->load("required property DeckEditorController editor\n"
                            "DeckEditorPage { objectName: \"editor\"; anchors.fill: parent; controller: window.editor }",
                            1100, 700, "import Morvane.SidePanel\n", {{QStringLiteral("editor"), QVariant::fromValue(editor)}}));
        QTRY_VERIFY_WITH_TIMEOUT(editor->viewState() != DeckEditorController::ViewState::Loading, 60000);
        auto* view = qobject_cast<PanelWebView*>(m_kit->item(QStringLiteral("deckEditorWebView")));
        QVERIFY(view);
        if (!view->failure().isEmpty()) QSKIP("the embedded browser could not start here");
        QCOMPARE(editor->viewState(), DeckEditorController::ViewState::Ready);
        QCOMPARE(editor->title(), QStringLiteral("Quarterly review"));
        // An edit in the page enables Save.
        m_view = view;
        evaluate(QStringLiteral("window.dovrin.doc.title = 'Edited'; 1"));
        detach(editor->checkDirtyOnce(), QStringLiteral("[test] change check"));
        QTRY_VERIFY_WITH_TIMEOUT(editor->saveEnabled(), 20000);
        for (const bool dark : {false, true}) {
            AppTheme::of(m_kit->services()).setDark(dark);
            QVERIFY(settle());
            const QString name = dark ? QStringLiteral("deck_editor_dark.png") : QStringLiteral("deck_editor_light.png");
            QVERIFY(!saveGalleryShot(m_kit->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), name).isNull());
        }
    }
};

MORVANE_TEST(DeckBridgesWebViewTest)
#include "deck_bridges_web_view_test.moc"
