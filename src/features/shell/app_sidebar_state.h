#pragma once

// The conversation sidebar of the desktop shell: the first page of the user's conversations,
// further pages on scroll, the search and source filters, the refresh every minute while the
// app is in front, the reload after a return to the app and after a route change, and the
// deletion of a conversation. Every load carries a generation: only the newest load's answer
// is applied, so a background refresh that started before a filter or search change never
// lands over the reload that change forced.

#include "models/api_enums.h"
#include "features/shell/conversation_list_model.h"
#include "features/shell/conversation_list_source.h"
#include "utils/frame_scheduler.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

struct SidebarSourceFilter {
    ConversationSource source;
    QString icon;  // asset path
    QString label;
};

class AppSidebarState : public QObject {
    Q_OBJECT
    Q_PROPERTY(ConversationListModel* conversations READ conversations CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(bool searchVisible READ searchVisible NOTIFY changed)
    Q_PROPERTY(QString appliedSearch READ appliedSearch NOTIFY changed)
    Q_PROPERTY(QStringList selectedSources READ selectedSources NOTIFY changed)
    Q_PROPERTY(QString currentConversationId READ currentConversationId NOTIFY changed)
    Q_PROPERTY(QVariantList sourceFilters READ sourceFilterRows NOTIFY changed)
public:
    static constexpr int pageSize = 25;
    static constexpr qint64 minimumAgeMs = 10'000;
    static constexpr qint64 tickMs = 60'000;
    static constexpr qint64 resumeGapSeconds = 30;

    // What the state needs of the layers above it: going to an app location and the error toast.
    struct Hooks {
        std::function<void(const QString& location)> navigate;
        std::function<void(const QString& message)> showError;
    };

    // The source is required: the list is read and deleted through it.
    // A location's reload check waits for the frame of the scheduler of the moment; the ticks,
    // the list's age and its rows' ages go by clock.
    AppSidebarState(std::shared_ptr<ConversationListSource> source, Clock& clock, FrameSchedulerSource frames,
                    QObject* parent = nullptr);
    ~AppSidebarState() override;
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    ConversationListModel* conversations() { return &m_model; }
    bool loading() const { return m_loading; }
    bool loadingMore() const { return m_loadingMore; }
    bool hasMore() const { return m_hasMore; }
    bool refreshing() const { return m_refreshing; }
    bool searchVisible() const { return m_searchVisible; }
    QString appliedSearch() const { return m_appliedSearch; }
    QStringList selectedSources() const;
    QString currentConversationId() const { return m_model.selectedId(); }
    int page() const { return m_page; }

    // Starts listening: the first load and the refresh chain.
    Q_INVOKABLE void start();
    // Ends the refresh chain; answers that arrive later are dropped.
    Q_INVOKABLE void dispose();

    QCoro::Task<void> loadConversations(bool force = false);
    QCoro::Task<void> loadMoreConversations();
    Q_INVOKABLE void reload(bool force);
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void onScroll(double offset, double maxExtent);
    Q_INVOKABLE void manualRefresh();
    Q_INVOKABLE void toggleSearch();
    Q_INVOKABLE void submitSearch(const QString& text);
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void toggleSourceFilter(const QString& wireName);
    Q_INVOKABLE void clearFilters();
    Q_INVOKABLE bool isSourceSelected(const QString& wireName) const;
    Q_INVOKABLE void handleApplicationState(int state); // a Qt::ApplicationState
    // The route location (path with query); empty when it cannot be read. The selection follows
    // at once, the reload check runs after the frame.
    Q_INVOKABLE void setLocation(const QString& location);
    Q_INVOKABLE void onNewConversation();
    Q_INVOKABLE void openConversation(const QString& id);
    Q_INVOKABLE void startNewChat();
    // The question of the delete dialog for a conversation with this title.
    Q_INVOKABLE static QString deleteQuestion(const QString& title);
    // The user confirmed the deletion of this conversation.
    Q_INVOKABLE void confirmDelete(const QString& id);
    QCoro::Task<void> deleteConversation(QString id, bool wasSelected);
    // Where the filter popup's top-left corner goes for a button ending at (right, bottom).
    Q_INVOKABLE static QPointF filterPopupPosition(double buttonRight, double buttonBottom, double windowHeight);

    static const QList<SidebarSourceFilter>& sourceTable();
    // The conversation on screen for a location: its "conversationId" query value, else the id
    // of a "/conversation/<id>" path, else empty.
    static QString conversationIdOf(const QString& location);

Q_SIGNALS:
    void changed();

private:
    QVariantList sourceFilterRows() const;
    std::optional<QString> sourceArgument() const;
    std::optional<QString> searchArgument() const;
    QCoro::Task<void> tickChain(quint64 generation);
    QCoro::Task<void> runManualRefresh();

    Clock& m_clock;
    std::shared_ptr<ConversationListSource> m_source;
    Hooks m_hooks;
    FrameSchedulerSource m_frames;
    ConversationListModel m_model;
    bool m_loading = true;
    bool m_loadingMore = false;
    bool m_hasMore = true;
    bool m_refreshing = false;
    bool m_searchVisible = false;
    bool m_disposed = false;
    QString m_appliedSearch;
    QList<ConversationSource> m_selected; // in the order chosen
    int m_page = 1;
    QDateTime m_lastLoad;
    QDateTime m_lastLifecycle;
    std::optional<Qt::ApplicationState> m_appState;
    quint64 m_tickGeneration = 0;
    quint64 m_loadGeneration = 0;
    std::optional<QString> m_lastLocation;
};
