// The AI service's chat turn: a scripted assistant reply streamed as server-sent events, so a
// chat can be tried by hand. Every reply thinks aloud (reasoning tokens), runs one tool step
// with a source it reads, then answers token by token. A turn that asks about a goal ends in an
// interrupt proposing one; an interrupt's answer is acknowledged.

#include "local_backend.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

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

std::optional<loopback::Reply> handleChat(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("ai") || request.method != QLatin1String("POST")
        || request.path != QLatin1String("/conversation/respond")) {
        return std::nullopt;
    }
    // The AI service answers only a signed-in client. The local stand-in checks that a bearer
    // token came, not which one: the sign-in endpoints keep their issued tokens to themselves.
    if (!request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer "))
        || request.header(QStringLiteral("Authorization")).size() <= 7) {
        return loopback::Reply::json(401, R"({"error":"unauthorized","message":"Invalid or expired token"})");
    }
    static int turns = 0;
    ++turns;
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
    if (command.rfind("HITL_ACTION::", 0) == 0) {
        for (const auto& word : chatWords("Thanks, I've recorded your answer and will carry on from here."))
            pieces << chatEventLine(chatToken(word, true));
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
    const bool aboutGoal = command.find("goal") != std::string::npos;
    if (aboutGoal) {
        pieces << chatEventLine(Json{{"metadata", Json{{"type", "reasoning_token"}}}, {"text", " A goal would help here."}});
        pieces << chatEventLine(Json{
            {"type", "interrupt"},
            {"text", "Shall I set this goal for you?"},
            {"metadata", Json{{"type", "interrupt"},
                              {"data", Json{{"interruptId", "local-interrupt-" + std::to_string(turns)},
                                            {"payloadKind", "goal-proposal-v1"},
                                            {"headline", "Grow the newsletter to 5,000 readers"},
                                            {"payload", Json{{"name", "Grow the newsletter"}, {"metric", "subscribers"},
                                                             {"direction", "increase"}, {"target", 5000}}}}}}}});
        return loopback::Reply::stream(pieces, 25);
    }
    for (const auto& word : chatWords("Here is what I found: three stories mention you today, all of them positive. "
                                      "Would you like me to draft a reply to any of them?\n\n"
                                      "1. **Launch recap** in the morning paper\n2. A podcast *mention*\n"
                                      "3. A [blog post](https://example.com/blog)\n\n"
                                      "| Story | Tone |\n|:--|:--|\n| Launch recap | positive |\n| Podcast | positive |\n"
                                      "| Blog post | positive |\n"))
        pieces << chatEventLine(chatToken(word, true));
    pieces << chatEventLine(Json{{"metadata", Json{{"type", "suggestedPrompts"},
                                                   {"suggestions", Json::array({"Draft a reply", "Show me the stories"})}}}});
    pieces << chatEventLine(Json{{"metadata", Json{{"type", "complete"}}}}) << "data: [DONE]\n\n";
    return loopback::Reply::stream(pieces, 25);
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(chat, handleChat)
