/*
 * Builds a goal library entry from JSON through one lenient helper, so a missing key gives an
 * empty text and a number or other kind gives its text form.
 */
#include "models/goal_library_entry.h"

#include "utils/json_read.h"

GoalLibraryEntry GoalLibraryEntry::fromJson(const Json& json)
{
    const auto text = [&json](std::string_view key) {
        const Json* value = json::exact::at(json, key);
        return value ? json::toText(*value) : QString();
    };
    GoalLibraryEntry e;
    e.tag = text("tag");
    e.title = text("title");
    e.summary = text("summary");
    e.category = text("category");
    e.metricLabel = text("metricLabel");
    e.targetHint = text("targetHint");
    e.intent = text("intent");
    return e;
}
