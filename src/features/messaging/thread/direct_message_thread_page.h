#pragma once
// The page of one direct-message thread ("/messaging/<conversationId>"): its transcript with
// the drafted replies, and the floating composer bound to the thread so a reply can go out as
// typed or be drafted by the assistant. The page owns the thread's drafts and its transcript
// source and lets both go when it closes.
#include "theme/view_services.h"
#include "models/social_messaging.h"
#include "state/composer_capabilities.h"
#include "features/chat/conversation/conversation_data_source.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class MessagingThreadConversationDataSource;
class PendingActionsForThreadService;
class PendingActionSnapshot;

class DirectMessageThreadPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments NOTIFY changed)
    Q_PROPERTY(ConversationDataSource* source READ source NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool canReply READ canReply NOTIFY changed)
    Q_PROPERTY(QString channelLabel READ channelLabel NOTIFY changed)
    Q_PROPERTY(QString avatarInitial READ avatarInitial NOTIFY changed)
public:
    // The route makes it over the root and the route's arguments (none: set them later).
    explicit DirectMessageThreadPage(AppServices& services, const QVariantMap& arguments = {}, QObject* parent = nullptr);
    ~DirectMessageThreadPage() override;

    QVariantMap routeArguments() const { return m_arguments; }
    // The first arguments make the thread's drafts and source; later ones change nothing.
    void setRouteArguments(const QVariantMap& arguments);
    ConversationDataSource* source() const;
    QString title() const { return m_title; }
    bool canReply() const { return m_capabilities != nullptr; }

    // "WhatsApp", "Instagram DM" or "Messenger" for the route's platform.
    QString channelLabel() const;
    // The title's first letter upper-cased; "?" for an empty title.
    QString avatarInitial() const { return m_title.isEmpty() ? QStringLiteral("?") : m_title.left(1).toUpper(); }
    // The header's back arrow: pops the thread, or opens the inbox when nothing is beneath.
    Q_INVOKABLE void back();

    // After the page's first frame: binds the composer to the thread and loads it.
    Q_INVOKABLE void start();
    Q_INVOKABLE void retry();

    // The drafts' platform word of a route platform: "WHATSAPP", "INSTAGRAM-DM",
    // "FACEBOOK-MESSENGER", else the platform upper-cased.
    static QString draftsPlatform(const QString& platform);

    // Whether the recipient a route names wrote one of the thread's messages (and is neither the
    // page nor the Instagram account itself).
    static bool recipientInThread(const QList<SocialDMMessage>& messages, const QString& recipientId, const QString& pageId,
                                  const QString& igAccountId);

    // The draft the composer works on: the first PENDING one in list order; none without.
    static std::optional<QString> firstPendingDraft(const QList<PendingActionSnapshot>& drafts);

Q_SIGNALS:
    void changed();
    // The transcript should go to its end: once, when the first load has brought a message
    // (firstLoad: the rows have not been on screen yet), and after every reply the channel took.
    void scrollToEndRequested(bool firstLoad);

private:
    void bindComposer();
    void bindWhenRecipientShown();
    void bindActiveDraft();
    void composerChanged();
    void scrollToEndOnFirstLoad();
    QCoro::Task<void> applyTakeoverLater(quint64 tick, bool takeover);

    QVariantMap m_arguments;
    QString m_title;
    QString m_displayName;
    std::unique_ptr<PendingActionsForThreadService> m_pending;
    std::unique_ptr<MessagingThreadConversationDataSource> m_source;
    ComposerCapabilitiesPtr m_capabilities;
    bool m_started = false;
    bool m_refusalLogged = false;
    bool m_didInitialScroll = false;
    quint64 m_takeoverTick = 0;
    ViewServices m_services;
};
