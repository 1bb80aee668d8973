/*
 * Decides which suggestion chips to offer and turns chips and presets into rows that QML can read.
 * resolve() makes the choice from a message list and the host's presets, without keeping any
 * state. LiveSuggestions applies it to a running chat: a new chat, new presets or a change
 * signalled by the chat leads to rebuild(), which emits chipsChanged only when the result differs.
 */
#include "features/chat/conversations/suggestion_chips.h"

#include "features/chat/service/chat_service.h"

#include <QVariantMap>

namespace suggestion_chips {

QList<SuggestionChip> resolve(const QList<Message>& messages, const QList<InteractionPreset>& presets)
{
    QList<SuggestionChip> chips;
    // The emptiness test must come first, as constLast() needs an element. Only the very last
    // message counts, so once the user has written again the earlier reply's prompts are gone.
    const QStringList suggested =
        !messages.isEmpty() && messages.constLast().role() == QLatin1String("assistant") ? messages.constLast().suggestedPrompts()
                                                                                          : QStringList{};
    // The two sources are never mixed: a reply with one suggested prompt gives one chip, not one
    // chip filled up with two presets.
    if (!suggested.isEmpty()) {
        // mid() stops at the end of a shorter list, so fewer than three prompts need no extra
        // check. The prompt serves as its own label.
        for (const QString& prompt : suggested.mid(0, kMaxChips)) chips.append({prompt, prompt});
        return chips;
    }
    for (const InteractionPreset& preset : presets.mid(0, kMaxChips)) chips.append({preset.label, preset.prompt});
    return chips;
}

// Icon and description are not given here and stay empty strings. If these four were passed to
// resolve(), its limit would leave out the last.
QList<InteractionPreset> homePresets()
{
    return {
        {QStringLiteral("social_media"), QStringLiteral("What is happening on Social Media?"),
         QStringLiteral("What is happening on Social Media?")},
        {QStringLiteral("team_review"), QStringLiteral("What's my team doing?"), QStringLiteral("What's my team doing?")},
        {QStringLiteral("analytics_overview"), QStringLiteral("Get me analytics from last week"),
         QStringLiteral("Get me analytics from last week")},
        {QStringLiteral("supporters_overview"), QStringLiteral("How is our supporter base doing?"),
         QStringLiteral("How is our supporter base doing?")},
    };
}

QList<InteractionPreset> conversationPresets()
{
    return {
        {QStringLiteral("generate_tweet"), QStringLiteral("Generate a Tweet"),
         QStringLiteral("Generate an appropriate tweet abiding by my narrative and emulating my writing style."),
         QStringLiteral("twitter"), QStringLiteral("Create a tweet from this conversation")},
        {QStringLiteral("get_supporters"), QStringLiteral("Get Supporters List"),
         QStringLiteral("Get the list of my supporters and show them in a tabular format."), QStringLiteral("user"),
         QStringLiteral("Get the list of my supporters")},
        {QStringLiteral("assign_task"), QStringLiteral("Assign task to"), QStringLiteral("Assign a task to my team member."),
         QStringLiteral("user"), QStringLiteral("Assign a task to my team member")},
    };
}

QVariantList toRows(const QList<SuggestionChip>& chips)
{
    QVariantList rows;
    // The map keys are the names by which QML reads a row, so renaming one here breaks the views
    // that use it.
    for (const SuggestionChip& chip : chips)
        rows.append(QVariantMap{{QStringLiteral("label"), chip.label}, {QStringLiteral("prompt"), chip.prompt}});
    return rows;
}

QVariantList toRows(const QList<InteractionPreset>& presets)
{
    QVariantList rows;
    for (const InteractionPreset& preset : presets)
        rows.append(QVariantMap{{QStringLiteral("id"), preset.id},
                                {QStringLiteral("label"), preset.label},
                                {QStringLiteral("prompt"), preset.prompt},
                                {QStringLiteral("icon"), preset.icon},
                                {QStringLiteral("description"), preset.description}});
    return rows;
}

} // namespace suggestion_chips

LiveSuggestions::LiveSuggestions(QObject* parent) : QObject(parent) {}

void LiveSuggestions::setChat(QObject* chat)
{
    if (chat == m_chat) return;
    // Without this the former chat would go on triggering rebuilds, and returning to it later
    // would connect it twice.
    QObject::disconnect(m_connection);
    m_chat = chat;
    if (auto* service = qobject_cast<ChatService*>(chat))
        m_connection = connect(service, &ChatService::changed, this, &LiveSuggestions::rebuild);
    Q_EMIT chatChanged();
    // Brings the chips up to date at once. With a null chat, or an object that is not a
    // ChatService, this clears them.
    rebuild();
}

void LiveSuggestions::setPresets(QList<InteractionPreset> presets)
{
    // Stored without a comparison, since rebuild() stays silent when the chips come out the same.
    m_presets = std::move(presets);
    rebuild();
}

void LiveSuggestions::rebuild()
{
    auto* service = qobject_cast<ChatService*>(m_chat.data());
    QList<SuggestionChip> next;
    // While a turn is under way next stays empty, so the chips vanish when it starts and come
    // back, chosen afresh, when it ends.
    if (service && !service->isLoading() && !service->isSending() && !service->isStreaming())
        next = suggestion_chips::resolve(service->messages(), m_presets);
    // The chat's signal covers more than the chips depend on. Comparing by value keeps views from
    // recreating identical rows each time.
    if (next == m_chips) return;
    m_chips = std::move(next);
    Q_EMIT chipsChanged();
}

QVariantList LiveSuggestions::homePresetRows() { return suggestion_chips::toRows(suggestion_chips::homePresets()); }
