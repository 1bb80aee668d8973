#include "features/dashboard/providers/queue_card_reading.h"

#include "features/dashboard/providers/summary_card_text.h"
#include "utils/json_read.h"

namespace queuecard {

namespace je = json::exact;

qsizetype previewItemCount(const Json& data)
{
    const Json* items = je::optList(data, "previewItems");
    return items ? static_cast<qsizetype>(items->size()) : 0;
}

std::optional<QString> headline(const Json& data)
{
    const Json* analysis = je::objectIf(data, "analysis");
    if (!analysis) return std::nullopt;
    const QString text = je::text(*analysis, "headline").trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

const Json* actionQueue(const Json& data) { return je::objectIf(data, "actionQueue"); }

qsizetype actionItemCount(const Json& data)
{
    const Json* queue = actionQueue(data);
    if (!queue) return 0;
    const Json* items = je::optList(*queue, "items");
    return items ? static_cast<qsizetype>(items->size()) : 0;
}

qsizetype queueCount(const Json& data)
{
    const qsizetype actions = actionItemCount(data);
    return actions > 0 ? actions : previewItemCount(data);
}

QString analysisSubtitle(const Json& data, const QString& singular, const QString& plural, const QString& ending,
                         const QString& whenEmpty)
{
    const qsizetype n = previewItemCount(data);
    if (std::optional<QString> text = headline(data)) return *text;
    return n != 0 ? summary_card::counted(n, singular, plural) + ending : whenEmpty;
}

bool hasPreviewOrAnalysis(const Json& data)
{
    // previewItems is read first so that one of the wrong kind fails even beside an analysis.
    const bool items = previewItemCount(data) > 0;
    return items || je::objectIf(data, "analysis") != nullptr;
}

bool hasPreviewOrQueue(const Json& data)
{
    const bool items = previewItemCount(data) > 0;
    return items || actionQueue(data) != nullptr;
}

std::optional<QString> replyQueueSubtitle(const Json& data, const QString& singular, const QString& plural)
{
    const qsizetype n = queueCount(data);
    if (n == 0 && !actionQueue(data)) return std::nullopt;
    if (n < 1) return QStringLiteral("All caught up");
    return summary_card::counted(n, singular, plural) + QStringLiteral(" · proposed replies ready");
}

} // namespace queuecard
