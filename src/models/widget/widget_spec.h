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
    // "small", "medium" or "large" in any case; anything else, or nothing, gives no size.
    static std::optional<WidgetSize> fromWire(const std::optional<QString>& text);
    QString label() const { return wire(); }
    MORVANE_WIRE_ENUM(WidgetSize)
};

class WidgetProposalDisposition {
public:
    enum Value { create, update };
    // "update" in any case gives update; anything else, or nothing, create.
    static WidgetProposalDisposition fromWire(const std::optional<QString>& text);
    MORVANE_WIRE_ENUM(WidgetProposalDisposition)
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

    // Always a record: a missing or blank shape is the subject pulse, other texts default to
    // empty, and a value of the wrong kind counts as missing.
    static WidgetSpec fromJson(const Json& obj);
    Json toJson() const;
    bool operator==(const WidgetSpec&) const = default;
};
