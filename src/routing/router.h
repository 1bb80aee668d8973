#pragma once

// The routing engine: an ordered route table matched against locations, redirects, and the
// two page stacks (the root navigator over the whole window and the shell's own navigator).
// Views show what the stacks hold; nothing here knows about QML.

#include "app/navigator.h"
#include "utils/page_transitions.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

// What builders and redirects read of a navigation.
struct RouteState {
    QUrl location;        // path and query as navigated to
    QString path;         // the location's path, decoded
    QString fullPath;     // the patterns of the matched route chain; empty when nothing matched
    QHash<QString, QString> pathParameters;
    QMap<QString, QString> queryParameters;
    QString rawQuery;     // the location's query text as given, "" when there is none
    QVariant extra;       // handed over by the caller that navigated; invalid when none
    QString pageKey;      // unique to the matched route

    QString uri() const { return location.toString(QUrl::FullyEncoded); }
    QString param(const QString& name, const QString& fallback = {}) const
    {
        return pathParameters.value(name, fallback);
    }
    bool hasQuery(const QString& name) const { return queryParameters.contains(name); }
    QString query(const QString& name, const QString& fallback = {}) const
    {
        return queryParameters.value(name, fallback);
    }
    std::optional<QString> optQuery(const QString& name) const
    {
        if (!queryParameters.contains(name)) return std::nullopt;
        return queryParameters.value(name);
    }
};

// Whether a navigation's extra object is of the named record type (the type's own name, without
// its namespace; a pointer to it counts too). Builders test extras this way and treat an extra
// of any other kind as absent.
bool extraIsOfType(const QVariant& extra, const char* typeName);

// The page a route shows: the name of its page component and the arguments it is built with.
struct PageSpec {
    QString page;
    QVariantMap arguments;
};

using RouteBuilder = std::function<PageSpec(const RouteState&)>;
using RouteRedirect = std::function<std::optional<QString>(const RouteState&)>;

enum class RouteNavigator { unspecified, root, shell };

struct RouteDef {
    QString pattern;                 // absolute ("/tasks") or relative to the parent ("member/:userId")
    RouteBuilder builder;            // none: the route only redirects
    PageTransitionKind transition = PageTransitionKind::none;
    RouteRedirect redirect;          // runs after the guard
    QString guard;                   // the permission route key that guards it; empty: none
    RouteNavigator navigator = RouteNavigator::unspecified;
    QList<RouteDef> routes;          // child routes
    bool isShell = false;            // the shell route: no path, children shown in the shell

    // The page name a builder with no arguments gives; empty when the builder depends on the
    // state (tests use it to list the table).
    QString staticPage;
};

// One page on a navigator.
struct PageEntry {
    quint64 id = 0;
    QString page;
    QVariantMap arguments;
    PageTransitionKind transition = PageTransitionKind::none;
    RouteState state;
    QString location; // what the router reports as current while this page is on top
    bool isShellHost = false;
    // Pushed by pushPageForResult: no location of its own (location is that of the page
    // beneath), and someone waits for what it closes with.
    bool awaitsResult = false;
    // The name it was pushed under (pushPageForResult); empty for most pages. The steps of a
    // connection set-up are named "wizard:...".
    QString routeName;
    // The page's controller, made in C++ by the registry of the features' pages when the entry
    // went on a stack; null for a page made by its name alone. Copies of the entry share it.
    std::shared_ptr<QObject> controller;
};

struct RouterConfig {
    QString initialLocation = QStringLiteral("/");
    QList<RouteDef> routes;
    RouteRedirect topLevelRedirect;
    int redirectLimit = 5;
    QString errorPage = QStringLiteral("NotFoundPage");
    QList<NavigatorObserver*> shellObservers;
};

class Router : public QObject {
    Q_OBJECT
public:
    explicit Router(RouterConfig config, QObject* parent = nullptr);
    ~Router() override;

    // Starts at the initial location. Separate from the constructor so that listeners can be
    // attached first.
    void start();

    // Replaces both stacks with the pages of the location.
    void go(const QString& location, const QVariant& extra = {});
    // Puts the location's page on top of the current one (on the shell navigator when both
    // are shell pages).
    void push(const QString& location, const QVariant& extra = {});
    // Removes the top page; the last page of the window stays. A page's leave guard that refuses
    // keeps it (false).
    bool pop();
    // A page that refuses to be left by a step back (a pop, the history's back, the window's back
    // keys) registers a guard: it is asked first while its owner lives and `location` is current,
    // and returns false to refuse, after running the page's own back handling. One guard at a
    // time; a new one replaces the last.
    using LeaveGuard = std::function<bool()>;
    void setLeaveGuard(QObject* owner, const QString& location, LeaveGuard guard);
    // A page that must not be left with unsaved work by any road registers a guard that is also
    // asked before a go or a replace to another location (a sidebar entry, a link); a push keeps
    // the page beneath and is not asked. The guard gets what was asked, so that after its own
    // question it can carry the navigation out (follow()).
    struct LeaveRequest {
        enum class Kind { stepBack, go, replace };
        Kind kind = Kind::stepBack;
        QString location; // empty for a step back
        QVariant extra;
    };
    using LocationGuard = std::function<bool(const LeaveRequest&)>;
    void setLocationGuard(QObject* owner, const QString& location, LocationGuard guard);
    // Carries out a go or a replace that a guard refused, without asking it again.
    void follow(const LeaveRequest& request);
    void clearLeaveGuard(const QObject* owner);
    // What the guard answers; true when there is none for the current page.
    bool mayLeave();
    bool canPop() const;
    // Replaces the top page with the location's page.
    void replace(const QString& location, const QVariant& extra = {});

    // Puts the named page over the whole window, on top of whatever shows, with no location of
    // its own: while it shows, the current location stays that of the page beneath, and the
    // leave guard of that page is not asked about it. The task completes with what the page
    // closes with (closeTop), and with an invalid value once the page leaves any other way (a
    // pop, the back arrow, a navigation that replaces it, the router's end). It completes on a
    // later turn of the event loop, never inside the navigation that ended the page, so a waiter
    // that navigates does not re-enter it. The waiter checks that its own page is still there.
    // routeName: kept on the pushed entry, so that a later step can tell the page apart.
    QCoro::Task<QVariant> pushPageForResult(QString page, QVariantMap arguments = {},
                                            PageTransitionKind transition = PageTransitionKind::fade,
                                            QString routeName = {});
    // Pushes the location as push() does (on the shell navigator when both are shell pages) and
    // completes with what the pushed page is closed with (closeTop), or with an invalid value once
    // it leaves any other way (the back arrow, a go elsewhere, the router's end) or when nothing
    // was pushed. As pushPageForResult, it completes on a later turn of the event loop, and the
    // waiter checks that its own page is still there.
    QCoro::Task<QVariant> pushForResult(QString location, QVariant extra = {});
    // Removes, at once, the pages on top of the root stack while `isStep` holds for the top one
    // (the steps of a set-up pushed by pushPageForResult); the last page of the window stays.
    // Each waiter is answered with nothing. How many were removed.
    int popWhile(const std::function<bool(const PageEntry&)>& isStep);
    // Removes the page on top and hands result to whoever waits for it. A page that nobody waits
    // for is popped as by a step back (its leave guard is asked). False when nothing was removed.
    bool closeTop(const QVariant& result);

    QString currentLocation() const;
    QString currentPath() const;
    const PageEntry* currentPage() const;
    QList<PageEntry> rootStack() const { return m_root; }
    QList<PageEntry> shellStack() const { return m_shell; }

    // The result of matching and redirecting a location, without navigating.
    struct Resolution {
        bool error = false;
        QString location;          // the location finally matched (or that failed)
        QList<PageEntry> pages;    // one per matched route with a page, outermost first
        bool underShell = false;
        int redirects = 0;
    };
    Resolution resolve(const QString& location, const QVariant& extra = {}) const;
    // As resolve, past the top-level redirect (the sign-in gate of the app's router): the pages
    // the location shows once that redirect lets it through. The routes' own redirects apply.
    Resolution resolvePastTopLevelRedirect(const QString& location) const;

    static QString normalize(const QString& location);

    // Makes the controller of a page entry as it goes on a stack (the features' page registry,
    // PageRegistry::attach); none: every page is made by its name alone.
    using ControllerMaker = std::function<std::shared_ptr<QObject>(const PageEntry&)>;
    void setControllerMaker(ControllerMaker maker) { m_makeController = std::move(maker); }

    // This router behind the navigator interface of the layers below (owned by the router).
    AppNavigator* navigator() const { return m_navigator; }

public Q_SLOTS:
    // Runs the redirects again for the current location (the sign-in state changed).
    void refresh();

Q_SIGNALS:
    // The current location changed (any navigation).
    void routeChanged();
    // How the stacks changed, for the views: "set" (replaced as a whole), "push", "pop",
    // "replace".
    void rootStackChanged(const QString& operation);
    void shellStackChanged(const QString& operation);

private:
    struct Match;
    bool matchRoutes(const QList<RouteDef>& routes, const QStringList& segments, int index, const QString& parentPath,
                     bool underShell, QList<const RouteDef*>& chain, QStringList& patterns, QList<int>& consumed,
                     QHash<QString, QString>& params, bool& shell) const;
    RouteState stateFor(const QUrl& url, const QVariant& extra) const;
    Resolution resolve(const QString& location, const QVariant& extra, bool topLevelRedirect) const;
    void apply(const Resolution& resolution, const QString& operation);
    // Makes the controllers of the stacks' entries that have none yet.
    void makeControllers();
    void notifyShell(const QList<PageEntry>& before, const QList<PageEntry>& after, const QString& operation);
    PageEntry errorEntry(const QString& location) const;

    struct PendingResult;
    // Ends the waits of pushed pages that are no longer on either stack.
    void settlePendingResults();
    // pop() without asking the leave guard.
    bool popTop();

    struct Guard {
        QPointer<QObject> owner;
        QString location;
        LeaveGuard guard;
        LocationGuard everyLeave;
    };
    // Whether the current page's guard lets a go or a replace to the location through.
    bool mayChangeTo(LeaveRequest::Kind kind, const QString& location, const QVariant& extra);
    RouterConfig m_config;
    Guard m_leaveGuard;
    QList<PageEntry> m_root;
    QList<PageEntry> m_shell;
    mutable quint64 m_nextId = 1;
    ControllerMaker m_makeController;
    AppNavigator* m_navigator;
    QHash<quint64, std::shared_ptr<PendingResult>> m_pendingResults;
};
