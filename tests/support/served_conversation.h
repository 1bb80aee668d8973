#pragma once

// A conversation held by the loopback server as the main API holds it: messages m1..mN a
// minute apart, the user's and the assistant's in turn, served by GET "/conversations/<id>"
// in pages of the newest first (each page oldest first), with its truncation. The test changes
// the fields between requests (more messages, a progress line) and queues failures on the
// server itself.

#include "support/loopback_server.h"
#include "utils/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QString>

struct ServedConversation {
    QString id = QStringLiteral("c1");
    int count = 0;
    bool sendTotal = true;
    QString truncatedAt; // the boundary the truncation answers with
    // Broadcast progress lines of the broadcast service, after the numbered messages.
    QStringList progressLines;
    // Messages of many heights, as a real history has: a reply of several paragraphs now and
    // then among one-line ones (each "Message <n>" all the same).
    bool variedLengths = false;

    static QString messageId(int n) { return QStringLiteral("m%1").arg(n); }
    static QDateTime createdAt(int n);
    QString content(int n) const;
    Json message(int n) const;
    loopback::Reply page(const loopback::Request& request) const;
    // Answers the conversation's requests through the server's fallback, for as long as it lives.
    void serve(loopback::Server& server);
};
