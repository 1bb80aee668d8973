/*
 * Plays the conversation endpoint on a loopback server, making a numbered history on demand
 * instead of storing it. serve() installs a fallback handler that passes GETs to page(), which
 * cuts a window counted back from the newest entry, fills it through message() and wraps it in a
 * JSON envelope. Text, role and time follow from the message number, so overlapping pages agree on
 * a message while the fields stay unchanged.
 */
#include "support/served_conversation.h"

#include "utils/json.h"

#include <algorithm>

QDateTime ServedConversation::createdAt(int n)
{
    // One minute per message keeps the times rising with n: message 1 is at 08:01 UTC, message 90
    // at 09:30.
    return QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC).addSecs(60 * n);
}

QString ServedConversation::content(int n) const
{
    QString text = QStringLiteral("Message %1").arg(n);
    if (!variedLengths) return text;
    // One message in seven runs to several paragraphs, longer the later it is, so no stretch of
    // the history has the height of another.
    if (n % 7 == 3) {
        // Gives two to six paragraphs: message 3 gets five, message 10 gets two.
        for (int p = 0; p < 2 + n % 5; ++p)
            text += QStringLiteral("\n\nA paragraph of the longer reply that wraps over more than one line of the transcript, "
                                   "so that its row is several times the height of a short one.");
    }
    return text;
}

Json ServedConversation::message(int n) const
{
    Json m;
    m["id"] = messageId(n).toStdString();
    m["conversationId"] = id.toStdString();
    m["content"] = content(n).toStdString();
    m["type"] = "TEXT";
    m["direction"] = n % 2 ? "OUTBOUND" : "INBOUND";
    m["metadata"] = {{"role", n % 2 ? "user" : "assistant"}};
    m["createdAt"] = createdAt(n).toString(Qt::ISODate).toStdString();
    return m;
}

loopback::Reply ServedConversation::page(const loopback::Request& request) const
{
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
    // Asked without a limit (the conversation poll), the server gives its default page.
    const bool limited = request.query.hasQueryItem(QStringLiteral("limit"));
    const int limit = limited ? std::max(1, request.queryValue(QStringLiteral("limit")).toInt()) : 50;
    const qsizetype total = count + progressLines.size();
    // Zero-based bounds, newest exclusive. With 120 messages, no progress lines and a limit of 50,
    // page 2 spans 20 to 70, which is messages 21 to 70. Page 4 gets newest = -30 and oldest = 0,
    // so its message list stays empty.
    const qsizetype newest = total - qsizetype(page - 1) * limit;
    const qsizetype oldest = std::max<qsizetype>(0, newest - limit);
    // Only the page's own messages are made: a long history is asked for page by page.
    QList<Json> all(total);
    for (qsizetype i = oldest; i < std::min<qsizetype>(newest, count); ++i) all[i] = message(int(i + 1));
    // Progress lines take the slots and minutes right after the last numbered message, so they
    // count as the newest entries.
    for (int i = 0; i < progressLines.size(); ++i) {
        Json line;
        line["id"] = "progress-" + std::to_string(i + 1);
        line["conversationId"] = id.toStdString();
        line["content"] = progressLines.at(i).toStdString();
        line["type"] = "TEXT";
        line["direction"] = "INBOUND";
        line["metadata"] = {{"role", "assistant"}, {"source", "broadcast_service"}};
        line["createdAt"] = createdAt(count + i + 1).toString(Qt::ISODate).toStdString();
        all[count + i] = line;
    }
    Json c;
    c["id"] = id.toStdString();
    c["title"] = "Budget review";
    c["messages"] = Json::array();
    for (qsizetype i = oldest; i < newest; ++i) c["messages"].push_back(all.at(i));
    if (sendTotal) c["totalMessages"] = total;
    return loopback::Reply::json(200, QByteArray::fromStdString(json::dump(Json{{"status", "success"}, {"data", c}})));
}

void ServedConversation::serve(loopback::Server& server)
{
    // The handler keeps a bare this, so this object must outlive its use by the server. Fields are
    // read per request, so later changes show in the next reply.
    server.setFallback([this](const loopback::Request& r) -> std::optional<loopback::Reply> {
        const QString path = QStringLiteral("/conversations/") + id;
        if (r.method == QLatin1String("GET") && r.path == path) return page(r);
        if (r.method == QLatin1String("POST") && r.path.startsWith(path + QStringLiteral("/messages/"))
            && r.path.endsWith(QLatin1String("/truncate"))) {
            // The reply is canned: nothing is removed, and a later GET still pages through count
            // messages.
            return loopback::Reply::json(
                200, QStringLiteral(R"({"truncatedCount":3,"boundaryCreatedAt":"%1"})").arg(truncatedAt).toUtf8());
        }
        return std::nullopt;
    });
}
