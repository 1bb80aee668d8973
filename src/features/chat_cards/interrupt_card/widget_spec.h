#pragma once

// A dashboard tile the assistant proposes: its shape, the subject it watches, what it pays
// attention to, how it advises and its size.

#include "utils/json_enum.h"
#include "utils/json_fwd.h"

#include <QString>

#include <optional>

class WidgetSize {
public:
    enum Value { small, medium, large };
    // "small", "medium" or "large" once lower-cased; anything else, or nothing, gives no size.
    static std::optional<WidgetSize> fromWire(const std::optional<QString>& text);
    QString label() const { return wire(); }
    MORVANE_WIRE_ENUM(WidgetSize)
};

class WidgetProposalDisposition {
public:
    enum Value { create, update };
    // "update" once lower-cased gives update; anything else, or nothing, create.
    static WidgetProposalDisposition fromWire(const std::optional<QString>& text);
    MORVANE_WIRE_ENUM(WidgetProposalDisposition)
};

// What WidgetSpec::copyWith replaces; a field left as none keeps the spec's value (an empty
// text is a value and replaces it).
struct WidgetSpecChanges {
    std::optional<QString> synthesisFocus = std::nullopt;
    std::optional<QString> actionPolicy = std::nullopt;
    std::optional<WidgetSize> size = std::nullopt;
};

struct WidgetSpec {
    static inline const QString kDefaultShapeId = QStringLiteral("generic.subject-pulse");

    QString shapeId = kDefaultShapeId;
    QString subjectId;
    QString synthesisFocus;
    QString actionPolicy;
    std::optional<WidgetSize> size;
    std::optional<int> order;
    std::optional<QString> updatesWidgetId;

    // A missing or blank shape is the subject pulse; the subject, focus and policy take the text
    // form of whatever was sent (empty when missing); an "order" that is no number is none. A
    // "shapeId", "size" or "updatesWidgetId" that is there but no text throws json::TypeError.
    static WidgetSpec fromJson(const Json& obj);
    Json toJson() const;
    // The shape, subject, order and updated widget always stay as they are.
    WidgetSpec copyWith(const WidgetSpecChanges& changes) const;
    bool operator==(const WidgetSpec&) const = default;
};
