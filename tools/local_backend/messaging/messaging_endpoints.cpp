// Direct messages to try the thread transcript and "You" sends by hand: a WhatsApp thread with
// Nora ("thread-nora"), an Instagram thread with Ben ("thread-ben", page "page-studio", account
// "ig-studio") and a Messenger thread with Lea ("thread-lea"), each with a few messages, one of
// them an attachment without text and one a kind the platform does not relay; Lea's thread is
// unread and the empty thread has no time. The lists answer by "platform", "pageId" and
// "igAccountId", as the inbox asks them per connected account. A reply posted
// to a thread joins it as the page's own message. The drafter answers for every thread but
// "thread-empty", which has nothing to draft from. The threads' drafted replies themselves are
// the DM_REPLY records of the pending-actions area.

#include "local_backend.h"

#include <QDateTime>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <map>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

struct DmThread {
    std::string platform; // facebook, instagram, whatsapp
    std::string pageId;
    Json customer;
    std::vector<Json> messages; // oldest first
};

std::string dmIso(qint64 minutesAgo)
{
    return QDateTime::currentDateTimeUtc().addSecs(-minutesAgo * 60).toString(Qt::ISODate).toStdString();
}

loopback::Reply dmReply(int status, const Json& body) { return loopback::Reply::json(status, QByteArray::fromStdString(body.dump())); }

// The Graph-style page inside the server's envelope.
loopback::Reply dmPage(const Json& items)
{
    return dmReply(200, Json{{"status", "success"}, {"data", {{"data", items}, {"paging", {{"cursors", {{"after", "end"}}}}}}}});
}

std::map<std::string, DmThread>& dmThreads()
{
    static std::map<std::string, DmThread> threads = [] {
        std::map<std::string, DmThread> t;
        auto message = [](const char* id, std::optional<const char*> text, qint64 minutesAgo, const Json& from) {
            Json m{{"id", id}, {"created_time", dmIso(minutesAgo)}, {"from", from}};
            m["message"] = text ? Json(*text) : Json(nullptr);
            return m;
        };
        const Json nora{{"id", "wa-nora"}, {"name", "Nora Quinn"}};
        const Json self{{"id", "self"}, {"name", "Studio"}};
        t["thread-nora"] = {"whatsapp", "self", nora,
                            {message("wa-1", "Hi! Do you have time for a fitting next week?", 300, nora),
                             message("wa-2", "We do. Tuesday or Thursday morning?", 290, self),
                             message("wa-3", std::nullopt, 250, nora),
                             message("wa-4", "Is Thursday still free?", 240, nora)}};
        const Json ben{{"id", "ig-ben"}, {"username", "ben.adler"}};
        const Json studio{{"id", "ig-studio"}, {"username", "studio.ig"}};
        Json sticker = message("ig-3", std::nullopt, 130, ben);
        sticker["unsupported"] = true;
        t["thread-ben"] = {"instagram", "page-studio", ben,
                           {message("ig-1", "Loved the new collection!", 200, ben),
                            message("ig-2", "Thank you Ben! Come by any time.", 180, studio), sticker,
                            message("ig-4", "Is Thursday still free?", 120, ben)}};
        const Json lea{{"id", "fb-lea"}, {"name", "Lea Brandt"}};
        t["thread-lea"] = {"facebook", "page-studio", lea,
                           {message("fb-1", "Are you open on Sunday?", 90, lea)}};
        t["thread-empty"] = {"facebook", "page-studio", Json{{"id", "fb-new"}, {"name", "New Contact"}}, {}};
        return t;
    }();
    return threads;
}

Json dmConversation(const std::string& id, const DmThread& thread)
{
    const Json own{{"id", thread.platform == "instagram" ? "ig-studio" : thread.pageId}, {"name", "Studio"}};
    // Lea's thread waits with two unread messages; the others are read.
    Json c{{"id", id}, {"unread_count", id == "thread-lea" ? 2 : 0}, {"participants", {{"data", Json::array({own, thread.customer})}}}};
    if (!thread.messages.empty()) {
        c["snippet"] = thread.messages.back().value("message", Json(nullptr));
        c["updated_time"] = thread.messages.back()["created_time"];
    }
    return c;
}

std::optional<loopback::Reply> dmConversations(bool whatsapp, const loopback::Request& request)
{
    Json items = Json::array();
    const std::string platform = whatsapp ? "whatsapp" : request.queryValue(QStringLiteral("platform")).toStdString();
    // A page's threads, and of Instagram only those of the account asked for (the studio's).
    const QString pageId = request.queryValue(QStringLiteral("pageId"));
    const QString igAccountId = request.queryValue(QStringLiteral("igAccountId"));
    for (const auto& [id, thread] : dmThreads()) {
        if (thread.platform != platform) continue;
        if (!whatsapp && !pageId.isEmpty() && QString::fromStdString(thread.pageId) != pageId) continue;
        if (platform == "instagram" && !igAccountId.isEmpty() && igAccountId != QLatin1String("ig-studio")) continue;
        items.push_back(dmConversation(id, thread));
    }
    return dmPage(items);
}

// GET .../conversations/<id>/messages (newest first) and POST .../conversations/<id>/reply.
std::optional<loopback::Reply> dmThreadRequest(bool whatsapp, const QStringList& rest, const loopback::Request& request)
{
    if (rest.size() != 2) return std::nullopt;
    const std::string id = QUrl::fromPercentEncoding(rest.at(0).toUtf8()).toStdString();
    auto found = dmThreads().find(id);
    if (found == dmThreads().end() || (found->second.platform == "whatsapp") != whatsapp) {
        return dmReply(404, Json{{"message", "I couldn't find that conversation."}});
    }
    DmThread& thread = found->second;
    if (request.method == QLatin1String("GET") && rest.at(1) == QLatin1String("messages")) {
        const int limit = request.queryValue(QStringLiteral("limit")).toInt();
        Json items = Json::array();
        for (auto it = thread.messages.rbegin(); it != thread.messages.rend() && (limit <= 0 || int(items.size()) < limit); ++it)
            items.push_back(*it);
        return dmPage(items);
    }
    if (request.method == QLatin1String("POST") && rest.at(1) == QLatin1String("reply")) {
        const Json body = Json::parse(request.body.toStdString(), nullptr, false);
        if (!body.is_object() || !body.contains("message") || !body["message"].is_string() || body["message"].get<std::string>().empty()) {
            return dmReply(400, Json{{"message", "A reply needs some text."}});
        }
        if (!whatsapp && body.value("recipientId", "") != thread.customer.value("id", "")) {
            return dmReply(400, Json{{"message", "That recipient is not in this conversation."}});
        }
        const std::string ownId = thread.platform == "instagram" ? "ig-studio" : thread.pageId;
        thread.messages.push_back(Json{{"id", "sent-" + std::to_string(thread.messages.size() + 1)},
                                       {"message", body["message"]},
                                       {"created_time", dmIso(0)},
                                       {"from", {{"id", ownId}, {"name", "Studio"}}}});
        return dmReply(200, Json{{"status", "success"}, {"data", {{"sent", true}}}});
    }
    return std::nullopt;
}

Json dmDraftSnapshot(const std::string& id, const std::string& threadId, const std::string& text)
{
    return Json{{"id", id},
                {"actionType", "DM_REPLY"},
                {"status", "PENDING"},
                {"createdAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()},
                {"payload", {{"draftText", text}, {"threadId", threadId}}}};
}

std::optional<loopback::Reply> dmDrafter(const QStringList& parts, const loopback::Request& request)
{
    if (request.method != QLatin1String("POST")) return std::nullopt;
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    const std::string guidance = body.is_object() ? body.value("guidance", "") : "";
    // POST /pending-actions/threads/<id>/draft
    if (parts.size() == 4 && parts.at(1) == QLatin1String("threads") && parts.at(3) == QLatin1String("draft")) {
        const std::string threadId = QUrl::fromPercentEncoding(parts.at(2).toUtf8()).toStdString();
        const auto found = dmThreads().find(threadId);
        if (found == dmThreads().end() || found->second.messages.empty()) {
            return dmReply(409, Json{{"code", "cold_start_no_seed"}, {"message", "There is nothing in this thread to reply to yet."}});
        }
        static int drafted = 0;
        const std::string text = guidance.empty() ? "Hi! Yes, Thursday at 10 is still free. Shall I book it for you?"
                                                  : "Hi! " + guidance;
        return dmReply(200, Json{{"status", "success"}, {"data", dmDraftSnapshot("dm-draft-" + std::to_string(++drafted), threadId, text)}});
    }
    // POST /pending-actions/<id>/regenerate-draft, for the drafts made here only: every other
    // approval's draft is the pending area's, whichever of the two areas was registered first.
    if (parts.size() == 3 && parts.at(2) == QLatin1String("regenerate-draft") && parts.at(1).startsWith(QLatin1String("dm-draft-"))) {
        const std::string text = guidance.empty() ? "Hello again! Thursday at 10 works, see you then."
                                                  : "Hello again! " + guidance;
        return dmReply(200, Json{{"status", "success"}, {"data", dmDraftSnapshot(parts.at(1).toStdString(), "", text)}});
    }
    return std::nullopt;
}

std::optional<loopback::Reply> handleMessaging(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.value(0) == QLatin1String("pending-actions")) return dmDrafter(parts, request);
    const bool whatsapp = parts.value(0) == QLatin1String("whatsapp") && parts.value(1) == QLatin1String("messaging");
    const bool social = parts.value(0) == QLatin1String("social-messaging");
    if (!whatsapp && !social) return std::nullopt;
    const QStringList rest = parts.mid(whatsapp ? 2 : 1);
    if (rest.value(0) != QLatin1String("conversations")) return std::nullopt;
    if (rest.size() == 1 && request.method == QLatin1String("GET")) return dmConversations(whatsapp, request);
    return dmThreadRequest(whatsapp, rest.mid(1), request);
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(messaging, handleMessaging)
