#pragma once

// The row editor's client: sends the user's one-line instruction for one row of a plan page and
// reads the server's rewrite of it. On the persisted surfaces ("plan-sheet", "decision-rule") the
// server has stored the rewrite when it answers; on the others it only proposes it.
//
// The client holds the engine its page chose and nothing else.

#include "utils/json.h"

#include <QCoroTask>
#include <QMetaType>
#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <string>

class HttpEngine;

// The body of a patch: the keys in this order, the optional ones only when set.
struct RowPatchRequest {
    QString surface;
    QString instruction;
    std::optional<QString> sheetId;
    std::optional<QString> rowKey;
    // A snapshot of the row as the host holds it (a map).
    std::optional<Json> row;
    std::optional<QString> rulesRowType;
    std::optional<QString> beat;
    Json toJson() const;
};

// The server's rewrite: the row after and before the change (maps; an empty map when missing or
// of another kind) and one sentence on what changed ("" when missing, null or not text).
struct RowPatchResult {
    Json patched = Json::object();
    Json previous = Json::object();
    QString summary;
    static RowPatchResult fromJson(const Json& json);
};
Q_DECLARE_METATYPE(RowPatchResult)

// A host's snapshot of its row, handed through the view to the row editor with its keys in the
// host's order (a QML map would sort them).
struct RowSnapshot {
    Json row = Json::object();
};
Q_DECLARE_METATYPE(RowSnapshot)

// 409: the sheet (or rule table) was locked in before.
class RowPatchConflictException : public std::exception {
public:
    const char* what() const noexcept override { return "RowPatchConflictException: sheet already approved"; }
};

// 422: the server could not apply the instruction; its message says why.
class RowPatchUnprocessableException : public std::exception {
public:
    explicit RowPatchUnprocessableException(QString message);
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

// Every other refusal the client reads itself (400, 404, a reply of an unexpected shape).
class RowPatchFailure : public std::exception {
public:
    explicit RowPatchFailure(QString message);
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

class OnboardingRowPatchApi {
public:
    static constexpr const char* kRefusedNote = "That change did not go through.";
    static constexpr const char* kUnprocessableNote = "That change could not be applied. Try rephrasing.";

    explicit OnboardingRowPatchApi(std::shared_ptr<HttpEngine> engine);

    const std::shared_ptr<HttpEngine>& engine() const { return m_engine; }

    // POST /onboarding/patch-row. A map "data" of a map body is the result. 409 throws
    // RowPatchConflictException, 422 RowPatchUnprocessableException, 400 and 404 RowPatchFailure
    // with the body's "message"; a body of another shape RowPatchFailure (logged by its kind and
    // size); every other failure propagates unchanged.
    QCoro::Task<RowPatchResult> patchRow(RowPatchRequest request) const;

private:
    std::shared_ptr<HttpEngine> m_engine;
};
