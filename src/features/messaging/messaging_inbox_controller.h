#pragma once

// The inbox at "/messaging": the connected accounts, the conversations of each (fetched at once,
// merged newest first as they answer, kept 60 s per account on the clock), the platform and
// account filters, and the list snapshot the assistant reads. Each conversation load takes a
// generation; an answer of an overtaken load never touches the list.

#include "features/messaging/inbox_conversation_model.h"
#include "features/messaging/inbox_account.h"
#include "features/messaging/inbox_rules.h"
#include "features/messaging/inbox_shown_list.h"
#include "models/social_messaging.h"
#include "view_models/page_view.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class ActiveScreenContext;
class Clock;
class ConsoleLogService;
class FrameScheduler;
class InboxConversationsClient;
class SmAccountsClient;
template <typename T>
class ContextualListView;

class MessagingInboxController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(ListState listState READ listState NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString comingSoonText READ comingSoonText NOTIFY changed)
    Q_PROPERTY(QString platformLabel READ platformLabel NOTIFY changed)
    Q_PROPERTY(QString accountLabel READ accountLabel NOTIFY changed)
    Q_PROPERTY(QVariantList platformOptions READ platformOptions NOTIFY changed)
    Q_PROPERTY(QVariantList accountOptions READ accountOptions NOTIFY changed)
    Q_PROPERTY(InboxConversationModel* conversations READ conversations CONSTANT)
public:
    // What the list area shows under the filter bar.
    enum class ListState { Skeleton, ComingSoon, Rows, Empty };
    Q_ENUM(ListState)

    struct Deps {
        SmAccountsClient& accounts;
        InboxConversationsClient& threads;
        Clock& clock;
        ConsoleLogService& console;
        QPointer<ActiveScreenContext> screen;
        std::shared_ptr<FrameScheduler> frames;
        std::function<void(const QString&)> push; // opens a location over the inbox
    };
    explicit MessagingInboxController(Deps deps, QObject* parent = nullptr);
    ~MessagingInboxController() override;

    PageView::State view() const;
    ListState listState() const;
    QString errorText() const { return m_error; }
    QString comingSoonText() const;
    QString platformLabel() const;
    QString accountLabel() const;
    QVariantList platformOptions() const;
    QVariantList accountOptions() const;
    InboxConversationModel* conversations() const { return m_model; }

    // Pull-to-refresh and "Retry": the cache emptied and the accounts loaded again.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void togglePlatform(const QString& word);
    Q_INVOKABLE void toggleAccount(const QString& key);
    // Opens the thread of the row.
    Q_INVOKABLE void open(int row);

    // For tests and the snapshot: the merged list and what the filters let through.
    const QList<SocialConversation>& merged() const { return m_shown.conversations(); }
    QList<SocialConversation> filtered() const;
    const QList<InboxAccount>& accounts() const { return m_accounts; }
    bool loadingConversations() const { return m_loadingConversations; }
    QStringList selectedPlatforms() const { return m_platforms; }
    QStringList selectedAccountKeys() const { return m_accountKeys; }

Q_SIGNALS:
    void changed();

private:
    struct CacheEntry {
        QList<SocialConversation> conversations;
        QDateTime fetchedAt;
    };
    struct LoadRun; // the shared result of one conversation load

    QCoro::Task<void> loadAccounts(bool refresh);
    void loadConversations();
    QCoro::Task<void> fetchAccount(std::shared_ptr<LoadRun> run, InboxAccount account);
    QCoro::Task<void> fetchWhatsapp(std::shared_ptr<LoadRun> run);
    void finishFetch(const std::shared_ptr<LoadRun>& run);
    void merge(LoadRun& run, QList<SocialConversation> found);
    bool fresh(const QString& key) const;
    void publish();

    Deps m_deps;
    InboxConversationModel* m_model;
    std::unique_ptr<ContextualListView<SocialConversation>> m_snapshot;
    bool m_loading = true;
    QString m_error;
    QList<InboxAccount> m_accounts;
    QStringList m_platforms;
    QStringList m_accountKeys;
    InboxShownList m_shown;
    quint64 m_accountsVersion = 0;
    bool m_loadingConversations = false;
    quint64 m_generation = 0;
    quint64 m_accountLoad = 0;
    quint64 m_cacheEpoch = 0;
    QHash<QString, CacheEntry> m_cache;
    inbox::ParsedInboxTimes m_times;
};
