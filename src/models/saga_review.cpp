#include "models/saga_review.h"

#include "utils/json.h"
#include "utils/json_read.h"

#include <algorithm>

namespace {

namespace ex = json::exact;

// A number field: a JSON number (its fraction cut) or absent; any other kind fails.
int number(const Json& json, const char* key, int fallback = 0) { return ex::optTruncatedInt(json, key).value_or(fallback); }

// Reads every map item of the list through the reader, dropping the ones that come out empty.
template<typename T, typename Reader>
QList<T> itemsOf(const Json& json, const char* key, Reader reader)
{
    QList<T> items;
    const Json* list = ex::listIf(json, key);
    if (!list) return items;
    for (const Json& item : *list) {
        if (!item.is_object()) continue;
        if (std::optional<T> read = reader(item)) items.append(std::move(*read));
    }
    return items;
}

} // namespace

bool SagaReviewSaga::isFinished() const
{
    return status == QLatin1String("COMPLETED") || status == QLatin1String("ABANDONED");
}

std::optional<SagaReviewSaga> SagaReviewSaga::fromJson(const Json& json)
{
    const std::optional<QString> id = ex::optText(json, "id");
    const std::optional<QString> status = ex::optText(json, "status");
    SagaReviewSaga saga;
    saga.totalPosts = number(json, "totalPosts");
    saga.releasedCount = number(json, "releasedCount");
    number(json, "canaryCount");
    if (const Json* counts = ex::objectIf(json, "counts")) {
        for (const char* key : {"flagged", "released", "completed", "failed"}) number(*counts, key);
    }
    if (!id || !status) return std::nullopt;
    saga.status = *status;
    return saga;
}

SagaReviewTarget SagaReviewTarget::fromJson(const Json* json)
{
    SagaReviewTarget target;
    if (!json) return target;
    target.name = ex::optText(*json, "name").value_or(QStringLiteral("Unnamed"));
    target.handle = ex::optText(*json, "handle");
    target.phone = ex::optText(*json, "phone");
    return target;
}

std::optional<SagaReviewMediaItem> SagaReviewMediaItem::fromJson(const Json& json)
{
    SagaReviewMediaItem item;
    const std::optional<QString> type = ex::optText(json, "type");
    item.url = ex::optText(json, "url");
    item.thumbnailUrl = ex::optText(json, "thumbnailUrl");
    item.name = ex::optText(json, "name");
    if (!type) return std::nullopt;
    item.type = *type;
    return item;
}

QString SagaReviewRow::contentText() const
{
    const Json* text = json::findExact(content, "text");
    return text && !text->is_null() ? json::toText(*text) : QString();
}

QList<QPair<QString, QString>> SagaReviewRow::variableTexts() const
{
    QList<QPair<QString, QString>> texts;
    for (auto it = variables.begin(); it != variables.end(); ++it) {
        texts.append({json::toQt(it.key()), it.value().is_null() ? QString() : json::toText(it.value())});
    }
    return texts;
}

std::optional<SagaReviewRow> SagaReviewRow::fromJson(const Json& json)
{
    SagaReviewRow row;
    const std::optional<QString> postId = ex::optText(json, "postId");
    row.target = SagaReviewTarget::fromJson(ex::objectIf(json, "target"));
    if (const Json* variables = ex::objectIf(json, "variables")) row.variables = *variables;
    if (const Json* content = ex::objectIf(json, "content")) row.content = *content;
    row.media = itemsOf<SagaReviewMediaItem>(json, "media", SagaReviewMediaItem::fromJson);
    if (const Json* flags = ex::listIf(json, "flags")) {
        for (const Json& flag : *flags) {
            if (!flag.is_object()) continue;
            const std::optional<QString> code = ex::optText(flag, "code");
            const std::optional<QString> message = ex::optText(flag, "message");
            if (code && message) row.flags.append(*message);
        }
    }
    number(json, "itemIndex");
    if (const Json* routing = ex::at(json, "routing")) {
        if (routing->is_object()) {
            ex::optText(*routing, "route");
            ex::optText(*routing, "reason");
        } else if (!routing->is_string()) {
            ex::fail("routing", "an object or text", *routing);
        }
    }
    row.status = ex::optText(json, "status").value_or(QStringLiteral("PENDING"));
    if (const Json* result = ex::objectIf(json, "result")) row.result = *result;
    if (!postId) return std::nullopt;
    row.postId = *postId;
    return row;
}

SagaReviewHeader SagaReviewHeader::fromJson(const Json* json)
{
    SagaReviewHeader header;
    if (!json) return header;
    header.script = ex::optText(*json, "script");
    if (const Json* flow = ex::objectIf(*json, "flow")) header.flow = *flow;
    if (const Json* brief = ex::objectIf(*json, "brief")) header.brief = *brief;
    return header;
}

int SagaReviewSection::flaggedCount() const
{
    return int(std::count_if(rows.cbegin(), rows.cend(), [](const SagaReviewRow& row) { return row.isFlagged(); }));
}

std::optional<SagaReviewSection> SagaReviewSection::fromJson(const Json& json)
{
    SagaReviewSection section;
    const std::optional<QString> channel = ex::optText(json, "channel");
    const std::optional<QString> mode = ex::optText(json, "mode");
    section.rows = itemsOf<SagaReviewRow>(json, "rows", SagaReviewRow::fromJson);
    section.header = SagaReviewHeader::fromJson(ex::objectIf(json, "header"));
    if (!channel || !mode) return std::nullopt;
    section.channel = *channel;
    return section;
}

std::optional<SagaReviewResponse> SagaReviewResponse::fromJson(const Json& json)
{
    const Json* sagaJson = ex::objectIf(json, "saga");
    if (!sagaJson) return std::nullopt;
    std::optional<SagaReviewSaga> saga = SagaReviewSaga::fromJson(*sagaJson);
    if (!saga) return std::nullopt;
    SagaReviewResponse response;
    response.saga = *saga;
    response.sections = itemsOf<SagaReviewSection>(json, "sections", SagaReviewSection::fromJson);
    if (const Json* page = ex::objectIf(json, "page")) {
        for (const char* key : {"offset", "limit", "total"}) number(*page, key);
    }
    return response;
}
