#pragma once

// A bare event-stream endpoint on 127.0.0.1 for the dashboard's stream tests: each request is
// answered with the next script (status, then its pieces written one by one with a pause
// between them), and a script may keep the connection open for the test to write more or to
// see the client hang up.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class SseTestServer : public QObject {
    Q_OBJECT
public:
    struct Script {
        int status = 200;
        QList<QByteArray> pieces;
        int pauseMs = 1;       // between pieces, so they leave as separate writes
        bool keepOpen = false; // stay connected after the pieces
    };
    struct Request {
        QString method;
        QString target; // path and query as sent
        QList<QPair<QByteArray, QByteArray>> headers;
        QString header(const QString& name) const;
    };

    explicit SseTestServer(QObject* parent = nullptr);
    ~SseTestServer() override;

    bool listen();
    QString origin() const;

    // Answers the requests that come, in order; the last script also answers any after it.
    void enqueue(Script script);
    const QList<Request>& requests() const { return m_requests; }
    // Writes to the connection that came last, while it is open.
    void push(const QByteArray& piece);
    void closeLast();
    // Connections the client has not hung up (or the server closed) yet.
    int openConnections() const;
    int hangUps() const { return m_hangUps; }

private:
    void onConnection();
    void onRead(QTcpSocket* socket);

    QTcpServer m_server;
    QList<Script> m_scripts;
    QList<Request> m_requests;
    QList<QPointer<QTcpSocket>> m_open;
    QPointer<QTcpSocket> m_last;
    int m_hangUps = 0;
};
