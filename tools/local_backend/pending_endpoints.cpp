// Pending actions to try the detail page by hand: a post the server publishes and one posted by
// hand (both with two images, a video and a document), a send to 25 recipients, and a generic
// action. Decisions change the status; the first approve-all of the send answers 409 (its list
// "changed"), and the generic action's approve answers 501. Media files are served for download.

#include "local_backend.h"

#include <QCryptographicHash>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <map>

namespace {

using Json = nlohmann::ordered_json;

// Error replies go through here directly with just a message, so unlike pendingOk they carry no
// status/data wrapper.
loopback::Reply pendingReply(int status, const Json& body)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

// Wraps data in the success envelope. With no argument the body is {"status":"success","data":{}},
// so data is an object even for decisions that have nothing to return.
loopback::Reply pendingOk(const Json& data = Json::object()) { return pendingReply(200, Json{{"status", "success"}, {"data", data}}); }

// Builds the content shared by both post records. The links are absolute and start with origin,
// and their paths lead back to pendingMediaFile, so each file name here needs the "pending_"
// prefix that function insists on. The extra brace layer around the single document keeps
// "documents" an array of one object; without it the url and filename pairs would become the
// object themselves.
Json pendingMedia(const std::string& origin)
{
    return Json{{"text", "Spring is here. Our new collection lands today: come by the studio this weekend and say hi."},
                {"media",
                 {{{"type", "IMAGE"}, {"url", origin + "/local-media/pending_image_1.png"}, {"filename", "spring-1.png"}},
                  {{"type", "IMAGE"}, {"url", origin + "/local-media/pending_image_2.png"}, {"filename", "spring-2.png"}},
                  {{"type", "VIDEO"},
                   {"url", origin + "/local-media/pending_video.mp4"},
                   {"thumbnailUrl", origin + "/local-media/pending_video_thumb.png"},
                   {"filename", "teaser.mp4"}}}},
                {"documents", {{{"url", origin + "/local-media/pending_brief.pdf"}, {"filename", "campaign-brief.pdf"}}}}};
}

// State shared by all requests: decisions edit the records in place and last until the process
// ends.
struct PendingStore {
    std::map<std::string, Json> records;
    // One flag for the whole store, not one per record: once any approve-all has been answered
    // with the staged conflict, later ones go on to the real hash check.
    bool conflictAnswered = false;
};

// Seeds the records on the first call and returns the same store afterwards. The media links keep
// the origin of that first call; a later call with another origin does not rewrite them.
PendingStore& pendingStore(const std::string& origin)
{
    static PendingStore store;
    // A filled map doubles as the "already seeded" mark. Without this return each request would
    // reset the records and lose the decisions made so far.
    if (!store.records.empty()) return store;
    store.records["pa-post-api"] = Json{{"id", "pa-post-api"},
                                        {"actionType", "BROADCAST_POST"},
                                        {"status", "PENDING"},
                                        {"platform", "instagram"},
                                        {"action", "post"},
                                        {"leaderName", "Maya Chen"},
                                        {"campaignName", "Spring launch"},
                                        {"reason", "Your audience is most active on weekday mornings."},
                                        {"expiresAt", "2026-12-31T18:00:00Z"},
                                        {"content", pendingMedia(origin)},
                                        {"platformConfig", {{"supportsApiPosting", true}, {"platformName", "Instagram"}}}};
    store.records["pa-post-manual"] = Json{{"id", "pa-post-manual"},
                                           {"actionType", "BROADCAST_POST"},
                                           {"status", "PENDING"},
                                           {"platform", "linkedin"},
                                           {"action", "post"},
                                           {"leaderName", "Maya Chen"},
                                           {"campaignName", "Spring launch"},
                                           {"reason", "platform_limitation"},
                                           {"content", pendingMedia(origin)},
                                           {"platformConfig",
                                            {{"supportsApiPosting", false},
                                             {"platformName", "LinkedIn"},
                                             {"platformWebUrl", "https://www.linkedin.com/feed/"},
                                             {"platformAppScheme", "linkedin://feed"}}}};
    Json recipients = Json::array();
    const char* first[] = {"Ana", "Bo", "Chidi", "Dana", "Eitan", "Fatima", "Gus", "Hana", "Ivo", "Jun", "Kira", "Lev", "Mina",
                           "Noa", "Omar", "Pia", "Quinn", "Rafa", "Sana", "Tomas", "Uma", "Vik", "Wen", "Xavi", "Yara"};
    // The index drives the variety: multiples of 3 get email, which gives 9 email and 16 sms, and
    // the first three (sub-1 to sub-3) start out approved. The bound must match the number of
    // names in first.
    for (int i = 0; i < 25; ++i) {
        recipients.push_back(Json{{"subjectId", "sub-" + std::to_string(i + 1)},
                                  {"name", std::string(first[i]) + " Example"},
                                  {"channel", i % 3 == 0 ? "email" : "sms"},
                                  {"message", std::string("Hi ") + first[i] + ", thanks for coming to the open day. Here is the recording I promised."},
                                  {"approved", i < 3}});
    }
    store.records["pa-batch"] = Json{{"id", "pa-batch"},
                                     {"actionType", "BROADCAST_POST"},
                                     {"status", "PENDING"},
                                     {"strategyId", "strategy-open-day"},
                                     {"payload", {{"recipients", recipients}}}};
    store.records["pa-generic"] = Json{{"id", "pa-generic"},
                                       {"actionType", "GENERIC"},
                                       {"status", "PENDING"},
                                       {"platform", "internal"},
                                       {"payload", {{"summary", "Archive last quarter's finished tasks"}, {"count", 42}}}};
    return store;
}

// Fingerprint of the recipient list: the first 16 hex digits of the SHA-256 of its JSON text. The
// approved flags are part of that text, so approving a single recipient changes the hash just as
// adding one does. The record is const, so the lookups can't create keys: payload and recipients
// must already exist.
std::string pendingHash(const Json& record)
{
    const QByteArray text = QByteArray::fromStdString(record["payload"]["recipients"].dump());
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().left(16).toStdString();
}

// Parses with exceptions turned off. An empty or malformed body yields a discarded value instead
// of a throw, which is why callers test is_object() before reading a key.
Json pendingBody(const loopback::Request& request)
{
    return Json::parse(request.body.toStdString(), nullptr, false);
}

std::optional<loopback::Reply> pendingMediaFile(const loopback::Request& request)
{
    const QString name = request.path.mid(QStringLiteral("/local-media/").size());
    // Only a bare file name with the "pending_" prefix goes on to the fixture lookup; anything
    // else is declined with nullopt.
    if (name.contains(QLatin1Char('/')) || !name.startsWith(QLatin1String("pending_"))) return std::nullopt;
    const QByteArray bytes = LocalBackend::fixture(name);
    if (bytes.isEmpty()) return std::nullopt;
    const QByteArray type = name.endsWith(QLatin1String(".png")) ? "image/png"
        : name.endsWith(QLatin1String(".pdf"))                   ? "application/pdf"
                                                                 : "video/mp4";
    return loopback::Reply::text(200, bytes, type);
}

std::optional<loopback::Reply> handlePending(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    // Media is handled before the store is touched, so a download neither seeds the records nor
    // needs the Host header.
    if (request.method == QLatin1String("GET") && request.path.startsWith(QLatin1String("/local-media/"))) {
        return pendingMediaFile(request);
    }
    // The Host header is the address the client itself used, so links built from it lead back to
    // this server.
    const std::string origin = "http://" + request.header(QStringLiteral("Host")).toStdString();
    PendingStore& store = pendingStore(origin);

    QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The "broadcast" prefix is optional: /broadcast/pending-actions/pa-batch/approve and the same
    // path without it both leave pending-actions, pa-batch, approve. value() gives an empty string
    // past the end, so short paths need no size check here.
    if (parts.value(0) == QLatin1String("broadcast")) parts.removeFirst();
    if (parts.value(0) != QLatin1String("pending-actions")) return std::nullopt;

    if (parts.size() == 1 && request.method == QLatin1String("GET")) {
        Json items = Json::array();
        // The map iterates by id, so pa-batch comes first, whatever the seeding order.
        for (const auto& [id, record] : store.records) items.push_back(record);
        return pendingOk(Json{{"items", items}, {"pagination", {{"page", 1}, {"totalPages", 1}}}});
    }
    if (parts.size() < 2) return std::nullopt;
    const auto found = store.records.find(parts.at(1).toStdString());
    if (found == store.records.end()) return pendingReply(404, Json{{"message", "I couldn't find that approval."}});
    // A reference, not a copy: the steps below write their decisions straight into the store.
    Json& record = found->second;
    const QString step = parts.value(2);

    if (request.method == QLatin1String("GET") && step.isEmpty()) return pendingOk(record);
    if (request.method == QLatin1String("GET") && step == QLatin1String("recipients-summary")) {
        Json mix = Json::object();
        // Counts recipients per channel; the seeded list gives email 9, sms 16.
        for (const Json& r : record["payload"]["recipients"]) mix[r.value("channel", "other")] = mix.value(r.value("channel", "other"), 0) + 1;
        return pendingOk(Json{{"recipientsHash", pendingHash(record)},
                              {"channelMix", mix},
                              {"totalCount", record["payload"]["recipients"].size()}});
    }
    if (request.method != QLatin1String("POST")) return std::nullopt;

    if (step == QLatin1String("approve")) {
        // Returns before the status is written, so a generic action stays PENDING.
        if (record["actionType"] == "GENERIC") {
            return pendingReply(501, Json{{"message", "Generic actions can't be carried out yet."}});
        }
        record["status"] = "APPROVED";
        return pendingOk();
    }
    if (step == QLatin1String("reject")) {
        record["status"] = "REJECTED";
        const Json body = pendingBody(request);
        // The reason is optional; the rejection stands without one.
        if (body.is_object() && body.contains("reason")) record["rejectionReason"] = body["reason"];
        return pendingOk();
    }
    if (step == QLatin1String("approve-recipients")) {
        const Json body = pendingBody(request);
        if (!body.is_object() || !body.contains("recipientIds") || !body["recipientIds"].is_array()) {
            return pendingReply(400, Json{{"message", "Pick at least one recipient."}});
        }
        // Marks the listed ids and leaves the others as they are. Ids that match nobody are
        // ignored, and the record's own status does not change.
        for (Json& r : record["payload"]["recipients"]) {
            for (const Json& id : body["recipientIds"]) {
                if (r["subjectId"] == id) r["approved"] = true;
            }
        }
        return pendingOk();
    }
    if (step == QLatin1String("approve-all")) {
        // The first try finds the list changed: one more recipient joined meanwhile.
        if (!store.conflictAnswered) {
            store.conflictAnswered = true;
            // The new entry also changes the hash, so a client has to fetch recipients-summary
            // again, now with 26 recipients and 17 sms. Repeating the old hash gets a 409 from the
            // check below.
            record["payload"]["recipients"].push_back(Json{{"subjectId", "sub-26"},
                                                           {"name", "Zoe Late"},
                                                           {"channel", "sms"},
                                                           {"message", "Hi Zoe, here is the recording from the open day."}});
            return pendingReply(409, Json{{"message", "The recipients changed."}});
        }
        const Json body = pendingBody(request);
        // The hash is compared only when the body carries one; without it the whole current list
        // is approved.
        if (body.is_object() && body.contains("recipientsHash") && body["recipientsHash"] != pendingHash(record)) {
            return pendingReply(409, Json{{"message", "The recipients changed."}});
        }
        for (Json& r : record["payload"]["recipients"]) r["approved"] = true;
        record["status"] = "APPROVED";
        return pendingOk();
    }
    return std::nullopt;
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(pending, handlePending)
