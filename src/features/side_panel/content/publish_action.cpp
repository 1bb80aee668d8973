/*
 * Turns the platforms the user ticks and an optional note into one chat message, and reports the
 * outcome as a toast. Each opening builds a new sheet model, which fetches the connected accounts
 * at once and takes ticks only for platforms that came back connected. Publishing copies the
 * sheet's choice, closes the sheet and then sends in the background through the session's chat
 * service. The sheet's load and the action's send both hold a QPointer to their object across the
 * wait, because either object can be destroyed before the answer arrives.
 */
#include "features/side_panel/content/publish_action.h"

#include "app/toast_queue.h"
#include "services/artifact_panel/artifact.h"
#include "features/side_panel/grids/convert_action.h"
#include "services/connections/oauth_connection_service.h"
#include "state/floating_composer_session.h"
#include "utils/async.h"
#include "utils/provider_icons.h"

// --- Rules ---

QStringList publish_rules::platformsFor(Kind kind)
{
    switch (kind) {
    case Kind::deck: return {QStringLiteral("linkedin")};
    case Kind::image:
    case Kind::video:
        return {QStringLiteral("twitter"), QStringLiteral("linkedin"), QStringLiteral("instagram"), QStringLiteral("facebook")};
    case Kind::markdown: return {QStringLiteral("linkedin"), QStringLiteral("twitter")};
    }
    // Reached only by a number outside the enum; a sheet built from it has no rows.
    return {};
}

QString publish_rules::platformLabel(const QString& key)
{
    if (key == QLatin1String("twitter")) return QStringLiteral("Twitter");
    if (key == QLatin1String("linkedin")) return QStringLiteral("LinkedIn");
    if (key == QLatin1String("instagram")) return QStringLiteral("Instagram");
    if (key == QLatin1String("facebook")) return QStringLiteral("Facebook");
    return key;
}

QString publish_rules::joinWithAnd(const QStringList& labels)
{
    // submit() turns an empty choice away before composing, so no message is sent with an empty
    // list of names.
    if (labels.isEmpty()) return {};
    if (labels.size() == 1) return labels.first();
    if (labels.size() == 2) return labels[0] + QStringLiteral(" and ") + labels[1];
    // For A, B and C, mid(0, 2) joins to "A, B", and the last label follows after ", and ".
    return labels.mid(0, labels.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(", and ") + labels.last();
}

QString publish_rules::composeMessage(const QStringList& keys, const QString& note)
{
    // The names follow the order of the keys, which is the order of ticking: twitter, facebook and
    // the note "  hi " give "Publish this to Twitter and Facebook. Note: hi".
    QStringList labels;
    for (const QString& key : keys) labels << platformLabel(key);
    QString message = QStringLiteral("Publish this to ") + joinWithAnd(labels) + QLatin1Char('.');
    const QString trimmed = note.trimmed();
    if (!trimmed.isEmpty()) message += QStringLiteral(" Note: ") + trimmed;
    return message;
}

// --- The sheet ---

namespace {

// The sheet looks providers up by its own lower-case platform keys, so the names are lower-cased
// here; "LinkedIn" would otherwise never match "linkedin".
QCoro::Task<QVariantMap> publishFetchConnections(OAuthRoot root)
{
    auto fetching = OAuthConnectionService::fetchConnections(root);
    const QList<OAuthConnection> connections = co_await fetching;
    QVariantMap map;
    // A later account of a provider wins.
    for (const OAuthConnection& connection : connections) map.insert(connection.provider.toLower(), connection.connected);
    co_return map;
}

} // namespace

PublishSheetModel::PublishSheetModel(publish_rules::Kind kind, Fetcher fetcher, QObject* parent)
    : QObject(parent)
    , m_platforms(publish_rules::platformsFor(kind))
{
    // The task starts running inside the constructor. A fetcher that finishes without suspending
    // has already ended the loading state before anyone can connect to changed(), so a reader must
    // take the current values first. Without a fetcher the map is empty and no platform can be
    // ticked.
    detach(load(fetcher ? std::move(fetcher) : Fetcher([]() -> QCoro::Task<QVariantMap> { co_return QVariantMap{}; })),
           QStringLiteral("[PublishHeaderAction] connections"));
}

QCoro::Task<void> PublishSheetModel::load(Fetcher fetcher)
{
    // dismiss() can delete the sheet while the accounts are still being fetched.
    QPointer self(this);
    QVariantMap connected;
    try {
        auto fetching = fetcher();
        connected = co_await fetching;
    } catch (...) {
        // A failed fetch counts as no connections: loading still ends, and the rows show their
        // "Connect ... first" hints.
        connected.clear();
    }
    if (self) setConnected(connected);
}

void PublishSheetModel::setConnected(const QVariantMap& connected)
{
    // Until the first call isConnected() is false for each key, so toggle() accepts nothing while
    // loading. The pruning below therefore matters when a later call reports a platform as no
    // longer connected.
    m_connected = connected;
    m_loading = false;
    // A tick of a platform that turned out not connected goes.
    m_selected.removeIf([this](const QString& key) { return !isConnected(key); });
    Q_EMIT changed();
}

QVariantList PublishSheetModel::rows() const
{
    QVariantList rows;
    for (int i = 0; i < m_platforms.size(); ++i) {
        const QString& key = m_platforms[i];
        const bool connected = isConnected(key);
        const QString label = publish_rules::platformLabel(key);
        rows.append(QVariantMap{{QStringLiteral("key"), key},
                                {QStringLiteral("label"), label},
                                {QStringLiteral("connected"), connected},
                                {QStringLiteral("selected"), m_selected.contains(key)},
                                {QStringLiteral("striped"), i % 2 == 1},
                                {QStringLiteral("hint"), connected ? QString() : QStringLiteral("Connect ") + label + QStringLiteral(" first")},
                                {QStringLiteral("icon"), providerIconAsset(key).value_or(QString())}});
    }
    return rows;
}

void PublishSheetModel::setNote(const QString& note)
{
    // Writing the same text back emits nothing, which lets a two-way binding settle.
    if (note == m_note) return;
    m_note = note;
    Q_EMIT changed();
}

void PublishSheetModel::toggle(const QString& key)
{
    if (!m_platforms.contains(key) || !isConnected(key)) return;
    // A new tick goes to the end: tick twitter, tick linkedin, then untick and tick twitter again,
    // and the order is linkedin, twitter.
    if (!m_selected.removeOne(key)) m_selected.append(key);
    Q_EMIT changed();
}

// --- The action ---

PublishHeaderAction::PublishHeaderAction(ToastQueue& toasts, FloatingComposerSession* session, Sender sender, OAuthRoot oauth,
                                         QObject* parent)
    : QObject(parent)
    , m_toasts(toasts)
    , m_sender(sender ? std::move(sender) : Sender(artifact_chat::sendThroughChat))
    , m_fetcher([oauth] { return publishFetchConnections(oauth); })
{
    setSession(session);
}

void PublishHeaderAction::setSession(FloatingComposerSession* session)
{
    if (session == m_session) return;
    // The old session must be let go first, or its changes would still be reported as changes of
    // this action.
    QObject::disconnect(m_sessionChanged);
    m_session = session;
    if (session) m_sessionChanged = connect(session, &FloatingComposerSession::changed, this, &PublishHeaderAction::changed);
    Q_EMIT changed();
}

void PublishHeaderAction::setBackendArtifactId(const QString& id)
{
    if (id == m_backendArtifactId) return;
    m_backendArtifactId = id;
    Q_EMIT changed();
}

void PublishHeaderAction::setConversationId(const QString& id)
{
    if (id == m_conversationId) return;
    m_conversationId = id;
    Q_EMIT changed();
}

void PublishHeaderAction::setKindValue(int kind)
{
    // The range check relies on deck being the first and markdown the last enumerator: 0 to 3
    // pass, -1 and 4 are ignored. A kind added after markdown needs this bound moved.
    if (kind < int(publish_rules::Kind::deck) || kind > int(publish_rules::Kind::markdown) || kind == int(m_kind)) return;
    m_kind = publish_rules::Kind(kind);
    Q_EMIT changed();
}

QObject* PublishHeaderAction::artifactObject() const { return m_artifact.data(); }

void PublishHeaderAction::setArtifactObject(QObject* artifact)
{
    // An object that is not an Artifact casts to null and so clears the current one.
    auto* typed = qobject_cast<Artifact*>(artifact);
    if (typed == m_artifact) return;
    m_artifact = typed;
    Q_EMIT changed();
}

bool PublishHeaderAction::enabled() const
{
    return !m_backendArtifactId.isEmpty() && !m_conversationId.isEmpty() && m_session && m_session->hasChatService();
}

void PublishHeaderAction::open()
{
    if (!enabled()) return;
    dismiss();
    // The sheet keeps the kind it was opened with; a later change of kind shows only in the next
    // sheet.
    m_sheet = new PublishSheetModel(m_kind, m_fetcher, this);
    Q_EMIT sheetChanged();
}

void PublishHeaderAction::dismiss()
{
    if (!m_sheet) return;
    // Deletion waits for the event loop, so a call coming from the sheet itself can still return
    // through it.
    m_sheet->deleteLater();
    m_sheet = nullptr;
    Q_EMIT sheetChanged();
}

void PublishHeaderAction::publish()
{
    if (!m_sheet || !m_sheet->canPublish()) return;
    // Copied before dismiss(), which drops the sheet these values live in.
    const QStringList keys = m_sheet->selected();
    const QString note = m_sheet->note();
    dismiss();
    // The lambda captures nothing on purpose of lifetime: the closure is gone after this
    // statement, while parameters are kept in the coroutine's frame until the send is done.
    detach(
        [](QPointer<PublishHeaderAction> self, QStringList keys, QString note) -> QCoro::Task<void> {
            if (self) co_await self->submit(keys, note);
        }(QPointer<PublishHeaderAction>(this), keys, note),
        QStringLiteral("[PublishHeaderAction] send"));
}

QCoro::Task<bool> PublishHeaderAction::submit(QStringList keys, QString note)
{
    QPointer self(this);
    QObject* chat = m_session ? m_session->chatService() : nullptr;
    // Checked again because the chat can go between the click and the send, and because submit()
    // can be called directly.
    if (!chat || keys.isEmpty()) co_return false;
    // The fingerprint of the moment of sending.
    const QString fingerprint = m_artifact ? m_artifact->fingerprint() : QString();
    bool sent = false;
    try {
        auto sending = m_sender(chat, publish_rules::composeMessage(keys, note), m_backendArtifactId, fingerprint);
        sent = co_await sending;
    } catch (const std::exception&) {
        // A thrown failure and a plain false end in the same error toast.
        sent = false;
    }
    // The toast queue is reached through this object, so nothing below may run once it is gone.
    if (!self) co_return sent;
    if (sent)
        m_toasts.show(QStringLiteral("Sent"),
                    QStringLiteral("Check the conversation, I'll drop the drafts there for you to review before anything goes out."), ToastVariant::success);
    else
        m_toasts.show(QStringLiteral("Couldn't send that"), QStringLiteral("Try again in a moment."), ToastVariant::error);
    co_return sent;
}
