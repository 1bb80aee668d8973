#pragma once

// An image editor over the loopback server and a page that records what it is sent: the image
// "img-1" ("Harbour.png", from conversation "c1") with its record, the panel told of new
// versions, and a brand kit the test sets.

#include "fake_editor_page.h"

#include "support/json_literal.h"
#include "support/settle.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/side_panel/editors/image_editor_controller.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/image_editor/image_editor_brand_source.h"
#include "routing/router.h"

#include <QFile>
#include <QTest>

#include <memory>

class TestBrandSource final : public ImageEditorBrandSource {
public:
    std::optional<ImageEditorBrandKit> kit;
    int asked = 0;
    QCoro::Task<std::optional<ImageEditorBrandKit>> brandKit() override
    {
        ++asked;
        // A copy: the task's promise moves what it is given.
        std::optional<ImageEditorBrandKit> answer = kit;
        co_return answer;
    }
};

inline QByteArray editorFixtureImage()
{
    QFile file(QStringLiteral(MORVANE_SOURCE_DIR "/tests/side_panel/image_editor/fixtures/landscape.png"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A library record as the server sends it.
inline Json editorDocumentJson(const QString& id, const QString& fileName, const QString& url, const QString& mimeType,
                               const Json& metadata = Json::object())
{
    Json data = Json::object();
    json::put(data, "id", id);
    json::put(data, "fileName", fileName);
    if (!url.isEmpty()) json::put(data, "documentUrl", url);
    if (!mimeType.isEmpty()) json::put(data, "mimeType", mimeType);
    data["metadata"] = metadata;
    data["createdAt"] = "2026-03-01T09:00:00Z";
    return data;
}

// The same in its reply envelope.
inline QByteArray editorDocumentReply(const QString& id, const QString& fileName, const QString& url, const QString& mimeType,
                                      const Json& metadata = Json::object())
{
    return QByteArray::fromStdString(json::dump(Json{{"status", "success"}, {"data", editorDocumentJson(id, fileName, url, mimeType, metadata)}}));
}

struct EditorFixture {
    EditorFixture()
    {
        startSignedInClient(env);
        if (!env.services().toasts().layerAttached()) env.services().toasts().attachLayer();
        serveDocument(QStringLiteral("img-1"), QStringLiteral("Harbour.png"), QStringLiteral("/files/harbour.png"), QStringLiteral("image/png"),
                      editorFixtureImage());
        editor = std::make_unique<ImageEditorController>(env.services().http(), env.clock(), env.services().urls(), env.services().toasts(),
                                                         env.services().held<Router>(), &panel);
        editor->setArgs(ImageEditorPageArgs{QStringLiteral("img-1"), url(QStringLiteral("/files/harbour.png")), QStringLiteral("Harbour.png"),
                                            QStringLiteral("c1")});
        editor->setBrandSource(brand);
    }
    QString url(const QString& path) { return env.server().origin() + path; }
    // A library document and its bytes.
    void serveDocument(const QString& id, const QString& fileName, const QString& path, const QString& mimeType, const QByteArray& bytes,
                       const Json& metadata = Json::object())
    {
        env.server().route(QStringLiteral("GET"), QStringLiteral("/documents/") + id,
                           loopback::Reply::json(200, editorDocumentReply(id, fileName, path.isEmpty() ? QString() : url(path), mimeType, metadata)));
        if (!path.isEmpty()) env.server().route(QStringLiteral("GET"), path, loopback::Reply::text(200, bytes, mimeType.toLatin1()));
    }
    // Opened, its page loaded and "init" delivered.
    bool open()
    {
        editor->start();
        editor->viewCreated(&page);
        editor->loadStopped();
        return QTest::qWaitFor([this] { return !page.ofType("init").empty(); }, 5000) && settle();
    }
    // Opened and the editor ready.
    bool ready()
    {
        if (!open()) return false;
        post(Json{{"type", "ready"}});
        return editor->viewState() == ImageEditorController::ViewState::Editing;
    }
    QVariant post(const Json& message) { return page.post(QString::fromStdString(json::dump(message))); }
    // A request of the editor and its answer, once it came.
    Json ask(Json request)
    {
        const std::string id = numbered("q", ++m_asked);
        request["requestId"] = id;
        post(request);
        if (!QTest::qWaitFor([&] { return !page.answerTo(id).is_null(); }, 5000)) return Json();
        return page.answerTo(id);
    }

    TestEnv env;
    FakeEditorPage page;
    ArtifactPanelController panel{env.preferences(), env.services().clock(), env.services().frameSource(), {.http = &env.services().http()}};
    std::shared_ptr<TestBrandSource> brand = std::make_shared<TestBrandSource>();
    std::unique_ptr<ImageEditorController> editor;

private:
    int m_asked = 0;
};
