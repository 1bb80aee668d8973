#pragma once

// The leader's phone home ("/unified-home" in a narrow window), in one of two modes fixed by
// its conversation id:
// - home mode: the dashboard's cards (the dashboard body's card controller: its loading,
//   permission filter, order, cache reloads that never start a fetch, forced refresh, resync,
//   taps and links) in the carousel, or the empty state with the home prompts;
// - conversation mode: the chat view of that conversation under a header whose title is the
//   first line of the conversation's first message, read through a chat service of its own.
//
// What the phone adds to the body's cards:
// - a dismissed card plays its leave animation for 300 ms before it goes; a persistent one
//   is hidden in the saved arrangement when it has a shape id (a refusal shows the error
//   toast and forces a refresh, so the card comes back), else, like a temporary one, the
//   orchestrator records it;
// - a configuration change re-orders the cards on screen once the arrangement has loaded;
// - the prompt row fades in whenever a list arrives empty (or the last card leaves) and out
//   when one arrives with cards, starting shown;
// - the file-log lines of the first load, and its teardown in a fixed order.
// The stage's geometry, the header, swipes and rails are rules in mobile_home_rules.h.

#include "models/conversation.h"
#include "features/home/landing/unified_home_controller.h"
#include "routing/page_navigation.h"
#include "theme/view_services.h"
#include "features/composer/input_bar_maker.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class ChatService;
class ChatViewMaker;
class DashboardBodyController;
class DashboardCardSource;
class MobileCarouselModel;
class ReorderSheetController;
class WidgetCatalogController;

class MobileHomeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the narrow home's controller")
    Q_PROPERTY(UnifiedHomeController* home READ home WRITE setHome NOTIFY homeChanged)
    Q_PROPERTY(QString conversationId READ conversationId WRITE setConversationId NOTIFY conversationChanged)
    Q_PROPERTY(QString origin READ origin WRITE setOrigin NOTIFY originChanged)
    // The expanded layout (840 px and wider), set by the view from the window's width.
    Q_PROPERTY(bool expandedLayout READ expandedLayout WRITE setExpandedLayout NOTIFY layoutChanged)
    Q_PROPERTY(Mode mode READ mode NOTIFY conversationChanged)

    // Home mode.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged) // HomeWidget values, in order
    Q_PROPERTY(QStringList dismissingIds READ dismissingIds NOTIFY cardsChanged)
    Q_PROPERTY(QStringList refreshingIds READ refreshingIds NOTIFY cardsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY cardsChanged)
    Q_PROPERTY(bool streaming READ streaming NOTIFY cardsChanged)
    Q_PROPERTY(bool showCarousel READ showCarousel NOTIFY cardsChanged)
    Q_PROPERTY(bool showPrompts READ showPrompts NOTIFY cardsChanged)
    // Where the prompt fade runs to: true shown, false hidden.
    Q_PROPERTY(bool promptsFadedIn READ promptsFadedIn NOTIFY cardsChanged)
    Q_PROPERTY(bool caughtUp READ caughtUp NOTIFY cardsChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY cardsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY cardsChanged)
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)
    // The makers of the page's chat views: the conversation's (each chat key a new one, with
    // the page's conversation and presets) and the "Add new widget" sheet's.
    Q_PROPERTY(ChatViewMaker* chatViews READ chatViews CONSTANT)
    Q_PROPERTY(ChatViewMaker* addWidgetChats READ addWidgetChats CONSTANT)
    // The input bar of each add-widget chat.
    Q_PROPERTY(InputBarMaker* addWidgetInputBars READ addWidgetInputBars CONSTANT)
    Q_MOC_INCLUDE("features/chat/view/chat_view_maker.h")
    Q_PROPERTY(QObject* body READ bodyObject CONSTANT)
    // The page's two arranging sheets, each made when its view first asks for it.
    Q_PROPERTY(WidgetCatalogController* catalog READ catalog CONSTANT)
    Q_PROPERTY(ReorderSheetController* reorder READ reorder CONSTANT)
    Q_MOC_INCLUDE("features/home/tiles/dashboard_sheets.h")
    // The card pager, made when its view first asks for it and fed the cards from then on.
    Q_PROPERTY(MobileCarouselModel* carousel READ carousel CONSTANT)
    Q_MOC_INCLUDE("features/home/tiles/mobile_carousel_model.h")

    // The stage.
    Q_PROPERTY(double scrollOffset READ scrollOffset NOTIFY scrollChanged)
    Q_PROPERTY(double monogramOpacity READ monogramOpacity NOTIFY scrollChanged)
    Q_PROPERTY(double monogramScale READ monogramScale NOTIFY scrollChanged)
    Q_PROPERTY(double bottomClearance READ bottomClearance NOTIFY layoutChanged)
    Q_PROPERTY(QString monogramSource READ monogramSource CONSTANT)
    // A refresh the empty state's pull started is running (its indicator turns meanwhile).
    Q_PROPERTY(bool pullRefreshing READ pullRefreshing NOTIFY pullRefreshingChanged)
    Q_PROPERTY(double pullDisplacement READ pullDisplacement CONSTANT)

    // The header.
    Q_PROPERTY(bool showGreeting READ showGreeting NOTIFY headerChanged)
    Q_PROPERTY(bool showTeamPill READ showTeamPill NOTIFY headerChanged)
    Q_PROPERTY(QString greetingName READ greetingName NOTIFY headerChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY headerChanged)

    // Conversation mode.
    Q_PROPERTY(QString title READ title NOTIFY conversationChanged)
    Q_PROPERTY(QString shortTitle READ shortTitle NOTIFY conversationChanged)
    Q_PROPERTY(QString sourceText READ sourceText NOTIFY conversationChanged)
    Q_PROPERTY(QString createdText READ createdText NOTIFY conversationChanged)
    Q_PROPERTY(bool expanded READ expanded NOTIFY expandedChanged)
    // A new value asks for a new chat view.
    Q_PROPERTY(int chatKey READ chatKey NOTIFY conversationChanged)
    Q_PROPERTY(QString backTarget READ backTarget NOTIFY originChanged)

    // The rails: {label, icon, trailing} rows, the last being "More".
    Q_PROPERTY(QVariantList setupRail READ setupRail CONSTANT)
    Q_PROPERTY(QVariantList inboxRail READ inboxRail CONSTANT)
public:
    enum class Mode { Home, Conversation };
    Q_ENUM(Mode)

    // Made in C++ over a root, a card source (none: the root's) and a conversation id: the narrow
    // home's controller makes the page's (UnifiedHomeController::phone). The page starts it once
    // it is up and has set the layout.
    MobileHomeController(AppServices& services, std::unique_ptr<DashboardCardSource> source, QString conversationId = {},
                         QObject* parent = nullptr);
    ~MobileHomeController() override;
    ChatViewMaker* chatViews() const { return m_chatViews; }
    ChatViewMaker* addWidgetChats() const { return m_addWidgetChats; }
    InputBarMaker* addWidgetInputBars() const { return m_addWidgetInputBars; }
    // Begins: the body's load, the bridge and the conversation's record. Once.
    Q_INVOKABLE void start();

    UnifiedHomeController* home() const { return m_home; }
    void setHome(UnifiedHomeController* home);
    QString conversationId() const { return m_conversationId; }
    // A changed id renews the chat key and forgets the title's record (no new load).
    void setConversationId(const QString& id);
    QString origin() const { return m_origin; }
    void setOrigin(const QString& origin);
    bool expandedLayout() const { return m_expandedLayout; }
    void setExpandedLayout(bool expanded);
    Mode mode() const { return m_conversationId.isEmpty() ? Mode::Home : Mode::Conversation; }
    // Where navigation goes (a test's recorder; the root's router when unset).
    void setNavigation(PageNavigate navigate) { m_navigate = std::move(navigate); }

    QVariantList cards() const;
    QStringList dismissingIds() const;
    QStringList refreshingIds() const;
    bool loading() const;
    bool streaming() const;
    bool showCarousel() const;
    bool showPrompts() const;
    bool promptsFadedIn() const { return m_promptsFadedIn; }
    bool caughtUp() const;
    QString emptyTitle() const;
    QString emptyText() const;
    static QVariantList presets();
    DashboardBodyController* body() const { return m_body.get(); }
    QObject* bodyObject() const;
    WidgetCatalogController* catalog();
    ReorderSheetController* reorder();
    MobileCarouselModel* carousel();

    double scrollOffset() const { return m_scrollOffset; }
    double monogramOpacity() const;
    double monogramScale() const;
    double bottomClearance() const;
    static QString monogramSource();
    bool pullRefreshing() const { return m_pullRefreshing; }
    static double pullDisplacement();

    bool showGreeting() const;
    bool showTeamPill() const;
    QString greetingName() const;
    QString avatarUrl() const;

    QString title() const;
    QString shortTitle() const;
    QString sourceText() const;
    QString createdText() const;
    bool expanded() const { return m_expanded; }
    int chatKey() const { return m_chatKey; }
    QString backTarget() const;
    const std::optional<Conversation>& conversation() const { return m_conversation; }

    static QVariantList setupRail();
    static QVariantList inboxRail();

    // Ends everything in order; the destructor does it too.
    void dispose();

    Q_INVOKABLE void tap(const QString& cardId);
    Q_INVOKABLE void dismiss(const QString& cardId, bool persistent);
    Q_INVOKABLE void resync(const QString& cardId);
    // The forced refresh (pull to refresh, the catalogue, the add-widget dialog, a saved order).
    Q_INVOKABLE void refresh();
    // The empty state let go after a pull of that many pixels past its top: far enough, the
    // forced refresh, with pullRefreshing set until it ends (a pull meanwhile starts nothing).
    Q_INVOKABLE void pullReleased(double pulled);
    Q_INVOKABLE void openRoute(const QString& route);
    // Shape id to title over the cards shown, for the reorder sheet.
    Q_INVOKABLE QVariantMap reorderTitles() const;
    Q_INVOKABLE void setScrollOffset(double offset);
    Q_INVOKABLE void toggleExpanded();
    Q_INVOKABLE void goBack();
    // The empty state's tap: the floating composer takes the focus.
    Q_INVOKABLE void focusComposer();
    // A prompt pill (a row of `presets`): its prompt becomes the composer's draft.
    Q_INVOKABLE void choosePreset(const QVariantMap& preset);
    // Whether the team sheet may open (a session with at least one membership).
    Q_INVOKABLE bool canSwitchTeam() const;
    Q_INVOKABLE void dragEnded(double velocityX, double windowWidth);
    // The avatar held down: the leader's profile.
    Q_INVOKABLE void openProfile();
    // A rail row (the last is "More"); the catalogue and the add-widget dialog are the view's.
    Q_INVOKABLE void chooseSetupRail(int row);
    Q_INVOKABLE void chooseInboxRail(int row);

Q_SIGNALS:
    void homeChanged();
    void conversationChanged();
    void originChanged();
    void layoutChanged();
    void cardsChanged();
    void scrollChanged();
    void headerChanged();
    void expandedChanged();
    void pullRefreshingChanged();
    void catalogRequested();
    void addWidgetRequested();

private:
    void loadConversation();
    void pushBridge();
    void onBodyChanged();
    void onConfigChanged();
    void navigate(const QString& location, bool push);
    void chooseRail(bool setup, int row);
    bool anyRenderable() const;
    int dismissedCount() const;
    void feedCarousel();

    ViewServices m_services;
    ChatViewMaker* m_chatViews;
    ChatViewMaker* m_addWidgetChats;
    InputBarMaker* m_addWidgetInputBars;
    std::unique_ptr<DashboardCardSource> m_source;
    std::unique_ptr<DashboardBodyController> m_body;
    std::unique_ptr<WidgetCatalogController> m_catalog;
    std::unique_ptr<ReorderSheetController> m_reorder;
    std::unique_ptr<MobileCarouselModel> m_carousel;
    QPointer<ChatService> m_chat;
    QPointer<UnifiedHomeController> m_home;
    PageNavigate m_navigate;
    QString m_conversationId;
    QString m_origin;
    std::optional<Conversation> m_conversation;
    bool m_expandedLayout = false;
    bool m_expanded = false;
    int m_chatKey = 1;
    bool m_promptsFadedIn = true;
    QSet<QString> m_dismissing;
    bool m_reorderPending = false;
    double m_scrollOffset = 0;
    bool m_pullRefreshing = false;
    bool m_started = false;
    bool m_disposed = false;
    QMetaObject::Connection m_configConnection;
};
