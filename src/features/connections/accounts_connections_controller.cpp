/*
 * Shows the connector list with its health notices, and runs connecting, disconnecting and
 * settings from it. fetchConnections() loads the server's state into members; rebuild() turns that
 * state, the view mode, the filter and a running connect into rows for two list models. Actions
 * arrive with a row key or connection id, are looked up, and run as detached coroutines that
 * usually end in another fetch. m_connectingKey marks a running connect or setup and disables the
 * rows' actions meanwhile. The page may go during a wait, so the coroutines check a QPointer
 * before using members again.
 */
#include "features/connections/accounts_connections_controller.h"

#include "app/app_root_values.h"
#include "app/app_services.h"
#include "app/toast_queue.h"
#include "app/web_auth_session.h"
#include "features/connections/connection_settings_service.h"
#include "features/connections/vendor_tracking_surfaces.h"
#include "routing/router.h"
#include "storage/preference_store.h"
#include "utils/async.h"

namespace {

// Stored with the value "provider" or "function". Renaming the key or either word makes
// loadViewMode() miss a user's saved choice.
const QString kAccountsViewModeKey = QStringLiteral("connectors_view_mode");

// Spots a cancelled sign-in by its text, for errors that don't come as
// WebAuthError::Kind::canceled. The match is case-sensitive and knows two spellings: capitals with
// one L, and small letters with two.
bool accountsIsCancel(const QString& text)
{
    return text.contains(QLatin1String("CANCELED")) || text.contains(QLatin1String("cancelled"));
}

// Waits for a page pushed without a result anyone uses.
QCoro::Task<void> accountsPushAndForget(QPointer<Router> router, QString page, QVariantMap arguments, QString name)
{
    // Lets callers pass on the router they got without checking it; a null one means no page is
    // pushed.
    if (!router) co_return;
    auto waiting = router->pushPageForResult(std::move(page), std::move(arguments), PageTransitionKind::platform, std::move(name));
    co_await std::move(waiting);
}

QCoro::Task<void> accountsOpenPicker(oauth_connect::AssetPicker picker, QPointer<QObject> context, QString provider)
{
    // The picker is empty when the controller has no services to take one from.
    if (!picker || !context) co_return;
    auto shown = picker(context.data(), std::move(provider));
    co_await std::move(shown);
}

} // namespace

// The singular is used for exactly 1: 1 gives "1 Page added.", 0 gives "0 Pages added.". With 3
// attached and 2 without a token the text is "3 Pages added. 2 of them need a reconnect to finish
// setting up."
QString accountsPagesAddedText(int attached, int withoutToken)
{
    QString text = QString::number(attached) + (attached == 1 ? QStringLiteral(" Page added.") : QStringLiteral(" Pages added."));
    if (withoutToken >= 1)
        text += QLatin1Char(' ') + QString::number(withoutToken) + QStringLiteral(" of them need a reconnect to finish setting up.");
    return text;
}

// --- rows ---

int AccountsConnectorRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant AccountsConnectorRowsModel::data(const QModelIndex& index, int role) const
{
    // An index past the end, such as one kept from a longer list, gives an empty value instead of
    // an out-of-range read.
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const AccountsConnectorRow& r = m_rows.at(index.row());
    switch (role) {
    case IsLabelRole: return r.isLabel;
    case KeyRole: return r.key;
    case TitleRole: return r.title;
    case SubtitleRole: return r.subtitle;
    case IconRole: return r.icon;
    case IconIsGlyphRole: return r.iconIsGlyph;
    case IsProductRole: return r.isProduct;
    case ReadOnlyRole: return r.readOnly;
    case ConnectedRole: return r.connected;
    case CountTextRole: return r.countText;
    case AttentionTextRole: return r.attentionText;
    case ManageTextRole: return r.manageText;
    case ShowSettingsRole: return r.showSettings;
    case ShowConnectRole: return r.showConnect;
    case ShowReconnectRole: return r.showReconnect;
    case ShowDisconnectRole: return r.showDisconnect;
    case ShowFinishSetupRole: return r.showFinishSetup;
    case ShowCheckRole: return r.showCheck;
    case ConnectingRole: return r.connecting;
    case ActionsEnabledRole: return r.actionsEnabled;
    case FirstInGroupRole: return r.firstInGroup;
    case LastInGroupRole: return r.lastInGroup;
    case ManageableRole: return r.manageable;
    default: return {};
    }
}

// QML delegates reach the roles by these names. A new role needs an entry here as well as a case
// in data(), or delegates can't bind to it.
QHash<int, QByteArray> AccountsConnectorRowsModel::roleNames() const
{
    return {{IsLabelRole, "isLabel"},           {KeyRole, "key"},
            {TitleRole, "title"},               {SubtitleRole, "subtitle"},
            {IconRole, "icon"},                 {IconIsGlyphRole, "iconIsGlyph"},
            {IsProductRole, "isProduct"},       {ReadOnlyRole, "readOnly"},
            {ConnectedRole, "connected"},       {CountTextRole, "countText"},
            {AttentionTextRole, "attentionText"}, {ManageTextRole, "manageText"},
            {ShowSettingsRole, "showSettings"}, {ShowConnectRole, "showConnect"},
            {ShowReconnectRole, "showReconnect"}, {ShowDisconnectRole, "showDisconnect"},
            {ShowFinishSetupRole, "showFinishSetup"}, {ShowCheckRole, "showCheck"},
            {ConnectingRole, "connecting"},     {ActionsEnabledRole, "actionsEnabled"},
            {FirstInGroupRole, "firstInGroup"}, {LastInGroupRole, "lastInGroup"},
            {ManageableRole, "manageable"}};
}

// Replaces the rows while disturbing the view as little as it can. When the same labels and keys
// stand in the same order, just the rows that differ send dataChanged, so their delegates survive;
// otherwise the whole model is reset. Twenty unchanged keys with one new subtitle give a single
// dataChanged and m_lastChanged 1; a filter that drops three rows gives a reset and m_lastChanged
// -1.
void AccountsConnectorRowsModel::apply(QList<AccountsConnectorRow> rows)
{
    // Lists of different length are settled here, which keeps the loop below from indexing past
    // the shorter one.
    bool sameKeys = rows.size() == m_rows.size();
    for (qsizetype i = 0; sameKeys && i < rows.size(); ++i)
        sameKeys = rows[i].isLabel == m_rows[i].isLabel && rows[i].key == m_rows[i].key;
    if (!sameKeys) {
        // Compared before the move, because rows can't be relied on afterwards.
        const bool countChanges = rows.size() != m_rows.size();
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        m_lastChanged = -1;
        // Sent after the reset has ended, so a listener that reads the count gets the new one. A
        // reset that merely reorders rows doesn't send it.
        if (countChanges) Q_EMIT countChanged();
        return;
    }
    m_lastChanged = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i] == m_rows[i]) continue;
        m_rows[i] = std::move(rows[i]);
        ++m_lastChanged;
        const QModelIndex at = index(int(i));
        Q_EMIT dataChanged(at, at);
    }
}

int AccountsHealthRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant AccountsHealthRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const AccountsHealthRow& r = m_rows.at(index.row());
    switch (role) {
    case ConnectionIdRole: return r.connectionId;
    case LabelRole: return r.label;
    case TextRole: return r.text;
    case IconRole: return r.icon;
    case IconIsGlyphRole: return r.iconIsGlyph;
    case CriticalRole: return r.critical;
    default: return {};
    }
}

QHash<int, QByteArray> AccountsHealthRowsModel::roleNames() const
{
    return {{ConnectionIdRole, "connectionId"}, {LabelRole, "label"},           {TextRole, "text"},
            {IconRole, "icon"},                 {IconIsGlyphRole, "iconIsGlyph"}, {CriticalRole, "critical"}};
}

void AccountsHealthRowsModel::apply(QList<AccountsHealthRow> rows)
{
    // There is no row-by-row update here as there is for the connectors: one difference resets the
    // whole list. An equal list has to return early, or each refresh would rebuild the notices on
    // screen.
    if (rows == m_rows) return;
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges) Q_EMIT countChanged();
}

// --- the page ---

AccountsConnectionsPageController::AccountsConnectionsPageController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    // loadViewMode() has no wait inside and QCoro tasks start at once, so the saved mode is in
    // place before the first rebuild().
    detach(loadViewMode(), QStringLiteral("[AccountsConnectionsPage] view mode"));
    // Puts the catalogue on screen before the server has answered; the refresh that follows fills
    // in the connection state.
    rebuild();
    refresh();
}

AccountsConnectionsPageController::~AccountsConnectionsPageController() = default;

QCoro::Task<void> AccountsConnectionsPageController::loadViewMode()
{
    // A missing or unknown value matches neither word and leaves m_viewMode as it was.
    const std::optional<QString> stored = m_deps.preferences.getString(kAccountsViewModeKey);
    if (stored == QStringLiteral("provider")) m_viewMode = connector_catalogue::ViewMode::provider;
    else if (stored == QStringLiteral("function")) m_viewMode = connector_catalogue::ViewMode::function;
    co_return;
}

OAuthRoot AccountsConnectionsPageController::oauthRoot() const
{
    return m_deps.services ? OAuthRoot::of(*m_deps.services) : OAuthRoot{};
}

void AccountsConnectionsPageController::refresh() { detach(fetchConnections(), QStringLiteral("[AccountsConnectionsPage] refresh")); }

QCoro::Task<void> AccountsConnectionsPageController::fetchConnections()
{
    // Numbers this fetch so that an overtaken one can be told apart. If fetch 1 is slow and fetch
    // 2 starts meanwhile, m_generation is 2 when fetch 1 gets its answers, and they are dropped.
    // Whoever awaits fetch 1 still resumes, but the members were not written by it.
    const quint64 mine = ++m_generation;
    QPointer<AccountsConnectionsPageController> self(this);
    if (!m_deps.services) co_return;
    const OAuthRoot root = OAuthRoot::of(*m_deps.services);
    // The three reads run at once; each answers an empty list on any failure.
    auto connectionsRead = OAuthConnectionService::fetchConnections(root);
    auto productsRead = OAuthConnectionService::fetchProductConnections(root);
    auto issuesRead = ConnectionSettingsService::fetchHealthIssues(*root.http);
    const QList<OAuthConnection> connections = co_await std::move(connectionsRead);
    const QList<ProductConnection> products = co_await std::move(productsRead);
    const QList<ConnectionHealthIssue> issues = co_await std::move(issuesRead);
    // One check after the last of the three reads, so the members below change together and rows
    // aren't built from a mix of old and new answers.
    if (!self || mine != self->m_generation) co_return;
    // Emptied first, so a provider missing from the new answer doesn't keep its old flag;
    // isConnectorConnected() reads a missing one as false.
    self->m_connectionStatus.clear();
    for (const OAuthConnection& c : connections) self->m_connectionStatus.insert(c.provider, c.connected);
    self->m_productConnections = products;
    self->m_healthIssues = issues;
    self->m_loading = false;
    self->rebuild();
}

void AccountsConnectionsPageController::setViewMode(const QString& mode)
{
    if (mode == QLatin1String("provider")) m_viewMode = connector_catalogue::ViewMode::provider;
    else if (mode == QLatin1String("function")) m_viewMode = connector_catalogue::ViewMode::function;
    else return;
    // An unknown mode has already returned, so just the two known words reach the rows and the
    // preferences.
    rebuild();
    m_deps.preferences.setString(kAccountsViewModeKey, mode);
}

void AccountsConnectionsPageController::toggleConnectedOnly()
{
    m_connectedOnly = !m_connectedOnly;
    rebuild();
}

// The pointer leads into m_productConnections, which a fetch replaces. Use it before the next wait
// and don't store it; null means the server listed no such product.
const ProductConnection* AccountsConnectionsPageController::productStatus(const QString& product) const
{
    for (const ProductConnection& p : m_productConnections)
        if (p.product == product) return &p;
    return nullptr;
}

// Products and plain providers are answered from different reads: a product from the product list,
// a provider from the status map. Absence from either counts as not connected.
bool AccountsConnectionsPageController::isConnectorConnected(const ConnectorEntry& entry) const
{
    if (entry.isProduct()) {
        const ProductConnection* p = productStatus(entry.productKey());
        return p && p->connected;
    }
    return m_connectionStatus.value(entry.providerKey(), false);
}

// Hands out a pointer to the catalogue's own entry, so entries() has to return a lasting list and
// not a temporary. Null for an unknown key, which the callers check because keys come in from
// outside.
const ConnectorEntry* AccountsConnectionsPageController::entryOf(const QString& key) const
{
    for (const ConnectorEntry& entry : connector_catalogue::entries())
        if (entry.entryKey() == key) return &entry;
    return nullptr;
}

// Derives both lists from the members and leaves it to apply() to find what differs. The models
// hold finished copies, so a change to the fetched state, the view mode, the filter or
// m_connectingKey shows up after the next call of this method.
void AccountsConnectionsPageController::rebuild()
{
    QList<AccountsConnectorRow> rows;
    const bool busy = m_connectingKey.has_value();
    for (const connector_catalogue::Group& group : connector_catalogue::grouped(m_viewMode)) {
        QList<const ConnectorEntry*> shown;
        for (const ConnectorEntry* entry : group.entries)
            if (!m_connectedOnly || isConnectorConnected(*entry)) shown << entry;
        // A group whose entries are all filtered out gets no heading either.
        if (shown.isEmpty()) continue;
        AccountsConnectorRow label;
        label.isLabel = true;
        label.key = group.key;
        label.title = group.title.toUpper();
        rows << label;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const ConnectorEntry& entry = *shown[i];
            AccountsConnectorRow r;
            r.key = entry.entryKey();
            r.title = entry.titleText();
            r.subtitle = entry.subtitleText();
            r.icon = entry.iconKey();
            r.iconIsGlyph = connector_catalogue::isGlyphIcon(r.icon);
            r.isProduct = entry.isProduct();
            r.readOnly = entry.readOnly;
            r.connected = isConnectorConnected(entry);
            // Counted over the entries shown, not the whole group, so the ends stay right under
            // the filter. With a single entry i and shown.size() - 1 are both 0, and the row is
            // first and last at once.
            r.firstInGroup = i == 0;
            r.lastInGroup = i == shown.size() - 1;
            // An empty optional equals no string, so no row is marked while nothing is connecting.
            r.connecting = m_connectingKey == r.key;
            // A running connect disables the actions of all rows, because connectProduct() would
            // ignore a second one anyway.
            r.actionsEnabled = !busy;
            if (entry.isProduct()) {
                const ProductConnection* status = productStatus(entry.productKey());
                // A connected product with an account count of 0 shows no count, not "(0)".
                if (r.connected && status && status->accountCount > 0) r.countText = QStringLiteral("(%1)").arg(status->accountCount);
                const QString state = status ? status->status : QString();
                // Set for read-only entries too, although the button to finish the setup is kept
                // from them further down.
                if (state == QLatin1String("needs_attention")) r.attentionText = QStringLiteral("One step left to finish connecting.");
                if (r.connected && status && !status->connections.isEmpty()) {
                    // Counts the accounts listed in the answer and not accountCount, since that
                    // list is what the sheet opens with.
                    const qsizetype n = status->connections.size();
                    r.manageText = n == 1 ? QStringLiteral("Manage account") : QStringLiteral("Manage %1 accounts").arg(n);
                }
                r.showCheck = entry.readOnly && r.connected;
                // Keep in step with manageAccounts(), which tests the same conditions again before
                // it opens the sheet.
                r.manageable = !r.manageText.isEmpty() && !entry.readOnly && !r.connecting;
                if (!entry.readOnly) {
                    r.showSettings = entry.hasSettings();
                    // The branches exclude each other. An unfinished product offers the setup
                    // button even when it also counts as connected, so reconnect and disconnect
                    // appear once the setup is done.
                    if (state == QLatin1String("pending_assets") || state == QLatin1String("needs_attention")) {
                        r.showFinishSetup = true;
                    } else if (r.connected) {
                        r.showReconnect = true;
                        r.showDisconnect = true;
                    } else {
                        r.showConnect = true;
                    }
                }
            } else {
                r.showSettings = entry.hasSettings();
                r.showReconnect = r.connected;
                r.showDisconnect = r.connected;
                r.showConnect = !r.connected;
            }
            rows << r;
        }
    }
    m_rows.apply(std::move(rows));

    QList<AccountsHealthRow> health;
    for (const ConnectionHealthIssue& issue : m_healthIssues) {
        // The product key names the connector more closely; the provider stands in for an issue
        // without a product. Label and icon each have their own fallback for a key the catalogue
        // doesn't know.
        const QString key = issue.productKey.value_or(issue.provider);
        AccountsHealthRow h;
        h.connectionId = issue.connectionId;
        h.label = connector_catalogue::labelForKey(key).value_or(QStringLiteral("Connected account"));
        h.icon = connector_catalogue::iconForKey(key).value_or(QStringLiteral("link"));
        h.iconIsGlyph = connector_catalogue::isGlyphIcon(h.icon);
        h.critical = issue.needsReconnect;
        h.text = h.label + (issue.needsReconnect ? QStringLiteral(" needs reconnecting. Its access expired.")
                                                 : QStringLiteral(" can't be reached. The account may be disabled."));
        health << h;
    }
    m_health.apply(std::move(health));
    // Sent after both models are updated, so a listener finds the lists and the page's other
    // values in agreement.
    Q_EMIT changed();
}

// --- connecting ---

void AccountsConnectionsPageController::connectEntry(const QString& key)
{
    const ConnectorEntry* entry = entryOf(key);
    if (!entry || entry->readOnly) return;
    // Left empty for a plain provider. connectProduct() then uses the provider key wherever it
    // would use the product's.
    std::optional<QString> product;
    if (entry->isProduct()) product = entry->productKey();
    detach(connectProduct(entry->providerKey(), product), QStringLiteral("[AccountsConnectionsPage] connect"));
}

void AccountsConnectionsPageController::finishSetup(const QString& key)
{
    const ConnectorEntry* entry = entryOf(key);
    if (!entry || !entry->isProduct() || m_connectingKey) return;
    const ProductConnection* status = productStatus(entry->productKey());
    const QString state = status ? status->status : QString();
    // The two unfinished states take different ways: "pending_assets" opens just the asset picker,
    // "needs_attention" goes through the whole connect again. Other states do nothing.
    if (state == QLatin1String("pending_assets")) {
        detach(handleFinishSetup(entry->providerKey(), entry->productKey()), QStringLiteral("[AccountsConnectionsPage] finish setup"));
    } else if (state == QLatin1String("needs_attention")) {
        detach(connectProduct(entry->providerKey(), entry->productKey()), QStringLiteral("[AccountsConnectionsPage] connect"));
    }
}

// Runs one connect from the guard to the final message. Wizard connectors are finished inside the
// dispatch branch and don't set m_connectingKey; the OAuth way holds it through the sign-in and
// the fetch that follows. The keys are taken by value because the coroutine outlives the strings
// its callers pass.
QCoro::Task<void> AccountsConnectionsPageController::connectProduct(QString providerKey, std::optional<QString> productKey)
{
    // One connect at a time: a second one while the first runs is ignored.
    if (m_connectingKey) co_return;
    QPointer<AccountsConnectionsPageController> self(this);
    bool mayGoOn = true;
    if (m_deps.guard) {
        auto guarded = m_deps.guard(providerKey, this);
        mayGoOn = co_await std::move(guarded);
    }
    // m_connectingKey is tested a second time because another connect may have begun while the
    // guard was waiting.
    if (!self || !mayGoOn || self->m_connectingKey) co_return;

    const connector_catalogue::ConnectDispatch dispatch = connector_catalogue::dispatchFor(providerKey, productKey);
    if (dispatch.kind != connector_catalogue::ConnectDispatch::Kind::oauth) {
        const QPointer<Router> router = self->m_deps.router ? self->m_deps.router() : nullptr;
        if (!router) co_return;
        const bool tracked = dispatch.kind == connector_catalogue::ConnectDispatch::Kind::trackedWizard;
        auto waiting = router->pushPageForResult(dispatch.page, {}, PageTransitionKind::platform,
                                                 tracked ? dispatch.routeName : QString());
        const QVariant result = co_await std::move(waiting);
        if (!self) co_return;
        // The list is fetched whatever the page returned; just a tracked wizard that returned true
        // goes on to the first-time setup.
        co_await self->fetchConnections();
        if (!self) co_return;
        // The type is tested as well, because toBool() alone would also accept a non-zero number
        // or most texts as a yes.
        if (tracked && result.typeId() == QMetaType::Bool && result.toBool())
            co_await self->routeToFirstTimeSetup(productKey, providerKey);
        co_return;
    }

    // Set before the rebuild, so the same pass marks the row as connecting and disables the
    // others.
    self->m_connectingKey = productKey.value_or(providerKey);
    self->rebuild();
    QString failure;
    bool windowClosed = false;
    // The handlers below note what happened and nothing more, so both kinds of error share the
    // clean-up after the try block.
    bool failed = false;
    try {
        auto connecting = OAuthConnectionService::connect(self->oauthRoot(), providerKey, productKey);
        const OAuthConnectionService::ConnectResult result = co_await std::move(connecting);
        if (!self) co_return;
        co_await self->fetchConnections();
        if (!self) co_return;
        // Cleared after the fetch, not before it, so the buttons come back with the new connection
        // state already in the rows.
        self->m_connectingKey.reset();
        self->rebuild();
        if (result.value(QStringLiteral("status")) == QLatin1String("success")) {
            auto offered = maybePresentOAuthAssetPickerForResult(self->m_deps.services, self.data(), result);
            const OAuthAssetPickerResult picked = co_await std::move(offered);
            if (!self) co_return;
            if (picked.outcome == OAuthAssetPickerOutcome::attached) {
                // Attaching Pages can change what the server reports for the product, and the
                // fetch above ran before the picker.
                co_await self->fetchConnections();
                if (!self) co_return;
            }
            if (picked.outcome == OAuthAssetPickerOutcome::skipped) {
                self->m_deps.toasts.show(QStringLiteral("Account linked. You can add Pages anytime from Settings."), {}, ToastVariant::info);
            } else if (picked.outcome == OAuthAssetPickerOutcome::attached) {
                self->m_deps.toasts.show(QStringLiteral("Connected. ") + accountsPagesAddedText(picked.attached, picked.attachedWithoutToken), {}, ToastVariant::success);
            } else {
                // For the other picker outcomes the sign-in result chooses the message. "no_pages"
                // and "pages_fetch_failed" have texts of their own, and anything else, an empty
                // value included, counts as plain success.
                const QString assetOutcome = result.value(QStringLiteral("assetOutcome"));
                if (assetOutcome == QLatin1String("no_pages")) {
                    self->m_deps.toasts.show(QStringLiteral("Connected. I didn't find any Pages you manage on this account yet."), {}, ToastVariant::info);
                } else if (assetOutcome == QLatin1String("pages_fetch_failed")) {
                    self->m_deps.toasts.show(QStringLiteral("Connected, but I couldn't load your Pages just now."),
                              QStringLiteral("Tap to try again from Settings."), ToastVariant::error);
                    oauth_connect::AssetPicker picker;
                    if (self->m_deps.services) picker = oauth_connect::of(*self->m_deps.services).presentOAuthAssetPicker;
                    // Runs detached and its outcome isn't read here, unlike the picker offered
                    // above.
                    detach(accountsOpenPicker(std::move(picker), self.data(), providerKey),
                           QStringLiteral("[AccountsConnectionsPage] picker"));
                    // Leaves before the first-time setup, so no settings page is pushed while the
                    // picker is opening.
                    co_return;
                } else {
                    self->m_deps.toasts.show(QStringLiteral("Connected successfully!"), {}, ToastVariant::success);
                }
            }
            co_await self->routeToFirstTimeSetup(productKey, providerKey);
        } else if (providerKey == QLatin1String("twitter") && result.value(QStringLiteral("error")) == QLatin1String("access_denied")) {
            // A refusal at X may simply mean that the wrong account was signed in, so the user is
            // offered a switch instead of an error message.
            self->promptXAccountSwitch();
        } else {
            const QString message = result.value(QStringLiteral("message"));
            self->m_deps.toasts.show(message.isEmpty() ? QStringLiteral("Connection failed") : message, {}, ToastVariant::error);
        }
    } catch (const WebAuthError& error) {
        failed = true;
        windowClosed = error.kind() == WebAuthError::Kind::canceled;
        failure = QString::fromUtf8(error.what());
    } catch (const std::exception& error) {
        failed = true;
        failure = QString::fromUtf8(error.what());
    }
    if (!failed || !self) co_return;
    // An error skips the reset inside the try block, and with the key still set the rows would
    // stay disabled and further connects would be ignored.
    self->m_connectingKey.reset();
    self->rebuild();
    // A window the user closed is silent.
    if (windowClosed || accountsIsCancel(failure)) co_return;
    self->m_deps.toasts.show(QStringLiteral("Failed to connect"), {}, ToastVariant::error);
}

QCoro::Task<void> AccountsConnectionsPageController::handleFinishSetup(QString providerKey, QString productKey)
{
    if (m_connectingKey) co_return;
    QPointer<AccountsConnectionsPageController> self(this);
    // Shares the key with connectProduct(), so a setup and a connect exclude each other and the
    // rows are disabled while the picker is open.
    m_connectingKey = productKey;
    rebuild();
    oauth_connect::AssetPicker picker;
    if (m_deps.services) picker = oauth_connect::of(*m_deps.services).presentOAuthAssetPicker;
    OAuthAssetPickerResult picked;
    if (picker) {
        auto shown = picker(this, providerKey);
        picked = co_await std::move(shown);
    }
    if (!self) co_return;
    self->m_connectingKey.reset();
    self->rebuild();
    // Closing the picker without attaching something ends without a message or a fetch.
    if (picked.outcome != OAuthAssetPickerOutcome::attached) co_return;
    // Fetched before the message, so the row already shows its new state when the text appears.
    co_await self->fetchConnections();
    if (!self) co_return;
    self->m_deps.toasts.show(accountsPagesAddedText(picked.attached, picked.attachedWithoutToken), {}, ToastVariant::success);
}

QCoro::Task<void> AccountsConnectionsPageController::routeToFirstTimeSetup(std::optional<QString> product, QString providerKey)
{
    QPointer<AccountsConnectionsPageController> self(this);
    // Connectors without tracking surfaces have nothing to set up, so no page is pushed for them.
    if (trackingSurfacesFor(product.value_or(QString()), providerKey).isEmpty()) co_return;
    // Tries the catalogue's label first and falls back to the raw key, so the page has a title
    // even for a connector the catalogue doesn't know.
    const QString title = connector_catalogue::labelForKey(product.value_or(providerKey)).value_or(product.value_or(providerKey));
    const QPointer<Router> router = m_deps.router ? m_deps.router() : nullptr;
    if (!router) co_return;
    QVariantMap arguments{{QStringLiteral("title"), title},
                          {QStringLiteral("provider"), providerKey},
                          {QStringLiteral("isConnected"), true},
                          {QStringLiteral("isFirstTime"), true}};
    // Left out for a plain provider instead of being passed as an empty string.
    if (product) arguments.insert(QStringLiteral("product"), *product);
    auto waiting = router->pushPageForResult(QStringLiteral("ConnectionSettingsPage"), arguments, PageTransitionKind::platform,
                                             QStringLiteral("wizard:connection-settings"));
    co_await std::move(waiting);
    if (!self) co_return;
    // Runs once the page is closed, since the user may have changed the connection there.
    co_await self->fetchConnections();
}

void AccountsConnectionsPageController::onConnectionSettings(bool connected, const QString& title,
                                                             const std::optional<QString>& product, const QString& providerKey)
{
    // Same page and route name as in routeToFirstTimeSetup(), but with isFirstTime false and the
    // connection state given by the caller.
    QVariantMap arguments{{QStringLiteral("title"), title},
                          {QStringLiteral("provider"), providerKey},
                          {QStringLiteral("isConnected"), connected},
                          {QStringLiteral("isFirstTime"), false}};
    if (product) arguments.insert(QStringLiteral("product"), *product);
    detach(accountsPushAndForget(m_deps.router ? m_deps.router() : nullptr, QStringLiteral("ConnectionSettingsPage"), arguments,
                                 QStringLiteral("wizard:connection-settings")),
           QStringLiteral("[AccountsConnectionsPage] settings"));
}

void AccountsConnectionsPageController::openSettings(const QString& key)
{
    const ConnectorEntry* entry = entryOf(key);
    if (!entry || !entry->hasSettings()) return;
    const bool connected = isConnectorConnected(*entry);
    if (entry->isProduct()) {
        // A product is titled with its catalogue label, or its key if there is none; a plain
        // provider below uses its platform name and passes no product.
        onConnectionSettings(connected, connector_catalogue::labelForKey(entry->productKey()).value_or(entry->productKey()),
                             entry->productKey(), entry->providerKey());
    } else {
        onConnectionSettings(connected, entry->platformName(), std::nullopt, entry->providerKey());
    }
}

void AccountsConnectionsPageController::healthAction(const QString& connectionId)
{
    for (const ConnectionHealthIssue& issue : m_healthIssues) {
        if (issue.connectionId != connectionId) continue;
        // The notice's two texts lead to two actions: expired access starts a new connect, and an
        // account that can't be reached opens its settings.
        if (issue.needsReconnect) {
            // Both values are copied into the coroutine, which matters because its fetch replaces
            // m_healthIssues while it is still running.
            detach(connectProduct(issue.provider, issue.productKey), QStringLiteral("[AccountsConnectionsPage] connect"));
        } else {
            const QString key = issue.productKey.value_or(issue.provider);
            onConnectionSettings(true, connector_catalogue::labelForKey(key).value_or(QStringLiteral("Connected account")),
                                 issue.productKey, issue.provider);
        }
        // One tap, one action: a second issue with the same id isn't acted on.
        return;
    }
}

// --- the X account switch ---

void AccountsConnectionsPageController::promptXAccountSwitch()
{
    // The flag covers the whole switch and not just the question. If the retry is refused as well,
    // this returns and the user isn't asked again in a loop.
    if (m_switchPromptOpen) return;
    m_switchPromptOpen = true;
    ask(Confirm{Confirm::Kind::switchXAccount, QStringLiteral("Sign-in stopped"),
                QStringLiteral("If X showed the wrong account, switch accounts and try again."), QStringLiteral("Switch account"),
                QStringLiteral("Not now"), QStringLiteral("Twitter")});
}

QCoro::Task<void> AccountsConnectionsPageController::switchXAccount()
{
    QPointer<AccountsConnectionsPageController> self(this);
    if (m_deps.resetSignInWindow) {
        auto clearing = m_deps.resetSignInWindow();
        // Waited for to the end, so the new sign-in doesn't open while the reset is still running.
        co_await std::move(clearing);
    }
    if (!self) co_return;
    self->m_deps.toasts.show(QStringLiteral("Switching X account"), QStringLiteral("Opening X sign-in so you can pick a different account."), ToastVariant::info);
    co_await self->connectProduct(OAuthConnectionService::providerKey(QStringLiteral("Twitter")), std::nullopt);
    // Released after the retry has ended, however it went; from then on a refused sign-in may
    // prompt again.
    if (self) self->m_switchPromptOpen = false;
}

// --- disconnecting ---

void AccountsConnectionsPageController::disconnectEntry(const QString& key)
{
    const ConnectorEntry* entry = entryOf(key);
    // Read-only entries are turned away here too, not just by their hidden button.
    if (!entry || entry->readOnly) return;
    if (entry->isProduct()) {
        // The last field is what answerConfirm() passes to the handler. It means something
        // different for each kind: a product key here, the platform name in the branch below, an
        // account id for a single connection.
        ask(Confirm{Confirm::Kind::disconnectProduct, QStringLiteral("Disconnect?"),
                    QStringLiteral("This will deactivate associated accounts for this product."), QStringLiteral("Disconnect"),
                    QStringLiteral("Cancel"), entry->productKey()});
    } else {
        ask(Confirm{Confirm::Kind::disconnectProvider, QStringLiteral("Disconnect ") + entry->platformName() + QLatin1Char('?'),
                    QStringLiteral("This will revoke access and deactivate linked accounts."), QStringLiteral("Disconnect"),
                    QStringLiteral("Cancel"), entry->platformName()});
    }
}

// Stores the question and tells the page to show it. No work starts here; the choice comes back
// through answerConfirm(), which runs the matching action.
void AccountsConnectionsPageController::ask(Confirm confirm)
{
    m_confirm = std::move(confirm);
    Q_EMIT confirmChanged();
}

void AccountsConnectionsPageController::answerConfirm(bool confirmed)
{
    // A second answer to the same question finds m_confirm empty and does nothing.
    if (!m_confirm) return;
    // Copied and cleared before acting, so an action that asks a new question doesn't have it
    // wiped here.
    const Confirm asked = *m_confirm;
    m_confirm.reset();
    Q_EMIT confirmChanged();
    switch (asked.kind) {
    case Confirm::Kind::disconnectProvider:
        if (confirmed) detach(handleDisconnect(asked.key), QStringLiteral("[AccountsConnectionsPage] disconnect"));
        break;
    case Confirm::Kind::disconnectProduct:
        if (confirmed) detach(handleDisconnectProduct(asked.key), QStringLiteral("[AccountsConnectionsPage] disconnect"));
        break;
    case Confirm::Kind::disconnectConnection:
        if (confirmed) {
            // The sheet closes as soon as the user agrees, without waiting for the server's
            // answer.
            if (m_sheet) m_sheet->close();
            detach(handleDisconnectConnection(asked.key), QStringLiteral("[AccountsConnectionsPage] disconnect"));
        }
        break;
    case Confirm::Kind::switchXAccount:
        if (confirmed) {
            detach(switchXAccount(), QStringLiteral("[AccountsConnectionsPage] switch X account"));
        } else {
            // Declining the switch leaves the sign-in failed, so the error message held back until
            // now is shown. Clearing the flag lets a later refusal prompt again.
            m_deps.toasts.show(QStringLiteral("Failed to connect"), {}, ToastVariant::error);
            m_switchPromptOpen = false;
        }
        break;
    }
}

QCoro::Task<void> AccountsConnectionsPageController::handleDisconnect(QString platform)
{
    QPointer<AccountsConnectionsPageController> self(this);
    // platform is the name shown to the user, as in the messages below, so it is turned into the
    // provider key the service takes.
    auto disconnecting = OAuthConnectionService::disconnectProvider(oauthRoot(), OAuthConnectionService::providerKey(platform));
    const bool done = co_await std::move(disconnecting);
    if (!self) co_return;
    // A refused disconnect is reported and ends here; the list isn't fetched again.
    if (!done) {
        self->m_deps.toasts.show(QStringLiteral("Failed to disconnect ") + platform, {}, ToastVariant::error);
        co_return;
    }
    co_await self->fetchConnections();
    // The fetch is another wait, so self is checked once more. The message comes after it, when
    // the rows are already up to date.
    if (self) self->m_deps.toasts.show(platform + QStringLiteral(" disconnected"), {}, ToastVariant::success);
}

QCoro::Task<void> AccountsConnectionsPageController::handleDisconnectProduct(QString product)
{
    QPointer<AccountsConnectionsPageController> self(this);
    auto disconnecting = OAuthConnectionService::disconnectProduct(oauthRoot(), product);
    const bool done = co_await std::move(disconnecting);
    if (!self) co_return;
    if (!done) {
        self->m_deps.toasts.show(QStringLiteral("Failed to disconnect"), {}, ToastVariant::error);
        co_return;
    }
    // As with a provider, the list is refreshed before success is reported.
    co_await self->fetchConnections();
    if (self) self->m_deps.toasts.show(QStringLiteral("Disconnected successfully"), {}, ToastVariant::success);
}

// --- the accounts of one product ---

void AccountsConnectionsPageController::manageAccounts(const QString& key)
{
    const ConnectorEntry* entry = entryOf(key);
    // Repeats what rebuild() tests for a manageable row, because the key comes from outside and
    // the state may have moved on. The test of m_sheet keeps a second sheet from opening over the
    // first.
    if (!entry || !entry->isProduct() || entry->readOnly || m_connectingKey == key || m_sheet) return;
    const ProductConnection* status = productStatus(entry->productKey());
    if (!status || !status->connected || status->connections.isEmpty()) return;
    DialogHost* host = m_deps.services ? m_deps.services->rootNavigator() : nullptr;
    if (!host) return;
    // The callbacks below end up in a sheet owned by the host, which can outlive this controller.
    // They therefore capture a QPointer and copies of the strings, and not this, entry or status.
    const QPointer<AccountsConnectionsPageController> self(this);
    const QString title = entry->titleText();
    const QString provider = entry->providerKey();
    const QString product = entry->productKey();
    ManageAccountRowModel::Deps rowDeps{m_deps.services, m_deps.clock, m_deps.toasts,
                                        [self]() -> QCoro::Task<void> {
                                            if (self) co_await self->fetchConnections();
                                        }};
    ManageAccountsSheetModel::Actions actions;
    actions.connectAnother = [self, provider, product] {
        if (self) detach(self->connectProduct(provider, product), QStringLiteral("[AccountsConnectionsPage] connect"));
    };
    actions.openSettings = [self, title](const QString& connectionId) {
        if (!self) return;
        // One account is named by its connection id alone; provider and product are left out,
        // unlike in onConnectionSettings().
        QVariantMap arguments{{QStringLiteral("title"), title},
                              {QStringLiteral("connectionId"), connectionId},
                              {QStringLiteral("isConnected"), true},
                              {QStringLiteral("isFirstTime"), false}};
        detach(accountsPushAndForget(self->m_deps.router ? self->m_deps.router() : nullptr, QStringLiteral("ConnectionSettingsPage"),
                                     arguments, QStringLiteral("wizard:connection-settings")),
               QStringLiteral("[AccountsConnectionsPage] settings"));
    };
    actions.disconnect = [self](const ProductConnectionAccount& account) {
        if (!self) return;
        // An account without a label is named by its id at the provider, so the question still
        // says which one is meant.
        const QString label = account.accountLabel.value_or(account.providerAccountId);
        // Just asks. The removal runs from answerConfirm(), with the account's own id as the key.
        self->ask(Confirm{Confirm::Kind::disconnectConnection, QStringLiteral("Disconnect ") + label + QLatin1Char('?'),
                          QStringLiteral("This will remove just this one account. Other connected accounts on this product stay active."),
                          QStringLiteral("Disconnect"), QStringLiteral("Cancel"), account.id});
    };
    auto* sheet = new ManageAccountsSheetModel(title, status->connections, rowDeps, std::move(actions));
    // Owned by the root navigator, like every dialog opened from outside a page.
    sheet->setParent(host);
    m_sheet = sheet;
    // Tells the page when the sheet is gone, so that it reads the property again.
    connect(sheet, &QObject::destroyed, this, &AccountsConnectionsPageController::manageSheetChanged);
    Q_EMIT manageSheetChanged();
    // Emitted last, when the sheet has its parent and m_sheet is set, so a handler that runs at
    // once finds both in place.
    Q_EMIT host->dialogRequested(sheet);
}

QCoro::Task<void> AccountsConnectionsPageController::handleDisconnectConnection(QString connectionId)
{
    QPointer<AccountsConnectionsPageController> self(this);
    auto disconnecting = OAuthConnectionService::disconnectConnection(oauthRoot(), connectionId);
    const bool done = co_await std::move(disconnecting);
    if (!self) co_return;
    if (!done) {
        // A failure is passed to the page as a snack, where the other disconnects use the toast
        // queue.
        Q_EMIT self->snackShown(QStringLiteral("Could not disconnect that account. Try again."), 4000);
        co_return;
    }
    // Success shows no message; the refreshed list is the only feedback.
    co_await self->fetchConnections();
}
