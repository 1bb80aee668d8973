/*
 * Keeps broadcast sagas as plain structs in the backend's store and answers the review calls from
 * them. The saga routes go through onSaga, which checks the token, parses the body and finds or
 * drafts the LocalSaga, so the route lambdas are left to change or render it. Time is counted in
 * reviews, not seconds: a release stamps items with the review count, and sagaAdvance compares
 * that stamp on later reads, so nothing finishes unless the review is read again. sagaReviewOf
 * builds its JSON afresh on each read and fills copies, which leaves placeholders and "local:"
 * names intact in the stored items.
 */
#include "backend_area.h"
#include "side_panel/media_store.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <vector>

// The broadcast sagas the chat drafts, kept in memory: their review, and the four changes a
// reviewer makes. A release moves items from "PENDING" to "EXECUTING", and the next review
// after that finishes them ("COMPLETED", one item "FAILED"); a patch edits an item's variables
// or holds it ("EXPIRED"); cancel holds everything still waiting and ends the saga once nothing
// is going out; regenerate redrafts the chosen items along the guidance. Each backend keeps its
// own sagas, each drafted on its first call.

namespace {

using SagaJson = nlohmann::ordered_json;

// One message of a saga. Its status moves one way: PENDING to EXECUTING by a release, or to
// EXPIRED by a hold or a cancel, then from EXECUTING to COMPLETED or FAILED in sagaAdvance. No
// call here leads back to PENDING.
struct LocalSagaItem {
    std::string postId;
    std::string channel;
    SagaJson target;
    SagaJson variables = SagaJson::object();
    std::string draft; // with "{{ name }}" placeholders
    SagaJson media = SagaJson::array();
    std::string flag;  // the message of its one flag, "" for none
    std::string status = "PENDING";
    // Starts at -1 because 0 is a real stamp, for a release that comes before the first review. It
    // stays set once the item finishes, so "released" counts include finished items.
    int releasedAt = -1; // the review count when it was released
    bool failsOnSend = false;
    // Null until the item is finished, and sagaReviewOf leaves the key out while it is null.
    SagaJson result;     // once sent
};

struct LocalSaga {
    std::vector<LocalSagaItem> items;
    QHash<QString, SagaJson> headers; // per channel
    // The saga's only clock, raised by sagaAdvance alone.
    int reviews = 0;
    bool cancelled = false;
};

LocalSagaItem sagaItem(std::string postId, std::string channel, SagaJson target, SagaJson variables, std::string draft)
{
    LocalSagaItem item;
    item.postId = std::move(postId);
    item.channel = std::move(channel);
    item.target = std::move(target);
    item.variables = std::move(variables);
    item.draft = std::move(draft);
    return item;
}

// The batch of every channel: posts on X with variables (one flagged, one that fails), e-mails
// and a call with its brief.
LocalSaga sagaEveryChannel()
{
    LocalSaga saga;
    const std::string xDraft = "Spring is here, {{ first_name }}: the new range lands in {{ city }} this week.";
    LocalSagaItem x1 = sagaItem("x-1", "twitter", {{"name", "Acme"}, {"handle", "@acme"}},
                                {{"first_name", "friends"}, {"city", "London"}, {"offer", "10% off"}}, xDraft);
    // The list is spelled out with SagaJson::array because nlohmann::json turns bare braces into
    // an object when each element is a pair that starts with a string.
    x1.media = SagaJson::array({{{"type", "image"}, {"url", "local:spring.png"}},
                                {{"type", "video"}, {"url", "https://example.com/teaser.mp4"}, {"thumbnailUrl", "local:teaser.png"}}});
    LocalSagaItem x2 = sagaItem("x-2", "twitter", {{"name", "Acme UK"}, {"handle", "@acme_uk"}},
                                {{"first_name", "Britain"}, {"city", "Leeds"}}, xDraft);
    // Looks like any ready item until it is sent; the failure shows only when sagaAdvance finishes
    // it.
    x2.failsOnSend = true;
    LocalSagaItem x3 = sagaItem("x-3", "twitter", {{"name", "Acme DE"}, {"handle", "@acme_de"}},
                                {{"first_name", "Freunde"}, {"city", "Berlin"}}, "Der Frühling ist da, {{ first_name }}.");
    // The flag makes sagaItemReady false, so a release of all unflagged items takes the other five
    // and leaves this one PENDING.
    x3.flag = "Written in German for an English list.";
    const std::string mailDraft = "Hi {{ first_name }}, the spring catalogue is out — the {{ city }} store has it first.";
    LocalSagaItem m1 = sagaItem("mail-1", "email", {{"name", "Dana Reyes"}}, {{"first_name", "Dana"}, {"city", "Leeds"}}, mailDraft);
    m1.media = SagaJson::array({{{"type", "document"}, {"name", "Spring catalogue.pdf"}, {"url", "https://example.com/catalogue.pdf"}}});
    LocalSagaItem m2 = sagaItem("mail-2", "email", {{"name", "Sam Ortiz"}}, {{"first_name", "Sam"}, {"city", "York"}}, mailDraft);
    LocalSagaItem call = sagaItem("call-1", "voice", {{"name", "Lee Park"}, {"phone", "+44 20 7946 0000"}},
                                  {{"first_name", "Lee"}}, "Call {{ first_name }} about the spring launch.");
    // The items are copied here, so changes to x1, x2 and the others have to come before this
    // line.
    saga.items = {x1, x2, x3, m1, m2, call};
    // The header carries the shared draft with its placeholders unfilled. An item may still have a
    // draft of its own, as x-3 does.
    saga.headers.insert(QStringLiteral("twitter"), SagaJson{{"script", xDraft}});
    saga.headers.insert(QStringLiteral("email"), SagaJson{{"script", mailDraft}});
    saga.headers.insert(QStringLiteral("voice"),
                        SagaJson{{"brief",
                                  {{"persona", "Warm and brief, like a shop owner who knows the customer."},
                                   {"goal", "Invite Lee to the spring preview evening."},
                                   {"guardrails", SagaJson::array({"Never press for a purchase", "End the call when asked"})}}}});
    return saga;
}

// One post: the batch that the card answers in place, reviewable all the same.
LocalSaga sagaSinglePost()
{
    LocalSaga saga;
    LocalSagaItem post = sagaItem("post-1", "twitter", {{"name", "Acme"}, {"handle", "@acme"}}, SagaJson::object(),
                                  "Our spring range is here: lighter, brighter and made to last. Have a look.");
    post.media = SagaJson::array({{{"type", "image"}, {"url", "local:spring.png"}}});
    saga.items = {post};
    return saga;
}

// 25 ready e-mails: big enough for the canary banner.
LocalSaga sagaBigBatch()
{
    LocalSaga saga;
    static const char* names[] = {"Ana", "Ben", "Chloe", "Dev", "Ema"};
    for (int i = 1; i <= 25; ++i) {
        // The index wraps round the five names: 1 gives "Ben 1", 5 gives "Ana 5" and 25 gives "Ana
        // 25". The first_name variable leaves the number out, so the greeting reads "Hi Ben".
        const std::string name = std::string(names[i % 5]) + " " + std::to_string(i);
        saga.items.push_back(sagaItem("big-" + std::to_string(i), "email", {{"name", name}}, {{"first_name", names[i % 5]}},
                                      "Hi {{ first_name }}, your spring preview invitation is inside."));
    }
    saga.headers.insert(QStringLiteral("email"), SagaJson{{"script", "Hi {{ first_name }}, your spring preview invitation is inside."}});
    return saga;
}

struct SagaReviewStore {
    QHash<QString, LocalSaga> sagas;
    explicit SagaReviewStore(LocalBackend&) {}
};

// Finds a saga by id, drafting it when the id is new. Two ids have their own batch and any other
// id gets the batch of every channel, so an unknown id is not an error. The reference points into
// the hash: use it within the call and don't hold it across an insert of another saga.
LocalSaga& localSaga(LocalBackend& backend, const QString& id)
{
    QHash<QString, LocalSaga>& sagas = backend.store<SagaReviewStore>().sagas;
    if (!sagas.contains(id)) {
        if (id == QLatin1String("local-saga-1"))
            sagas.insert(id, sagaSinglePost());
        else if (id == QLatin1String("local-saga-big"))
            sagas.insert(id, sagaBigBatch());
        else
            sagas.insert(id, sagaEveryChannel());
    }
    return sagas[id];
}

// The shared gate for releasing, regenerating and patching. Cancel looks at the status alone, so
// it holds flagged items as well.
bool sagaItemReady(const LocalSagaItem& item) { return item.status == "PENDING" && item.flag.empty(); }

// Fills the draft's placeholders from the item's variables and returns new text. A name that is
// missing, or whose value is not a string, becomes empty text. A dotted name is looked up as one
// flat key, not as a path.
std::string sagaFilled(const LocalSagaItem& item)
{
    QString text = QString::fromStdString(item.draft);
    static const QRegularExpression placeholder(QStringLiteral(R"(\{\{\s*([\w.]+)\s*\}\})"));
    QRegularExpressionMatch match;
    qsizetype from = 0;
    while ((match = placeholder.match(text, from)).hasMatch()) {
        const std::string key = match.captured(1).toStdString();
        const SagaJson& value = item.variables.contains(key) ? item.variables[key] : SagaJson();
        const QString filled = value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
        text.replace(match.capturedStart(), match.capturedLength(), filled);
        // Goes on after the inserted text, so a value that itself contains "{{ ... }}" is not
        // expanded again. For x-1 the first placeholder starts at 16 and is 16 characters long;
        // "friends" replaces it and the search resumes at 16 + 7 = 23.
        from = match.capturedStart() + filled.size();
    }
    return text.toStdString();
}

// A review moves released items on: each one sent in an earlier review is done now.
void sagaAdvance(LocalSaga& saga)
{
    ++saga.reviews;
    for (LocalSagaItem& item : saga.items) {
        // Gives a released item one review in which it is seen as EXECUTING. Released after the
        // first review, it has releasedAt 1: the second review stops here on 2 <= 2, the third
        // gets past on 3 > 2 and finishes it.
        if (item.status != "EXECUTING" || saga.reviews <= item.releasedAt + 1) continue;
        if (item.failsOnSend) {
            item.status = "FAILED";
            item.result = SagaJson{{"callOutcome", "The account refused the post"}};
        } else if (item.channel == "voice") {
            item.status = "COMPLETED";
            item.result = SagaJson{{"callOutcome", "Booked for the preview evening"},
                                   {"transcript", "Hi Lee, it's Acme. We'd love to see you at the spring preview on Thursday. — Lovely, count me in."},
                                   {"audioUrl", "https://example.com/call-1.mp3"}};
        } else {
            item.status = "COMPLETED";
            // An empty object rather than null, so the sent row still carries a "result" key.
            item.result = SagaJson::object();
        }
    }
}

// Works the saga's status out from its items each time, so it can't drift from them. Releasing x-1
// alone gives IN_PROGRESS, as other items still wait. Held items count as neither running nor
// waiting, so a batch with the rest held can still reach COMPLETED, and so can one with FAILED
// items.
QString sagaStatusOf(const LocalSaga& saga)
{
    bool running = false, waiting = false, released = false;
    for (const LocalSagaItem& item : saga.items) {
        running = running || item.status == "EXECUTING";
        waiting = waiting || item.status == "PENDING";
        released = released || item.releasedAt >= 0;
    }
    // Comes first because a cancelled saga must not end as COMPLETED: it stays IN_PROGRESS while
    // released items go out, then turns ABANDONED.
    if (saga.cancelled) return running ? QStringLiteral("IN_PROGRESS") : QStringLiteral("ABANDONED");
    if (!released) return QStringLiteral("AWAITING_REVIEW");
    if (running || waiting) return QStringLiteral("IN_PROGRESS");
    return QStringLiteral("COMPLETED");
}

// Pictures this backend serves itself ("local:<name>") get its own address.
SagaJson sagaMediaOf(const SagaJson& media, const std::string& origin)
{
    SagaJson out = media;
    for (SagaJson& item : out) {
        for (const char* key : {"url", "thumbnailUrl"}) {
            if (item.contains(key) && item[key].is_string() && item[key].get<std::string>().rfind("local:", 0) == 0) {
                // Cuts the six characters of "local:", so "local:spring.png" becomes origin +
                // "/broadcast/saga-media/spring.png". Addresses without that prefix pass through
                // unchanged.
                item[key] = origin + "/broadcast/saga-media/" + item[key].get<std::string>().substr(6);
            }
        }
    }
    return out;
}

// Renders the saga as one section per channel with its rows inside, and adds up the counts on the
// way. It changes nothing in the saga; moving items on is left to sagaAdvance, which has to run
// first.
SagaJson sagaReviewOf(const QString& id, const LocalSaga& saga, const std::string& origin)
{
    SagaJson sections = SagaJson::array();
    QStringList channels;
    for (const LocalSagaItem& item : saga.items) {
        // Keeps channels in the order they first appear, so the batch of every channel gives
        // twitter, email, voice.
        if (!channels.contains(QString::fromStdString(item.channel))) channels << QString::fromStdString(item.channel);
    }
    int released = 0, flagged = 0, completed = 0, failed = 0;
    for (const QString& channel : channels) {
        SagaJson rows = SagaJson::array();
        for (const LocalSagaItem& item : saga.items) {
            if (QString::fromStdString(item.channel) != channel) continue;
            SagaJson row{{"postId", item.postId}, {"target", item.target}, {"variables", item.variables},
                         {"content", {{"text", sagaFilled(item)}}}, {"media", sagaMediaOf(item.media, origin)}, {"status", item.status}};
            if (!item.flag.empty()) row["flags"] = SagaJson::array({{{"code", "REVIEW"}, {"message", item.flag}}});
            if (!item.result.is_null()) row["result"] = item.result;
            rows.push_back(row);
            // The comparisons add 0 or 1. One item can count more than once: a sent post that
            // failed is in both released and failed.
            released += item.releasedAt >= 0;
            flagged += !item.flag.empty();
            completed += item.status == "COMPLETED";
            failed += item.status == "FAILED";
        }
        sections.push_back({{"channel", channel.toStdString()}, {"mode", "auto"},
                            {"header", saga.headers.value(channel, SagaJson::object())}, {"rows", rows}});
    }
    const int total = int(saga.items.size());
    return {{"status", "success"},
            {"data",
             {{"saga",
               {{"id", id.toStdString()}, {"status", sagaStatusOf(saga).toStdString()}, {"reviewRequired", true}, {"totalPosts", total},
                {"releasedCount", released},
                {"counts", {{"flagged", flagged}, {"released", released}, {"completed", completed}, {"failed", failed}}}}},
              {"sections", sections},
              {"page", {{"offset", 0}, {"limit", 100}, {"total", total}}}}}};
}

// Sends out ready items in list order. "selected" takes the ids in postIds, "all-unflagged" and
// "remainder" take what is ready, and any other scope, a missing one included, releases nothing.
// Ids that are unknown or not ready are passed over without an error.
void sagaRelease(LocalSaga& saga, const SagaJson& body)
{
    const std::string scope = body.value("scope", std::string());
    std::vector<std::string> ids;
    if (body.contains("postIds") && body["postIds"].is_array()) {
        for (const SagaJson& id : body["postIds"]) {
            if (id.is_string()) ids.push_back(id.get<std::string>());
        }
    }
    // A canary limits the first wave: with canaryCount 5 the big batch sends big-1 to big-5, and a
    // later "remainder" has a budget of 25 and sends the 20 still waiting. A count of zero or less
    // releases nothing.
    int budget = scope == "all-unflagged" && body.contains("canaryCount") && body["canaryCount"].is_number_integer()
                   ? body["canaryCount"].get<int>()
                   : int(saga.items.size());
    for (LocalSagaItem& item : saga.items) {
        if (!sagaItemReady(item) || budget <= 0) continue;
        if (scope == "selected" && std::find(ids.begin(), ids.end(), item.postId) == ids.end()) continue;
        if (scope != "selected" && scope != "all-unflagged" && scope != "remainder") continue;
        item.status = "EXECUTING";
        item.releasedAt = saga.reviews;
        // Spent only on items that really go out, so flagged or finished ones don't use up the
        // canary.
        --budget;
    }
}

loopback::Reply sagaOk() { return loopback::Reply::json(200, R"({"status":"success","data":{}})"); }

// A call on one saga: refused without a token; the saga and the call's JSON object (empty when
// it sends none) handed on.
BackendArea::Handler onSaga(std::function<loopback::Reply(const BackendArea::Call&, const QString& id, LocalSaga&, const SagaJson& body)> handler)
{
    return [handler = std::move(handler)](const BackendArea::Call& call) {
        // Checked before localSaga runs, so a refused call neither drafts a saga nor moves one on.
        if (!call.request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer ")))
            return loopback::Reply::json(401, R"({"message":"Sign in first."})");
        const QString id = call.param(QStringLiteral("id"));
        // With exceptions switched off, an empty or malformed body parses to a discarded value.
        // That is not an object, so the handler gets {} and can look keys up without a check of
        // its own.
        const SagaJson body = SagaJson::parse(call.request.body.toStdString(), nullptr, false);
        return handler(call, id, localSaga(call.backend, id), body.is_object() ? body : SagaJson::object());
    };
}

void buildSagaReviewArea(BackendArea& area)
{
    // Not wrapped in onSaga, so a picture loads without an Authorization header. Whatever the
    // name, the same PNG is sent.
    area.get(QStringLiteral("/broadcast/saga-media/{name}"),
             [](const BackendArea::Call&) { return loopback::Reply::text(200, local_media::smallPng(), "image/png"); });
    area.get(QStringLiteral("/broadcast/saga/{id}/review"), onSaga([](const BackendArea::Call& call, const QString& id, LocalSaga& saga, const SagaJson&) {
                 // Advancing before rendering lets this answer show the items it has just
                 // finished. Reading the review therefore changes the saga, and two reads in a row
                 // can differ.
                 sagaAdvance(saga);
                 // Taken from the request, so picture links use the same host and port the client
                 // reached.
                 const std::string origin = "http://" + call.request.header(QStringLiteral("Host")).toStdString();
                 return loopback::Reply::json(200, QByteArray::fromStdString(sagaReviewOf(id, saga, origin).dump()));
             }));
    area.post(QStringLiteral("/broadcast/saga/{id}/release"), onSaga([](const BackendArea::Call&, const QString&, LocalSaga& saga, const SagaJson& body) {
                  sagaRelease(saga, body);
                  return sagaOk();
              }));
    area.post(QStringLiteral("/broadcast/saga/{id}/cancel"), onSaga([](const BackendArea::Call&, const QString&, LocalSaga& saga, const SagaJson&) {
                  saga.cancelled = true;
                  for (LocalSagaItem& item : saga.items) {
                      // Items already EXECUTING are left alone and still finish on later reviews.
                      if (item.status == "PENDING") item.status = "EXPIRED";
                  }
                  return sagaOk();
              }));
    area.post(QStringLiteral("/broadcast/saga/{id}/regenerate"), onSaga([](const BackendArea::Call&, const QString&, LocalSaga& saga, const SagaJson& body) {
                  const std::string guidance = body.value("guidance", std::string());
                  if (!body.contains("postIds") || !body["postIds"].is_array() || guidance.empty())
                      return loopback::Reply::json(422, R"({"message":"Say which posts and what should change."})");
                  for (const SagaJson& postId : body["postIds"]) {
                      for (LocalSagaItem& item : saga.items) {
                          // The new draft keeps its placeholder, so each item is still filled with
                          // its own name: guidance "shorter" on mail-1 reads "Quick one, Dana: ...
                          // (shorter)." Ids that are unknown or no longer ready are skipped, and
                          // the call still succeeds.
                          if (postId.is_string() && item.postId == postId.get<std::string>() && sagaItemReady(item))
                              item.draft = "Quick one, {{ first_name }}: spring has landed, and we kept it short (" + guidance + ").";
                      }
                  }
                  return sagaOk();
              }));
    area.patch(QStringLiteral("/broadcast/saga/{id}/posts/{postId}"),
               onSaga([](const BackendArea::Call& call, const QString&, LocalSaga& saga, const SagaJson& body) {
                   const std::string postId = call.param(QStringLiteral("postId")).toStdString();
                   for (LocalSagaItem& item : saga.items) {
                       if (item.postId != postId) continue;
                       if (!sagaItemReady(item)) return loopback::Reply::json(409, R"({"message":"This item can no longer change."})");
                       // Merges the given fields into the variables: names not sent keep their
                       // value and new names are added. The draft is untouched, so the next review
                       // shows the text filled anew.
                       if (body.contains("fields") && body["fields"].is_object()) {
                           for (const auto& [name, value] : body["fields"].items()) item.variables[name] = value;
                       }
                       // Comes after the fields, so one call can edit and hold. A held item is no
                       // longer ready, and a further patch gets the 409 above.
                       if (body.value("skip", false)) item.status = "EXPIRED";
                       return sagaOk();
                   }
                   return loopback::Reply::json(404, R"({"message":"No such item."})");
               }));
}

} // namespace

LOCAL_BACKEND_AREA(side_panel_saga_review, 174, buildSagaReviewArea)
