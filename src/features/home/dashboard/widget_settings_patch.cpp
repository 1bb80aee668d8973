/*
 * Reads a widget's editable settings out of its metadata and builds a JSON patch holding only what
 * the user changed. fromWidget() gives the starting values, and buildPatch() compares the edited
 * texts and subject with them. Texts are normalized on both sides, so blank and absent are the
 * same and outer whitespace is no change.
 */
#include "features/home/dashboard/widget_settings_patch.h"

#include "utils/json.h"

namespace {

// A missing key and a value that isn't a string both give nullopt, so callers need not check the
// JSON type.
std::optional<QString> settingsTextAt(const Json& map, const char* key)
{
    const Json* value = json::findExact(map, key);
    if (!value || !value->is_string()) return std::nullopt;
    return json::toQt(value->get<std::string>());
}

Json settingsTextOrNull(const std::optional<QString>& text) { return text ? Json(text->toStdString()) : Json(nullptr); }

} // namespace

std::optional<WidgetSettingsValues> WidgetSettingsValues::fromWidget(const HomeWidget& widget)
{
    if (!widget.metadata || !widget.metadata->is_object()) return std::nullopt;
    const Json& metadata = *widget.metadata;
    const std::optional<QString> instanceId = settingsTextAt(metadata, "widgetInstanceId");
    // Without an instance id there are no settings at all, while the other fields may be absent
    // one by one.
    if (!instanceId || instanceId->isEmpty()) return std::nullopt;
    WidgetSettingsValues values;
    values.widgetInstanceId = *instanceId;
    values.synthesisFocus = settingsTextAt(metadata, "synthesisFocus");
    values.actionPolicy = settingsTextAt(metadata, "actionPolicy");
    const Json* subject = json::findExact(metadata, "subject");
    if (subject && subject->is_object()) {
        const std::optional<QString> id = settingsTextAt(*subject, "id");
        const std::optional<QString> name = settingsTextAt(*subject, "name");
        // A subject needs a non-empty id and a name that is a string, though the name may be
        // empty; otherwise it is left out and the remaining values still stand.
        if (id && !id->isEmpty() && name) values.subject = WidgetSettingsSubject{*id, *name};
    }
    return values;
}

namespace widget_settings {

std::optional<QString> normalized(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

QString capped(const QString& text)
{
    if (text.size() <= kMaxLength) return text;
    qsizetype cut = kMaxLength;
    // Length counts UTF-16 units, and a character outside the basic plane takes two. If the cut
    // falls between its halves, the high one is dropped too, leaving kMaxLength - 1 units instead
    // of a broken character.
    if (text.at(cut - 1).isHighSurrogate()) --cut;
    return text.left(cut);
}

// A key is left out when its value is unchanged and is null when the value was cleared. With an
// initial focus of "sales", the text " sales " adds nothing, "costs" adds "costs", and a blank
// text adds null. An empty object means there is nothing to change.
Json buildPatch(const WidgetSettingsValues& initial, const QString& focusText, const QString& policyText,
                const std::optional<WidgetSettingsSubject>& subject)
{
    Json patch = Json::object();
    const auto was = [](const std::optional<QString>& value) { return normalized(value.value_or(QString())); };
    if (const auto focus = normalized(focusText); focus != was(initial.synthesisFocus)) {
        patch["synthesisFocus"] = settingsTextOrNull(focus);
    }
    if (const auto policy = normalized(policyText); policy != was(initial.actionPolicy)) {
        patch["actionPolicy"] = settingsTextOrNull(policy);
    }
    const std::optional<QString> subjectId = subject ? std::optional(subject->id) : std::nullopt;
    const std::optional<QString> initialSubjectId = initial.subject ? std::optional(initial.subject->id) : std::nullopt;
    // Only the ids are compared, so a subject with the same id but another name adds nothing;
    // removing the subject gives null.
    if (subjectId != initialSubjectId) patch["subjectId"] = settingsTextOrNull(subjectId);
    return patch;
}

} // namespace widget_settings
