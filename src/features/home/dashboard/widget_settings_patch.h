#pragma once

// What "Tune this widget" starts from and what it sends: a card's widget-instance values, read
// from its metadata, and the patch of what the user changed. Pure: no requests, no state.

#include "models/home_widget.h"
#include "utils/json_fwd.h"

#include <QString>

#include <optional>

// The watched subject as the sheet shows it.
struct WidgetSettingsSubject {
    QString id;
    QString name;
    bool operator==(const WidgetSettingsSubject&) const = default;
};

struct WidgetSettingsValues {
    QString widgetInstanceId;
    std::optional<QString> synthesisFocus;
    std::optional<QString> actionPolicy;
    std::optional<WidgetSettingsSubject> subject;

    // The card's values, or none when its metadata has no non-empty text "widgetInstanceId"
    // (then the card offers no settings). A "synthesisFocus" or "actionPolicy" that is not text
    // counts as none; "subject" counts only as a map whose "id" is non-empty text and whose
    // "name" is text.
    static std::optional<WidgetSettingsValues> fromWidget(const HomeWidget& widget);
};

namespace widget_settings {

// Longest text either field keeps.
constexpr int kMaxLength = 500;

// Trimmed; an empty result is none.
std::optional<QString> normalized(const QString& text);
// The first kMaxLength characters of the text (a surrogate pair is never split).
QString capped(const QString& text);

// The changed keys, in the order "synthesisFocus", "actionPolicy", "subjectId"; a field emptied
// or a subject cleared is sent as null. An empty object when nothing changed.
Json buildPatch(const WidgetSettingsValues& initial, const QString& focusText, const QString& policyText,
                const std::optional<WidgetSettingsSubject>& subject);

} // namespace widget_settings
