#pragma once

// What a single card of the review list shows for a pending action record: a glyph, a title
// and one preview line, chosen by the action type. Pure functions of the record; they never
// fail on a payload of an unexpected shape.

#include "utils/json.h"

#include <QString>

namespace pending_review {

struct RowProjection {
    QString icon; // a glyph of the icon font, as a one-character text
    QString title;
    QString line; // may be empty; may hold line breaks
};

// The record's "payload" when it is a map, else an empty map; never a copy.
const Json& payloadView(const Json& record);

// `actionType` is upper-cased already (a missing type arrives as "BROADCAST_POST").
RowProjection projectActionType(const QString& actionType, const Json& record);
// "meta--BUSINESS_suite" -> "Meta Business Suite".
QString humanizeSlug(const QString& slug);
// The ad platform's name, case-sensitive ("META" -> "Meta Ads"); the fallback for anything else.
QString adPlatformLabel(const QString& platform, const QString& fallback);

} // namespace pending_review
