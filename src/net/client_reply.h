#pragma once

// How one call of a resource client ended: what every `...Client` of a feature answers instead of
// throwing. A page or a Loaded<T> reads the outcome; the client alone decides what counts as
// found, missing or not ready, so such a rule is written once, in the client.

#include <QString>

#include <optional>
#include <utility>

template <class T>
struct ClientReply {
    enum class Outcome {
        ok,       // a 2xx reply that read as a T
        notFound, // HTTP 404 (and only that: a failed request never reads as missing)
        notReady, // HTTP 501: the server cannot do it yet
        failed,   // any other status, no reply at all, or a reply that could not be read
    };
    Outcome outcome = Outcome::failed;
    std::optional<T> value;     // set for ok
    std::optional<int> status;  // none when no reply came
    // For the debug log: what failed (never a body or user text).
    QString error;
    // The trimmed, non-empty "message" of a failure's body, for the user; empty when none.
    QString message;

    bool ok() const { return outcome == Outcome::ok; }
    bool notFound() const { return outcome == Outcome::notFound; }
    bool notReady() const { return outcome == Outcome::notReady; }

    static ClientReply success(T v, std::optional<int> code = 200)
    {
        ClientReply r;
        r.outcome = Outcome::ok;
        r.value = std::move(v);
        r.status = code;
        return r;
    }
    static ClientReply failure(QString why, std::optional<int> code = std::nullopt, QString serverMessage = {})
    {
        ClientReply r;
        r.outcome = !code ? Outcome::failed : *code == 404 ? Outcome::notFound : *code == 501 ? Outcome::notReady : Outcome::failed;
        r.status = code;
        r.error = std::move(why);
        r.message = std::move(serverMessage);
        return r;
    }
    // The same failure for another value type (a client that reads a reply into its record).
    template <class U>
    ClientReply<U> as() const
    {
        ClientReply<U> r;
        r.outcome = static_cast<typename ClientReply<U>::Outcome>(outcome);
        r.status = status;
        r.error = error;
        r.message = message;
        return r;
    }
};
