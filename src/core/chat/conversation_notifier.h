#pragma once

// The last conversation id a chat reply named, shared by the chat services of one root (its
// made<ChatConversationNotifier>(), handed to each by its maker): the sidebar of that root
// reloads its list when it changes. It lives below the chat so that the shell can listen without
// linking the chat.

#include <QObject>
#include <QString>

#include <optional>

// It signals only on a change.
class ChatConversationNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString value READ value NOTIFY valueChanged)
public:
    QString value() const { return m_value.value_or(QString()); }
    const std::optional<QString>& current() const { return m_value; }
    void setValue(const std::optional<QString>& value);
Q_SIGNALS:
    void valueChanged(const QString& value);

private:
    std::optional<QString> m_value;
};
