#pragma once

// The answer and reasoning tokens of a chat reply stream, read straight from the bytes of their
// line. They are nearly every event of a reply, so they skip the generic JSON object (about a
// dozen allocations an event, then copied out again) and give the applier only the fields it
// reads. Any other event, and a token of a form this reader leaves alone, goes to the JSON
// parse as before.

#include <QByteArrayView>
#include <QString>

#include <optional>

struct ChatStreamToken {
    bool reasoning = false;           // "reasoning_token"; otherwise "llm_token"
    QString text;                     // never empty
    bool synthesis = false;           // "isSynthesis" is true: the answer's own text
    bool segmentBoundary = false;     // "segmentBoundary" is true
    std::optional<qint64> roundIndex; // "roundIndex", when it is a number, rounded
    // What the answer token's debug line says of "isSynthesis" and "sourceNode" (their text,
    // "null" when absent); filled only while the chat's debug lines are on.
    QString synthesisLog;
    QString sourceNodeLog;
};

namespace chat_stream_token {
// The token of one line's JSON text (the line with its "data:" and white space taken off).
// nullopt when it is no answer or reasoning token with text, and whenever any part of it takes
// a form this reader leaves to the JSON parser: an escaped or repeated key, an escaped kind, a
// fraction or a long number in "roundIndex", nesting deeper than 64 levels, or anything
// malformed (bad escapes, lone surrogates, raw control characters, bytes that are no UTF-8,
// text after the object). So a token given here is always the one the JSON parse of the same
// bytes gives. `withLogTexts` fills the debug line's texts.
std::optional<ChatStreamToken> scan(QByteArrayView json, bool withLogTexts);
} // namespace chat_stream_token
