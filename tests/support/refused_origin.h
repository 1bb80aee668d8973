#pragma once

// An origin on 127.0.0.1 where nothing listens: a request sent there is refused at once, which
// is how a test shows a reply that never came.

#include <QHostAddress>
#include <QString>
#include <QTcpServer>

inline QString refusedOrigin()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost)) return QStringLiteral("http://127.0.0.1:9");
    const QString origin = QStringLiteral("http://127.0.0.1:") + QString::number(probe.serverPort());
    probe.close();
    return origin;
}
