/*
 * Drives a sheet that lists a product's connected accounts, where each row loads its own stream
 * state and runs its own sync or reconnect. The sheet creates the rows as its children and starts
 * their loads in its constructor, so they are deleted together with it. Row work runs in
 * coroutines that can outlast the row, so after a wait they go through a QPointer and stop if the
 * row is gone. Sync and reconnect exclude each other through two flags, and reconnect also needs a
 * loaded stream because it takes the provider from there.
 */
#include "features/connections/manage_accounts_sheet.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "app/web_auth_session.h"
#include "features/connections/connection_settings_service.h"
#include "services/connections/oauth_connect_launcher.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <stdexcept>

namespace {
// The match is case-sensitive. A text that matches keeps the reconnect from showing its error
// toast.
bool manageIsCancel(const QString& text)
{
    return text.contains(QLatin1String("CANCELED")) || text.contains(QLatin1String("cancelled"));
}
// The root's client; with the root gone, a call fails like a request that could not be sent.
DioClient& rowClient(const QPointer<AppServices>& services)
{
    // The load and the sync call this inside their try blocks, so the throw ends in their catch
    // and not in the detached task.
    if (!services) throw std::runtime_error("the composition root has gone");
    return services->http();
}

} // namespace

ManageAccountRowModel::ManageAccountRowModel(Deps deps, ProductConnectionAccount account, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_account(std::move(account))
{
}

QString ManageAccountRowModel::secondLine() const
{
    // Without a label, label() already falls back to the provider id, and a second line would
    // repeat it. Label "Acme" with id "123" gives "123"; label "123" with id "123" gives nothing.
    if (!m_account.accountLabel || *m_account.accountLabel == m_account.providerAccountId) return {};
    return m_account.providerAccountId;
}

QString ManageAccountRowModel::notice() const
{
    // A failed stream wins over a recent sync: the row keeps asking for access even when
    // m_lastSyncedAt is set.
    if (failed()) return QStringLiteral("Re-grant access so I can keep watching for you. I'll pick up where I left off.");
    if (m_lastSyncedAt) return QStringLiteral("Pulled fresh just now");
    return {};
}

void ManageAccountRowModel::load() { detach(loadStream(), QStringLiteral("[ManageAccountRow] load")); }

QCoro::Task<void> ManageAccountRowModel::loadStream()
{
    QPointer<ManageAccountRowModel> self(this);
    std::optional<ConnectionStreamSettings> stream;
    try {
        auto read = ConnectionSettingsService::fetchByConnectionId(rowClient(m_deps.services), m_account.id);
        stream = co_await std::move(read);
    } catch (const std::exception&) {
        // No buttons and no notice; the settings and disconnect icons still work.
    }
    if (!self) co_return;
    // A read that threw stores an empty optional here and drops any earlier stream, so loaded()
    // turns false and reconnect() does nothing until a later load succeeds.
    self->m_stream = stream;
    self->m_loading = false;
    Q_EMIT self->changed();
}

void ManageAccountRowModel::syncNow()
{
    if (m_syncing || m_reconnecting) return;
    detach(runSync(), QStringLiteral("[ManageAccountRow] sync"));
}

QCoro::Task<void> ManageAccountRowModel::runSync()
{
    QPointer<ManageAccountRowModel> self(this);
    // Set before the first wait, so syncNow() and reconnect() both turn away a tap made while the
    // request runs.
    m_syncing = true;
    Q_EMIT changed();
    bool done = false;
    try {
        auto syncing = ConnectionSettingsService::syncNow(rowClient(m_deps.services), m_account.id);
        co_await std::move(syncing);
        done = true;
    } catch (const std::exception&) {
    }
    if (!self) co_return;
    self->m_syncing = false;
    if (done) {
        // Stamped only when the request did not throw. The stream is not read again here, so
        // failed() keeps its value after a sync.
        self->m_lastSyncedAt = self->m_deps.clock.now();
        self->m_deps.toasts.show(QStringLiteral("I'm pulling the latest now"), {}, ToastVariant::success);
    } else {
        self->m_deps.toasts.show(QStringLiteral("I couldn't kick off a sync"), QStringLiteral("Please try again in a moment."), ToastVariant::error);
    }
    Q_EMIT self->changed();
}

void ManageAccountRowModel::reconnect()
{
    if (m_reconnecting || m_syncing || !m_stream) return;
    detach(runReconnect(), QStringLiteral("[ManageAccountRow] reconnect"));
}

QCoro::Task<void> ManageAccountRowModel::runReconnect()
{
    QPointer<ManageAccountRowModel> self(this);
    m_reconnecting = true;
    Q_EMIT changed();
    std::optional<OAuthConnectionService::ConnectResult> result;
    QString failure;
    bool windowClosed = false;
    try {
        // reconnect() has checked m_stream just before, which is why it is dereferenced without a
        // test.
        auto connecting = OAuthConnectionService::connect(m_deps.services ? OAuthRoot::of(*m_deps.services) : OAuthRoot{}, m_stream->provider);
        result = co_await std::move(connecting);
    } catch (const WebAuthError& error) {
        windowClosed = error.kind() == WebAuthError::Kind::canceled;
        failure = QString::fromUtf8(error.what());
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self) co_return;
    // Cleared before the result is looked at, so each exit below leaves the row usable, also while
    // the asset picker is open.
    self->m_reconnecting = false;
    Q_EMIT self->changed();
    if (!result) {
        // A cancel is recognised by the error's kind or by its text; either one ends the reconnect
        // without a toast.
        if (!windowClosed && !manageIsCancel(failure)) self->m_deps.toasts.show(QStringLiteral("Reconnect didn't complete"), QStringLiteral("Please try again."), ToastVariant::error);
        co_return;
    }
    // A call that returned normally can still report a failure through its status. Its message
    // goes into the toast unless it reads as a cancel.
    if (result->value(QStringLiteral("status")) != QLatin1String("success")) {
        const QString message = result->value(QStringLiteral("message"));
        if (!manageIsCancel(message)) self->m_deps.toasts.show(QStringLiteral("Reconnect didn't complete"), message, ToastVariant::error);
        co_return;
    }
    auto offered = maybePresentOAuthAssetPickerForResult(self->m_deps.services, self.data(), *result);
    co_await std::move(offered);
    if (!self) co_return;
    self->m_deps.toasts.show(QStringLiteral("Back online"), {}, ToastVariant::success);
    co_await self->loadStream();
    // The reload was another wait, so the row is checked once more. Nothing below uses it after
    // the refresh has started, so the refresh may delete it.
    if (!self || !self->m_deps.refresh) co_return;
    auto refreshing = self->m_deps.refresh();
    co_await std::move(refreshing);
}

ManageAccountsSheetModel::ManageAccountsSheetModel(QString title, QList<ProductConnectionAccount> accounts,
                                                   ManageAccountRowModel::Deps rowDeps, Actions actions, QObject* parent)
    : QObject(parent)
    , m_title(std::move(title))
    , m_accounts(std::move(accounts))
    , m_actions(std::move(actions))
{
    for (const ProductConnectionAccount& account : m_accounts) {
        // Each row gets its own copy of rowDeps, but the clock and the toast queue in it are
        // references and must outlive the sheet.
        auto* row = new ManageAccountRowModel(rowDeps, account, this);
        m_rows << row;
        row->load();
    }
}

QString ManageAccountsSheetModel::countText() const
{
    const qsizetype n = m_accounts.size();
    return n == 1 ? QStringLiteral("1 connected account") : QString::number(n) + QStringLiteral(" connected accounts");
}

void ManageAccountsSheetModel::close()
{
    if (m_closed) return;
    // Set before the signal, so a listener that calls close() again returns at once.
    m_closed = true;
    Q_EMIT closedChanged();
    // The dialog layer makes way once the request is gone.
    deleteLater();
}

void ManageAccountsSheetModel::connectAnother()
{
    // close() only schedules the deletion, so m_actions still exists for the call below.
    // openSettings() relies on the same order.
    close();
    if (m_actions.connectAnother) m_actions.connectAnother();
}

void ManageAccountsSheetModel::openSettings(const QString& connectionId)
{
    close();
    if (m_actions.openSettings) m_actions.openSettings(connectionId);
}

void ManageAccountsSheetModel::disconnect(const QString& connectionId)
{
    // Unlike the two actions above, this leaves the sheet open. An id that is not among the
    // accounts does nothing.
    for (const ProductConnectionAccount& account : m_accounts) {
        if (account.id != connectionId) continue;
        if (m_actions.disconnect) m_actions.disconnect(account);
        return;
    }
}
