// The client's peer when a developer runs it without the real service: the four backend
// services on 127.0.0.1:9996-9999, answering the endpoints the client knows from small fixtures.
// With --ephemeral-ports each service takes a free port instead and prints it (for tests that
// run the backend beside a developer's own).

#include "local_backend.h"
#include "onboarding/onboarding_walk.h"

#include <QCoreApplication>
#include <QDebug>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // --onboarding: the demo workspace is not yet onboarded and the walker leads through a scripted walk.
    if (app.arguments().contains(QStringLiteral("--onboarding"))) local_onboarding::enableWalk();
    LocalBackend backend;
    if (!backend.start(app.arguments().contains(QStringLiteral("--ephemeral-ports")))) return 1;
    return app.exec();
}
