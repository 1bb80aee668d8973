// The client's peer when a developer runs it without the real service: the four backend
// services on 127.0.0.1:9996-9999 (and the camera demo's server on 9991-9992), answering the endpoints the client knows from small fixtures.
// With --ephemeral-ports each service takes a free port instead and prints it (for tests that
// run the backend beside a developer's own).

#include "local_backend.h"
#include "cameras/camera_demo.h"
#include "developer/push_checks.h"
#include "onboarding/onboarding_walk.h"

#include <QCoreApplication>
#include <QDebug>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // --onboarding: the demo workspace is not yet onboarded and the walker leads through a scripted walk.
    if (app.arguments().contains(QStringLiteral("--onboarding"))) local_onboarding::enableWalk();
    // --push-checks-fail: the push test and credential check of "/debug/fcm" answer with a 500.
    if (app.arguments().contains(QStringLiteral("--push-checks-fail"))) local_push_checks::failFromStart(true);
    // --poultry-workspace: the demo user's own workspace has the poultry layout (six demo
    // cameras), Nora Diaz's team the restaurant one and Omar Reyes's the retail one.
    if (app.arguments().contains(QStringLiteral("--poultry-workspace"))) local_cameras::setPoultryWorkspace(true);
    // --slow-retail-camera: the retail camera's counts come after 6 s rather than as a 503.
    if (app.arguments().contains(QStringLiteral("--slow-retail-camera"))) local_cameras::setSlowRetailCamera(true);
    LocalBackend backend;
    if (!backend.start(app.arguments().contains(QStringLiteral("--ephemeral-ports")))) return 1;
    return app.exec();
}
