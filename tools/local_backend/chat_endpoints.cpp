// The AI service's chat turn: a scripted assistant reply streamed as server-sent events, so a
// chat can be tried by hand. Every reply thinks aloud (reasoning tokens), runs one tool step
// with a source it reads, then answers token by token. A turn that mentions a goal, a stream or a
// batch of streams ends in an interrupt proposing it, one that asks for a question ends in a
// question card, one about a strategy in a strategy draft. An interrupt's answer resumes the run,
// which thinks and streams on; an interrupt is answered once (a second answer is refused with
// 409). The main API's strategy commit accepts every draft. A turn that asks for an article
// answers with a content item (its labelled source, reason, score and URL lines); one that asks
// for links answers with a relevance line, a web address and links to the sample records and a
// file, which show as boxes and cards.

#include "conversation_store.h"
#include "local_backend.h"

#include <nlohmann/json.hpp>

#include <set>

namespace {

using Json = nlohmann::ordered_json;

// Frames one server-sent event: a "data: " line closed by the blank line that ends it. dump()
// without an indent stays on a single line and escapes line breaks inside strings, so an answer
// holding "\n\n" cannot cut its event in two.
QByteArray chatEventLine(const Json& event) { return "data: " + QByteArray::fromStdString(event.dump()) + "\n\n"; }

// The flag sets both the type and isSynthesis, so the two agree: true gives "llm_token" for the
// visible answer, false gives "reasoning_token" for the thinking aloud.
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
    // The last word usually has no blank after it and would be lost without this. An empty
    // sentence gives no words at all.
    if (!word.empty()) words.push_back(word);
    return words;
}

// The main API's commit of a finished strategy draft.
std::optional<loopback::Reply> handleStrategyCommit(const loopback::Request& request)
{
    // Only the two ends of the path are compared. The session id between them is not looked at,
    // and the reply is the same for every session.
    static const QString prefix = QStringLiteral("/setup/sessions/");
    if (request.method != QLatin1String("POST") || !request.path.startsWith(prefix) || !request.path.endsWith(QLatin1String("/commit"))) {
        return std::nullopt;
    }
    if (!request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer "))) {
        return loopback::Reply::json(401, R"({"error":"unauthorized","message":"Invalid or expired token"})");
    }
    return loopback::Reply::json(201, R"({"status":"success","data":{"committed":true}})");
}

// Builds the whole reply up front as a list of events and returns it as one stream. After the
// service, token and body checks, a turn takes one of three ways out: an answer to an interrupt, a
// new interrupt, or a plain scripted answer. nullopt means the request is not one for this
// handler, while a request it does recognise but refuses gets a 401, 400 or 409.
std::optional<loopback::Reply> handleChat(const QString& service, const loopback::Request& request)
{
    if (service == QLatin1String("api")) return handleStrategyCommit(request);
    if (service != QLatin1String("ai") || request.method != QLatin1String("POST")
        || request.path != QLatin1String("/conversation/respond")) {
        return std::nullopt;
    }
    // The AI service answers only a signed-in client. The local stand-in checks that a bearer
    // token came, not which one: the sign-in endpoints keep their issued tokens to themselves.
    if (!request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer "))
        || request.header(QStringLiteral("Authorization")).size() <= 7) {
        // "Bearer " is seven characters long, so a header of seven or fewer carries the scheme but
        // no token.
        return loopback::Reply::json(401, R"({"error":"unauthorized","message":"Invalid or expired token"})");
    }
    // Counts across all conversations for as long as the process runs, and numbers the ids made
    // below: the first turn gives "local-user-1", "call-1" and, if it proposes something,
    // "local-interrupt-1". Requests refused with 401 are not counted; those refused later, with
    // 400 or 409, are.
    static int turns = 0;
    ++turns;
    // The last argument turns parse exceptions off. Malformed text then yields a discarded value,
    // which is not an object, so it ends in the same 400 as valid JSON of another type, such as an
    // array.
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    if (!body.is_object()) return loopback::Reply::json(400, R"({"message":"The body is not JSON."})");
    const std::string command = body.value("command", std::string());
    // A missing or null id starts a new conversation named after the turn, such as
    // "local-conversation-4" on the fourth.
    std::string conversationId = body.contains("conversationId") && body["conversationId"].is_string()
                                     ? body["conversationId"].get<std::string>()
                                     : "local-conversation-" + std::to_string(turns);

    QList<QByteArray> pieces;
    // The "event:" line has no blank line after it, so it joins the data line that follows into
    // one event. This meta event goes first because it tells the client which conversation id was
    // chosen.
    pieces << "event: message\n"
           << chatEventLine(Json{{"type", "meta"}, {"conversationId", conversationId},
                                 {"userMessageId", "local-user-" + std::to_string(turns)}});
    // Either sign is enough: the flag, or a command that starts with the prefix (rfind with
    // position 0 tests only the start). This comes before the keyword checks, so an answer is
    // never read as a new request.
    if (body.value("isInterruptResponse", false) || command.rfind("HITL_ACTION::", 0) == 0) {
        static std::set<std::string> answered;
        // The set outlives the request, so a repeat is caught in any later turn. insert() reports
        // false in second when the id is already there: "local-interrupt-3" passes once, then gets
        // 409. An answer without an id skips the check.
        const std::string interruptId = body.value("interruptId", std::string());
        if (!interruptId.empty() && !answered.insert(interruptId).second) {
            return loopback::Reply::json(409, R"({"message":"This interrupt was already answered."})");
        }
        // Falls back to an empty object because value() throws on anything else; kind then simply
        // comes out empty.
        const Json event = body.contains("resumeEvent") && body["resumeEvent"].is_object() ? body["resumeEvent"] : Json::object();
        const std::string kind = event.value("kind", std::string());
        std::string answer;
        // The event's kind is tested before the command, so a refinement or a question's answer
        // keeps its own wording whatever command came with it. Everything unmatched falls to the
        // last branch.
        if (kind == "refine-proposal-v1") {
            answer = "Understood. I'll rework the draft along your notes and send a new version shortly.";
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
        // "[DONE]" is not JSON, so it is written raw instead of going through chatEventLine. It
        // must stay the last piece.
        pieces << chatEventLine(Json{{"metadata", Json{{"type", "complete"}}}}) << "data: [DONE]\n\n";
        return loopback::Reply::stream(pieces, 25);
    }

    pieces << chatEventLine(Json{{"metadata", Json{{"type", "thinking"}, {"message", "Reading your request"}}}});
    for (const auto& word : chatWords("The user wants a short answer. I should check what the news says first, then sum it up."))
        pieces << chatEventLine(chatToken(word, false));
    // The three tool events share one toolCallId, which ties them to a single step. The progress
    // event carries it inside data, the other two directly in metadata.
    pieces << chatEventLine(Json{{"metadata", Json{{"type", "tool_execution"}, {"toolCallId", "call-" + std::to_string(turns)},
                                                   {"data", Json{{"toolName", "search_news"}, {"icon", "news"}}}}},
                                 {"text", "Searching the news"}});
    pieces << chatEventLine(Json{{"metadata", Json{{"type", "tool_progress"},
                                                   {"data", Json{{"stage", "reading"}, {"url", "https://www.example.com/today"},
                                                                 {"title", "Today's headlines"}, {"toolCallId", "call-" + std::to_string(turns)}}}}}});
    pieces << chatEventLine(Json{{"metadata", Json{{"type", "tool_result"}, {"toolCallId", "call-" + std::to_string(turns)},
                                                   {"durationMs", 840}, {"status", "ok"}, {"resultDigest", "3 articles"}}}});
    // A turn that mentions a batch, a stream or a goal ends in an interrupt proposing it.
    const auto mentions = [&command](const char* word) { return command.find(word) != std::string::npos; };
    // Adds the closing events and returns the finished reply, so callers must return its result at
    // once. The stream stops at the interrupt with no "complete" or "[DONE]", since the run is
    // waiting. The interruptId sent here is what the answer brings back for the duplicate check
    // above, and payloadKind names the shape of the payload.
    const auto interrupt = [&](const char* kind, const char* text, const char* headline, Json payload) {
        pieces << chatEventLine(Json{{"metadata", Json{{"type", "reasoning_token"}}}, {"text", " A proposal would help here."}});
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
    const auto stream = [](const char* name, const char* provider, const char* source, const char* kind, int cadence) {
        Json spec = Json{{"name", name}, {"provider", provider}, {"source", source}, {"kind", kind}};
        // A cadence of 0 leaves the field out altogether, as for the "Egg prices" and "Orders
        // inbox" entries.
        if (cadence > 0) spec["cadenceMinutes"] = cadence;
        return Json{{"spec", spec}, {"disposition", "create"}};
    };
    // The matches are case-sensitive substrings, and the first hit wins, so the order matters. "a
    // batch of streams" also contains "stream" and has to meet the batch test first; "a question
    // about my goal" gets the question card.
    if (mentions("question")) {
        return interrupt("question-card-v1", "How often should I check in?", "How often should I check in?",
                         Json{{"question", "How often should I check in?"},
                              {"options", Json::array({Json{{"value", "daily"}, {"label", "Every day"}},
                                                       Json{{"value", "weekly"}, {"label", "Once a week"}}})},
                              {"allowFreeText", true}});
    }
    if (mentions("strategy")) {
        return interrupt("strategy-draft-v2", "Here is a draft of your strategy.", "Spring growth plan",
                         Json{{"name", "Spring growth plan"},
                              {"narrative", "Publish twice a week, answer every reply within a day, and review the numbers each Friday."}});
    }
    if (mentions("batch") || mentions("five")) {
        return interrupt("input-stream-proposal-v1", "Shall I watch these five sources?", "Five sources to watch",
                         Json::array({stream("Acme on Twitter", "twitter", "@acme", "POLL", 60),
                                      stream("Acme channel", "youtube", "acmetv", "POLL", 1440),
                                      stream("Egg prices", "news", "egg prices", "POLL", 0),
                                      stream("r/poultry", "reddit", "r/poultry", "POLL", 90),
                                      stream("Orders inbox", "email", "orders@acme.example", "PUSH", 0)}));
    }
    if (mentions("stream")) {
        // Same payloadKind as the batch, but the payload is a single object here and an array
        // there.
        return interrupt("input-stream-proposal-v1", "Shall I watch this source?", "Watch @acme on Twitter",
                         stream("Acme on Twitter", "twitter", "@acme", "POLL", 60));
    }
    if (mentions("goal")) {
        return interrupt("goal-proposal-v1", "Shall I set this goal for you?", "Grow the newsletter to 5,000 readers",
                         Json{{"spec", Json{{"name", "Grow the newsletter"}, {"anchorSubjectId", "local-subject-1"},
                                            {"metricName", "Subscribers"}, {"metricUnit", "readers"},
                                            {"metricDirection", "higher_is_better"}, {"targetKind", "numeric"},
                                            {"targetValue", 5000}, {"horizonKind", "ongoing"}}}});
    }
    std::string answer = "Here is what I found: three stories mention you today, all of them positive. "
                         "Would you like me to draft a reply to any of them?\n\n"
                         "1. **Launch recap** in the morning paper\n2. A podcast *mention*\n"
                         "3. A [blog post](https://example.com/blog)\n\n"
                         "| Story | Tone |\n|:--|:--|\n| Launch recap | positive |\n| Podcast | positive |\n"
                         "| Blog post | positive |\n";
    // Replaces the default answer entirely. "article" is tested before "links", so a command with
    // both gets the article.
    if (command.find("article") != std::string::npos) {
        answer = "**News Article Added**\n\n"
                 "**Source**: The Riverside Post\n"
                 "The council approved the new library budget on Tuesday, with a vote of seven to two.\n\n"
                 "**Why This Matters**: You promised a library in your last campaign.\n"
                 "**Relevance**: 8/10\n"
                 "**URL**: https://www.example.com/riverside/library-budget";
    } else if (command.find("links") != std::string::npos) {
        // The blank lines make each link a Markdown paragraph of its own.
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
    }
    for (const auto& word : chatWords(answer))
        pieces << chatEventLine(chatToken(word, true));
    // Stores the full text under the id sent in the meta event. Only plain answers get this far;
    // interrupts and their answers return earlier.
    localConversationRecordTurn(conversationId, command, answer);
    pieces << chatEventLine(Json{{"metadata", Json{{"type", "suggestedPrompts"},
                                                   {"suggestions", Json::array({"Draft a reply", "Show me the stories"})}}}});
    pieces << chatEventLine(Json{{"metadata", Json{{"type", "complete"}}}}) << "data: [DONE]\n\n";
    return loopback::Reply::stream(pieces, 25);
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(chat, handleChat)
