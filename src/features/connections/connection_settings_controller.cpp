/*
 * Drives the settings page of one connection from two copies of its stream settings: m_saved, as
 * last loaded or saved, and m_working, which the edits change. load() fills both, each edit
 * replaces m_working, dirty() compares the two, and runSave() sends m_working and then sets both
 * from the reply. State changes end in publish(), which refreshes the two row models and emits
 * changed, so the getters are read again. The network work runs in detached coroutines that can
 * outlive the page, so each holds a QPointer and checks it after every wait before touching
 * members.
 */
#include "features/connections/connection_settings_controller.h"

#include "app/toast_queue.h"
#include "app/web_auth_session.h"
#include "features/connections/connection_settings_service.h"
#include "net/error_translator.h"
#include "routing/router.h"
#include "services/connections/oauth_connection_service.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

#include <QPointer>
#include <QSet>

namespace {

// A missing, null or empty argument all become nullopt, so callers need to test only for presence.
// load() relies on this: an empty connectionId leads to the lookup by product instead.
std::optional<QString> settingsArgument(const QVariantMap& arguments, const char* key)
{
    const QVariant value = arguments.value(QLatin1String(key));
    if (!value.isValid() || value.isNull()) return std::nullopt;
    const QString text = value.toString();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

// The match is case-sensitive and covers two spellings. runReconnect uses it for errors that carry
// the cancellation only in their text.
bool settingsIsCancel(const QString& text)
{
    return text.contains(QLatin1String("CANCELED")) || text.contains(QLatin1String("cancelled"));
}

QString settingsAgoUnit(qint64 n, const char* unit)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(unit) + (n == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" ago");
}

} // namespace

bool isNotWizardRoute(const PageEntry& entry) { return !entry.routeName.startsWith(QLatin1String("wizard:")); }

// Each step divides whole numbers and drops the rest, so ages round down: 7199 seconds are 119
// minutes and read "1 hour ago", and 90000 seconds are 25 hours and read "1 day ago". A negative
// age, from a clock that was set back, falls under the first case.
QString humanizeAgo(qint64 s)
{
    if (s < 30) return QStringLiteral("just now");
    if (s < 60) return QString::number(s) + QStringLiteral(" seconds ago");
    const qint64 minutes = s / 60;
    if (minutes < 60) return settingsAgoUnit(minutes, "minute");
    const qint64 hours = minutes / 60;
    if (hours < 24) return settingsAgoUnit(hours, "hour");
    return settingsAgoUnit(hours / 24, "day");
}

// --- rows ---

int ConnectionSettingsRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant ConnectionSettingsRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Row& r = m_rows.at(index.row());
    switch (role) {
    case IdRole: return r.id;
    case LabelRole: return r.label;
    case DescriptionRole: return r.description;
    case OnRole: return r.on;
    default: return {};
    }
}

QHash<int, QByteArray> ConnectionSettingsRowsModel::roleNames() const
{
    // The id is exposed as "rowId" because id is a reserved word for objects in QML.
    return {{IdRole, "rowId"}, {LabelRole, "label"}, {DescriptionRole, "description"}, {OnRole, "on"}};
}

// Brings the model to the given rows with as little disturbance as it can. With an equal row
// count, just the rows that differ are announced, so a toggle updates one delegate and the view
// keeps its position. A different count resets the whole model.
void ConnectionSettingsRowsModel::apply(QList<Row> rows)
{
    if (rows.size() == m_rows.size()) {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows[i] == m_rows[i]) continue;
            m_rows[i] = rows[i];
            Q_EMIT dataChanged(index(int(i)), index(int(i)));
        }
        // The count is the same here, so countChanged is not emitted.
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    Q_EMIT countChanged();
}

// --- the page ---

ConnectionSettingsPageController::Inputs ConnectionSettingsPageController::Inputs::fromArguments(const QVariantMap& arguments)
{
    // Without the two flags a page counts as connected and as not first-time, which is the plain
    // settings case.
    Inputs in;
    in.title = arguments.value(QStringLiteral("title")).toString();
    in.connectionId = settingsArgument(arguments, "connectionId");
    in.provider = settingsArgument(arguments, "provider");
    in.product = settingsArgument(arguments, "product");
    in.isConnected = arguments.value(QStringLiteral("isConnected"), true).toBool();
    in.isFirstTime = arguments.value(QStringLiteral("isFirstTime"), false).toBool();
    return in;
}

ConnectionSettingsPageController::ConnectionSettingsPageController(Deps deps, Inputs inputs, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_in(std::move(inputs))
{
    // The members are already initialised here, which the load needs: it reads m_deps and m_in at
    // once, before its first wait.
    reload();
}

ConnectionSettingsPageController::~ConnectionSettingsPageController() = default;

// The order of the tests matters. A reload keeps the old m_working, so loading and failure must be
// tested before the stream itself, or the old form would stay on screen.
ConnectionSettingsPageController::View ConnectionSettingsPageController::view() const
{
    if (m_loading) return View::Loading;
    if (m_loadFailed) return View::Error;
    if (!m_working) return View::NoStream;
    if (!m_in.isConnected) return View::NotConnected;
    return View::Form;
}

// The product comes from the page's inputs but the provider from the loaded stream, so there is no
// catalogue until a stream is there.
QList<TrackingSurface> ConnectionSettingsPageController::catalogue() const
{
    if (!m_working) return {};
    return trackingSurfacesFor(m_in.product.value_or(QString()), m_working->provider);
}

// Collects the facts and leaves the choice of cards to decideConnectionSettingsCards. The show
// getters each call this anew, so they follow m_working without any cached state.
ConnectionSettingsCards ConnectionSettingsPageController::cards() const
{
    ConnectionSettingsFacts f;
    f.firstTime = m_in.isFirstTime;
    f.connected = m_in.isConnected;
    if (m_working) {
        f.messaging = m_working->messagingBehavior;
        f.webhookKind = m_working->isWebhookKind();
        f.pollKind = m_working->isPollKind();
        f.hasId = m_working->id.has_value();
        f.hasRules = !m_working->boundDecisions.isEmpty();
    }
    f.hasSurfaces = !catalogue().isEmpty();
    return decideConnectionSettingsCards(f);
}

QString ConnectionSettingsPageController::headerLine() const
{
    return m_working && m_working->isWebhookKind() ? QStringLiteral("Tell me how often I should tap you on the shoulder when things happen here.")
                                                   : QStringLiteral("Tell me how often I should check in on this for you.");
}

QString ConnectionSettingsPageController::sourceLine() const
{
    if (!m_working || !m_working->id) return {};
    return m_working->source.isEmpty() ? m_working->provider : m_working->provider + QStringLiteral(" · ") + m_working->source;
}

QString ConnectionSettingsPageController::noStreamText() const
{
    return QStringLiteral("Once ") + m_in.title
           + QStringLiteral(" starts sending me events, this is where you'll tune how often I tell you about them.");
}

QString ConnectionSettingsPageController::notConnectedText() const
{
    if (m_working && m_working->messagingBehavior)
        return QStringLiteral("Connect ") + m_in.title
               + QStringLiteral(" and I'll take it from there: urgent messages get flagged to you right away, everything else is "
                                "drafted into one hourly summary, and no reply ever goes out without your approval.");
    return QStringLiteral("Connect ") + m_in.title + QStringLiteral(" and I'll start keeping an eye on it for you.");
}

// The first match wins: a running sync, then the last sync started from this page, then the
// stream's failed state. The age is worked out at each read from the injected clock.
QString ConnectionSettingsPageController::statusLine() const
{
    if (m_syncing) return QStringLiteral("Syncing…");
    if (m_lastSync) return QStringLiteral("Synced ") + humanizeAgo(m_lastSync->secsTo(m_deps.clock.now()));
    if (failing()) return QStringLiteral("I can't reach this account right now");
    return QStringLiteral("I'm watching this account");
}

bool ConnectionSettingsPageController::dirty() const
{
    if (!m_saved || !m_working) return false;
    const ConnectionStreamSettings& a = *m_saved;
    const ConnectionStreamSettings& b = *m_working;
    if (a.webhookMode != b.webhookMode || a.aggregationWindowMinutes != b.aggregationWindowMinutes
        || a.cadenceMinutes != b.cadenceMinutes || a.status != b.status)
        return true;
    // Surfaces are compared as sets, so switching one off and on again, which moves its id to the
    // end, does not count as a change. Equal sizes plus one-way containment are enough as long as
    // no id is repeated, and toggleSurface appends an id only when it is absent.
    if (a.watchedSurfaces.size() != b.watchedSurfaces.size()) return true;
    const QSet<QString> left(a.watchedSurfaces.cbegin(), a.watchedSurfaces.cend());
    for (const QString& id : b.watchedSurfaces)
        if (!left.contains(id)) return true;
    return false;
}

bool ConnectionSettingsPageController::canSave() const
{
    // First-time setup can be saved without an edit, since saving is what starts the watching. The
    // id is required because runSave dereferences it.
    return !m_saving && m_working && m_working->id && (m_in.isFirstTime || dirty());
}

// Call this after every change of state. The row models are updated before changed is emitted, so
// a handler of that signal finds rows that match the getters.
void ConnectionSettingsPageController::publish()
{
    QList<ConnectionSettingsRowsModel::Row> surfaceRows;
    // Dereferencing m_working in the loop is fine because catalogue() is empty without it. Watched
    // ids that the catalogue does not list get no row but stay in m_working, and so are still
    // saved.
    for (const TrackingSurface& s : catalogue())
        surfaceRows << ConnectionSettingsRowsModel::Row{s.id, s.label, s.description, m_working->watchedSurfaces.contains(s.id)};
    m_surfaces.apply(std::move(surfaceRows));
    QList<ConnectionSettingsRowsModel::Row> ruleRows;
    if (m_working)
        for (const BoundDecisionSummary& d : m_working->boundDecisions) ruleRows << ConnectionSettingsRowsModel::Row{d.id, d.summary, d.scope, false};
    m_rules.apply(std::move(ruleRows));
    Q_EMIT changed();
}

void ConnectionSettingsPageController::reload()
{
    m_loading = true;
    m_loadFailed = false;
    publish();
    detach(load(), QStringLiteral("[ConnectionSettingsPage] load"));
}

QCoro::Task<void> ConnectionSettingsPageController::load()
{
    // Each load takes the next run number. If reload() is called again while this one waits, the
    // numbers differ and the older answer is dropped, whichever arrives first.
    const quint64 mine = ++m_loadRun;
    QPointer<ConnectionSettingsPageController> self(this);
    std::optional<ConnectionStreamSettings> loaded;
    bool failed = false;
    try {
        if (m_in.connectionId) {
            auto read = ConnectionSettingsService::fetchByConnectionId(m_deps.http, *m_in.connectionId);
            loaded = co_await std::move(read);
        } else {
            auto read = ConnectionSettingsService::fetchByProduct(m_deps.http, m_in.product.value_or(QString()), m_in.provider.value_or(QString()));
            loaded = co_await std::move(read);
        }
    } catch (const std::exception&) {
        failed = true;
    }
    // The page may have been destroyed during the wait, so self is tested before any member is
    // read, and members are reached through it from here on.
    if (!self || mine != self->m_loadRun) co_return;
    if (failed) {
        // m_saved and m_working are not touched on failure; view() shows the error because
        // m_loadFailed is tested before the stream.
        self->m_loadFailed = true;
        self->m_loading = false;
        self->publish();
        co_return;
    }
    if (loaded && self->m_in.isFirstTime) {
        // The preset reads the catalogue of the page's product and of the fetched provider.
        QStringList preset;
        for (const TrackingSurface& s : trackingSurfacesFor(self->m_in.product.value_or(QString()), loaded->provider))
            if (s.defaultOn) preset << s.id;
        // In copyWith, nullopt keeps the current value. The first-time setup therefore keeps the
        // mode and the cadence, sets the window to 5 minutes and replaces the watched surfaces
        // with the default ones.
        loaded = loaded->copyWith(std::nullopt, 5, std::nullopt, preset);
    }
    // Both copies get the same value, the first-time preset included, so dirty() starts out false
    // and canSave() needs its separate first-time case.
    self->m_saved = loaded;
    self->m_working = loaded;
    self->m_loading = false;
    if (loaded) self->m_windowText = QString::number(loaded->aggregationWindowMinutes);
    self->publish();
}

// Works on a copy of the id list and puts a new settings value into m_working; m_saved stays as it
// is, so dirty() can see the difference.
void ConnectionSettingsPageController::toggleSurface(const QString& id)
{
    if (!m_working) return;
    QStringList surfaces = m_working->watchedSurfaces;
    if (surfaces.contains(id)) surfaces.removeAll(id);
    else surfaces << id;
    m_working = m_working->copyWith(std::nullopt, std::nullopt, std::nullopt, surfaces);
    publish();
}

void ConnectionSettingsPageController::setMode(const QString& mode)
{
    // Anything but these two exact mode strings is ignored, so no other mode can reach the save
    // from here.
    if (!m_working || (mode != QLatin1String("REALTIME") && mode != QLatin1String("AGGREGATED"))) return;
    m_working = m_working->copyWith(mode);
    publish();
}

void ConnectionSettingsPageController::editWindow(const QString& text)
{
    // The raw text is stored first, so the field can be empty or out of range while the user
    // types. The window then keeps its last valid value: after "30", clearing the field leaves 30
    // in m_working, and that is what a save would send.
    m_windowText = text;
    bool ok = false;
    const int minutes = text.toInt(&ok);
    if (m_working && ok && minutes >= 1 && minutes <= 1440) m_working = m_working->copyWith(std::nullopt, minutes);
    publish();
}

void ConnectionSettingsPageController::setCadence(int minutes)
{
    if (!m_working) return;
    // Setting the cadence back to the saved number makes dirty() false again if nothing else
    // differs.
    m_working = m_working->copyWith(std::nullopt, std::nullopt, minutes);
    publish();
}

void ConnectionSettingsPageController::save()
{
    // This guard is what lets runSave dereference m_working and its id without testing them. It
    // also stops a second save while one is running.
    if (!canSave()) return;
    detach(runSave(), QStringLiteral("[ConnectionSettingsPage] save"));
}

// Sends the settings, on first-time setup also attaches the dashboard widget, and then adopts the
// reply, shows a toast and leaves any wizard pages. m_saving stays true through both requests, so
// canSave() is false until the end.
QCoro::Task<void> ConnectionSettingsPageController::runSave()
{
    QPointer<ConnectionSettingsPageController> self(this);
    m_saving = true;
    publish();
    // The request is built from this copy, which lives in the coroutine, so edits made during the
    // wait do not change what is sent.
    const ConnectionStreamSettings w = *m_working;
    std::optional<ConnectionSettingsService::PatchResult> patched;
    std::exception_ptr failure;
    try {
        auto sending = ConnectionSettingsService::patch(m_deps.http, *w.id, w.webhookMode, w.aggregationWindowMinutes, w.cadenceMinutes, w.status,
                                                        w.watchedSurfaces);
        patched = co_await std::move(sending);
    } catch (...) {
        // The exception is kept rather than handled here, because self has to be tested before the
        // page and its toasts can be used.
        failure = std::current_exception();
    }
    if (!self) co_return;
    // patched is empty exactly when something was thrown, so failure is set here. The working copy
    // is left alone, so the edits remain and can be saved again.
    if (!patched) {
        self->m_saving = false;
        self->publish();
        self->m_deps.toasts.show(QStringLiteral("Could not save"), friendlyErrorMessage(failure), ToastVariant::error);
        co_return;
    }
    std::optional<AttachedWidget> attached;
    if (self->m_in.isFirstTime && patched->settings.id) {
        try {
            auto attaching = ConnectionSettingsService::attachWidget(self->m_deps.http, *patched->settings.id, self->m_in.title);
            attached = co_await std::move(attaching);
        } catch (const std::exception& error) {
            // A failed attach is just logged: the settings are already stored by then. It shows in
            // the toast title, which falls back to "Watching" with the page's title.
            qCDebug(lcNet).noquote() << QStringLiteral("[ConnectionSettingsPage] attachWidget failed: ") + QString::fromUtf8(error.what());
        }
        // The attach was a second wait, so the page has to be tested again.
        if (!self) co_return;
    }
    // Both copies take the settings from the reply rather than those sent, so the page shows what
    // the server returned and dirty() is false.
    self->m_saved = patched->settings;
    self->m_working = patched->settings;
    self->m_saving = false;
    self->publish();
    QString title = QStringLiteral("Saved");
    if (self->m_in.isFirstTime) {
        title = attached && attached->isNew() ? QStringLiteral("I'll watch ") + self->m_in.title + QStringLiteral(" on your dashboard.")
                                              : QStringLiteral("Watching ") + self->m_in.title + QLatin1Char('.');
    }
    const QString message = patched->adjustment ? patched->adjustment->message : QString();
    self->m_deps.toasts.show(title, message, ToastVariant::success, {}, message.isEmpty() ? 4000 : 6000);
    Router* router = self->m_deps.router ? self->m_deps.router() : nullptr;
    // The predicate holds for wizard routes, so the set-up steps on top are popped and the first
    // other page stays. This comes last because popping may remove this very page, and nothing
    // after it uses self.
    if (router && router->canPop()) router->popWhile([](const PageEntry& entry) { return !isNotWizardRoute(entry); });
}

void ConnectionSettingsPageController::syncNow()
{
    // The sync needs the id the page was opened with; a page found by product has none, so the
    // user is told where to start instead.
    if (!m_in.connectionId) {
        m_deps.toasts.show(QStringLiteral("I don't know which account to sync"),
                    QStringLiteral("Open this from the connections list so I can sync the right one."), ToastVariant::warning);
        return;
    }
    if (m_syncing) return;
    detach(runSync(), QStringLiteral("[ConnectionSettingsPage] sync"));
}

QCoro::Task<void> ConnectionSettingsPageController::runSync()
{
    QPointer<ConnectionSettingsPageController> self(this);
    m_syncing = true;
    publish();
    // Both outcomes are handled below through this flag, once self has been tested, which is why
    // the catch block is empty.
    bool done = false;
    try {
        auto syncing = ConnectionSettingsService::syncNow(m_deps.http, *m_in.connectionId);
        co_await std::move(syncing);
        done = true;
    } catch (const std::exception&) {
    }
    if (!self) co_return;
    self->m_syncing = false;
    if (done) {
        // Set on success alone, so a failed sync keeps the earlier time. The status line then
        // reads "Synced just now".
        self->m_lastSync = self->m_deps.clock.now();
        self->m_deps.toasts.show(QStringLiteral("I'm pulling the latest now"), {}, ToastVariant::success);
    } else {
        self->m_deps.toasts.show(QStringLiteral("I couldn't kick off a sync"), QStringLiteral("Please try again in a moment."), ToastVariant::error);
    }
    self->publish();
}

void ConnectionSettingsPageController::reconnect()
{
    // A stream is required because the sign-in takes its provider from it, and a second call
    // during a running reconnect does nothing.
    if (!m_working || m_reconnecting) return;
    detach(runReconnect(), QStringLiteral("[ConnectionSettingsPage] reconnect"));
}

// Has three outcomes: an exception leaves result empty, a result may report success, or it may
// report another status along with a message. Only success loads the page again.
QCoro::Task<void> ConnectionSettingsPageController::runReconnect()
{
    QPointer<ConnectionSettingsPageController> self(this);
    m_reconnecting = true;
    publish();
    std::optional<OAuthConnectionService::ConnectResult> result;
    QString failure;
    bool windowClosed = false;
    try {
        auto connecting = OAuthConnectionService::connect(m_deps.oauth, m_working->provider, m_in.product);
        result = co_await std::move(connecting);
    } catch (const WebAuthError& error) {
        // A closed sign-in window is recognised by the error's kind; other errors are checked by
        // their text further down.
        windowClosed = error.kind() == WebAuthError::Kind::canceled;
        failure = QString::fromUtf8(error.what());
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self) co_return;
    self->m_reconnecting = false;
    self->publish();
    if (!result) {
        // A cancellation stays silent, since the user chose it; other failures show a toast.
        if (!windowClosed && !settingsIsCancel(failure)) self->m_deps.toasts.show(QStringLiteral("Reconnect didn't complete"), QStringLiteral("Please try again."), ToastVariant::error);
        co_return;
    }
    if (result->value(QStringLiteral("status")) == QLatin1String("success")) {
        self->m_deps.toasts.show(QStringLiteral("Back online"), {}, ToastVariant::success);
        // The stream is read again, so the failed state shown on the page comes from the server
        // and is not simply assumed to be cleared.
        self->reload();
    } else {
        self->m_deps.toasts.show(QStringLiteral("Reconnect didn't complete"), result->value(QStringLiteral("message")), ToastVariant::error);
    }
}

void ConnectionSettingsPageController::openRule(const QString& id)
{
    // The router function may be unset or return null; in either case nothing happens.
    if (Router* router = m_deps.router ? m_deps.router() : nullptr) router->push(QStringLiteral("/decisions/") + pathSegment(id));
}

void ConnectionSettingsPageController::close()
{
    // Closes the top page with an empty result, and does nothing when there is no router.
    if (Router* router = m_deps.router ? m_deps.router() : nullptr) router->closeTop(QVariant());
}
