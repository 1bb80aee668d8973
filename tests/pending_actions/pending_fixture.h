#pragma once

// What the pending action tests start from: their own environment and loopback server, the
// shared client over it, a toast queue that keeps what it is shown, a documents folder of their
// own, the feature (its pages at their routes) and a detail controller opened on an id.

#include "support/fake_frame_scheduler.h"
#include "support/json_literal.h"
#include "support/test_env.h"

#include "features/pending_actions/detail/pending_action_detail_controller.h"
#include "features/pending_actions/pending_actions_feature.h"
#include "state/active_screen_context.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class PendingFixture {
public:
    PendingFixture();
    ~PendingFixture();

    TestEnv& env() { return m_env; }
    loopback::Server& server() { return m_env.server(); }
    PendingActionDetailController* controller() const { return m_controller.get(); }
    ActiveScreenContext& screenContext() { return *m_context; }
    FakeFrameScheduler& frames() { return *m_frames; }
    QString documents() const { return m_documents.path(); }

    // The record GET of the id answers with {"status":"success","data": record} from now on.
    void serve(const QString& id, const Json& record);
    // Opens the controller on an id and waits until its first load ended.
    PendingActionDetailController* open(const QString& id, bool waitForLoad = true);
    // Closes the page (the controller goes).
    void close() { m_controller.reset(); }

    // The toasts shown so far: "variant|title|message".
    QStringList toasts();
    // The POSTs recorded to a path (as decoded by the server).
    QList<loopback::Request> posts(const QString& path) { return m_env.server().requestsTo("POST", path); }

private:
    TestEnv m_env;
    std::unique_ptr<PendingActionsFeature> m_feature;
    QTemporaryDir m_documents;
    std::shared_ptr<FakeFrameScheduler> m_frames = std::make_shared<FakeFrameScheduler>();
    std::unique_ptr<ActiveScreenContext> m_context;
    std::unique_ptr<PendingActionDetailController> m_controller;
};
