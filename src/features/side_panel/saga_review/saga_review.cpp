/*
 * Builds a saga review from JSON from the top down: the response reads the saga, then its
 * sections, their rows, and each row's media and flags. Two kinds of trouble are kept apart. A
 * strict field of the wrong kind throws and ends the whole read, while a missing required text
 * gives none, which drops that record from its list or, for the saga, the whole response. Some
 * fields are read without being stored, just so that their kind is checked.
 */
#include "features/side_panel/saga_review/saga_review.h"

#include "utils/json.h"
#include "utils/json_read.h"

#include <algorithm>

namespace {

namespace sx = json::exact;

// A number field: a JSON number (its fraction cut) or absent; any other kind fails.
int sagaNumber(const Json& json, const char* key, int fallback = 0) { return sx::optTruncatedInt(json, key).value_or(fallback); }

// Reads every map item of the list through the reader, dropping the ones that come out empty.
template<typename T, typename Reader>
QList<T> sagaItemsOf(const Json& json, const char* key, Reader reader)
{
    // The reply's order is kept, and an absent list gives an empty one. A list of one full record,
    // the number 5 and a record without its required text yields one item. An exception from the
    // reader isn't caught here, so it passes to the caller.
    QList<T> items;
    const Json* list = sx::listIf(json, key);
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
    const std::optional<QString> id = sx::optText(json, "id");
    const std::optional<QString> status = sx::optText(json, "status");
    SagaReviewSaga saga;
    saga.totalPosts = sagaNumber(json, "totalPosts");
    saga.releasedCount = sagaNumber(json, "releasedCount");
    // The value is dropped; the call remains because a wrong kind must fail the read. The same
    // holds for the counts below, where "failed": "3" fails as a text.
    sagaNumber(json, "canaryCount");
    if (const Json* counts = sx::objectIf(json, "counts")) {
        for (const char* key : {"flagged", "released", "completed", "failed"}) sagaNumber(*counts, key);
    }
    // Tested only after the other fields were read, so a wrong kind among them throws even when
    // the id is missing.
    if (!id || !status) return std::nullopt;
    saga.status = *status;
    return saga;
}

SagaReviewTarget SagaReviewTarget::fromJson(const Json* json)
{
    SagaReviewTarget target;
    // No target object gives the same "Unnamed" as a target without a name.
    if (!json) return target;
    target.name = sx::optText(*json, "name").value_or(QStringLiteral("Unnamed"));
    target.handle = sx::optText(*json, "handle");
    target.phone = sx::optText(*json, "phone");
    return target;
}

std::optional<SagaReviewMediaItem> SagaReviewMediaItem::fromJson(const Json& json)
{
    SagaReviewMediaItem item;
    const std::optional<QString> type = sx::optText(json, "type");
    item.url = sx::optText(json, "url");
    item.thumbnailUrl = sx::optText(json, "thumbnailUrl");
    item.name = sx::optText(json, "name");
    if (!type) return std::nullopt;
    item.type = *type;
    return item;
}

QString SagaReviewRow::contentText() const
{
    // content is kept as raw JSON, so its text may be of any kind. Missing or null gives an empty
    // string, anything else goes through json::toText.
    const Json* text = json::findExact(content, "text");
    return text && !text->is_null() ? json::toText(*text) : QString();
}

QList<QPair<QString, QString>> SagaReviewRow::variableTexts() const
{
    QList<QPair<QString, QString>> texts;
    // Iterators are used because the loop needs the key as well as the value.
    for (auto it = variables.begin(); it != variables.end(); ++it) {
        texts.append({json::toQt(it.key()), it.value().is_null() ? QString() : json::toText(it.value())});
    }
    return texts;
}

std::optional<SagaReviewRow> SagaReviewRow::fromJson(const Json& json)
{
    SagaReviewRow row;
    const std::optional<QString> postId = sx::optText(json, "postId");
    row.target = SagaReviewTarget::fromJson(sx::objectIf(json, "target"));
    if (const Json* variables = sx::objectIf(json, "variables")) row.variables = *variables;
    if (const Json* content = sx::objectIf(json, "content")) row.content = *content;
    row.media = sagaItemsOf<SagaReviewMediaItem>(json, "media", SagaReviewMediaItem::fromJson);
    if (const Json* flags = sx::listIf(json, "flags")) {
        for (const Json& flag : *flags) {
            if (!flag.is_object()) continue;
            const std::optional<QString> code = sx::optText(flag, "code");
            const std::optional<QString> message = sx::optText(flag, "message");
            // A flag needs both code and message to count, though only the message is kept. A row
            // whose flags all lack one of them is not flagged and may be ready.
            if (code && message) row.flags.append(*message);
        }
    }
    sagaNumber(json, "itemIndex");
    // Routing may be an object or a text and is not stored. A number or a list fails.
    if (const Json* routing = sx::at(json, "routing")) {
        if (routing->is_object()) {
            sx::optText(*routing, "route");
            sx::optText(*routing, "reason");
        } else if (!routing->is_string()) {
            sx::fail("routing", "an object or text", *routing);
        }
    }
    // A missing status counts as "PENDING", so an unflagged row without one is ready to be
    // selected or sent.
    row.status = sx::optText(json, "status").value_or(QStringLiteral("PENDING"));
    if (const Json* result = sx::objectIf(json, "result")) row.result = *result;
    if (!postId) return std::nullopt;
    row.postId = *postId;
    return row;
}

SagaReviewHeader SagaReviewHeader::fromJson(const Json* json)
{
    SagaReviewHeader header;
    // Without a header object the result is one for which isEmpty() is true.
    if (!json) return header;
    header.script = sx::optText(*json, "script");
    if (const Json* flow = sx::objectIf(*json, "flow")) header.flow = *flow;
    if (const Json* brief = sx::objectIf(*json, "brief")) header.brief = *brief;
    return header;
}

int SagaReviewSection::flaggedCount() const
{
    // Counts rows, not flags: a row with three flags adds one.
    return int(std::count_if(rows.cbegin(), rows.cend(), [](const SagaReviewRow& row) { return row.isFlagged(); }));
}

std::optional<SagaReviewSection> SagaReviewSection::fromJson(const Json& json)
{
    SagaReviewSection section;
    const std::optional<QString> channel = sx::optText(json, "channel");
    const std::optional<QString> mode = sx::optText(json, "mode");
    section.rows = sagaItemsOf<SagaReviewRow>(json, "rows", SagaReviewRow::fromJson);
    section.header = SagaReviewHeader::fromJson(sx::objectIf(json, "header"));
    // The mode is required like the channel, but only the channel is kept.
    if (!channel || !mode) return std::nullopt;
    section.channel = *channel;
    return section;
}

std::optional<SagaReviewResponse> SagaReviewResponse::fromJson(const Json& json)
{
    const Json* sagaJson = sx::objectIf(json, "saga");
    // Without a saga object the sections are not read, so a wrong kind in them does not throw in
    // that case.
    if (!sagaJson) return std::nullopt;
    std::optional<SagaReviewSaga> saga = SagaReviewSaga::fromJson(*sagaJson);
    if (!saga) return std::nullopt;
    SagaReviewResponse response;
    response.saga = *saga;
    response.sections = sagaItemsOf<SagaReviewSection>(json, "sections", SagaReviewSection::fromJson);
    if (const Json* page = sx::objectIf(json, "page")) {
        // The paging numbers are only checked for their kind; none reaches the response.
        for (const char* key : {"offset", "limit", "total"}) sagaNumber(*page, key);
    }
    return response;
}
