// The shipped image editor in a real page of the embedded browser (started as the outside
// sign-in window's test starts it: no sandbox, no GPU), against the local backend: the image of
// the library opens, the editor reports ready and clean, takes its brand kit, an edit makes the
// page dirty, two saves store two versions (the second derived from the first, each listed in
// the conversation's files, the recipe kept), a restarted editor comes back clean, the page
// never leaves the editor; and the page's look in both modes.

#include "chat/conversation_store.h"

#include "support/kit_harness.h"
#include "support/local_backend_rig.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "features/side_panel/editors/image_editor_controller.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/document_service.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "theme/app_theme.h"
#include "features/side_panel/panel/media/panel_web_view.h"
#include "utils/json.h"
#include "utils/url_opener.h"
#include "widgets/app/app_root_bridge.h"
#include "widgets/auth/web_engine_auth_session.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const bool g_prepared = morvane::test::registerBeforeApplication([] {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    prepareWebAuthBeforeApplication();
});

Json apiGet(DioClient& http, const QString& path)
{
    const HttpResponse response = await(http.send(RequestOptions::get(path)));
    return response.data;
}
} // namespace

class ImageEditorWebViewTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<LocalBackendRig> m_backend;
    std::unique_ptr<KitHarness> m_kit;
    // The editor page's controller, made as its route makes it; it goes after the page.
    std::unique_ptr<ImageEditorController> m_made;
    PanelWebView* m_view = nullptr;
    ImageEditorController* m_editor = nullptr;
    QList<QUrl> m_opened;
    // What the editor opens outside goes here, in place of the browser.
    const UrlOpener m_urls{[this](const QUrl& url) {
        m_opened << url;
        return true;
    }};

    QVariant evaluate(const QString& script)
    {
        std::optional<QVariant> result;
        m_view->runJavaScript(script, [&](const QVariant& value) { result = value; });
        if (!QTest::qWaitFor([&] { return result.has_value(); }, 20000)) return QStringLiteral("(no answer)");
        return *result;
    }
    // The library's "Mountain sketch.png", as the panel's "Edit" would hand it over.
    ImageEditorPageArgs sketch()
    {
        DocumentService documents(m_env->services().http());
        for (const Document& document : await(documents.getAvailableDocuments({QStringLiteral("images")}, PaginationParams{1, 100}))) {
            if (document.fileName != QLatin1String("Mountain sketch.png")) continue;
            return ImageEditorPageArgs{document.id, document.documentUrl.value_or(QString()), document.fileName, QStringLiteral("conv-img")};
        }
        return {};
    }
    bool openEditor(const ImageEditorPageArgs& args)
    {
        m_kit = std::make_unique<KitHarness>(m_env->services());
        // As the route makes it: over the root's clock and panel, opened with the image it carries,
        // and handed to the page.
        AppServices& root = m_kit->services();
        m_made = std::make_unique<ImageEditorController>(root.http(), root.clock(), m_urls, root.toasts(), nullptr,
                                                         qobject_cast<ArtifactPanelController*>(AppRootBridge::of(root).artifactPanel()));
        m_made->setRouteArguments({{QStringLiteral("artifact"), QVariant::fromValue(args)}});
        m_made->start();
        m_editor = m_made.get();
        if (!m_kit->load("required property ImageEditorController editor\n"
                         "ImageEditorPage { objectName: \"editor\"; anchors.fill: parent; controller: window.editor }",
                         1200, 760, "import Morvane.SidePanel\n", {{QStringLiteral("editor"), QVariant::fromValue(m_editor)}}))
            return false;
        m_view = qobject_cast<PanelWebView*>(m_kit->item(QStringLiteral("imageEditorWebView")));
        return m_view && QTest::qWaitFor([this] {
            return m_editor->viewState() == ImageEditorController::ViewState::Editing
                || m_editor->viewState() == ImageEditorController::ViewState::Failed || !m_view->failure().isEmpty();
        }, 60000);
    }
    // One more text on the canvas, as the editor's button adds it.
    void addText(const QString& text)
    {
        evaluate(QStringLiteral("document.getElementById('text-input').value = %1; document.getElementById('tool-text').click(); 1")
                     .arg(QString::fromStdString(json::dump(Json(text.toStdString())))));
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_backend = std::make_unique<LocalBackendRig>();
        QVERIFY(m_backend->startSignedIn(*m_env, {QStringLiteral("api")}));
        m_opened.clear();
    }
    void cleanup()
    {
        m_kit.reset();
        m_made.reset();
        m_editor = nullptr;
        m_backend.reset();
        m_env.reset();
    }

    void editAndSaveTwice()
    {
        localConversationCreate(m_backend->backend(), "conv-img", "Brighten the mountain sketch");
        const ImageEditorPageArgs args = sketch();
        QVERIFY(!args.documentId.isEmpty());
        ArtifactPanelController panel(m_env->preferences(), m_env->services().clock(), m_env->services().frameSource(),
                                      {.http = &m_env->services().http()});
        QVERIFY(openEditor(args));
        if (!m_view->failure().isEmpty()) QSKIP(qPrintable(QStringLiteral("the embedded browser could not start here: ") + m_view->failure()));
        m_editor->setPanel(&panel);
        QCOMPARE(m_editor->viewState(), ImageEditorController::ViewState::Editing);
        QVERIFY(!m_editor->dirty());
        // The image is drawn at its size, and the brand kit came through.
        QCOMPARE(evaluate(QStringLiteral("document.getElementById('canvas').width + 'x' + document.getElementById('canvas').height")).toString(),
                 QStringLiteral("480x320"));
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("document.querySelectorAll('.swatch').length")).toInt(), 3, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("document.querySelectorAll('#brand-images img').length")).toInt(), 1, 20000);
        // The policy keeps the page to itself: nothing outside the page is fetched.
        QCOMPARE(evaluate(QStringLiteral("document.querySelector('meta[http-equiv]').content.indexOf(\"default-src 'none'\") >= 0")).toBool(), true);

        addText(QStringLiteral("Spring walk"));
        QTRY_VERIFY_WITH_TIMEOUT(m_editor->dirty(), 20000);
        QVERIFY(await(m_editor->runSave()));
        QVERIFY(!m_editor->dirty());
        const QString first = m_editor->documentId();
        QVERIFY(first != args.documentId);
        addText(QStringLiteral("Second line"));
        QTRY_VERIFY_WITH_TIMEOUT(m_editor->dirty(), 20000);
        QVERIFY(await(m_editor->runSave()));
        const QString second = m_editor->documentId();
        QVERIFY(second != first);

        // Each version is a document of its own; the second names its recipe, with both texts.
        Json record = apiGet(m_kit->services().http(), QStringLiteral("/documents/") + second);
        const QString recipeId = json::toQt(record["data"]["metadata"].value("recipeFileId", std::string()));
        QVERIFY(!recipeId.isEmpty());
        Json recipeRecord = apiGet(m_kit->services().http(), QStringLiteral("/documents/") + recipeId);
        Json recipe = *json::parse(await(ArtifactIO::fetchUrl(m_env->services().http(), json::toQt(recipeRecord["data"].value("documentUrl", std::string())))));
        QCOMPARE(recipe["layers"].size(), std::size_t(2));
        QCOMPARE(recipe["layers"][1].value("text", std::string()), std::string("Second line"));
        Json files = apiGet(m_kit->services().http(), QStringLiteral("/conversations/conv-img/artifacts"));
        QStringList ids;
        for (const Json& a : files["data"]["artifacts"]) ids << json::toQt(a.value("artifactId", std::string()));
        QVERIFY(ids.contains(first) && ids.contains(second));
        QCOMPARE(panel.boundFor(QStringLiteral("conv-img")).size(), 2);

        // A restarted editor takes the image again and comes back clean.
        addText(QStringLiteral("Lost"));
        QTRY_VERIFY_WITH_TIMEOUT(m_editor->dirty(), 20000);
        m_editor->rendererTerminated();
        QCOMPARE(m_editor->viewState(), ImageEditorController::ViewState::Loading);
        QTRY_COMPARE_WITH_TIMEOUT(m_editor->viewState(), ImageEditorController::ViewState::Editing, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_editor->dirty(), 20000);

        // The page never leaves the editor; a web link goes to the browser.
        QSignalSpy refused(m_view, &PanelWebView::navigationRefused);
        evaluate(QStringLiteral("location.href = 'https://www.example.com/away'; 1"));
        QTRY_VERIFY_WITH_TIMEOUT(!refused.isEmpty(), 20000);
        QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://www.example.com/away"))});
        QCOMPARE(evaluate(QStringLiteral("typeof window.ostrelEditor.receive")).toString(), QStringLiteral("function"));
        QCOMPARE(m_view->currentUrl().host(), QStringLiteral("image-editor.ostrel.invalid"));
    }

    // The fixture image open in the shipped editor, in both modes.
    void editorLook()
    {
        const ImageEditorPageArgs args = sketch();
        QVERIFY(openEditor(args));
        if (!m_view->failure().isEmpty()) QSKIP("the embedded browser could not start here");
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("document.querySelectorAll('.swatch').length")).toInt(), 3, 20000);
        addText(QStringLiteral("Spring walk"));
        QTRY_VERIFY_WITH_TIMEOUT(m_editor->dirty(), 20000);
        for (const bool dark : {false, true}) {
            AppTheme::of(m_kit->services()).setDark(dark);
            const QString word = dark ? QStringLiteral("true") : QStringLiteral("false");
            QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("String(document.body.classList.contains('dark'))")).toString(), word, 20000);
            QVERIFY(settle());
            const QString name = dark ? QStringLiteral("image_editor_dark.png") : QStringLiteral("image_editor_light.png");
            QVERIFY(!saveGalleryShot(m_kit->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), name).isNull());
        }
    }
};

MORVANE_TEST(ImageEditorWebViewTest)
#include "image_editor_web_view_test.moc"
