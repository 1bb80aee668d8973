/*
 * Sets up the services, the loopback server and a detail controller for the pending action tests,
 * where serve() has to come before open() so that the first load finds its record.
 */
#include "pending_fixture.h"

#include "app/toast_queue.h"
#include "support/toast_lines.h"
#include "net/dio_client.h"

#include <QTest>

// m_frames is declared before m_context, so its default initializer has already run when the
// context takes it.
PendingFixture::PendingFixture()
    : m_feature(std::make_unique<PendingActionsFeature>(m_env.services()))
    , m_context(std::make_unique<ActiveScreenContext>(m_frames, m_env.services().clock()))
{
    m_env.services().http().init();
    m_env.services().toasts().attachLayer();
}

PendingFixture::~PendingFixture()
{
    m_controller.reset();
}

void PendingFixture::serve(const QString& id, const Json& record)
{
    const Json body{{"status", "success"}, {"data", record}};
    m_env.server().route(QStringLiteral("GET"), QStringLiteral("/broadcast/pending-actions/") + id,
                         loopback::Reply::json(200, QByteArray::fromStdString(json::dump(body))));
}

PendingActionDetailController* PendingFixture::open(const QString& id, bool waitForLoad)
{
    m_controller = std::make_unique<PendingActionDetailController>(m_env.services());
    ScreenContextPublisher::Environment environment;
    environment.context = m_context.get();
    environment.currentLocation = [id] { return QStringLiteral("/pending-action/") + id + QStringLiteral("?from=list"); };
    environment.scheduler = m_frames;
    m_controller->setScreenEnvironment(std::move(environment));
    m_controller->setDocumentsDir(m_documents.path());
    m_controller->setRouteArguments({{QStringLiteral("id"), id}});
    m_controller->start();
    // A load still running after 5000 ms only logs a warning; the controller is returned either
    // way, so the test's own checks have to catch it.
    if (waitForLoad && !QTest::qWaitFor([this] { return !m_controller->isLoading(); }, 5000)) {
        qWarning("the first load did not end");
    }
    return m_controller.get();
}

QStringList PendingFixture::toasts() { return toastLines(m_env.services().toasts()); }
