// The client's peer when a developer runs it without the real service: the four backend
// services on 127.0.0.1:9996-9999, answering the endpoints the client knows from small fixtures.

#include "local_backend.h"

#include <QCoreApplication>
#include <QDebug>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    LocalBackend backend;
    if (!backend.start()) return 1;
    return app.exec();
}
