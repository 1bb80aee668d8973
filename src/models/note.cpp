/*
 * Reads a note from JSON leniently: a missing title or content becomes empty text, and the id may
 * be any JSON value turned into text.
 */
#include "models/note.h"

#include "utils/clock.h"
#include "utils/json_read.h"

bool Note::isPlaybook() const
{
    for (const QString& tag : tags)
        if (tag.startsWith(QLatin1String("playbook:"))) return true;
    return false;
}

Note Note::fromJson(const Json& json)
{
    namespace jx = json::exact;
    Note n;
    if (const Json* id = jx::at(json, "id")) n.id = json::toText(*id);
    n.title = jx::textIf(json, "title").value_or(QString());
    n.content = jx::textIf(json, "content").value_or(QString());
    n.tags = jx::textItems(jx::listIf(json, "tags"));
    const std::optional<QString> updated = jx::textIf(json, "updatedAt");
    const std::optional<QDateTime> at = updated ? json::parseIsoTime(*updated) : std::nullopt;
    // Covers both a missing time and one that does not parse.
    n.updatedAt = at ? *at : Clock::instance().now();
    return n;
}
