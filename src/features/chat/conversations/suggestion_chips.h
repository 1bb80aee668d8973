#pragma once

// The chips offered under a conversation: the last assistant reply's suggested prompts, or the
// host's fixed presets when it has none.

#include "features/chat/conversations/interaction_preset.h"
#include "models/message.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

struct SuggestionChip {
    QString label{};
    QString prompt{};
    friend bool operator==(const SuggestionChip&, const SuggestionChip&) = default;
};

namespace suggestion_chips {
constexpr int kMaxChips = 3;
// At most three: the suggested prompts of the last message when it is the assistant's,
// else the first presets.
QList<SuggestionChip> resolve(const QList<Message>& messages, const QList<InteractionPreset>& presets);
// The phone home page's four presets, in order.
QList<InteractionPreset> homePresets();
// The conversation page's three presets, in order.
QList<InteractionPreset> conversationPresets();
QVariantList toRows(const QList<SuggestionChip>& chips);
// Rows of id, label, prompt, icon and description.
QVariantList toRows(const QList<InteractionPreset>& presets);
} // namespace suggestion_chips

// The chips of a live chat controller, empty while it loads, sends or streams a turn.
class LiveSuggestions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* chat READ chat WRITE setChat NOTIFY chatChanged)
    Q_PROPERTY(QVariantList chips READ chipRows NOTIFY chipsChanged)
public:
    explicit LiveSuggestions(QObject* parent = nullptr);

    QObject* chat() const { return m_chat.data(); }
    void setChat(QObject* chat);
    void setPresets(QList<InteractionPreset> presets);
    QList<SuggestionChip> chips() const { return m_chips; }
    QVariantList chipRows() const { return suggestion_chips::toRows(m_chips); }

    // The home page's presets as rows of id, label and prompt.
    Q_INVOKABLE static QVariantList homePresetRows();

Q_SIGNALS:
    void chatChanged();
    void chipsChanged();

private:
    void rebuild();

    QPointer<QObject> m_chat;
    QMetaObject::Connection m_connection;
    QList<InteractionPreset> m_presets;
    QList<SuggestionChip> m_chips;
};
