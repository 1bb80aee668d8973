#pragma once

// What the queue and preview cards read of the preview keys their modules share. Values that
// these rules test by kind ("analysis", "actionQueue", "previewVisual") count as missing when
// they are of another kind; the rest follow the strict readers and throw json::TypeError.

#include "utils/json_fwd.h"

#include <QString>

#include <optional>

namespace queuecard {

// The length of "previewItems"; 0 when missing. Another kind than a list fails.
qsizetype previewItemCount(const Json& data);

// The "analysis" object's "headline", trimmed; none when the analysis is missing or not an
// object, or the headline is missing or blank. A headline that is not text fails.
std::optional<QString> headline(const Json& data);

// "actionQueue" when it is an object, else null.
const Json* actionQueue(const Json& data);

// The decisions of the action queue: the length of its "items" (missing means empty; another
// kind than a list fails), 0 without a queue object.
qsizetype actionItemCount(const Json& data);

// The action items when there are any, else the preview items.
qsizetype queueCount(const Json& data);

// The subtitle of a card that shows the server's analysis: its headline, else the count of
// preview items with the noun and the ending ("3 emails" + " ready for your decision"), else
// whenEmpty.
QString analysisSubtitle(const Json& data, const QString& singular, const QString& plural, const QString& ending,
                         const QString& whenEmpty);

// Preview items or an "analysis" object: the rule of the cards that show the server's analysis.
bool hasPreviewOrAnalysis(const Json& data);
// Preview items or an "actionQueue" object: the rule of the reply queues.
bool hasPreviewOrQueue(const Json& data);

// The subtitle of a reply queue, or none when the queue count is 0 and there is no
// "actionQueue" object (then the module gives no card): "All caught up", or the count, the
// noun and " · proposed replies ready".
std::optional<QString> replyQueueSubtitle(const Json& data, const QString& singular, const QString& plural);

} // namespace queuecard
