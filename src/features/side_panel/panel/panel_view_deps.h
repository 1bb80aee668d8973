#pragma once

// What the panel's views' models are made over: the frame is given these once (by the panel's
// install, or a test over its own fakes) and hands them to each model it makes for a view.

#include "app/app_services.h"
#include "services/connections/oauth_connection_service.h"
#include "utils/frame_scheduler.h"

#include <QString>
#include <QVariant>

#include <functional>

class Clock;
class DioClient;
class EntityRefreshBus;
class FloatingComposerSession;
class InterruptDecisions;
class ToastQueue;

struct PanelViewDeps {
    // Where results are reported.
    ToastQueue& toasts;
    // The copied link's confirmation and other delays.
    Clock& clock;
    // The chat the floating composer is bound to: convert, publish and the saga review's answers
    // go through it.
    FloatingComposerSession& composer;
    // Where a chat of a view's own (the saga review's) reports the entities its reply changed,
    // and the root's interrupt answers it answers against.
    EntityRefreshBus& entities;
    InterruptDecisions& decisions;
    // The HTTP client that chat reads its conversation through, and the frames its transcript
    // announces streamed text at.
    DioClient& http;
    FrameSchedulerSource frames;
    // Puts a snapshot into the library before it is added to a conversation.
    AttachmentUploader upload;
    // Opens a page (the studio, the deck and image editors) with its extra.
    std::function<void(const QString& location, const QVariant& extra)> pushRoute;
    // What the publish sheet's account reads take of the root.
    OAuthRoot oauth{};

    // Over a root's own objects; its uploader and router are asked at each call, as they come
    // after the panel.
    static PanelViewDeps ofRoot(AppServices& root);
};
