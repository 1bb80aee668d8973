#pragma once

// How a post's insight data becomes the named whole-number figures its insights sheet tiles.
// The platform word chooses the reader: Facebook's "data" list of named metrics (a breakdown by
// type summed, the average watch time given in milliseconds turned into seconds), Instagram's
// "insights" object, and the flat object of LinkedIn, Twitter and YouTube; any other platform
// has no figures. Data of an unexpected shape gives fewer or no figures, never an error. The
// figures keep the order they were read in; a second value under a name already present
// replaces the first one's value in its place. Pure: no requests, no state.

#include "utils/json_fwd.h"

#include <QList>
#include <QString>

namespace post_insight_metrics {

struct Metric {
    QString name;
    qint64 value = 0;
    bool operator==(const Metric&) const = default;
};
using Metrics = QList<Metric>;

// The platform word compared in capitals.
Metrics forPlatform(const QString& platform, const Json& insights);
// Every number above 0 of an object, its fraction dropped (0.5 gives 0); nothing for anything
// but an object.
Metrics flat(const Json& value);
// The elements of "data": a breakdown summed, a number with its fraction dropped, the average
// watch time in seconds rounded half away from zero; what comes to less than 1 is skipped.
Metrics facebook(const Json& insights);
// The readable name of a metric key: the known keys by table, any other by a fixed chain of
// renamings ("post_impressions_unique" -> "Impressions (Unique)", "engagedUsers" -> "EngagedUsers").
QString displayName(const QString& key);
// The tile's value: the figure in count form, "s" after it for "Avg Watch Time".
QString tileValue(const Metric& metric);

} // namespace post_insight_metrics
