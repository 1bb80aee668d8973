// The AI service's chat turn: a scripted assistant reply streamed as server-sent events, so a
// chat can be tried by hand. Every reply thinks aloud (reasoning tokens), runs one tool step
// with a source it reads, then answers token by token. A turn whose words meet the trigger of a
// scripted story (chat/stories/: a goal, a stream or a batch of streams, a question card of four
// kinds, a strategy draft of two generations whose sources' check cadence can be changed, a
// rule, a widget, a subject, a playbook, a routine, a sequence or a project, a creative project,
// a deck or a slide change, a prerequisite, a broadcast batch) ends in that story's interrupt.
// An interrupt's answer resumes the run, which thinks and streams on; an interrupt is answered
// once (a second answer is refused with 409). A turn that asks for an article answers with a
// content item (its labelled source, reason, score and URL lines); one that asks for links
// answers with a relevance line, a web address and links to the sample records and a file, which
// show as boxes and cards.
//
// The run of a turn that asks for a long task stays active on the server for 20 s after its
// stream: "/conversation/<id>/run-status" says so until then, and "/conversation/stop" ends it.
// The conversation records (chat/conversations_area.cpp) answer in the same table. Each backend
// counts its own turns and keeps its own answers and runs, on its clock.

#include "pending_actions/decision_drafts.h"
#include "artifact_replies.h"
#include "backend_area.h"
#include "chat/chat_stories.h"
#include "side_panel/grid_documents.h"
#include "side_panel/media_store.h"
#include "av_replies.h"
#include "chat/conversation_store.h"
#include "side_panel/document_store.h"

#include <nlohmann/json.hpp>

#include <QHash>
#include <QUrl>

#include <set>

namespace {

using Json = nlohmann::ordered_json;

// One backend's turns: how many it answered (the ids of a new chat's conversation, its user
// message, its tool call and its interrupt count on from them), the interrupts answered, and
// the runs still active after their stream (until when, on the backend's clock, in ms).
struct ChatTurnsStore {
    int turns = 0;
    std::set<std::string> answered;
    QHash<QString, qint64> activeUntil;

    explicit ChatTurnsStore(LocalBackend&) {}
};

bool chatSignedIn(const loopback::Request& request)
{
    return request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer "))
           && request.header(QStringLiteral("Authorization")).size() > 7;
}

loopback::Reply chatUnauthorized()
{
    return loopback::Reply::json(401, R"({"error":"unauthorized","message":"Invalid or expired token"})");
}

QByteArray chatEventLine(const Json& event) { return "data: " + QByteArray::fromStdString(event.dump()) + "\n\n"; }

Json chatToken(const std::string& text, bool answer)
{
    return Json{{"metadata", Json{{"type", answer ? "llm_token" : "reasoning_token"}, {"isSynthesis", answer}}}, {"text", text}};
}

// Words with their trailing blanks, so the tokens join back into the sentence.
std::vector<std::string> chatWords(const std::string& sentence)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : sentence) {
        word += c;
        if (c == ' ') {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

loopback::Reply chatTurn(const BackendArea::Call& call)
{
    const loopback::Request& request = call.request;
    LocalBackend& backend = call.backend;
    // The AI service answers only a signed-in client. The local stand-in checks that a bearer
    // token came, not which one: the sign-in endpoints keep their issued tokens to themselves.
    if (!chatSignedIn(request)) return chatUnauthorized();
    ChatTurnsStore& store = backend.store<ChatTurnsStore>();
    const int turns = ++store.turns;
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    if (!body.is_object()) return loopback::Reply::json(400, R"({"message":"The body is not JSON."})");
    const std::string command = body.value("command", std::string());
    std::string conversationId = body.contains("conversationId") && body["conversationId"].is_string()
                                     ? body["conversationId"].get<std::string>()
                                     : "local-conversation-" + std::to_string(turns);

    QList<QByteArray> pieces;
    pieces << "event: message\n"
           << chatEventLine(Json{{"type", "meta"}, {"conversationId", conversationId},
                                 {"userMessageId", "local-user-" + std::to_string(turns)}});
    // The first turn of a new chat makes its conversation, so its records and files answer.
    if (!body.contains("conversationId") || !body["conversationId"].is_string()) localConversationCreate(backend, conversationId, command);
    if (body.value("isInterruptResponse", false) || command.rfind("HITL_ACTION::", 0) == 0) {
        const std::string interruptId = body.value("interruptId", std::string());
        if (!interruptId.empty() && !store.answered.insert(interruptId).second) {
            return loopback::Reply::json(409, R"({"message":"This interrupt was already answered."})");
        }
        const Json event = body.contains("resumeEvent") && body["resumeEvent"].is_object() ? body["resumeEvent"] : Json::object();
        const std::string kind = event.value("kind", std::string());
        // A plain approval or refusal settles the recorded card; an approved story proposal
        // makes its project, which the settled card links to the studio.
        if (command == "HITL_ACTION::APPROVE" || command == "HITL_ACTION::REJECT") {
            const bool approved = command == "HITL_ACTION::APPROVE";
            const bool story = localConversationInterruptKind(backend, conversationId, interruptId) == "story-project-proposal-v1";
            localConversationResolveInterrupt(backend, conversationId, interruptId, approved,
                                              approved && story ? std::vector<std::string>{"proj-lighthouse"} : std::vector<std::string>{},
                                              approved && story ? std::vector<std::string>{"The Lighthouse Cat"} : std::vector<std::string>{});
        }
        std::string answer;
        if (kind == "refine-proposal-v1") {
            answer = "Understood. I'll rework the draft along your notes and send a new version shortly.";
        } else if (kind == "release-broadcast-v1") {
            answer = "Sending the rest of the batch now. I'll tell you how it lands.";
        } else if (kind == "cancel-broadcast-v1") {
            answer = "Held. Nothing more from this batch goes out.";
        } else if (kind == "answer-question-v1") {
            answer = "Thanks for answering. I'll plan around that.";
        } else if (command == "HITL_ACTION::REJECT") {
            answer = "No problem, I've left it as it was.";
        } else if (command == "HITL_ACTION::APPROVE") {
            answer = "Done. It's set up, and I'll keep an eye on how it goes.";
        } else {
            answer = "Thanks, I've recorded your decisions and will carry on from here.";
        }
        pieces << chatEventLine(Json{{"metadata", Json{{"type", "thinking"}, {"message", "Picking up where we left off"}}}});
        for (const auto& word : chatWords("The user answered, so I can finish the step."))
            pieces << chatEventLine(chatToken(word, false));
        for (const auto& word : chatWords(answer)) pieces << chatEventLine(chatToken(word, true));
        pieces << chatEventLine(Json{{"metadata", Json{{"type", "complete"}}}}) << "data: [DONE]\n\n";
        return loopback::Reply::stream(pieces, 25);
    }

    pieces << chatEventLine(Json{{"metadata", Json{{"type", "thinking"}, {"message", "Reading your request"}}}});
    for (const auto& word : chatWords("The user wants a short answer. I should check what the news says first, then sum it up."))
        pieces << chatEventLine(chatToken(word, false));
    pieces << chatEventLine(Json{{"metadata", Json{{"type", "tool_execution"}, {"toolCallId", "call-" + std::to_string(turns)},
                                                   {"data", Json{{"toolName", "search_news"}, {"icon", "news"}}}}},
                                 {"text", "Searching the news"}});
    pieces << chatEventLine(Json{{"metadata", Json{{"type", "tool_progress"},
                                                   {"data", Json{{"stage", "reading"}, {"url", "https://www.example.com/today"},
                                                                 {"title", "Today's headlines"}, {"toolCallId", "call-" + std::to_string(turns)}}}}}});
    pieces << chatEventLine(Json{{"metadata", Json{{"type", "tool_result"}, {"toolCallId", "call-" + std::to_string(turns)},
                                                   {"durationMs", 840}, {"status", "ok"}, {"resultDigest", "3 articles"}}}});
    // A turn that asks for a proposal, a question or a draft ends in an interrupt.
    const auto mentions = [&command](const char* word) { return command.find(word) != std::string::npos; };
    const auto interrupt = [&](const char* kind, const char* text, const char* headline, Json payload) {
        pieces << chatEventLine(Json{{"metadata", Json{{"type", "reasoning_token"}}}, {"text", " A proposal would help here."}});
        localConversationRecordInterrupt(backend, conversationId, command, text,
                                         Json{{"interruptId", "local-interrupt-" + std::to_string(turns)},
                                              {"payloadKind", kind},
                                              {"headline", headline},
                                              {"payload", payload}}
                                             .dump());
        pieces << chatEventLine(Json{
            {"type", "interrupt"},
            {"text", text},
            {"metadata", Json{{"type", "interrupt"},
                              {"data", Json{{"interruptId", "local-interrupt-" + std::to_string(turns)},
                                            {"payloadKind", kind},
                                            {"headline", headline},
                                            {"payload", std::move(payload)}}}}}});
        return loopback::Reply::stream(pieces, 25);
    };
    // "review": a multi-item interrupt over a batch of posts with a review file.
    if (mentions("review")) {
        const std::string origin = "http://" + request.header(QStringLiteral("Host")).toStdString();
        pieces << chatEventLine(Json{{"type", "interrupt"}, {"text", "Here is what I'd send after the open day."},
                                     {"metadata", decisionReviewInterruptMetadata(turns, origin)}});
        return loopback::Reply::stream(pieces, 25);
    }
    // The scripted stories (chat/stories/), each told when its trigger's words are in the turn.
    if (const std::optional<ChatStoryScript> story = chatStoryFor(command, conversationId)) {
        for (const auto& word : chatWords(story->opening)) pieces << chatEventLine(chatToken(word, true));
        return interrupt(story->kind.c_str(), story->text.c_str(), story->headline.c_str(), story->payload);
    }
    std::string answer = "Here is what I found: three stories mention you today, all of them positive. "
                         "Would you like me to draft a reply to any of them?\n\n"
                         "1. **Launch recap** in the morning paper\n2. A podcast *mention*\n"
                         "3. A [blog post](https://example.com/blog)\n\n"
                         "| Story | Tone |\n|:--|:--|\n| Launch recap | positive |\n| Podcast | positive |\n"
                         "| Blog post | positive |\n";
    if (command.find("article") != std::string::npos) {
        answer = "**News Article Added**\n\n"
                 "**Source**: The Riverside Post\n"
                 "The council approved the new library budget on Tuesday, with a vote of seven to two.\n\n"
                 "**Why This Matters**: You promised a library in your last campaign.\n"
                 "**Relevance**: 8/10\n"
                 "**URL**: https://www.example.com/riverside/library-budget";
    } else if (command.find("links") != std::string::npos) {
        answer = "Here is where things stand.\n\n"
                 "**Relevance**: 8/10\n\n"
                 "https://www.example.com/riverside/library-budget\n\n"
                 "[Newsletter draft](/tasks/local-task-1)\n\n"
                 "[Newsletter goal](/goals/local-goal-1)\n\n"
                 "[Journalist rule](/decisions/local-rule-1)\n\n"
                 "[Call playbook](/notes/local-note-1)\n\n"
                 "[Dana Reyes](/contacts/local-contact-1)\n\n"
                 "[Budget summary](https://www.example.com/files/budget-summary.pdf)\n\n"
                 "Shall I follow up with Dana?";
    } else if (mentions("supporter")) {
        // No page links the public join flow, so the chat does.
        answer = "People can back you through your card's link, and you can back someone else from theirs.\n\n"
                 "[Support someone](/support/enter)\n\n"
                 "[Your associates](/associates)";
    } else if (mentions("audit")) {
        // The social-media audits: the page that starts and lists them, and a finished one.
        answer = "Your social-media audits are on the audit page, where you can start a new one.\n\n"
                 "[Competitive Intelligence](/audit)\n\n"
                 "[Latest competitive audit](/audit/local-audit-1)";
    } else if (mentions("dossier")) {
        // The mentions pages, reached from a reply's app links.
        answer = "Here is what people are saying about you:\n\n"
                 "[Today's mentions](/mentions/current)\n\n"
                 "[Request a dossier on any subject](/mentions)\n\n"
                 "Open one to read it.";
    } else if (mentions("setup")) {
        // The onboarding lab, to walk the whole setup with example data, and the developer
        // previews of the onboarding plan pages, to open one without walking there. The client
        // follows no link of assistant text to an app page other than a record's, so the lab is
        // named by the dashboard menu entry that opens it.
        answer = "To walk the whole setup with example data, as any persona, choose "
                 "**See how setup works** in the dashboard's menu.\n\n"
                 "Here are the setup pages you can preview:\n\n"
                 "[Connection plan](/_dev/connection-plan)\n\n"
                 "[Review plan](/_dev/review-plan)\n\n"
                 "[Rules plan](/_dev/rules-plan)\n\n"
                 "[Watch plan](/_dev/watch-plan)\n\n"
                 "[Plan sheets](/_dev/plan-sheets)\n\n"
                 "Open one to try it with the demo data.";
    }
    // A turn that asks for a document writes one (an artifact card, opened in the side panel), one
    // that asks for a presentation binds a deck, a PDF, an image, a Word and a PowerPoint file;
    // one that asks for a long task keeps its run active on the server for 20 s.
    // Each reply offers the follow-ups that fit what it said, and a reply with nothing to
    // follow up offers none, so the chips under a chat change with its latest reply.
    LocalTurnExtras extras;
    if (command.find("article") != std::string::npos) {
        extras.suggestedPrompts = {"Draft a statement on the budget", "Who voted against it?"};
    } else if (command.find("links") != std::string::npos) {
        extras.suggestedPrompts = {"Follow up with Dana"};
    } else if (mentions("audit")) {
        extras.suggestedPrompts = {"Start a new audit"};
    } else if (mentions("dossier")) {
        extras.suggestedPrompts = {"Request a dossier on the council"};
    } else if (!mentions("setup")) {
        extras.suggestedPrompts = {"Draft a reply", "Show me the stories"};
    }
    if (mentions("another writer")) {
        // Someone else saves the launch plan (the studio's manuscript): the next save in place of
        // a copy opened before is refused as stale, so the reload question can be tried by hand.
        const std::vector<QByteArray> kept = local_documents::versions(backend, "doc-plan");
        if (!kept.empty()) local_documents::addVersion(backend, "doc-plan", kept.back() + "\n\nA line another writer added.\n");
        answer = "Someone else just saved the launch plan. A save of a copy opened before this will be refused until you reload it.";
        extras.suggestedPrompts = {};
    } else if (mentions("document")) {
        const int port = request.header(QStringLiteral("Host")).section(QLatin1Char(':'), 1, 1).toInt();
        const local_artifacts::WrittenDocument document = local_artifacts::writeDocument(backend, turns, port);
        pieces << document.events;
        for (const local_artifacts::WrittenArtifact& a : document.artifacts)
            extras.artifacts.push_back({a.artifactId, a.kind, a.fileName, a.downloadUrl, a.fingerprint});
        answer = local_artifacts::documentAnswer();
        extras.suggestedPrompts = {"Shorten the plan", "Add a budget section"};
    } else if (mentions("spreadsheet")) {
        // A ledger, a workbook and a manuscript, to edit, read and navigate in the panel.
        const int port = request.header(QStringLiteral("Host")).section(QLatin1Char(':'), 1, 1).toInt();
        const local_artifacts::WrittenDocument documents = local_grid_documents::writeGridDocuments(backend, turns, port);
        pieces << documents.events;
        for (const local_artifacts::WrittenArtifact& a : documents.artifacts)
            extras.artifacts.push_back({a.artifactId, a.kind, a.fileName, a.downloadUrl, a.fingerprint});
        answer = local_grid_documents::gridDocumentsAnswer();
        extras.suggestedPrompts = {"Total the ledger", "Add a column for the owner"};
    } else if (mentions("library plan")) {
        // The launch plan of the library, which another conversation wrote: the reply binds it
        // here, so it opens, saves in place, steps through its versions and can be added on.
        const int port = request.header(QStringLiteral("Host")).section(QLatin1Char(':'), 1, 1).toInt();
        const std::string id = "doc-plan";
        const LocalTurnArtifact plan{id, "markdown", "Launch plan.md", local_documents::storageLink(backend, id, port, true),
                                     local_documents::contentHash(backend, id)};
        extras.artifacts.push_back(plan);
        Json bound = Json::object();
        bound["artifactId"] = plan.artifactId;
        bound["kind"] = plan.kind;
        bound["fileName"] = plan.fileName;
        bound["role"] = "CREATED";
        bound["downloadUrl"] = plan.downloadUrl;
        bound["fingerprint"] = plan.fingerprint;
        Json metadata = Json::object();
        metadata["type"] = "artifacts";
        metadata["artifacts"] = Json::array({bound});
        Json event = Json::object();
        event["metadata"] = metadata;
        pieces << chatEventLine(event);
        answer = "Here is the launch plan from the library; it is open beside the chat.";
        extras.suggestedPrompts = {"Add a launch date"};
    } else if (mentions("presentation")) {
        const int port = request.header(QStringLiteral("Host")).section(QLatin1Char(':'), 1, 1).toInt();
        const local_artifacts::WrittenDocument media = local_media::writeMedia(backend, port);
        pieces << media.events;
        for (const local_artifacts::WrittenArtifact& a : media.artifacts)
            extras.artifacts.push_back({a.artifactId, a.kind, a.fileName, a.downloadUrl, a.fingerprint});
        answer = local_media::mediaAnswer();
        extras.suggestedPrompts = {"Make the deck shorter"};
    } else if (local_av::asksForMedia(command)) {
        const local_av::MediaTurn media = local_av::makeMedia(turns, "http://" + request.header(QStringLiteral("Host")).toStdString());
        pieces << media.events;
        for (const local_av::MediaArtifact& a : media.artifacts)
            extras.artifacts.push_back({a.artifactId, a.kind, a.fileName, a.downloadUrl, a.kind + ":" + a.downloadUrl});
        answer = local_av::mediaAnswer();
        extras.suggestedPrompts = {"Make the video shorter", "Record it again slower"};
    } else if (mentions("photo")) {
        // A picture link on a line of its own: the chat shows it as an image card, which opens
        // the media viewer in a narrow window and the side panel in a wide one.
        answer = "Here is the spring photo.\n\n[Spring photo](http://" + request.header(QStringLiteral("Host")).toStdString()
            + "/local-media/pending_image_1.png)";
        extras.suggestedPrompts = {"Post it on Instagram"};
    } else if (mentions("long task")) {
        store.activeUntil.insert(QString::fromStdString(conversationId), backend.now().toMSecsSinceEpoch() + 20000);
        answer = "I've started on it; this will take a little while. Reopen the chat to see me still working.";
        extras.suggestedPrompts = {};
    }
    for (const auto& word : chatWords(answer))
        pieces << chatEventLine(chatToken(word, true));
    localConversationRecordTurn(backend, conversationId, command, answer, extras);
    if (!extras.suggestedPrompts.empty())
        pieces << chatEventLine(Json{{"metadata", Json{{"type", "suggestedPrompts"}, {"suggestions", extras.suggestedPrompts}}}});
    pieces << chatEventLine(Json{{"metadata", Json{{"type", "complete"}}}}) << "data: [DONE]\n\n";
    return loopback::Reply::stream(pieces, 25);
}

void buildChatArea(BackendArea& area)
{
    area.forService(QStringLiteral("ai"));
    area.post(QStringLiteral("/conversation/respond"), &chatTurn);
    area.get(QStringLiteral("/conversation/{id}/run-status"), [](const BackendArea::Call& call) {
        if (!chatSignedIn(call.request)) return chatUnauthorized();
        const qint64 until = call.backend.store<ChatTurnsStore>().activeUntil.value(call.param(QStringLiteral("id")), 0);
        const bool active = until > call.backend.now().toMSecsSinceEpoch();
        return loopback::Reply::json(200, active ? R"({"status":"success","data":{"active":true}})"
                                                 : R"({"status":"success","data":{"active":false}})");
    });
    area.post(QStringLiteral("/conversation/stop"), [](const BackendArea::Call& call) {
        if (!chatSignedIn(call.request)) return chatUnauthorized();
        const Json body = call.body();
        if (body.is_object() && body.contains("conversationId") && body["conversationId"].is_string()) {
            call.backend.store<ChatTurnsStore>().activeUntil.remove(QString::fromStdString(body["conversationId"].get<std::string>()));
        }
        return loopback::Reply::json(200, R"({"status":"success","data":{"stopped":true}})");
    });
    addConversationRoutes(area);
}

} // namespace

LOCAL_BACKEND_AREA(chat, 171, buildChatArea)
