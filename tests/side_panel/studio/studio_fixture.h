#pragma once

// What the studio's tests start from: the panel fixture (root over the loopback server, fake
// frames, signed-in client, toasts), a small router whose top page is the studio's location
// over a page it was pushed from, and documents served the way the library serves them.

#include "panel_fixture.h"

#include "support/settle.h"

#include "features/side_panel/controller/document_edit_session.h"

#include <QTest>

#include "features/side_panel/editors/studio_workspace_controller.h"
#include "routing/router.h"
#include "features/chat/service/chat_service.h"
#include "features/side_panel/studio/editor_session.h"
#include "state/floating_composer_session.h"
#include "features/side_panel/studio/studio_scaffold_model.h"

inline const QString kStudioLocation = QStringLiteral("/documents/manuscript/m1/editor");

struct StudioFixture : PanelFixture {
    std::unique_ptr<Router> router;

    StudioFixture()
    {
        RouterConfig config;
        config.initialLocation = QStringLiteral("/home");
        auto page = [](const char* pattern, const char* name) {
            RouteDef r;
            r.pattern = QString::fromLatin1(pattern);
            r.builder = [name](const RouteState&) { return PageSpec{QString::fromLatin1(name), {}}; };
            r.navigator = RouteNavigator::root;
            return r;
        };
        config.routes << page("/home", "Home") << page("/documents/manuscript/:fileId/editor", "StudioWorkspacePage");
        router = std::make_unique<Router>(config);
        env->services().hold<Router>(router.get());
        router->start();
        router->push(kStudioLocation);
    }
    ~StudioFixture()
    {
        env->services().hold<Router>(nullptr);
    }

    bool onStudio() const { return router->currentPath() == kStudioLocation; }

    // The library record of a document whose text is served at /docs/<id> and saved at
    // "/documents/<id>/content" (with a lease) when it may be saved.
    void serveDocument(const QString& id, const QByteArray& text, bool manuscript = true, bool canSave = true)
    {
        const QString record = QStringLiteral(R"({"status":"success","data":{"id":"%1","fileName":"%1.md","documentUrl":"%2",)"
                                              R"("createdAt":"2026-01-01T00:00:00Z","canSave":%3,"contentHash":"h0","metadata":{"manuscript":%4}}})")
                                   .arg(id, url(QStringLiteral("/docs/") + id), canSave ? QStringLiteral("true") : QStringLiteral("false"),
                                        manuscript ? QStringLiteral("true") : QStringLiteral("false"));
        server().route(QStringLiteral("GET"), QStringLiteral("/documents/") + id, loopback::Reply::json(200, record.toUtf8()));
        server().route(QStringLiteral("GET"), QStringLiteral("/docs/") + id, loopback::Reply::text(200, text, "text/markdown"));
        server().route(QStringLiteral("POST"), QStringLiteral("/documents/") + id + QStringLiteral("/write-lease"),
                       loopback::Reply::json(200, R"({"status":"success","data":{"leaseToken":")" + leaseToken().toUtf8() + R"("}})"));
        server().route(QStringLiteral("DELETE"), QStringLiteral("/documents/") + id + QStringLiteral("/write-lease"),
                       loopback::Reply::json(200, R"({"status":"success"})"));
    }
    // The token of the leases this fixture's server grants: its own, so that a release an earlier
    // test's client retries late (the network client follows the current server) is told apart.
    QString leaseToken() const { return QStringLiteral("L-") + QString::number(env->server().port()); }
    void answerSaves(const QString& id, int status, const QByteArray& body)
    {
        server().route(QStringLiteral("PUT"), QStringLiteral("/documents/") + id + QStringLiteral("/content"), loopback::Reply::json(status, body));
    }
    // The document opened in the panel as the library opens it: with its save path and lease.
    MarkdownBuffer* openDocument(const QString& id, const QByteArray& text, bool manuscript = true,
                                 std::optional<QString> conversation = std::nullopt)
    {
        serveDocument(id, text, manuscript);
        await(panel->openFromUrl(url(QStringLiteral("/docs/") + id),
                                 {.format = DocumentFormat::markdown, .title = id + QStringLiteral(".md"), .backendArtifactId = id,
                                  .contentHash = QStringLiteral("h0"), .openedFromConversationId = std::move(conversation),
                                  .saveUrl = url(QStringLiteral("/documents/") + id + QStringLiteral("/content"))}));
        [&] { QTRY_VERIFY(panel->content().editSession().leaseToken().has_value()); }();
        return panelBuffer();
    }
    int recordFetches(const QString& id) { return server().count(QStringLiteral("GET"), QStringLiteral("/documents/") + id); }

    // A studio controller over the panel, started.
    std::unique_ptr<StudioWorkspaceController> studio(const QString& fileId, ManuscriptOpenPayload payload = {})
    {
        auto controller = std::make_unique<StudioWorkspaceController>(env->services(), panel.get(), fileId, std::move(payload), kStudioLocation);
        controller->start();
        return controller;
    }
    // The payload the panel's "Open studio" hands over for what it has open.
    ManuscriptOpenPayload payloadOfPanel() const
    {
        ManuscriptOpenPayload payload;
        payload.artifact = *panel->openArtifact();
        return payload;
    }
    MarkdownBuffer* panelBuffer() const { return qobject_cast<MarkdownBuffer*>(panel->content().artifact()); }
};
