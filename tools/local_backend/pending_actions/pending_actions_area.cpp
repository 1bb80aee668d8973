// Pending actions to try the detail page by hand: a post the server publishes and one posted by
// hand (both with two images, a video and a document), a send to 25 recipients, and a generic
// action. Decisions change the status; the first approve-all of the send answers 409 (its list
// "changed"), and the generic action's approve answers 501. Media files are served for download.
//
// For the approvals and amplify lists there are 120 records more, in three pages of 50: comment
// threads under posts on two platforms, critical ones, decision drafts in both phases, direct
// messages of two threads (the per-thread drafts), e-mail, calendar, ad budget and other kinds,
// broadcast posts from teammates, and some already handled. Bulk decisions answer with mixed
// outcomes: handled records and drafts that still wait for their direction are skipped, the
// generic kind fails and records marked so are refused for permission.
//
// One record of each reply, calendar and budget kind heads the lists, to try their contents:
// WhatsApp replies inside and outside the reply window, a comment under a post, an e-mail, a
// review, every calendar kind, an ad spend change and both budget shifts. regenerate-draft
// answers a new draft after a short pause; approving the e-mail keeps the reply as sent.
//
// The records are the backend's own, seeded from its time on first use, their media linked to its
// api service. The decision drafts answer on their own ids; the threads' reply drafter and the
// drafts of direct-message threads are the messaging area's.

#include "backend_area.h"
#include "demo_dates.h"
#include "pending_actions/decision_drafts.h"
#include "pending_actions/pending_actions_store.h"
#include "served_file.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Serves pending actions from one store per backend, which pendingStore fills on first use. A
// request goes from pendingOrHandOn to pendingAnswer, which asks the decision drafts first, then
// tries the list, the bulk decisions and the steps of a single record; when all of them give none,
// pendingHandOn passes it to the older areas. Steps change the stored record in place, so later
// lists and reads show each decision. The list also appends the decision drafts, which live in a
// store of their own. Other areas share these records through local_pending::add and find.
loopback::Reply pendingReply(int status, const Json& body)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

loopback::Reply pendingOk(const Json& data = Json::object()) { return pendingReply(200, Json{{"status", "success"}, {"data", data}}); }

// The origin goes in front of paths that start with a slash, so it must not end with one. The file
// names all begin with "pending_" because pendingMediaFile serves no others.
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

// The backend's pending actions, seeded on first use (see pendingStore).
struct PendingActionsBackendStore {
    // Holds every record by id, also those that no list shows. References to its elements stay
    // valid while others are added, which the request steps rely on.
    std::map<std::string, Json> records;
    // Each id here must have its record in the map, since pendingList reads it with at() and would
    // throw. The reverse isn't needed: a record without an entry here can be reached by its id but
    // isn't listed.
    std::vector<std::string> order; // newest first, as the server lists them
    // Tells a store that was only constructed from a filled one; seeding needs the client's
    // address, which the constructor doesn't get.
    bool seeded = false;
    // One flag for the whole store, so the scripted 409 of approve-all comes once per backend,
    // whatever record it is asked for.
    bool conflictAnswered = false;
    int regenerateRound = 0; // each regenerated draft differs from the one before

    explicit PendingActionsBackendStore(LocalBackend&) {}
};

// Counts in minutes, unlike decisionsIso of the decision drafts, which counts in seconds.
std::string pendingIso(const QDateTime& now, qint64 minutesAgo)
{
    return now.toUTC().addSecs(-minutesAgo * 60).toString(Qt::ISODateWithMs).toStdString();
}

// The generated records of the lists, newest first.
std::vector<Json> pendingListRecords(const QDateTime& now)
{
    std::vector<Json> out;
    // Gives each record both its id and its age, so creation order is list order: pa-list-001 is
    // 23 minutes old and pa-list-120 is 2760 minutes, or 46 hours. The records up to the broadcast
    // posts come to 116, and the closing loop fills up to 120 with four handled ones. Adding a
    // record further up shifts the ids after it and leaves fewer handled ones.
    int n = 0;
    // extra holds fields for the record itself and payload those of its content. The difference
    // matters, because the filters and bulk decisions read status and permissionDenied from the
    // record but threadId and phase from the payload.
    auto add = [&](const char* type, Json payload, Json extra = Json::object()) {
        ++n;
        char id[24];
        // The number is padded to three digits, so the ids also sort as text.
        std::snprintf(id, sizeof id, "pa-list-%03d", n);
        Json record{{"id", id}, {"actionType", type}, {"status", "PENDING"}, {"createdAt", pendingIso(now, n * 23)}};
        // Runs after the defaults, so an extra "status" replaces PENDING instead of adding a
        // second key.
        for (auto& [key, value] : extra.items()) record[key] = value;
        record["payload"] = std::move(payload);
        out.push_back(std::move(record));
    };
    const char* authors[] = {"Lena Park", "Marco Rossi", "Priya Das", "Tom Becker", "Aiko Sato", "Sam Ortiz"};
    const char* comments[] = {"Do you ship to Canada?", "Love this, when is the next drop?", "Is the studio open on Sunday?",
                              "What size should I get?", "Can I book a private session?", "Great work team!"};
    // Ten threads of five comments. Neighbouring posts share a parent id across the two platforms:
    // posts 2 and 3 are both "post-1", the first on instagram and the second on facebook. Grouping
    // by parentPostId alone would merge them. Post 3 has an empty text, to show a thread whose
    // post can't be quoted.
    for (int post = 0; post < 10; ++post) {
        const bool facebook = post % 2 == 1;
        for (int reply = 0; reply < 5; ++reply) {
            // Runs from 0 to 49 over all comments, so authors and texts rotate across posts and
            // not only within one. Every fourth author has a purely numeric handle.
            const int k = post * 5 + reply;
            Json payload{{"draftText", std::string("Thanks for asking! ") + (k % 2 ? "Yes, we do." : "I'll send you the details.")},
                         {"commentText", comments[k % 6]},
                         {"commentAuthorName", authors[k % 6]},
                         {"commentAuthorHandle", k % 4 == 0 ? "1234567" : std::string(authors[k % 6]).substr(0, 4)},
                         {"parentPostId", "post-" + std::to_string(post / 2)},
                         {"parentPostText", post == 3 ? "" : "Spring collection, part " + std::to_string(post / 2 + 1)},
                         {"parentPostUrl", "https://www.instagram.com/p/spring" + std::to_string(post / 2)},
                         {"platform", facebook ? "facebook" : "instagram"}};
            // These are pa-list-008 and pa-list-023. The value is in capitals here and in small
            // letters among the direct messages below, so a reader has to accept both.
            if (k == 7 || k == 22) payload["criticality"] = "CRITICAL";
            add("COMMENT_REPLY", payload, Json{{"platform", facebook ? "facebook" : "instagram"}});
        }
    }
    // Even numbers belong to one thread and odd ones to the other. The first ten are pending, five
    // in each thread; after them 10 and 12 are SUPERSEDED, 11 and 13 APPROVED. The payload spells
    // the platform in capitals, while the record uses small letters.
    for (int i = 0; i < 14; ++i) {
        const bool whatsapp = i % 2 == 0;
        Json payload{{"draftText", "Hi! Yes, we still have a slot on Thursday at 10."},
                     {"contactDisplay", whatsapp ? "Nora Quinn" : "Ben Adler"},
                     {"inboundPreview", "Is Thursday still free?"},
                     {"threadId", whatsapp ? "thread-nora" : "thread-ben"},
                     {"platform", whatsapp ? "WHATSAPP" : "INSTAGRAM-DM"},
                     {"channel", whatsapp ? "whatsapp" : "instagram"}};
        if (i == 3) payload["criticality"] = "critical";
        add("DM_REPLY", payload, Json{{"platform", whatsapp ? "whatsapp" : "instagram"},
                                      {"status", i < 10 ? "PENDING" : (i % 2 ? "APPROVED" : "SUPERSEDED")}});
    }
    // These have "pa-list-" ids, so they are answered in this file and not by
    // local_decision_drafts::answer. Even ones are in the "options" phase, which pendingBulk skips
    // on approval; odd ones are drafted and can be approved. strategyId is an empty string on all
    // but the second.
    for (int i = 0; i < 10; ++i) {
        const bool options = i % 2 == 0;
        Json payload{{"phase", options ? "options" : "drafted"},
                     {"situation", "A long-time client asked for a discount on the spring package and mentioned a competitor's offer."},
                     {"draftBody", "Thanks for being with us so long. I can offer you 10% on the spring package this month."}};
        add("DECISION_DRAFT", payload, Json{{"strategyId", i == 1 ? "strategy-retention" : ""}});
    }
    // Both kinds carry the same payload with two draft texts under different keys, draftReplyText
    // and draftBody, so it shows which key a reader picks for each kind.
    for (int i = 0; i < 10; ++i) {
        add(i % 2 ? "SEQUENCE_STEP" : "EMAIL_REPLY",
            Json{{"subject", "Workshop dates"}, {"contactDisplay", "Irene Vogel"}, {"draftReplyText", "Hi Irene, the next workshop is on the 14th."},
                 {"draftBody", "Hi Irene, following up on the workshop dates."}});
    }
    const char* calendar[] = {"CALENDAR_RSVP", "CALENDAR_CONFLICT", "CALENDAR_PROPOSE_NEW_TIME", "CALENDAR_CREATE", "CALENDAR_UPDATE",
                              "CALENDAR_DELETE"};
    // Six kinds over ten records: the first four kinds come twice, the last two once.
    for (int i = 0; i < 10; ++i) add(calendar[i % 6], Json{{"title", "Quarterly planning with Acme"}}, Json{{"reason", "It clashes with your 1:1."}});
    // This one names no currency, and the next one gives it in small letters.
    add("AD_SPEND_CHANGE", Json{{"platform", "META"}, {"adAccountName", "Acme"}, {"currentDailyBudget", 50}, {"proposedDailyBudget", 75}});
    add("AD_SPEND_CHANGE", Json{{"platform", "GOOGLE"}, {"adAccountName", "Acme"}, {"currency", "eur"}, {"currentDailyBudget", 12.5},
                                {"proposedDailyBudget", 20}});
    // The single shift is an empty object, with no name and no budgets to show.
    add("BUDGET_SHIFT", Json{{"platform", "GOOGLE"}, {"kind", "within-campaign"}, {"withinCampaign", {{"shifts", Json::array({Json::object()})}}}});
    add("BUDGET_SHIFT", Json{{"platform", "META"}, {"adAccountName", "Acme"}, {"kind", "cross-campaign"},
                             {"crossCampaign", {{"from", {{"currentDailyBudget", 80}, {"proposedDailyBudget", 60}}},
                                                {"to", {{"currentDailyBudget", 20}, {"proposedDailyBudget", 40}}}}}});
    add("REVIEW_REPLY", Json{{"draftReplyText", "Thank you for the kind words, see you soon!"}, {"rating", 5}});
    add("VENDOR_RECONNECT", Json{{"providerSlug", "google_ads"}});
    add("MEMORY_CAPTURE", Json{{"captures", {{{"content", "Irene prefers morning calls"}}, {{"content", "Acme renews in May"}}}}});
    add("AGENT_INTERRUPT", Json::object());
    add("AD_HOC_TASK", Json{{"title", "Send the signed contract to Acme"}, {"body", "They asked for it by Friday."}});
    add("SUBJECT_SETUP", Json{{"proposedName", "Acme Corp"}, {"category", "client"}});
    add("PLAYBOOK_ATTACH", Json{{"title", "New client onboarding"}});
    add("DECISION_SETUP", Json{{"name", "Tell me when a client mentions a competitor"}});
    // pendingBulk lists this kind as failed when approving, and the single approve answers 501.
    // Rejecting it works.
    add("GENERIC", Json{{"summary", "Archive finished tasks"}}, Json{{"reason", "You finished 42 tasks last quarter."}});
    // The mark is on the record, where pendingBulk looks for it; inside the payload it would have
    // no effect.
    add("EMAIL_REPLY", Json{{"draftReplyText", "I'm not able to make it, sorry."}}, Json{{"permissionDenied", true}});
    // The text of these posts is in the record's content and the payload is empty, so code that
    // looks only at the payload finds nothing. The last two are already approved.
    for (int i = 0; i < 8; ++i) {
        add("BROADCAST_POST", Json::object(),
            Json{{"platform", i % 2 ? "linkedin" : "instagram"}, {"leaderName", "Maya Chen"},
                 {"content", {{"text", "Teammate post " + std::to_string(i + 1) + ": our spring open day is this Saturday."}}},
                 {"status", i < 6 ? "PENDING" : "APPROVED"}});
    }
    // A few that were handled already, for the "Done" view.
    const char* handled[] = {"APPROVED", "REJECTED", "EXPIRED"};
    while (n < 120) add("EMAIL_REPLY", Json{{"draftReplyText", "Handled earlier."}}, Json{{"status", handled[n % 3]}});
    return out;
}

// The records that show each content of the detail page, newest first.
std::vector<Json> pendingContentRecords(const QDateTime& now)
{
    std::vector<Json> out;
    // The age comes from the number of records so far: the first is 1 minute old, the fourteenth
    // 14. They stay newer than pa-list-001, at 23 minutes, as long as there are no more than 22 of
    // them.
    auto add = [&](const char* id, const char* type, Json payload, Json extra = Json::object()) {
        Json record{{"id", id}, {"actionType", type}, {"status", "PENDING"}, {"createdAt", pendingIso(now, static_cast<qint64>(out.size()) + 1)}};
        for (auto& [key, value] : extra.items()) record[key] = value;
        record["payload"] = std::move(payload);
        out.push_back(std::move(record));
    };
    // The last inbound message is 12 minutes old, which fits the "freeform" mode. The conversation
    // runs from the oldest message to the newest, and its last text equals inboundPreview.
    add("pa-dm-whatsapp", "DM_REPLY",
        Json{{"draftText", "Hi Nora! Thursday at 10 is still free. Shall I book it for you?"},
             {"contactDisplay", "Nora Quinn"},
             {"contactPhone", "+4915112345678"},
             {"platform", "whatsapp"},
             {"channel", "whatsapp"},
             {"messageMode", "freeform"},
             {"threadId", "thread-nora-demo"},
             {"criticality", "CRITICAL"},
             {"criticalityReason", "She asked twice and the slot may go to someone else today."},
             {"inboundPreview", "Is Thursday still free?"},
             {"conversationWindow",
              {{{"text", "Hi, I'd like to book a session next week."}, {"direction", "INBOUND"}, {"at", pendingIso(now, 190)}},
               {{"text", "Happy to help! Which day suits you?"}, {"direction", "OUTBOUND"}, {"at", pendingIso(now, 185)}},
               {{"text", "Is Thursday still free?"}, {"direction", "INBOUND"}, {"at", pendingIso(now, 12)}}}}},
        Json{{"platform", "whatsapp"}});
    // The counterpart to the record above: it needs a template and has no conversationWindow, only
    // the preview.
    add("pa-dm-template", "DM_REPLY",
        Json{{"draftText", "Hi Ben, just checking in about your order."},
             {"contactDisplay", "Ben Adler"},
             {"platform", "whatsapp"},
             {"messageMode", "template-required"},
             {"inboundPreview", "Thanks, talk soon!"}},
        Json{{"platform", "whatsapp"}});
    add("pa-comment", "COMMENT_REPLY",
        Json{{"draftText", "Thanks Lena! Yes, we ship to Canada: delivery takes 5 to 7 days."},
             {"commentText", "Do you ship to Canada? I'd love the green one."},
             {"commentAuthorName", "Lena Park"},
             {"commentAuthorHandle", "lena.park"},
             {"commentAuthorHeadline", "Designer at Northwind"},
             {"parentPostUrl", "https://www.instagram.com/p/spring-demo"},
             {"platform", "instagram"}},
        Json{{"platform", "instagram"}});
    // The draft is under draftReplyText, the key that approve falls back to when the request
    // brings no edited text.
    add("pa-email", "EMAIL_REPLY",
        Json{{"subject", "Workshop dates for March"},
             {"senderDisplayName", "Irene Vogel"},
             {"senderOrganization", "Acme"},
             {"senderTitle", "Head of People"},
             {"fromAddress", "irene.vogel@acme.example"},
             {"snippet", "Could you send me the dates of the next workshops? We'd like to bring four people."},
             {"receivedAt", pendingIso(now, 180)},
             {"platform", "GMAIL"},
             {"reasoningSummary", "Irene is a returning client; the March dates are set, so I answered with them."},
             {"classification", "NEEDS_REPLY"},
             {"classificationConfidence", 0.875},
             {"threadContextCount", 2},
             {"draftReplyText", "Hi Irene,\n\nThe next workshops are on March 14 and March 28. Four seats are held for you on either date.\n\nBest,\nMaya"}});
    // 60 * 26 minutes makes the review 26 hours old, while the record itself is only minutes old.
    add("pa-review", "REVIEW_REPLY",
        Json{{"provider", "google_business_profile"},
             {"subjectName", "Studio Maya"},
             {"rating", 4},
             {"reviewBody", "Lovely space and great teachers. Parking was hard to find."},
             {"reviewAuthor", "Tom B."},
             {"reviewCreatedAt", pendingIso(now, 60 * 26)},
             {"territory", "de"},
             {"vendorUrl", "https://maps.example/review/123"},
             {"draftReplyText", "Thank you, Tom! We've added parking directions to our confirmation e-mails."}});
    const Json reasons = Json::array({"It is the third week in a row this slot ran over.", "Both attendees are free."});
    // The event's fields sit in eventData here, while the reply kinds further down put title and
    // organizer directly in the payload. A reader of calendar payloads has to look in both places.
    add("pa-cal-create", "CALENDAR_CREATE",
        Json{{"eventData", {{"title", "Quarterly planning with Acme"}, {"startTime", "Thu, Mar 12 · 10:00"}, {"duration", "45 min"},
                            {"location", "Studio, room 2"}, {"attendees", {"Irene Vogel", "Maya Chen"}}}},
             {"reasoningBullets", reasons},
             {"draftMessage", "Hi Irene, I've put our quarterly planning in for Thursday at 10. See you then!"}});
    // The duration stands beside eventData instead of inside it, and the reason is one text
    // instead of a list of bullets.
    add("pa-cal-update", "CALENDAR_UPDATE",
        Json{{"eventData", {{"title", "Weekly 1:1 with Sam"}, {"startTime", "Mon · 9:30"}}}, {"durationLabel", "30 min"},
             {"reasoning", "Your Monday 9:00 keeps starting late; half an hour later fits your pattern."}});
    // The barest of the calendar kinds: no reason, duration or message.
    add("pa-cal-delete", "CALENDAR_DELETE", Json{{"eventData", {{"title", "Vendor sync"}, {"startTime", "Fri · 16:00"}}}});
    // The time is called proposedTime here and startTime in the propose record below.
    add("pa-cal-rsvp", "CALENDAR_RSVP",
        Json{{"title", "Partner lunch"}, {"organizer", "jo@partner.example"}, {"proposedTime", "Wed · 12:30"}, {"durationLabel", "1 h"},
             {"suggestedAction", "decline"}, {"conflictsWith", {{{"title", "Team standup"}}}},
             {"draftMessage", "Thanks Jo, I can't make Wednesday. Could we do next week?"}});
    add("pa-cal-propose", "CALENDAR_PROPOSE_NEW_TIME",
        Json{{"title", "Board prep"}, {"organizer", "cfo@acme.example"}, {"startTime", "Tue · 8:00"},
             {"suggestedAction", "propose_new_time"}, {"alternativeTime", "Tue · 11:00"},
             {"draftMessage", "Could we move this to 11:00? I'm with a client until then."}});
    // Both events start at the same time but last 30 minutes and 1 hour. The suggestion keeps the
    // new one, so the message is written for the people of the existing event.
    add("pa-cal-conflict", "CALENDAR_CONFLICT",
        Json{{"title", "Investor call"},
             {"newEvent", {{"title", "Investor call"}, {"organizer", "ana@fund.example"}, {"startTime", "Thu · 15:00"}, {"duration", "30 min"}}},
             {"existingEvent", {{"title", "Studio walkthrough"}, {"organizer", "maya@studio.example"}, {"startTime", "Thu · 15:00"}, {"duration", "1 h"}}},
             {"suggestedAction", "keep_new_decline_existing"},
             {"reasoningBullets", Json::array({"The investor asked for this week only.", "The walkthrough can move to Friday."})},
             {"draftMessage", "Hi team, I need to move the walkthrough to Friday, same time."}});
    // From 1234.5 to 1850 is 615.5 more, about 49.9 percent, which stays just within the 50
    // percent named in mandateDescription.
    add("pa-ad-spend", "AD_SPEND_CHANGE",
        Json{{"platform", "META"}, {"adAccountName", "Spring promo account"}, {"adSetId", "as-104821"}, {"currency", "USD"},
             {"currentDailyBudget", 1234.5}, {"proposedDailyBudget", 1850}, {"reason", "Cost per booking fell 30% this week."},
             {"mandateDescription", "Raise the budget of any ad set whose cost per booking stays under $12 for five days, by at most 50 percent a week."}});
    // The third ad set starts from 0, so no percentage can be worked out for it, and it has only
    // an id in place of a name.
    add("pa-shift-within", "BUDGET_SHIFT",
        Json{{"kind", "within-campaign"}, {"platform", "google"}, {"adAccountName", "Acme"},
             {"withinCampaign", {{"shifts", {{{"adSetName", "Search · brand"}, {"currentDailyBudget", 80}, {"proposedDailyBudget", 60}},
                                             {{"adSetName", "Search · generic"}, {"currentDailyBudget", 40}, {"proposedDailyBudget", 60}},
                                             {{"adSetId", "as-77"}, {"currentDailyBudget", 0}, {"proposedDailyBudget", 25}}}}}}});
    // 50 moves from one campaign to the other: 200 becomes 150 and 100 becomes 150, so the total
    // stays 300.
    add("pa-shift-cross", "BUDGET_SHIFT",
        Json{{"kind", "cross-campaign"}, {"platform", "TIKTOK"}, {"currency", "EUR"},
             {"crossCampaign", {{"from", {{"campaignName", "Winter sale"}, {"currentDailyBudget", 200}, {"proposedDailyBudget", 150}}},
                                {"to", {{"campaignName", "Spring launch"}, {"currentDailyBudget", 100}, {"proposedDailyBudget", 150}}}}},
             {"reason", "Winter sale is winding down."}});
    return out;
}

// A new draft for a reply, different on each ask; the guidance shows in it.
std::string pendingRegeneratedDraft(const Json& record, const Json& body, int round)
{
    // The round picks the opening by its remainder by 3: round 0 takes the first, round 2 the last
    // and round 3 the first again. Two asks in a row therefore always differ in their opening.
    static const char* openings[] = {"Thanks for reaching out!", "Great question!", "Happy to help!"};
    // Works on a copy, or on an empty object when the payload is missing or no object, so the
    // value() calls below have an object to read.
    const Json payload = record.contains("payload") && record["payload"].is_object() ? record["payload"] : Json::object();
    // Direct messages and e-mails name their contact in contactDisplay, comments in
    // commentAuthorName. The name is cut at its first space for the greeting; a name without a
    // space is used whole, because find then gives npos.
    const std::string who = payload.value("contactDisplay", payload.value("commentAuthorName", std::string()));
    std::string draft = std::string(openings[round % 3]) + (who.empty() ? "" : " " + who.substr(0, who.find(' ')) + ",")
        + " here is what I can do: I'll send the details today.";
    // Guidance that is missing or not a string is passed over, and the draft is written without
    // it.
    if (body.is_object() && body.contains("guidance") && body["guidance"].is_string()) {
        draft += " (Reworked: " + body["guidance"].get<std::string>() + ")";
    }
    return draft;
}

// The backend's store, seeded at the first use from the backend's time; origin: the address the
// client speaks to ("http://<Host>"), which the seeded posts link their media to.
PendingActionsBackendStore& pendingStore(LocalBackend& backend, const std::string& origin)
{
    PendingActionsBackendStore& store = backend.store<PendingActionsBackendStore>();
    // From the second call on, the origin is ignored: the media links keep the address of the
    // request that came first.
    if (store.seeded) return store;
    store.seeded = true;
    const QDateTime now = backend.now();
    for (Json& record : pendingListRecords(now)) {
        // Copied out before the record is moved from, as the id is needed both for the order and
        // as the key.
        const std::string id = record["id"];
        store.order.push_back(id);
        store.records[id] = std::move(record);
    }
    // Its content is on the record, with no payload. supportsApiPosting marks it as the one the
    // server publishes itself.
    store.records["pa-post-api"] = Json{{"id", "pa-post-api"},
                                        {"actionType", "BROADCAST_POST"},
                                        {"status", "PENDING"},
                                        {"platform", "instagram"},
                                        {"action", "post"},
                                        {"leaderName", "Maya Chen"},
                                        {"campaignName", "Spring launch"},
                                        {"reason", "Your audience is most active on weekday mornings."},
                                        {"expiresAt", demo_dates::shifted("2026-03-31T18:00:00Z")},
                                        {"content", pendingMedia(origin)},
                                        {"platformConfig", {{"supportsApiPosting", true}, {"platformName", "Instagram"}}}};
    // With supportsApiPosting false the client gets a web address and an app scheme to open
    // instead. Here reason holds a code, where the post above has a sentence.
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
    // The loop below reads one name per recipient, so this list must not be shorter than its bound
    // of 25.
    const char* first[] = {"Ana", "Bo", "Chidi", "Dana", "Eitan", "Fatima", "Gus", "Hana", "Ivo", "Jun", "Kira", "Lev", "Mina",
                           "Noa", "Omar", "Pia", "Quinn", "Rafa", "Sana", "Tomas", "Uma", "Vik", "Wen", "Xavi", "Yara"};
    // Every third recipient, starting with the first, gets e-mail: 9 by e-mail and 16 by sms. The
    // first three are approved from the start, so the send opens partly decided. The ids run from
    // sub-1 to sub-25, and approve-all later adds sub-26.
    for (int i = 0; i < 25; ++i) {
        recipients.push_back(Json{{"subjectId", "sub-" + std::to_string(i + 1)},
                                  {"name", std::string(first[i]) + " Example"},
                                  {"channel", i % 3 == 0 ? "email" : "sms"},
                                  {"message", std::string("Hi ") + first[i] + ", thanks for coming to the open day. Here is the recording I promised."},
                                  {"approved", i < 3}});
    }
    // The action type is that of a post; what makes it a send is the recipients list in its
    // payload, which the recipient steps and pendingHash work on.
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
    // The memories the dashboard's briefing card offers to keep; they stay out of the lists.
    store.records["pa-memory-mornings"] = Json{{"id", "pa-memory-mornings"},
                                               {"actionType", "MEMORY_CAPTURE"},
                                               {"status", "PENDING"},
                                               {"payload", Json{{"captures", Json::array({Json{{"content", "Maya prefers meetings before 11 am on weekdays."}}})}}}};
    store.records["pa-memory-supplier"] = Json{{"id", "pa-memory-supplier"},
                                               {"actionType", "MEMORY_CAPTURE"},
                                               {"status", "PENDING"},
                                               {"payload", Json{{"captures", Json::array({Json{{"content", "Maruti Foods' account manager is Ravi; he answers on WhatsApp."}}})}}}};
    // These four go behind the 120 generated records, so an unfiltered list shows them near its
    // end.
    for (const char* id : {"pa-post-api", "pa-post-manual", "pa-batch", "pa-generic"}) store.order.push_back(id);
    // The ids are gathered first and put in front as one block. Inserting each at the front in
    // turn would reverse their order.
    std::vector<std::string> contents;
    for (Json& record : pendingContentRecords(now)) {
        const std::string id = record["id"];
        contents.push_back(id);
        store.records[id] = std::move(record);
    }
    store.order.insert(store.order.begin(), contents.begin(), contents.end());
    return store;
}

// A parameter that is absent or empty gives an empty list, which pendingList takes as no filter.
// Empty parts are dropped, so "PENDING,,EXPIRED" gives two values.
QStringList pendingListParam(const loopback::Request& request, const QString& key)
{
    return request.queryValue(key).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// GET /pending-actions: filtered by status, types and thread, 50 (or "limit") a page.
loopback::Reply pendingList(LocalBackend& backend, const PendingActionsBackendStore& store, const loopback::Request& request)
{
    const QStringList statuses = pendingListParam(request, QStringLiteral("status"));
    const QStringList types = pendingListParam(request, QStringLiteral("actionType"));
    const QStringList excluded = pendingListParam(request, QStringLiteral("excludeActionType"));
    const QString thread = request.queryValue(QStringLiteral("threadId"));
    Json matching = Json::array();
    std::vector<Json> listed;
    // Copies the records, so the filtering below can't change the store.
    for (const std::string& id : store.order) listed.push_back(store.records.at(id));
    // The decision drafts come after all stored records whatever their createdAt, as the list
    // isn't sorted by time. They pass through the same filters and count towards the total.
    for (Json& record : local_decision_drafts::listRecords(backend)) listed.push_back(std::move(record));
    for (const Json& record : listed) {
        // The defaults stand in for records that lack the key, such as one handed to
        // local_pending::add without a status.
        const QString type = QString::fromStdString(record.value("actionType", "BROADCAST_POST"));
        const QString status = QString::fromStdString(record.value("status", "PENDING"));
        if (!statuses.isEmpty() && !statuses.contains(status)) continue;
        if (!types.isEmpty() && !types.contains(type)) continue;
        // Tested after the wanted types, so a type named in both parameters is left out.
        if (excluded.contains(type)) continue;
        if (!thread.isEmpty()) {
            // A thread filter drops every record whose payload is missing, is no object or has no
            // threadId, so only records that name the thread remain.
            const Json& payload = record.contains("payload") ? record["payload"] : Json::object();
            if (!payload.is_object() || payload.value("threadId", "") != thread.toStdString()) continue;
        }
        matching.push_back(record);
    }
    // toInt gives 0 for a missing or unreadable number, so those, zero and negative limits all
    // become 50.
    const int limit = qMax(1, request.queryValue(QStringLiteral("limit")).toInt() > 0 ? request.queryValue(QStringLiteral("limit")).toInt() : 50);
    // Pages count from 1; a missing, unreadable or lower number means the first.
    const int page = qMax(1, request.queryValue(QStringLiteral("page")).toInt());
    // Adding limit - 1 rounds the division up. The freshly seeded list has 14 + 120 + 4 records
    // and 6 decision drafts, 144 in all: (144 + 49) / 50 gives 3 pages. An empty result still
    // counts as one page.
    const int total = qMax(1, static_cast<int>((matching.size() + limit - 1) / limit));
    Json items = Json::array();
    // Page 3 of 50 runs from index 100 up to the end of the list. A page past the end starts
    // beyond the last record and gives an empty list, not an error.
    for (size_t i = size_t(page - 1) * limit; i < matching.size() && i < size_t(page) * limit; ++i) items.push_back(matching[i]);
    return pendingOk(Json{{"items", items}, {"pagination", {{"page", page}, {"totalPages", total}, {"total", matching.size()}}}});
}

// POST /pending-actions/bulk-approve and bulk-reject: each id on its own, with mixed outcomes.
loopback::Reply pendingBulk(PendingActionsBackendStore& store, const loopback::Request& request, bool approving)
{
    // A body that can't be read, or has no pendingActionIds list, isn't refused: the answer is a
    // 200 with four empty lists.
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    Json acted = Json::array(), skipped = Json::array(), denied = Json::array(), failed = Json::array();
    if (body.is_object() && body.contains("pendingActionIds") && body["pendingActionIds"].is_array()) {
        for (const Json& idValue : body["pendingActionIds"]) {
            // An id that is no string is turned into its JSON text, so the number 7 comes back as
            // "7" among the failed ones.
            const std::string id = idValue.is_string() ? idValue.get<std::string>() : idValue.dump();
            const auto found = store.records.find(id);
            if (found == store.records.end()) {
                failed.push_back(id);
                continue;
            }
            Json& record = found->second;
            const Json payload = record.contains("payload") && record["payload"].is_object() ? record["payload"] : Json::object();
            // The order of the tests decides which list an id lands in: a handled record is
            // skipped before its permission or kind is looked at. An id given twice in one request
            // is acted on the first time and skipped the second, as its status has changed by
            // then. The "options" phase holds back only an approval, so such a draft can still be
            // rejected.
            if (record.value("status", "PENDING") != "PENDING" || (approving && payload.value("phase", "") == "options")) {
                skipped.push_back(id);
            } else if (record.value("permissionDenied", false)) {
                denied.push_back(id);
            } else if (approving && record.value("actionType", "") == "GENERIC") {
                failed.push_back(id);
            } else {
                // The only branch that changes the record; ids in the other lists keep their
                // status and can be tried again.
                record["status"] = approving ? "APPROVED" : "REJECTED";
                acted.push_back(id);
            }
        }
    }
    // The name of the first list depends on the decision; the other three are the same for both,
    // and are present even when empty.
    return pendingOk(Json{{approving ? "approvedActionIds" : "rejectedActionIds", acted},
                          {"skippedActionIds", skipped},
                          {"permissionDeniedIds", denied},
                          {"failedActionIds", failed}});
}

// The first 16 hex digits of a SHA-256 over the recipients as JSON text. ordered_json keeps its
// keys in insertion order, so an unchanged list gives the same hash each time. All fields count,
// also "approved": marking a recipient changes the hash, and a client has to fetch it again before
// approve-all.
std::string pendingHash(const Json& record)
{
    const QByteArray text = QByteArray::fromStdString(record["payload"]["recipients"].dump());
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().left(16).toStdString();
}

Json pendingBody(const loopback::Request& request)
{
    return Json::parse(request.body.toStdString(), nullptr, false);
}

std::optional<loopback::Reply> pendingMediaFile(const loopback::Request& request)
{
    const QString name = request.path.mid(QStringLiteral("/local-media/").size());
    // Only plain names that begin with "pending_" are served from here; the rest give none and are
    // handed on by the route.
    if (name.contains(QLatin1Char('/')) || !name.startsWith(QLatin1String("pending_"))) return std::nullopt;
    // Empty contents count as a file that isn't there.
    const QByteArray bytes = LocalBackend::fixture(name);
    if (bytes.isEmpty()) return std::nullopt;
    // Whatever ends in neither .png nor .pdf is sent as video, so another kind of file needs its
    // own branch here.
    const QByteArray type = name.endsWith(QLatin1String(".png")) ? "image/png"
        : name.endsWith(QLatin1String(".pdf"))                   ? "application/pdf"
                                                                 : "video/mp4";
    return local_files::servedFile(request, bytes, type);
}

// A request under "/pending-actions" (or "/broadcast/pending-actions"); none when it is another
// area's (the threads' reply drafter, a direct-message thread's draft).
std::optional<loopback::Reply> pendingAnswer(const BackendArea::Call& call)
{
    const loopback::Request& request = call.request;
    LocalBackend& backend = call.backend;
    // "/broadcast/pending-actions/pa-batch/approve" and the path without "broadcast" both end as
    // pending-actions, pa-batch, approve, so the code below handles one form only. Empty parts are
    // dropped, which makes a trailing slash harmless.
    QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.value(0) == QLatin1String("broadcast")) parts.removeFirst();
    // Must come before the lookup below, which doesn't know the ids of the decision drafts and
    // would answer 404 for them.
    if (auto reply = local_decision_drafts::answer(backend, parts, request)) return reply;
    if (parts.value(0) != QLatin1String("pending-actions")) return std::nullopt;
    // The Host header gives the address the client used, so the media links work from where the
    // client sits. It matters only on the call that seeds the store.
    PendingActionsBackendStore& store = pendingStore(backend, "http://" + request.header(QStringLiteral("Host")).toStdString());

    if (parts.size() == 1 && request.method == QLatin1String("GET")) return pendingList(backend, store, request);
    // Other methods on the bare list path end here, and every step below can count on an id being
    // present.
    if (parts.size() < 2) return std::nullopt;
    // The reply drafter of direct-message threads answers under /pending-actions/threads.
    if (parts.at(1) == QLatin1String("threads")) return std::nullopt;
    // Tested before the lookup, because "bulk-approve" stands where an id would and would
    // otherwise be reported as not found.
    if (parts.size() == 2 && request.method == QLatin1String("POST") && parts.at(1) == QLatin1String("bulk-approve")) {
        return pendingBulk(store, request, true);
    }
    if (parts.size() == 2 && request.method == QLatin1String("POST") && parts.at(1) == QLatin1String("bulk-reject")) {
        return pendingBulk(store, request, false);
    }
    const auto found = store.records.find(parts.at(1).toStdString());
    // Only regenerate-draft on a "dm-draft-" id is left to others; any other unknown id gets the
    // 404 here.
    if (found == store.records.end()) {
        // A direct message's draft is regenerated by the messaging area.
        if (parts.value(2) == QLatin1String("regenerate-draft") && parts.at(1).startsWith(QLatin1String("dm-draft-"))) return std::nullopt;
        return pendingReply(404, Json{{"message", "I couldn't find that approval."}});
    }
    // A reference into the store, so what the steps below write stays for later requests.
    Json& record = found->second;
    const QString step = parts.value(2);

    if (request.method == QLatin1String("GET") && step.isEmpty()) return pendingOk(record);
    if (request.method == QLatin1String("GET") && step == QLatin1String("recipients-summary")) {
        Json mix = Json::object();
        // Counts recipients by channel, with "other" for those that name none. The seeded send
        // gives 9 email and 16 sms; after the first approve-all sms is 17.
        for (const Json& r : record["payload"]["recipients"]) mix[r.value("channel", "other")] = mix.value(r.value("channel", "other"), 0) + 1;
        return pendingOk(Json{{"recipientsHash", pendingHash(record)},
                              {"channelMix", mix},
                              {"totalCount", record["payload"]["recipients"].size()}});
    }
    // PUT, PATCH and DELETE are routed here too, but give none and are handed on.
    if (request.method != QLatin1String("POST")) return std::nullopt;

    if (step == QLatin1String("approve")) {
        // Answers before anything is written, so the record stays PENDING and can still be
        // rejected.
        if (record["actionType"] == "GENERIC") {
            return pendingReply(501, Json{{"message", "Generic actions can't be carried out yet."}});
        }
        const Json body = pendingBody(request);
        // What the request may edit depends on the kind. An e-mail keeps its draft and gets the
        // sent text beside it; a memory has its whole payload replaced by editedPayload, so the
        // client must send it complete; other kinds with an object payload have their draftText
        // overwritten.
        if (record["actionType"] == "EMAIL_REPLY" && record["payload"].is_object()) {
            // The reply as it went out.
            const bool edited = body.is_object() && body.contains("draftText") && body["draftText"].is_string();
            // An edited text wins over the draft. Without one the stored draft is taken, and an
            // empty text if there is none.
            record["payload"]["responseText"] = edited ? body["draftText"] : record["payload"].value("draftReplyText", Json(""));
            record["payload"]["respondedAt"] = pendingIso(backend.now(), 0);
        } else if (record["actionType"] == "MEMORY_CAPTURE" && body.is_object() && body.contains("editedPayload")) {
            // The memory as the user edited it.
            record["payload"] = body["editedPayload"];
        } else if (body.is_object() && body.contains("draftText") && record["payload"].is_object()) {
            record["payload"]["draftText"] = body["draftText"];
        }
        // Reached by all kinds that got past the 501, with or without a body.
        record["status"] = "APPROVED";
        return pendingOk();
    }
    if (step == QLatin1String("regenerate-draft")) {
        // Some records, like the seeded posts, have no payload. Setting a key on a value that is
        // an array or a string would throw, so anything but an object is replaced first.
        if (!record["payload"].is_object()) record["payload"] = Json::object();
        // The round goes up after use, so the first draft of a backend is made with round 0. It is
        // shared by all records: asking for two different ones takes two rounds.
        record["payload"]["draftText"] = pendingRegeneratedDraft(record, pendingBody(request), store.regenerateRound++);
        record["updatedAt"] = pendingIso(backend.now(), 0);
        // A pause, as the assistant takes a moment to write.
        loopback::Reply reply = pendingOk(Json{{"status", record["status"]}, {"payload", record["payload"]}, {"updatedAt", record["updatedAt"]}});
        return reply.withDelay(1200);
    }
    if (step == QLatin1String("reject")) {
        record["status"] = "REJECTED";
        const Json body = pendingBody(request);
        // Kept under its own name because "reason" on the record already holds why the action was
        // proposed. The body is optional, and without a reason the record is rejected all the
        // same.
        if (body.is_object() && body.contains("reason")) record["rejectionReason"] = body["reason"];
        return pendingOk();
    }
    if (step == QLatin1String("approve-recipients")) {
        const Json body = pendingBody(request);
        // Only a missing or malformed list is refused; an empty one passes and approves nobody.
        if (!body.is_object() || !body.contains("recipientIds") || !body["recipientIds"].is_array()) {
            return pendingReply(400, Json{{"message", "Pick at least one recipient."}});
        }
        // Marks recipients one by one and never takes a mark away. Ids that match nobody are
        // passed over. The record itself stays PENDING even when all are marked; approve-all is
        // the step that closes it.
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
            // Set before answering, so the retry gets past this block.
            store.conflictAnswered = true;
            // The newcomer changes the recipients and with them the hash, so a client that repeats
            // its old hash gets the second 409 below. It has to read recipients-summary again
            // first. The entry has no "approved" key until the loop below sets it.
            record["payload"]["recipients"].push_back(Json{{"subjectId", "sub-26"},
                                                           {"name", "Zoe Late"},
                                                           {"channel", "sms"},
                                                           {"message", "Hi Zoe, here is the recording from the open day."}});
            return pendingReply(409, Json{{"message", "The recipients changed."}});
        }
        const Json body = pendingBody(request);
        // The hash is optional: a request without one is taken as agreeing to the list as it
        // stands.
        if (body.is_object() && body.contains("recipientsHash") && body["recipientsHash"] != pendingHash(record)) {
            return pendingReply(409, Json{{"message", "The recipients changed."}});
        }
        // Marks everyone, including those approved before and the one who joined late.
        for (Json& r : record["payload"]["recipients"]) r["approved"] = true;
        record["status"] = "APPROVED";
        return pendingOk();
    }
    return std::nullopt;
}

// What no route here answers goes on to the older areas, as it would without this table.
loopback::Reply pendingHandOn(const loopback::Request& request)
{
    if (std::optional<loopback::Reply> older = LocalBackend::olderAreasAnswer(QStringLiteral("api"), request)) return *older;
    return loopback::Reply::json(404, R"({"status":"error","message":"Not found"})");
}

loopback::Reply pendingOrHandOn(const BackendArea::Call& call)
{
    if (std::optional<loopback::Reply> reply = pendingAnswer(call)) return *reply;
    return pendingHandOn(call.request);
}

void buildPendingActionsArea(BackendArea& area)
{
    // Both bases lead to the same handler, since pendingAnswer drops the leading "broadcast".
    for (const QString& base : {QStringLiteral("/pending-actions"), QStringLiteral("/broadcast/pending-actions")}) {
        area.get(base, pendingOrHandOn);
        for (const QString& pattern : {base + QStringLiteral("/{id}"), base + QStringLiteral("/{id}/{step}")}) {
            // All five methods are routed although only GET and POST are answered here, so the
            // rest reach pendingHandOn and through it the older areas.
            for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) area.on(QString::fromLatin1(method), pattern, pendingOrHandOn);
        }
    }
    // The media of the seeded posts; other files are other areas'.
    area.get(QStringLiteral("/local-media/{name}"), [](const BackendArea::Call& call) {
        // A name that isn't one of the seeded media is handed on like any other unanswered
        // request.
        if (std::optional<loopback::Reply> file = pendingMediaFile(call.request)) return *file;
        return pendingHandOn(call.request);
    });
}

} // namespace

LOCAL_BACKEND_AREA(pending_actions, 140, buildPendingActionsArea)

namespace local_pending {

// The record must have a string "id", since the conversion throws for anything else. An id that is
// already stored is left as it is, so adding twice neither duplicates it nor undoes a decision
// made on it. New records go to the front of the list. The origin matters only if this call is the
// one that seeds the store.
void add(LocalBackend& backend, const std::string& origin, nlohmann::ordered_json record)
{
    PendingActionsBackendStore& store = pendingStore(backend, origin);
    const std::string id = record["id"];
    if (store.records.count(id)) return;
    store.order.insert(store.order.begin(), id);
    store.records[id] = std::move(record);
}

// Gives null for an unknown id, and the decision drafts count as unknown because they live in
// another store. The pointer leads into the store itself, so it shows later decisions on the
// record; take a copy to keep the present state.
const nlohmann::ordered_json* find(LocalBackend& backend, const std::string& origin, const std::string& id)
{
    const PendingActionsBackendStore& store = pendingStore(backend, origin);
    const auto it = store.records.find(id);
    return it == store.records.end() ? nullptr : &it->second;
}

} // namespace local_pending
