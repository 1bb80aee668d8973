#pragma once

// A broadcast saga under review, as GET "/broadcast/saga/<id>/review" describes it: the saga's
// state and counts, and its items grouped by channel. Text and number fields are strict: a
// value of another JSON kind makes the whole reply unreadable (json::TypeError). Object and list
// fields of another kind count as absent. A record that lacks a required text is left out of
// its list (fromJson gives none).

#include "utils/json_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

struct SagaReviewSaga {
    QString status;
    int totalPosts = 0;
    int releasedCount = 0;

    // "COMPLETED" and "ABANDONED": nothing more will change.
    bool isFinished() const;
    // None without an "id" or a "status".
    static std::optional<SagaReviewSaga> fromJson(const Json& json);
};

struct SagaReviewTarget {
    QString name = QStringLiteral("Unnamed");
    std::optional<QString> handle;
    std::optional<QString> phone;
    static SagaReviewTarget fromJson(const Json* json);
};

struct SagaReviewMediaItem {
    QString type;
    std::optional<QString> url;
    std::optional<QString> thumbnailUrl;
    std::optional<QString> name;
    static std::optional<SagaReviewMediaItem> fromJson(const Json& json);
};

struct SagaReviewRow {
    QString postId;
    SagaReviewTarget target;
    // Name to value, in the reply's order; any JSON value.
    Json variables = Json::object();
    Json content = Json::object();
    QList<SagaReviewMediaItem> media;
    // The message of each flag.
    QStringList flags;
    QString status = QStringLiteral("PENDING");
    std::optional<Json> result;

    bool isFlagged() const { return !flags.isEmpty(); }
    // Not flagged and still "PENDING": the only rows that can be selected or sent.
    bool isReady() const { return !isFlagged() && status == QLatin1String("PENDING"); }
    QString contentText() const;
    // Each variable's value as the text a field starts with: "" for a missing (null) value.
    QList<QPair<QString, QString>> variableTexts() const;
    static std::optional<SagaReviewRow> fromJson(const Json& json);
};

struct SagaReviewHeader {
    std::optional<QString> script;
    std::optional<Json> flow;
    std::optional<Json> brief;
    bool isEmpty() const { return !script && !flow && !brief; }
    static SagaReviewHeader fromJson(const Json* json);
};

struct SagaReviewSection {
    QString channel;
    SagaReviewHeader header;
    QList<SagaReviewRow> rows;
    int flaggedCount() const;
    static std::optional<SagaReviewSection> fromJson(const Json& json);
};

struct SagaReviewResponse {
    SagaReviewSaga saga;
    QList<SagaReviewSection> sections;
    // None without a readable "saga".
    static std::optional<SagaReviewResponse> fromJson(const Json& json);
};
