#pragma once

// The conversation page's own header data: the loaded conversation's title, source and
// creation time, the details panel's open state and where the back button goes when there is
// nothing to pop. It makes the controller of the chat view below (which loads the transcript
// itself) with the route's arguments and the page's starting prompts.

#include "theme/view_services.h"
#include "models/conversation.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ChatViewController;
class ConversationFilesState;

class ConversationPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString conversationId READ conversationId NOTIFY conversationChanged)
    Q_PROPERTY(QString from READ from NOTIFY fromChanged)
    // The chat the header follows (its chat view's). A new chat's first turn makes its
    // conversation: the header then follows it (its id, and its title once the server gives
    // one), and a conversation still without a title is asked again after each turn ends.
    Q_PROPERTY(QObject* chat READ chat NOTIFY chatChanged)
    // The controller of the page's chat view, made with the page.
    Q_PROPERTY(ChatViewController* chatView READ chatView CONSTANT)
    Q_MOC_INCLUDE("features/chat/view/chat_view_controller.h")
    // The files of the conversation shown, for the header's files icon.
    Q_PROPERTY(ConversationFilesState* files READ files CONSTANT)
    Q_MOC_INCLUDE("features/chat/conversation/conversation_files.h")
    // The conversation shown: the route's, or the one the chat's first turn made.
    Q_PROPERTY(QString shownConversationId READ shownConversationId NOTIFY conversationChanged)
    Q_PROPERTY(bool hasConversationId READ hasConversationId NOTIFY conversationChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY conversationChanged)
    Q_PROPERTY(QString title READ title NOTIFY conversationChanged)
    Q_PROPERTY(QString shortTitle READ shortTitle NOTIFY conversationChanged)
    Q_PROPERTY(QString sourceText READ sourceText NOTIFY conversationChanged)
    Q_PROPERTY(QString createdText READ createdText NOTIFY conversationChanged)
    Q_PROPERTY(bool expanded READ expanded NOTIFY expandedChanged)
    Q_PROPERTY(QString fallbackBackTarget READ fallbackBackTarget NOTIFY fromChanged)
    // The starting prompts the page offers under an empty chat, as rows of id, label, prompt,
    // icon and description.
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)
public:
    static constexpr int titleLimit = 25;

    // Over a root and the route's arguments ("conversationId", "from", and what the chat view
    // reads: "query", "prefilledText", "attachments", "snapshot"): the header follows the chat
    // view it makes for them.
    explicit ConversationPageController(AppServices& services, const QVariantMap& routeArguments = {},
                                        QObject* parent = nullptr);
    ~ConversationPageController() override;
    ChatViewController* chatView() const { return m_chatView; }
    // Follows shownConversationId().
    ConversationFilesState* files() const { return m_files; }

    // Empty or "new": a new chat. A change loads the new conversation's header.
    QString conversationId() const { return m_conversationId; }
    void setConversationId(const QString& id);
    QString from() const { return m_from; }
    void setFrom(const QString& from);
    QObject* chat() const { return m_chat; }
    void setChat(QObject* chat);
    QString shownConversationId() const { return m_conversationId.isEmpty() ? m_madeConversationId : m_conversationId; }
    bool hasConversationId() const { return !shownConversationId().isEmpty(); }
    bool loaded() const { return m_conversation.has_value(); }
    const std::optional<Conversation>& conversation() const { return m_conversation; }

    // The conversation's title (its id when it has none) once loaded; "New Chat" for a new
    // chat, "Chat" until then.
    QString title() const;
    QString shortTitle() const { return truncateTitle(title()); }
    QString sourceText() const;
    QString createdText() const;
    bool expanded() const { return m_expanded; }
    // Where back goes when nothing can be popped.
    QString fallbackBackTarget() const;
    static QVariantList presets();

    Q_INVOKABLE void toggleExpanded();
    Q_INVOKABLE void reload();

    // The first 25 characters and "..." for a longer title.
    static QString truncateTitle(const QString& title);
    // "Today at 9:05", "Yesterday at 17:30", "3 days ago" or "3/11/2025", by calendar dates
    // in local time; "Unknown" without a time.
    static QString formatDate(const std::optional<QDateTime>& time, const QDateTime& now);

Q_SIGNALS:
    void conversationChanged();
    void chatChanged();
    void fromChanged();
    void expandedChanged();

private:
    void onChatChanged();

    QString m_conversationId;
    QString m_madeConversationId;
    ChatViewController* m_chatView = nullptr;
    ConversationFilesState* m_files = nullptr;
    QPointer<QObject> m_chat;
    QMetaObject::Connection m_chatConnection;
    bool m_chatBusy = false;
    QString m_from;
    std::optional<Conversation> m_conversation;
    bool m_expanded = false;
    quint64 m_generation = 0;
    ViewServices m_services;
};
