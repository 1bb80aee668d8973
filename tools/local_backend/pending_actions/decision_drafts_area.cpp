// Decision drafts to try the detail page's decision card by hand, one per phase: a connect hint,
// channel options, a missing phone number, a quick check, a dialing call (it turns stale ten
// minutes after the backend started) and an answered call. Compose drafts for the chosen channel
// (WhatsApp answers "whatsapp_unavailable" with e-mail as the fallback), the contact update
// completes the recipient, and approve, reject and reopen change the status.
//
// The chat's "review" turn ends in a multi-item interrupt whose batch of posts has a review CSV,
// served here on the AI service.

#include "backend_area.h"
#include "pending_actions/decision_drafts.h"

#include <QDateTime>

#include <map>

namespace {

using Json = nlohmann::ordered_json;

// Keeps six scripted decision drafts in a per-backend store and answers the requests that read,
// compose, decide and complete them. A request enters through answer, which tries the stateless
// queue replies first and then looks the draft up by id. decisionCompose and the status steps
// change the record in place, so a later GET or listRecords shows the result. updateRecipient
// reaches the same store from the contact side, and the next compose reads the addresses it wrote.
// The review CSV and decisionReviewInterruptMetadata use no store, but they describe the same
// twelve posts and must keep agreeing.
loopback::Reply decisionsReply(int status, const Json& body) { return loopback::Reply::json(status, QByteArray::fromStdString(body.dump())); }

// A positive secondsAgo lies in the past: 3600 gives the time one hour before now, in UTC with
// milliseconds.
std::string decisionsIso(const QDateTime& now, qint64 secondsAgo)
{
    return now.toUTC().addSecs(-secondsAgo).toString(Qt::ISODateWithMs).toStdString();
}

const Json kDecisionLabels = {{"rule-overdue-invoices", "Chase invoices overdue by 30 days"}, {"rule-vip-followup", "Follow up with VIP clients"}};

// A null phone or email leaves the key out altogether, which is how a draft with missing contact
// details is made. The suggestions are the same in every case, and the second one has no e-mail.
Json decisionRecipient(const char* phone, const char* email)
{
    // Drafts with a recipient share this one contact id, so a single contact update completes all
    // of them together.
    Json r{{"name", "Asha Verma"}, {"contactId", "local-contact-asha"}};
    if (phone) r["phone"] = phone;
    if (email) r["email"] = email;
    r["suggestions"] = Json::array({Json{{"source", "google_workspace"}, {"label", "Asha (work)"}, {"confidence", "high"},
                                         {"phone", "+919876543210"}, {"email", "asha@verma-traders.example"}},
                                    Json{{"source", "vendor"}, {"label", "Invoice contact"}, {"confidence", "medium"}, {"phone", "9876501234"}}});
    return r;
}

// Wraps a phase's payload in the envelope common to all drafts. The payload comes by value and
// gets its rule ids before it is moved into the record. Each record starts as PENDING and one hour
// old, so createdAt doesn't order the drafts among themselves.
Json decisionRecord(const QDateTime& now, const std::string& id, Json payload)
{
    payload["decisionId"] = "rule-overdue-invoices";
    // The draft's own decisionId comes second here, so a reader that takes the first entry for the
    // deciding rule gets the other one. Both ids have a label in kDecisionLabels.
    payload["contributingDecisionIds"] = Json::array({"rule-vip-followup", "rule-overdue-invoices"});
    return Json{{"id", id}, {"actionType", "DECISION_DRAFT"}, {"status", "PENDING"}, {"createdAt", decisionsIso(now, 3600)},
                {"decisionLabels", kDecisionLabels}, {"payload", std::move(payload)}};
}

const char* kDecisionSituation = "Verma Traders has two invoices 34 days overdue (₹1,20,000 in all). Asha usually answers calls faster than e-mail.";

// The artifactKind of the email and voice channels must match what decisionCompose writes for
// them. The whatsapp channel is offered as well, though composing for it answers 422.
Json decisionOptions()
{
    return Json::array({Json{{"channel", "email"}, {"artifactKind", "email"}, {"label", "E-mail"}},
                        Json{{"channel", "whatsapp"}, {"artifactKind", "message"}, {"label", "WhatsApp"}},
                        Json{{"channel", "voice"}, {"artifactKind", "call"}, {"label", "Call"}}});
}

// The backend's drafts, made with it: the dialing call turns stale ten minutes after.
struct DecisionDraftsBackendStore {
    // Keyed by the same id the record carries. A map keeps its elements in place, so answer can
    // hold a reference to a record while it changes it.
    std::map<std::string, Json> records;
    explicit DecisionDraftsBackendStore(LocalBackend& backend);
};

DecisionDraftsBackendStore::DecisionDraftsBackendStore(LocalBackend& backend)
{
    // One reading of the clock serves all the records, so their times fit together: the answered
    // call was dispatched 1800 seconds before the moment the dialing one was requested.
    const QDateTime now = backend.now();
    std::map<std::string, Json>& store = records;
    // The one draft seeded without a recipient; it carries a connectHint instead.
    store["pa-decision-connect"] = decisionRecord(now, "pa-decision-connect", Json{{"phase", "options"}, {"situation", kDecisionSituation},
                                                                              {"connectHint", {{"channel", "whatsapp"}, {"connectRoute", "/settings/accounts"}}},
                                                                              {"options", decisionOptions()}});
    // Its recipient has neither phone nor e-mail, so composing an e-mail straight away reports
    // missingInfo "email".
    store["pa-decision-options"] = decisionRecord(now, "pa-decision-options", Json{{"phase", "options"}, {"situation", kDecisionSituation},
                                                                              {"options", decisionOptions()}, {"recipient", decisionRecipient(nullptr, nullptr)}});
    // The phone has only five digits, so a number is present but incomplete. The full numbers are
    // in the recipient's suggestions.
    store["pa-decision-phone"] = decisionRecord(now, "pa-decision-phone", Json{{"phase", "drafted"}, {"channel", "voice"}, {"artifactKind", "call"},
                                                                          {"chosenChannel", "voice"}, {"recipient", decisionRecipient("98765", nullptr)},
                                                                          {"draftBody", "Call Asha about the two overdue invoices and ask when payment can be expected."}});
    // Both addresses are filled in, so the open question is the only thing left to settle. The
    // inner options are a plain list of channel names, unlike the objects decisionOptions returns.
    store["pa-decision-ambiguity"] = decisionRecord(
        now, "pa-decision-ambiguity",
        Json{{"phase", "drafted"}, {"channel", "email"}, {"artifactKind", "email"}, {"chosenChannel", "email"},
             {"recipient", decisionRecipient("+919876543210", "asha@verma-traders.example")},
             {"draftBody", "Hi Asha,\n\nA friendly reminder that invoices **#4411** and **#4417** are now 34 days overdue. Could you let me know when we can expect payment?\n\nThanks!"},
             {"ambiguity", {{"question", "Asha has two open quotes. Should I mention the new one too?"}, {"options", {"email", "whatsapp"}}}}});
    // Both call times equal the store's creation time. Nothing here moves the call on from
    // "dialing"; only its age changes.
    store["pa-decision-dialing"] = decisionRecord(
        now, "pa-decision-dialing",
        Json{{"phase", "drafted"}, {"channel", "voice"}, {"artifactKind", "call"}, {"chosenChannel", "voice"},
             {"recipient", decisionRecipient("+919876543210", nullptr)},
             {"draftBody", "Call Asha about the two overdue invoices."},
             {"call", {{"status", "dialing"}, {"requestedAt", decisionsIso(now, 0)}, {"dispatchedAt", decisionsIso(now, 0)}}}});
    // talkMs is in milliseconds: 61500 is 1 minute 1.5 seconds. The call was dispatched 30 minutes
    // before the store was made, after the record's own createdAt.
    store["pa-decision-answered"] = decisionRecord(
        now, "pa-decision-answered",
        Json{{"phase", "drafted"}, {"channel", "voice"}, {"artifactKind", "call"}, {"chosenChannel", "voice"},
             {"recipient", decisionRecipient("+919876543210", nullptr)},
             {"draftBody", "Call Asha about the two overdue invoices."},
             {"call", {{"status", "answered"}, {"callOutcome", "completed"}, {"talkMs", 61500}, {"dispatchedAt", decisionsIso(now, 1800)},
                       {"transcriptSnippet", "Asha: Yes, sorry about that, the payment goes out on Friday.\nTrevik: Thank you, I'll note Friday."}}}});
}

// The voice text is an instruction about the contact, while the e-mail text is addressed to the
// contact.
std::string decisionDraftText(const std::string& channel)
{
    if (channel == "voice") return "Call Asha about the two overdue invoices and ask when payment can be expected.";
    if (channel == "email") return "Hi Asha,\n\nInvoices **#4411** and **#4417** are 34 days overdue. When can we expect payment?\n\nThanks!";
    return "Hi Asha, a quick reminder about invoices #4411 and #4417. When can we expect payment?";
}

// Both refusals return before the payload is touched, so a draft in the "options" phase stays
// there. A successful compose overwrites the former channel and text, so it can be repeated with
// another channel.
loopback::Reply decisionCompose(Json& record, const loopback::Request& request)
{
    // With exceptions turned off, a body that doesn't parse gives a discarded value for which
    // is_object is false. An empty body therefore ends as an empty channel and gets the 400 below,
    // as does a channel that isn't a string.
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    const std::string channel = body.is_object() && body.contains("channel") && body["channel"].is_string() ? body["channel"].get<std::string>() : "";
    Json& payload = record["payload"];
    // This must come before the general check, which would otherwise answer 400 and lose the
    // fallback channel.
    if (channel == "whatsapp") {
        return decisionsReply(422, Json{{"error", "whatsapp_unavailable"},
                                        {"reason", "WhatsApp isn't connected yet. I can send it by e-mail instead."},
                                        {"fallbackChannel", "email"}});
    }
    if (channel != "email" && channel != "voice") {
        return decisionsReply(400, Json{{"error", "channel_not_offered"}, {"reason", "That channel isn't offered for this draft."}});
    }
    payload["phase"] = "drafted";
    payload["channel"] = channel;
    payload["chosenChannel"] = channel;
    payload["artifactKind"] = channel == "voice" ? "call" : "email";
    payload["draftBody"] = decisionDraftText(channel);
    // When the key is absent, a recipient without phone and e-mail is put in, so composing an
    // e-mail then reports the address as missing.
    if (!payload.contains("recipient")) payload["recipient"] = decisionRecipient(nullptr, nullptr);
    // ordered_json keeps an object's members in a vector, so adding a member to the payload can
    // move the others and leave this reference dangling. Its last read is in the condition that
    // decides about missingInfo, before that key or draftSubject is added; keep that order.
    const Json& recipient = payload["recipient"];
    // Erased first, so that a note from an earlier compose doesn't outlive the gap it reported.
    // Example: compose an e-mail, add the address through the contact update, compose again, and
    // missingInfo is gone.
    payload.erase("missingInfo");
    if (channel == "email" && recipient.value("email", "").empty()) payload["missingInfo"] = "email";
    if (channel == "email") payload["draftSubject"] = "Invoices #4411 and #4417";
    return decisionsReply(200, Json{{"status", "success"}, {"data", {{"payload", payload}}}});
}

// PUT /contacts/<id>: completes the recipient of every draft of that contact.
std::optional<loopback::Reply> decisionContactUpdate(DecisionDraftsBackendStore& drafts, const loopback::Request& request)
{
    // The prefix is cut off by length without being compared, so the caller must pass only paths
    // that begin with "/contacts/".
    const QString id = request.path.mid(QStringLiteral("/contacts/").size());
    // An empty id or a deeper path gives none, which leaves the request to the caller.
    if (id.isEmpty() || id.contains(QLatin1Char('/'))) return std::nullopt;
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    // Valid JSON that isn't an object, such as [], gets the same 400.
    if (!body.is_object()) return decisionsReply(400, Json{{"message", "The body is not JSON."}});
    bool found = false;
    // The loop doesn't stop at the first match, because several drafts share the contact.
    for (auto& [key, record] : drafts.records) {
        Json& recipient = record["payload"]["recipient"];
        if (!recipient.is_object() || recipient.value("contactId", "") != id.toStdString()) continue;
        found = true;
        for (const char* field : {"phone", "email"}) {
            // A field that is absent or not a string leaves the stored value alone. An empty
            // string does overwrite it, and decisionCompose counts an empty e-mail as missing.
            if (body.contains(field) && body[field].is_string()) recipient[field] = body[field];
        }
    }
    if (!found) return std::nullopt;
    Json contact{{"id", id.toStdString()}, {"name", "Asha Verma"}, {"description", ""}};
    // The reply echoes what the request sent, not what the drafts hold: a body with only a phone
    // gets a contact without an e-mail.
    for (const char* field : {"phone", "email", "metadata"}) {
        if (body.contains(field)) contact[field] = body[field];
    }
    return decisionsReply(200, Json{{"status", "success"}, {"data", contact}});
}

// The review CSV of the chat interrupt's batch of posts, on the AI service.
void buildDecisionDraftsArea(BackendArea& area)
{
    // This path must equal the one in the csvUrl that decisionReviewInterruptMetadata builds.
    area.forService(QStringLiteral("ai")).get(QStringLiteral("/local-files/decision_review.csv"), [](const BackendArea::Call&) {
        QByteArray csv = "name,handle,text\n";
        // Twelve rows, the same as the interrupt's posts; the first is "Reader 1,reader1,Thanks
        // for coming to the open day!". No value holds a comma or a quote, so none is quoted; a
        // new text with either would need it.
        for (int i = 1; i <= 12; ++i) csv += "Reader " + QByteArray::number(i) + ",reader" + QByteArray::number(i) + ",Thanks for coming to the open day!\n";
        return loopback::Reply::text(200, csv, "text/csv");
    });
}

} // namespace

namespace {

// The inbox card's legacy queue replies ("pa-queue-..."): approve and reject succeed, except
// that "pa-queue-later" is not ready (501); a bulk approve of them approves all but the last id.
std::optional<loopback::Reply> queueReplyEndpoint(const QStringList& parts, const loopback::Request& request)
{
    // These replies keep no state: asking twice gives the same answer twice.
    if (request.method != QLatin1String("POST")) return std::nullopt;
    if (parts.size() == 2 && parts.at(1) == QLatin1String("bulk-approve")) {
        const Json body = Json::parse(request.body.toStdString(), nullptr, false);
        // Giving none here passes the request on, and pendingBulk then answers it.
        if (!body.is_object() || !body.contains("pendingActionIds") || !body["pendingActionIds"].is_array()) return std::nullopt;
        const Json& ids = body["pendingActionIds"];
        // One id of another kind hands the whole list on, so a mixed selection is never split. An
        // empty list passes and gets an empty approvedActionIds.
        for (const Json& id : ids)
            if (!id.is_string() || id.get<std::string>().rfind("pa-queue-", 0) != 0) return std::nullopt;
        Json approved = Json::array();
        // Written as i + 1 < size because size() - 1 would wrap around for an empty list. Three
        // ids a, b, c give a and b.
        for (size_t i = 0; i + 1 < ids.size(); ++i) approved.push_back(ids[i]);
        // With a single id the loop approves nothing, so that id is approved as a whole list.
        if (ids.size() == 1) approved = ids;
        return decisionsReply(200, Json{{"status", "success"}, {"data", {{"approvedActionIds", approved}}}});
    }
    if (parts.size() != 3 || !parts.at(1).startsWith(QLatin1String("pa-queue-"))) return std::nullopt;
    if (parts.at(2) == QLatin1String("approve")) {
        // Only the single approve treats this id differently; its reject succeeds like the others.
        if (parts.at(1) == QLatin1String("pa-queue-later")) return decisionsReply(501, Json{{"message", "Sending is not ready yet."}});
        return decisionsReply(200, Json{{"status", "success"}, {"data", Json::object()}});
    }
    if (parts.at(2) == QLatin1String("reject")) return decisionsReply(200, Json{{"status", "success"}, {"data", Json::object()}});
    return std::nullopt;
}

} // namespace

LOCAL_BACKEND_AREA(decision_drafts, 141, buildDecisionDraftsArea)

std::optional<loopback::Reply> local_decision_drafts::answer(LocalBackend& backend, const QStringList& parts, const loopback::Request& request)
{
    if (parts.value(0) == QLatin1String("pending-actions")) {
        // Asked first because bulk-approve and the "pa-queue-" ids would fail the "pa-decision-"
        // test below.
        if (auto reply = queueReplyEndpoint(parts, request)) return reply;
    }
    // value() gives an empty string past the end of the list, so "/pending-actions" alone also
    // ends here with none.
    if (parts.value(0) != QLatin1String("pending-actions") || !parts.value(1).startsWith(QLatin1String("pa-decision-"))) return std::nullopt;
    auto& store = backend.store<DecisionDraftsBackendStore>().records;
    const auto found = store.find(parts.value(1).toStdString());
    // An unknown "pa-decision-" id is settled here whatever the method, so it isn't looked up
    // among the other pending actions.
    if (found == store.end()) return decisionsReply(404, Json{{"message", "I couldn't find that approval."}});
    Json& record = found->second;
    const QString step = parts.value(2);
    if (request.method == QLatin1String("GET") && step.isEmpty()) return decisionsReply(200, Json{{"status", "success"}, {"data", record}});
    if (request.method != QLatin1String("POST")) return std::nullopt;
    if (step == QLatin1String("compose")) return decisionCompose(record, request);
    // The status steps read neither the body nor the former status, so they can follow each other
    // in any order.
    if (step == QLatin1String("approve")) {
        record["status"] = "APPROVED";
        return decisionsReply(200, Json{{"status", "success"}, {"data", Json::object()}});
    }
    if (step == QLatin1String("reject")) {
        record["status"] = "REJECTED";
        return decisionsReply(200, Json{{"status", "success"}, {"data", Json::object()}});
    }
    if (step == QLatin1String("reopen")) {
        record["status"] = "PENDING";
        return decisionsReply(200, Json{{"status", "success"}, {"data", Json::object()}});
    }
    return std::nullopt;
}

// Returns copies, which the caller may change or move from without touching the store. The order
// is spelled out because the map would sort by id and put "ambiguity" first. A new draft must be
// added here as well as in the constructor, and at() throws for an id that was not seeded.
std::vector<Json> local_decision_drafts::listRecords(LocalBackend& backend)
{
    const std::map<std::string, Json>& records = backend.store<DecisionDraftsBackendStore>().records;
    std::vector<Json> out;
    for (const char* id : {"pa-decision-connect", "pa-decision-options", "pa-decision-phone", "pa-decision-ambiguity", "pa-decision-dialing",
                           "pa-decision-answered"}) {
        out.push_back(records.at(id));
    }
    return out;
}

std::optional<loopback::Reply> local_decision_drafts::updateRecipient(LocalBackend& backend, const loopback::Request& request)
{
    return decisionContactUpdate(backend.store<DecisionDraftsBackendStore>(), request);
}

// The origin must have no trailing slash, since the CSV path is appended with its own. The turn
// only makes the interrupt id distinct: turn 3 gives "local-interrupt-3".
Json decisionReviewInterruptMetadata(int turn, const std::string& origin)
{
    Json posts = Json::array();
    for (int i = 1; i <= 12; ++i) {
        posts.push_back(Json{{"name", "Reader " + std::to_string(i)}, {"handle", "reader" + std::to_string(i)}, {"text", "Thanks for coming to the open day!"}});
    }
    // The items differ in shape on purpose of the display: the first has a default action, a tool
    // and a payload, the second has no default action, and the third has neither tool nor payload.
    Json items = Json::array({
        Json{{"id", "item-posts"}, {"summary", "Reply to 12 comments under the open day post"}, {"tool", "instagram"}, {"operation", "reply"},
             {"defaultAction", "approve"}, {"payload", {{"posts", posts}, {"count", 12}, {"csvUrl", origin + "/local-files/decision_review.csv"}}}},
        Json{{"id", "item-email"}, {"summary", "E-mail the recording to the 3 people who asked"}, {"tool", "email"}, {"operation", "send"},
             {"payload", {{"to", Json::array({"ana@example.com", "bo@example.com", "chidi@example.com"})}, {"subject", "The open day recording"}}}},
        Json{{"id", "item-task"}, {"summary", "Add a task to order more flyers"}, {"defaultAction", "later"}},
    });
    return Json{{"type", "interrupt"},
                {"data", {{"interruptId", "local-interrupt-" + std::to_string(turn)}}},
                {"items", items},
                {"header", "Here is what I'd send after the **open day**. Decide each one, or all at once."},
                {"mandateContext", {{"name", "Thank everyone after an event"}}}};
}
