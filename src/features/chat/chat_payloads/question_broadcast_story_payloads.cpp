#include "features/chat/chat_payloads/question_broadcast_story_payloads.h"

#include "utils/json_read.h"

using namespace json::exact;
using json::put;
using json::putIf;

namespace {

using QK = QuestionCardKind;
const json::enums::Entry<QK::Value> kQuestionKinds[] = {
    {QK::multiSelect, "multi_select", "multiSelect"},
    {QK::radio, "radio"},
    {QK::prose, "prose"},
    {QK::confirmation, "confirmation"},
};

using WK = StoryWorkKind;
const json::enums::Entry<WK::Value> kWorkKinds[] = {
    {WK::comic, "comic"},
    {WK::book, "book"},
    {WK::story, "story"},
    {WK::course, "course"},
};

} // namespace

MORVANE_WIRE_ENUM_IMPL(QuestionCardKind, kQuestionKinds)
MORVANE_WIRE_ENUM_IMPL(StoryWorkKind, kWorkKinds)

std::optional<QuestionCardKind> QuestionCardKind::fromWire(const std::optional<QString>& text)
{
    return json::enums::find(text, kQuestionKinds);
}

StoryWorkKind StoryWorkKind::fromWire(const std::optional<QString>& text)
{
    return json::enums::find(text, kWorkKinds).value_or(story);
}

// --- Question card ---

std::optional<QuestionCardPayloadV1> QuestionCardPayloadV1::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto question = optText(obj, "question");
    const auto kind = QuestionCardKind::fromWire(optText(obj, "kind"));
    if (!question || !kind) return std::nullopt;
    QuestionCardPayloadV1 out;
    out.question = *question;
    out.kind = *kind;
    out.options = readItems<QuestionCardOption>(obj, "options", [](const Json& item) {
        const auto value = optText(item, "value");
        const auto label = optText(item, "label");
        if (!value || !label) return std::optional<QuestionCardOption>();
        return std::optional<QuestionCardOption>(QuestionCardOption{*value, *label, optText(item, "description")});
    });
    out.minSelections = optTruncatedInt(obj, "minSelections");
    out.maxSelections = optTruncatedInt(obj, "maxSelections");
    out.allowFreeText = boolIf(obj, "allowFreeText").value_or(false);
    out.allowEmpty = boolIf(obj, "allowEmpty").value_or(false);
    return out;
}

QuestionCardResolutionPayload QuestionCardResolutionPayload::fromJson(const Json& value)
{
    if (!value.is_object()) return {};
    return QuestionCardResolutionPayload{textItems(at(value, "selectedValues")), optText(value, "freeText"),
                                         optBool(value, "confirmed")};
}

// --- Broadcast batch ---

std::optional<BroadcastChannelSummary> BroadcastChannelSummary::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto platform = optText(obj, "platform");
    const auto count = optTruncatedInt(obj, "count");
    const auto mode = optText(obj, "mode");
    if (!platform || !count || !mode) return std::nullopt;
    return BroadcastChannelSummary{*platform, *count, *mode};
}

std::optional<BroadcastSingleItemPreview> BroadcastSingleItemPreview::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto platform = optText(obj, "platform");
    const auto body = optText(obj, "text");
    if (!platform || !body) return std::nullopt;
    BroadcastSingleItemPreview out;
    out.platform = *platform;
    out.text = *body;
    out.targetLabel = optText(obj, "targetLabel");
    out.media = readItems<BroadcastSingleItemMedia>(obj, "media", [](const Json& item) {
        const auto type = optText(item, "type");
        if (!type) return std::optional<BroadcastSingleItemMedia>();
        return std::optional<BroadcastSingleItemMedia>(BroadcastSingleItemMedia{
            *type, optText(item, "name"), optText(item, "url"), optText(item, "thumbnailUrl")});
    });
    return out;
}

std::optional<BroadcastBatchApprovalPayloadV1> BroadcastBatchApprovalPayloadV1::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto sagaId = optText(obj, "sagaId");
    const auto title = optText(obj, "title");
    const auto totalPosts = optTruncatedInt(obj, "totalPosts");
    const auto reviewState = optText(obj, "reviewState");
    if (!sagaId || !title || !totalPosts || !reviewState) return std::nullopt;
    BroadcastBatchApprovalPayloadV1 out;
    out.sagaId = *sagaId;
    out.title = *title;
    out.channelSummary = readItems<BroadcastChannelSummary>(obj, "channelSummary", &BroadcastChannelSummary::fromJson);
    out.totalPosts = *totalPosts;
    out.flaggedCount = optTruncatedInt(obj, "flaggedCount").value_or(0);
    out.reviewState = *reviewState;
    const Json* preview = at(obj, "singleItemPreview");
    if (preview && preview->is_object()) out.singleItemPreview = BroadcastSingleItemPreview::fromJson(*preview);
    return out;
}

std::optional<BroadcastBatchApprovalPayloadV1> BroadcastBatchApprovalPayloadV1::fromInterruptPayload(const Json& payload)
{
    if (payload.is_array()) return payload.empty() ? std::nullopt : fromJson(payload.front());
    return fromJson(payload);
}

// --- Story project ---

std::optional<StoryProjectProposalPayloadV1> StoryProjectProposalPayloadV1::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto proposalId = optText(obj, "proposalId");
    const auto title = optText(obj, "title");
    if (!proposalId || !title) return std::nullopt;
    StoryProjectProposalPayloadV1 out;
    out.proposalId = *proposalId;
    out.workKind = StoryWorkKind::fromWire(optText(obj, "workKind"));
    out.title = *title;
    out.premise = text(obj, "premise");
    out.characters = text(obj, "characters");
    out.setting = text(obj, "setting");
    out.visualStyle = text(obj, "visualStyle");
    out.chapterPlan = textItems(at(obj, "chapterPlan"));
    out.cadence = optText(obj, "cadence");
    out.targetDate = optText(obj, "targetDate");
    return out;
}

Json StoryProjectProposalPayloadV1::toJson() const
{
    Json out = Json::object();
    put(out, "proposalId", proposalId);
    put(out, "workKind", workKind.wire());
    put(out, "title", title);
    put(out, "premise", premise);
    put(out, "characters", characters);
    put(out, "setting", setting);
    put(out, "visualStyle", visualStyle);
    out["chapterPlan"] = json::fromStringList(chapterPlan);
    if (cadence && !cadence->isEmpty()) put(out, "cadence", *cadence);
    if (targetDate && !targetDate->isEmpty()) put(out, "targetDate", *targetDate);
    return out;
}
