/*
 * Resolves location strings against a tree of route definitions and keeps the resulting pages on
 * two stacks: the root stack, and the shell stack shown inside one host entry of the root. go(),
 * push() and replace() pass a location through resolve(), which matches it and follows redirects,
 * and then through apply(), which changes the stacks before observers and signals tell of it.
 * Going back runs through popTop(), after the leave guard where pop() is used. Pages pushed for a
 * result have a wait stored under their page id; whatever removes such a page must also settle its
 * wait, or the waiting coroutine stays suspended.
 */
#include "routing/router.h"

#include <QCoreApplication>
#include <QSet>
#include <QUrlQuery>

#include <coroutine>

namespace {

// Splits while the path is still encoded, so an escaped slash stays inside its segment: "/a%2Fb/c"
// gives "a%2Fb" and "c". Each segment is decoded only when it is compared or captured.
QStringList encodedSegments(const QUrl& url)
{
    return url.path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString decodeSegment(const QString& segment)
{
    return QUrl::fromPercentEncoding(segment.toUtf8());
}

// A pattern with a leading slash stands as it is; others are appended to the parent's, so "/teams"
// and ":id" give "/teams/:id".
QString joinPattern(const QString& parent, const QString& pattern)
{
    if (pattern.startsWith(QLatin1Char('/')) || parent.isEmpty()) return pattern;
    if (parent.endsWith(QLatin1Char('/'))) return parent + pattern;
    return parent + QLatin1Char('/') + pattern;
}

} // namespace

namespace {
// The router as the code below it sees it; a child of the router, so it goes with it.
class RouterNavigator final : public AppNavigator {
public:
    explicit RouterNavigator(Router* router)
        : AppNavigator(router)
        , m_router(router)
    {
        connect(router, &Router::routeChanged, this, &AppNavigator::locationChanged);
    }
    void go(const QString& location) override { m_router->go(location); }
    QString currentLocation() const override { return m_router->currentLocation(); }
    bool mayLeave() override { return m_router->mayLeave(); }

private:
    Router* m_router;
};
} // namespace

Router::Router(RouterConfig config, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_navigator(new RouterNavigator(this))
{
}

// The wait of one page pushed for its result. Decided once: by the page's close, or by its
// leaving the stack; the waiter is resumed on a later turn of the event loop.
struct Router::PendingResult {
    bool decided = false;
    bool due = false; // the resume has run (or the wait ended before anyone awaited it)
    QVariant value;
    std::coroutine_handle<> waiter;

    // The first decision wins and later ones are ignored. The resume is queued instead of run
    // here, because callers may still be changing the stacks or emitting signals. The queued call
    // shares ownership of the state, so the map entry can be erased at once.
    static void decide(const std::shared_ptr<PendingResult>& pending, QVariant value)
    {
        if (pending->decided) return;
        pending->decided = true;
        pending->value = std::move(value);
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        QMetaObject::invokeMethod(
            app,
            [pending] {
                // Set before the resume because await_ready() reads it. If this runs before anyone
                // awaits, there is no handle to resume and the later await goes straight on; if
                // the await came first, the handle is taken out so that it is resumed once.
                pending->due = true;
                if (auto handle = std::exchange(pending->waiter, {})) handle.resume();
            },
            Qt::QueuedConnection);
    }

    struct Awaiter {
        PendingResult* pending;
        bool await_ready() const noexcept { return pending->due; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { pending->waiter = handle; }
        void await_resume() const noexcept {}
    };
};

Router::~Router()
{
    // The waits end with nothing; their waiters find their pages gone or go on without a router.
    const auto pending = m_pendingResults;
    m_pendingResults.clear();
    // Deciding only queues the resumes, so no waiter's code runs inside this destructor.
    for (const auto& wait : pending) PendingResult::decide(wait, {});
}

// The parameters are taken by value because a coroutine's frame must own what it uses across a
// suspension.
QCoro::Task<QVariant> Router::pushPageForResult(QString page, QVariantMap arguments, PageTransitionKind transition,
                                                QString routeName)
{
    PageEntry entry;
    entry.routeName = std::move(routeName);
    entry.id = m_nextId++;
    entry.page = page;
    entry.arguments = std::move(arguments);
    entry.transition = transition;
    entry.awaitsResult = true;
    // The page has no location of its own and borrows the state and location beneath it, so
    // currentLocation() does not change while it is shown. The pointer is read before the append,
    // which may move the list's entries.
    if (const PageEntry* beneath = currentPage()) {
        entry.state = beneath->state;
        entry.location = beneath->location;
    }
    // The page id makes the key unique: a page with id 7 gets "pushed:7" and does not share the
    // key of the page it borrowed from.
    entry.state.pageKey = QStringLiteral("pushed:") + QString::number(entry.id);
    auto pending = std::make_shared<PendingResult>();
    // Stored before the controllers are made and the signal goes out, so a page that closes itself
    // from there already finds its wait.
    m_pendingResults.insert(entry.id, pending);
    m_root.append(entry);
    makeControllers();
    Q_EMIT rootStackChanged(QStringLiteral("push"));
    // The shared state outlives the router: its end decides the wait and queues the resume.
    co_await PendingResult::Awaiter{pending.get()};
    // Only the local shared state is read after the await; the router may be destroyed by now, so
    // no member may be used here.
    co_return pending->value;
}

// Pushes an ordinary located page and ties the wait to whichever page is on top afterwards. The
// value comes from closeTop(); if the page leaves in another way, settlePendingResults() ends the
// wait with an empty value.
QCoro::Task<QVariant> Router::pushForResult(QString location, QVariant extra)
{
    const PageEntry* before = currentPage();
    const quint64 beneath = before ? before->id : 0;
    push(location, extra);
    auto pending = std::make_shared<PendingResult>();
    const PageEntry* top = currentPage();
    // If the same page is still on top, or one with a wait of its own, there is no new page to
    // wait for and the wait ends empty.
    if (top && top->id != beneath && !top->awaitsResult) m_pendingResults.insert(top->id, pending);
    else PendingResult::decide(pending, {});
    co_await PendingResult::Awaiter{pending.get()};
    co_return pending->value;
}

bool Router::closeTop(const QVariant& result)
{
    const PageEntry* top = currentPage();
    if (top && !top->awaitsResult && m_pendingResults.contains(top->id)) {
        // A page pushed by location for its result: it closes itself, so its guard is not asked.
        const auto pending = m_pendingResults.take(top->id);
        // The wait was taken out of the map first, because popTop() settles the waits of removed
        // pages with an empty value, and that first decision would win over the result. When the
        // pop fails the page is still there and gets its wait back.
        if (!popTop()) {
            m_pendingResults.insert(top->id, pending);
            return false;
        }
        PendingResult::decide(pending, result);
        return true;
    }
    // Such a page is removed directly, without asking a guard or emitting routeChanged, as the
    // location stays that of the page beneath.
    if (top && top->awaitsResult) {
        const auto pending = m_pendingResults.take(top->id);
        m_root.removeLast();
        if (pending) PendingResult::decide(pending, result);
        Q_EMIT rootStackChanged(QStringLiteral("pop"));
        return true;
    }
    // A page of its own location: an ordinary step back.
    return pop();
}

int Router::popWhile(const std::function<bool(const PageEntry&)>& isStep)
{
    int removed = 0;
    // Stops at the first page that was not pushed for its result or that isStep declines, and
    // leaves at least one page. With A, B and C pushed over a home page and isStep accepting only
    // B and C, two are removed. isStep gets a reference into the stack, so it must not change it.
    while (m_root.size() > 1 && m_root.constLast().awaitsResult && isStep(m_root.constLast())) {
        m_root.removeLast();
        ++removed;
    }
    if (!removed) return 0;
    // The waits of the removed pages end with nothing.
    settlePendingResults();
    Q_EMIT rootStackChanged(QStringLiteral("pop"));
    return removed;
}

// Ends the waits whose page id is on neither stack. It must run after both stacks have their new
// content, or a page about to be put back would count as gone.
void Router::settlePendingResults()
{
    if (m_pendingResults.isEmpty()) return;
    QSet<quint64> shown;
    for (const PageEntry& page : m_root) shown.insert(page.id);
    for (const PageEntry& page : m_shell) shown.insert(page.id);
    for (auto it = m_pendingResults.begin(); it != m_pendingResults.end();) {
        if (shown.contains(it.key())) {
            ++it;
            continue;
        }
        // The shared pointer is copied before the erase, which destroys the map's own.
        const auto pending = it.value();
        it = m_pendingResults.erase(it);
        PendingResult::decide(pending, {});
    }
}

void Router::start() { go(m_config.initialLocation); }

// Brings a location to the one form in which locations are compared: a leading slash, no trailing
// slash, no fragment. "tasks/?a=1#x" becomes "/tasks?a=1".
QString Router::normalize(const QString& location)
{
    QUrl url(location.startsWith(QLatin1Char('/')) ? location : QLatin1Char('/') + location);
    QString path = url.path(QUrl::FullyEncoded);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    if (path.isEmpty()) path = QStringLiteral("/");
    QString text = path;
    if (url.hasQuery()) text += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    return text;
}

// Searches depth first and backs out of dead ends. chain, patterns and consumed grow and shrink
// together, so one index means the same route in all three; index is the first segment not yet
// used. For "/teams/7" with a child ":id" under "/teams", consumed ends as 1, 2 and id is "7". The
// first match in declaration order wins, so a fixed "new" must be listed before a sibling ":id".
bool Router::matchRoutes(const QList<RouteDef>& routes, const QStringList& segments, int index,
                         const QString& parentPath, bool underShell, QList<const RouteDef*>& chain,
                         QStringList& patterns, QList<int>& consumed, QHash<QString, QString>& params,
                         bool& shell) const
{
    for (const RouteDef& route : routes) {
        // A shell uses up no segments and hands its parent's pattern on. The shell flag is set
        // only once a route inside it has matched.
        if (route.isShell) {
            chain.append(&route);
            patterns.append(parentPath);
            consumed.append(index);
            if (matchRoutes(route.routes, segments, index, parentPath, true, chain, patterns, consumed, params,
                            shell)) {
                shell = true;
                return true;
            }
            chain.removeLast();
            patterns.removeLast();
            consumed.removeLast();
            continue;
        }
        const QString fullPattern = joinPattern(parentPath, route.pattern);
        const QStringList own = route.pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        // A pattern without segments, such as "/", passes here with nothing used: it matches the
        // location "/" itself and otherwise leads on to its children.
        if (index + own.size() > segments.size()) continue;
        QHash<QString, QString> found;
        bool ok = true;
        for (int i = 0; i < own.size() && ok; ++i) {
            const QString& part = own.at(i);
            const QString& segment = segments.at(index + i);
            if (part.startsWith(QLatin1Char(':'))) found.insert(part.mid(1), decodeSegment(segment));
            else ok = part == decodeSegment(segment);
        }
        if (!ok) continue;
        const int next = index + int(own.size());
        chain.append(&route);
        patterns.append(fullPattern);
        consumed.append(next);
        // Kept because a parameter found here may overwrite one of the same name from further out;
        // a dead end has to bring the outer value back.
        const auto saved = params;
        params.insert(found);
        // Once all segments are used the search ends here, without looking at the children.
        if (next == segments.size()) return true;
        if (matchRoutes(route.routes, segments, next, fullPattern, underShell, chain, patterns, consumed, params,
                        shell)) {
            return true;
        }
        params = saved;
        chain.removeLast();
        patterns.removeLast();
        consumed.removeLast();
    }
    return false;
}

RouteState Router::stateFor(const QUrl& url, const QVariant& extra) const
{
    RouteState state;
    state.location = url;
    state.path = url.path(QUrl::FullyDecoded);
    state.extra = extra;
    state.rawQuery = url.hasQuery() ? url.query(QUrl::FullyEncoded) : QString();
    const QUrlQuery query(url);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        // The first value of a repeated key is kept: "?a=1&a=2" gives "1". The full query remains
        // in rawQuery.
        if (!state.queryParameters.contains(key)) state.queryParameters.insert(key, value);
    }
    return state;
}

PageEntry Router::errorEntry(const QString& location) const
{
    PageEntry entry;
    entry.id = m_nextId++;
    entry.page = m_config.errorPage;
    entry.arguments.insert(QStringLiteral("location"), location);
    entry.transition = PageTransitionKind::plain;
    entry.location = location;
    entry.state = stateFor(QUrl(location), {});
    return entry;
}

Router::Resolution Router::resolve(const QString& location, const QVariant& extra) const
{
    return resolve(location, extra, true);
}

// Skips only the top-level redirect; redirects on the matched routes are still followed.
Router::Resolution Router::resolvePastTopLevelRedirect(const QString& location) const
{
    return resolve(location, {}, false);
}

// Each round matches the current location from scratch and ends in a redirect, an error page or
// the list of pages. The result has at least one page in every case, which apply() relies on when
// it takes the last one. The stacks are not touched here, though page ids are used up.
Router::Resolution Router::resolve(const QString& rawLocation, const QVariant& extra, bool topLevelRedirect) const
{
    Resolution result;
    QString location = normalize(rawLocation);
    for (;;) {
        const QUrl url(location);
        const QStringList segments = encodedSegments(url);
        QList<const RouteDef*> chain;
        QStringList patterns;
        QList<int> consumed;
        QHash<QString, QString> params;
        bool shell = false;
        const bool matched
            = matchRoutes(m_config.routes, segments, 0, QString(), false, chain, patterns, consumed, params, shell);

        RouteState state = stateFor(url, extra);
        state.pathParameters = params;
        if (matched) {
            // The innermost route that is not a shell gives the full pattern, for example
            // "/teams/:id" for "/teams/7".
            for (int i = patterns.size() - 1; i >= 0; --i) {
                if (!chain.at(i)->isShell) {
                    state.fullPath = patterns.at(i);
                    break;
                }
            }
        }
        state.pageKey = state.fullPath;

        // The top-level redirect first, then the matched chain's, outermost first. A redirect
        // to the location being matched means stay.
        std::optional<QString> target;
        // Both sides are in normal form, so a redirect to "/login/" while "/login" is being
        // matched counts as staying and does not start another round.
        auto consider = [&](const std::optional<QString>& r) {
            if (!r) return false;
            const QString normalized = normalize(*r);
            if (normalized == location) return false;
            target = normalized;
            return true;
        };
        // The top-level redirect is asked even when no route matched, so it can still lead an
        // unknown location elsewhere; the routes' own redirects need a matched chain.
        bool redirected = topLevelRedirect && m_config.topLevelRedirect && consider(m_config.topLevelRedirect(state));
        if (!redirected && matched) {
            for (const RouteDef* route : chain) {
                if (route->redirect && consider(route->redirect(state))) {
                    redirected = true;
                    break;
                }
            }
        }
        if (redirected) {
            // The limit itself is still allowed: with a limit of 5, the sixth redirect ends in the
            // error page. That page shows the location first asked for, while the result carries
            // the one reached.
            if (++result.redirects > m_config.redirectLimit) {
                result.error = true;
                result.location = location;
                result.pages = {errorEntry(rawLocation)};
                return result;
            }
            location = *target;
            continue;
        }

        result.location = location;
        if (!matched) {
            result.error = true;
            result.pages = {errorEntry(location)};
            return result;
        }
        result.underShell = shell;
        for (int i = 0; i < chain.size(); ++i) {
            const RouteDef* route = chain.at(i);
            // Shells and routes without a builder take part in matching and redirects but give no
            // page, so the page list can be shorter than the chain.
            if (route->isShell || !route->builder) continue;
            RouteState own = state;
            own.pageKey = patterns.at(i);
            QString ownLocation;
            // Only the innermost page gets the query and the extra. For "/teams/7?tab=x" the page
            // of "/teams" gets the location "/teams" with neither, but it still sees every path
            // parameter, including id.
            if (i == chain.size() - 1) {
                ownLocation = location;
            } else {
                // A parent page stands for the part of the path it matched.
                ownLocation = QLatin1Char('/') + segments.mid(0, consumed.at(i)).join(QLatin1Char('/'));
                own.location = QUrl(ownLocation);
                own.path = own.location.path(QUrl::FullyDecoded);
                own.queryParameters.clear();
                own.rawQuery.clear();
                own.extra = {};
            }
            const PageSpec spec = route->builder(own);
            PageEntry entry;
            entry.id = m_nextId++;
            entry.page = spec.page;
            entry.arguments = spec.arguments;
            entry.transition = route->transition;
            entry.state = own;
            entry.location = ownLocation;
            result.pages.append(entry);
        }
        // The location matched, but no route in its chain builds a page. The error page goes on
        // the root stack, so the shell flag is taken back.
        if (result.pages.isEmpty()) {
            result.error = true;
            result.underShell = false;
            result.pages = {errorEntry(location)};
        }
        return result;
    }
}

// Tells the observers how the shell stack changed. The two lists matter only for a whole new stack
// and, for a replace, to say whether there was a page before.
void Router::notifyShell(const QList<PageEntry>& before, const QList<PageEntry>& after, const QString& operation)
{
    if (m_config.shellObservers.isEmpty()) return;
    if (operation == QLatin1String("push")) {
        for (auto* o : m_config.shellObservers) o->didPush();
        return;
    }
    if (operation == QLatin1String("pop")) {
        for (auto* o : m_config.shellObservers) o->didPop();
        return;
    }
    if (operation == QLatin1String("replace")) {
        for (auto* o : m_config.shellObservers) o->didReplace(!before.isEmpty());
        return;
    }
    // A whole new stack: pages that stay keep their place; the rest are removed, then the
    // new ones pushed.
    int common = 0;
    while (common < before.size() && common < after.size() && before.at(common).id == after.at(common).id) ++common;
    // Removals run from the top down, before the pushes. With ids 1, 2, 3 before and 1, 4 after,
    // page 1 stays and each observer gets two didRemove() calls and one didPush().
    for (int i = before.size() - 1; i >= common; --i) {
        for (auto* o : m_config.shellObservers) o->didRemove();
    }
    for (int i = common; i < after.size(); ++i) {
        for (auto* o : m_config.shellObservers) o->didPush();
    }
}

void Router::makeControllers()
{
    if (!m_makeController) return;
    for (QList<PageEntry>* stack : {&m_root, &m_shell}) {
        for (PageEntry& entry : *stack) {
            // Entries that already have a controller keep it, so a page that stays on a stack
            // through a change is not given a new one.
            if (!entry.controller) entry.controller = m_makeController(entry);
        }
    }
}

// Puts resolved pages on the stacks as the operation asks. rootOp and shellOp say what is
// announced for each stack, and an empty one means no signal for it. They can differ from the
// operation, as when a push inside the shell leaves the root stack alone.
void Router::apply(const Resolution& resolution, const QString& operation)
{
    // Copied before the change, since notifyShell() compares the old stack with the new one.
    const QList<PageEntry> oldShell = m_shell;
    const QList<PageEntry> pages = resolution.pages;
    QString rootOp = operation;
    QString shellOp;

    auto shellHostIndex = [this] {
        for (int i = 0; i < m_root.size(); ++i) {
            if (m_root.at(i).isShellHost) return i;
        }
        return -1;
    };
    auto makeHost = [this, &pages] {
        PageEntry host;
        host.id = m_nextId++;
        host.page = QStringLiteral("ShellHost");
        host.isShellHost = true;
        host.location = pages.constLast().location;
        host.state = pages.constLast().state;
        return host;
    };

    if (operation == QLatin1String("set")) {
        if (resolution.underShell) {
            // Pages already on the shell with the same location and page stay where they are.
            QList<PageEntry> next;
            for (int i = 0; i < pages.size(); ++i) {
                // Lower pages keep their entry, and with it their id, state and controller; the
                // last page is replaced even if nothing about it differs, so it gets the new query
                // and extra. Going from "/teams/7" to "/teams/8" keeps the entry of "/teams".
                if (i < m_shell.size() && i == next.size() && m_shell.at(i).location == pages.at(i).location
                    && m_shell.at(i).page == pages.at(i).page && i < pages.size() - 1) {
                    next.append(m_shell.at(i));
                } else {
                    next.append(pages.at(i));
                }
            }
            const int host = shellHostIndex();
            // The host survives only when it is the sole page of the root; then just the shell
            // stack is announced. Otherwise a new host takes the place of the whole root stack.
            const bool keepHost = host == 0 && m_root.size() == 1;
            if (!keepHost) {
                m_root = {makeHost()};
            }
            m_root.first().location = pages.constLast().location;
            m_shell = next;
            shellOp = QStringLiteral("set");
            rootOp = keepHost ? QString() : QStringLiteral("set");
        } else {
            m_root = pages;
            if (!m_shell.isEmpty()) shellOp = QStringLiteral("set");
            m_shell.clear();
        }
    } else if (operation == QLatin1String("push") || operation == QLatin1String("replace")) {
        // Only the innermost page is added; the pages of its parent routes are used by "set"
        // alone.
        const PageEntry page = pages.constLast();
        const bool replacing = operation == QLatin1String("replace");
        if (resolution.underShell) {
            const int host = shellHostIndex();
            if (host >= 0) {
                // Root pages above the host would cover the new shell page, so they are cut off.
                // More than one may go, hence "set" for the root.
                if (host != m_root.size() - 1) {
                    m_root = m_root.mid(0, host + 1);
                    rootOp = QStringLiteral("set");
                } else {
                    rootOp.clear();
                }
                if (replacing && !m_shell.isEmpty()) m_shell.removeLast();
                m_shell.append(page);
                shellOp = operation;
            } else {
                // There is no host yet, so one is created on top of the root, or in place of its
                // top page when replacing, with the new page as its only content.
                if (replacing && m_root.size() > 1) m_root.removeLast();
                else if (replacing) m_root.clear();
                m_root.append(makeHost());
                m_shell = {page};
                shellOp = QStringLiteral("set");
            }
        } else {
            if (replacing && !m_root.isEmpty()) {
                // Replacing the host takes its shell pages along, and this has to be announced for
                // the shell as well.
                if (m_root.constLast().isShellHost) {
                    m_shell.clear();
                    shellOp = QStringLiteral("set");
                }
                m_root.removeLast();
            }
            m_root.append(page);
        }
    }
    const int host = shellHostIndex();
    // The host's location mirrors that of the top shell page.
    if (host >= 0 && !m_shell.isEmpty()) m_root[host].location = m_shell.constLast().location;
    makeControllers();
    // From here on both stacks are final, so observers and slots that read the current page see
    // the new one. Waits are settled before the signals, but their coroutines resume only on a
    // later turn.
    if (!shellOp.isEmpty()) notifyShell(oldShell, m_shell, shellOp);
    settlePendingResults();
    if (!rootOp.isEmpty()) Q_EMIT rootStackChanged(rootOp);
    if (!shellOp.isEmpty()) Q_EMIT shellStackChanged(shellOp);
    Q_EMIT routeChanged();
}

void Router::go(const QString& location, const QVariant& extra)
{
    // The guard is asked before anything is resolved, so a refused change runs no redirect and no
    // builder.
    if (!mayChangeTo(LeaveRequest::Kind::go, location, extra)) return;
    apply(resolve(location, extra), QStringLiteral("set"));
}

void Router::push(const QString& location, const QVariant& extra)
{
    // On an empty stack the location is set instead of pushed, which also brings the pages of its
    // parent routes. Otherwise a push does not ask the leave guard.
    if (m_root.isEmpty()) return go(location, extra);
    apply(resolve(location, extra), QStringLiteral("push"));
}

void Router::replace(const QString& location, const QVariant& extra)
{
    if (m_root.isEmpty()) return go(location, extra);
    if (!mayChangeTo(LeaveRequest::Kind::replace, location, extra)) return;
    apply(resolve(location, extra), QStringLiteral("replace"));
}

// Tells only whether there is a page to go back to; the guard is not asked, so pop() can still
// refuse.
bool Router::canPop() const
{
    if (!m_root.isEmpty() && m_root.constLast().isShellHost && m_shell.size() > 1) return true;
    return m_root.size() > 1;
}

void Router::setLeaveGuard(QObject* owner, const QString& location, LeaveGuard guard)
{
    // There is one guard at a time, and a new one displaces the former whoever owns it. The
    // location is compared with currentPath(), so it has to be given without a query. The empty
    // last member leaves go() and replace() unguarded.
    m_leaveGuard = {owner, normalize(location), std::move(guard), {}};
}

void Router::setLocationGuard(QObject* owner, const QString& location, LocationGuard guard)
{
    LocationGuard everyLeave = guard;
    // Lets mayLeave() ask the same guard for a step back, with a default LeaveRequest, while go()
    // and replace() pass it their own request.
    LeaveGuard stepBack = [everyLeave] { return everyLeave(LeaveRequest{}); };
    m_leaveGuard = {owner, normalize(location), std::move(stepBack), std::move(everyLeave)};
}

bool Router::mayChangeTo(LeaveRequest::Kind kind, const QString& location, const QVariant& extra)
{
    if (!m_leaveGuard.owner || !m_leaveGuard.everyLeave || currentPath() != m_leaveGuard.location) return true;
    // Staying on the guarded location is no leave.
    QString target = normalize(location);
    const int q = target.indexOf(QLatin1Char('?'));
    if (q >= 0) target.truncate(q);
    // With "/notes/3" guarded, "/notes/3?edit=1" passes without a question. The target is compared
    // as requested, before any redirect is followed.
    if (target == m_leaveGuard.location) return true;
    const LocationGuard guard = m_leaveGuard.everyLeave; // the guard may replace itself while it runs
    return guard(LeaveRequest{kind, location, extra});
}

// Carries out a request without asking the guard, so a guard that refused can have the same
// request followed later. A step back does nothing here, as it has no location to resolve.
void Router::follow(const LeaveRequest& request)
{
    if (request.kind == LeaveRequest::Kind::stepBack) return;
    const Resolution resolution = resolve(request.location, request.extra);
    if (request.kind == LeaveRequest::Kind::replace && !m_root.isEmpty()) apply(resolution, QStringLiteral("replace"));
    else apply(resolution, QStringLiteral("set"));
}

void Router::clearLeaveGuard(const QObject* owner)
{
    // Only the current owner can clear the guard: a page cleaning up late does not remove the one
    // a newer page has set.
    if (m_leaveGuard.owner == owner) m_leaveGuard = {};
}

bool Router::mayLeave()
{
    // A page pushed for its result has no location, so the guard of the page beneath is not its.
    if (const PageEntry* top = currentPage(); top && top->awaitsResult) return true;
    // A guard speaks only for its page: while its owner lives and its location is the current one.
    if (!m_leaveGuard.owner || !m_leaveGuard.guard || currentPath() != m_leaveGuard.location) return true;
    const LeaveGuard guard = m_leaveGuard.guard; // the guard may replace itself while it runs
    return guard();
}

bool Router::pop()
{
    if (!mayLeave()) return false;
    return popTop();
}

// Goes back one page without asking the guard: first inside the shell while it has more than one
// page, then on the root. The last shell page is not popped alone; it goes together with its host.
bool Router::popTop()
{
    if (!m_root.isEmpty() && m_root.constLast().isShellHost && m_shell.size() > 1) {
        m_shell.removeLast();
        m_root.last().location = m_shell.constLast().location;
        settlePendingResults();
        for (auto* o : m_config.shellObservers) o->didPop();
        Q_EMIT shellStackChanged(QStringLiteral("pop"));
        Q_EMIT routeChanged();
        return true;
    }
    if (m_root.size() > 1) {
        // Both flags are read before the entry is removed, as they decide what is announced
        // afterwards.
        const bool wasHost = m_root.constLast().isShellHost;
        const bool wasPushedForResult = m_root.constLast().awaitsResult;
        m_root.removeLast();
        settlePendingResults();
        if (wasHost) {
            const QList<PageEntry> old = m_shell;
            m_shell.clear();
            notifyShell(old, m_shell, QStringLiteral("set"));
            Q_EMIT shellStackChanged(QStringLiteral("set"));
        }
        Q_EMIT rootStackChanged(QStringLiteral("pop"));
        // The location stays what it was when the page that leaves had none of its own.
        if (!wasPushedForResult) Q_EMIT routeChanged();
        return true;
    }
    // The only page of the root stays, and the caller learns that nothing was popped.
    return false;
}

// Resolves the current location again, for when what the redirects depend on has changed. The
// stacks are rebuilt only if this leads to another location or if the error page would appear or
// disappear; otherwise the pages keep their entries. The leave guard is not asked.
void Router::refresh()
{
    const PageEntry* page = currentPage();
    if (!page) return;
    const QString location = currentLocation();
    const Resolution resolution = resolve(location, page->state.extra);
    if (resolution.location != normalize(location) || resolution.error != (page->page == m_config.errorPage)) {
        apply(resolution, QStringLiteral("set"));
    }
}

// Points into one of the stacks, so the pointer holds only until that stack next changes; null
// means that no page has been set yet.
const PageEntry* Router::currentPage() const
{
    if (m_root.isEmpty()) return nullptr;
    if (m_root.constLast().isShellHost && !m_shell.isEmpty()) return &m_shell.constLast();
    return &m_root.constLast();
}

QString Router::currentLocation() const
{
    const PageEntry* page = currentPage();
    return page ? page->location : QString();
}

QString Router::currentPath() const
{
    const QString location = currentLocation();
    const int q = location.indexOf(QLatin1Char('?'));
    return q < 0 ? location : location.left(q);
}

// Compares the bare type name, without pointer mark or namespace: "models::Task*" is matched by
// "Task", so typeName must be given without a namespace. An invalid variant matches nothing.
bool extraIsOfType(const QVariant& extra, const char* typeName)
{
    if (!extra.isValid()) return false;
    QByteArray name = extra.metaType().name();
    if (name.endsWith('*')) name.chop(1);
    const int colons = name.lastIndexOf("::");
    if (colons >= 0) name = name.mid(colons + 2);
    return name == typeName;
}
