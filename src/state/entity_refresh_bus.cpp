/*
 * Carries entity changes to readers as growing counters: JSON is parsed into an event, the
 * dispatcher picks a counter by kind, and the bus bumps it and emits changed(). One signal serves
 * all the counters, so a reader must compare its own revision to learn whether its list is
 * concerned.
 */
#include "state/entity_refresh_bus.h"
#include "utils/json.h"
#include "utils/log_categories.h"

void EntityRefreshBus::notifyGoalsChanged()
{
    // Bumped before the signal, so a directly connected slot already reads the new revision.
    ++m_goals;
    Q_EMIT changed();
}

void EntityRefreshBus::notifySourceAdaptersChanged()
{
    ++m_sourceAdapters;
    Q_EMIT changed();
}

void EntityRefreshBus::notifySubjectsChanged()
{
    ++m_subjects;
    Q_EMIT changed();
}

void EntityRefreshBus::notifyNotesChanged()
{
    ++m_notes;
    Q_EMIT changed();
}

std::optional<ChatEntityChangedSseEvent> ChatEntityChangedSseEvent::fromJson(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    const auto kind = json.find("entityKind");
    const auto ids = json.find("entityIds");
    if (kind == json.end() || !kind->is_string() || ids == json.end() || !ids->is_array()) return std::nullopt;
    ChatEntityChangedSseEvent event;
    event.entityKind = QString::fromStdString(kind->get<std::string>());
    for (const auto& id : *ids) {
        // Items that are not strings are skipped without rejecting the event: ["a", 7, "b"] gives
        // a and b.
        if (id.is_string()) event.entityIds.append(QString::fromStdString(id.get<std::string>()));
    }
    return event;
}

bool dispatchEntityChanged(EntityRefreshBus& bus, const ChatEntityChangedSseEvent& event)
{
    qCDebug(lcChat).noquote() << "[ChatService] entity_changed — kind: " + event.entityKind
                              + ", ids: " + event.entityIds.join(QStringLiteral(", "));
    // The kind alone decides; the ids are only logged, so an event with an empty id list still
    // bumps its counter. No branch reaches notifyNotesChanged().
    if (event.entityKind == QLatin1String("goal")) {
        bus.notifyGoalsChanged();
    } else if (event.entityKind == QLatin1String("source-adapter")) {
        bus.notifySourceAdaptersChanged();
    } else if (event.entityKind == QLatin1String("subject")) {
        bus.notifySubjectsChanged();
    } else {
        qCDebug(lcChat).noquote() << "[ChatService] entity_changed kind \"" + event.entityKind
                                  + "\" has no list-page subscriber yet — ignoring.";
        return false;
    }
    return true;
}
