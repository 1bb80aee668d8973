/*
 * Keeps one thread's drafted replies in step with the server while decisions show before they are
 * confirmed. Server maps become snapshots, runRefresh swaps in the whole list, and decide serves
 * both approve and decline: local copy, request, then rollback or a new reload. m_optimistic holds
 * the local copies that reloads must respect, and m_refreshCount numbers the reloads so that one
 * can be judged older or newer than a server answer. The service may be destroyed or disposed
 * during an await, so the coroutines check a QPointer and m_disposed before they change state
 * again.
 */
#include "services/pending_actions_for_thread_service.h"

#include "models/pending_action.h"
#include "net/http_types.h"
#include "repositories/pending_action_repository.h"
#include "utils/json_read.h"
#include "utils/clock.h"
#include "utils/log_categories.h"

#include <QCoroSignal>
#include <QPointer>

namespace {

// A missing key and a value of another type both give none, so a contactPhone sent as a number
// reads as absent instead of throwing.
std::optional<QString> threadPayloadText(const Json& payload, std::string_view key)
{
    const Json* value = json::findExact(payload, key);
    if (!value || !value->is_string()) return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

} // namespace

PendingActionSnapshot PendingActionSnapshot::fromJson(const Json& map, const QDateTime& now)
{
    PendingActionSnapshot s;
    s.payload = pending_action::payload(map);
    s.id = pending_action::text(map, "id");
    s.status = pending_action::optText(map, "status").value_or(QStringLiteral("PENDING"));
    // A missing, empty or unparsable time ends as an invalid QDateTime and falls back to now. A
    // readable one is turned into local time: "2024-05-01T10:00:00Z" becomes 12:00 on a machine at
    // UTC+2.
    const QString created = threadPayloadText(map, "createdAt").value_or(QString());
    const QDateTime parsed = created.isEmpty() ? QDateTime() : QDateTime::fromString(created, Qt::ISODateWithMs);
    s.createdAt = parsed.isValid() ? parsed.toLocalTime() : now;
    s.rejectionReason = threadPayloadText(map, "rejectionReason");
    return s;
}

// Any copy made here counts as optimistic, whereas fromJson leaves the flag false; that is how a
// local decision differs from a server record.
PendingActionSnapshot PendingActionSnapshot::copyWith(const QString& newStatus) const
{
    PendingActionSnapshot copy = *this;
    copy.status = newStatus;
    copy.isOptimistic = true;
    return copy;
}

std::optional<QString> PendingActionSnapshot::contactPhone() const { return threadPayloadText(payload, "contactPhone"); }
std::optional<QString> PendingActionSnapshot::contactDisplay() const { return threadPayloadText(payload, "contactDisplay"); }
std::optional<QString> PendingActionSnapshot::draftText() const { return threadPayloadText(payload, "draftText"); }

QString PendingActionSnapshot::recipientDisplay() const
{
    // Trimming serves the blank test only; the text is returned with its spaces. A contact of "  "
    // falls through to the phone.
    if (const auto contact = contactDisplay(); contact && !contact->trimmed().isEmpty()) return *contact;
    if (const auto phone = contactPhone(); phone && !phone->trimmed().isEmpty()) return *phone;
    return QStringLiteral("this contact");
}

std::optional<QString> PendingActionSnapshot::channel() const
{
    // An empty "channel" counts as absent. Lower-casing turns a platform of "WhatsApp" into
    // "whatsapp", the spelling channelDisplay compares with.
    if (const auto c = threadPayloadText(payload, "channel"); c && !c->isEmpty()) return *c;
    if (const auto p = threadPayloadText(payload, "platform"); p && !p->isEmpty()) return p->toLower();
    return std::nullopt;
}

QString PendingActionSnapshot::channelDisplay() const
{
    const QString c = channel().value_or(QString());
    if (c == QLatin1String("whatsapp")) return QStringLiteral("WhatsApp");
    if (c == QLatin1String("instagram")) return QStringLiteral("Instagram DM");
    if (c == QLatin1String("facebook") || c == QLatin1String("messenger")) return QStringLiteral("Messenger");
    return QStringLiteral("this channel");
}

// m_what is built by toString(), which reads the other three members. Members are initialised in
// the order of their declaration, so m_what has to stay declared last.
PendingActionApiError::PendingActionApiError(QString message, std::optional<QString> outcome, std::optional<int> status)
    : m_message(std::move(message))
    , m_outcome(std::move(outcome))
    , m_status(status)
    , m_what(toString().toStdString())
{
}

PendingActionApiError PendingActionApiError::fromFailure(std::exception_ptr failure, const QString& fallback)
{
    try {
        // Rethrowing is how the stored exception's type is found out. A null pointer throws
        // nothing and reaches the final return, with neither outcome nor status.
        if (failure) std::rethrow_exception(failure);
    } catch (const HttpFailure& f) {
        const Json body = f.body();
        if (body.is_object()) {
            const std::optional<QString> message = threadPayloadText(body, "message");
            return {message && !message->isEmpty() ? *message : fallback, threadPayloadText(body, "outcome"), f.statusCode()};
        }
        // The server answered, though not with a map, so the status code is still kept beside the
        // fallback text.
        return {fallback, std::nullopt, f.statusCode()};
    } catch (...) {
    }
    return {fallback, std::nullopt, std::nullopt};
}

QString PendingActionApiError::toString() const
{
    return QStringLiteral("PendingActionApiError(status=") + (m_status ? QString::number(*m_status) : QStringLiteral("null"))
        + QStringLiteral(", outcome=") + m_outcome.value_or(QStringLiteral("null")) + QStringLiteral(", message=") + m_message
        + QLatin1Char(')');
}

PendingActionsForThreadService::PendingActionsForThreadService(PendingActionRepository& repository, Clock& clock, QString platform,
                                                               QString threadId, QObject* parent)
    : QObject(parent)
    , m_platform(std::move(platform))
    , m_threadId(std::move(threadId))
    , m_repository(repository)
    , m_clock(clock)
{
}

PendingActionsForThreadService::~PendingActionsForThreadService() = default;

void PendingActionsForThreadService::notify()
{
    if (!m_disposed) Q_EMIT changed();
}

// The pointer reaches into m_items and is good only until the list is next replaced; copy the
// snapshot before calling replaceItem.
const PendingActionSnapshot* PendingActionsForThreadService::itemOrNull(const QString& id) const
{
    for (const PendingActionSnapshot& s : m_items) {
        if (s.id == id) return &s;
    }
    return nullptr;
}

// Works on a copy and swaps it in before announcing, so listeners see the finished list. An
// unknown id is appended, which is how upsertSnapshot adds a new draft.
void PendingActionsForThreadService::replaceItem(const PendingActionSnapshot& snapshot)
{
    if (m_disposed) return;
    QList<PendingActionSnapshot> next = m_items;
    bool matched = false;
    for (PendingActionSnapshot& s : next) {
        if (s.id == snapshot.id) {
            s = snapshot;
            matched = true;
        }
    }
    if (!matched) next.append(snapshot);
    m_items = std::move(next);
    notify();
}

void PendingActionsForThreadService::upsertSnapshot(const PendingActionSnapshot& snapshot) { replaceItem(snapshot); }

void PendingActionsForThreadService::upsertSnapshot(const Json& snapshot)
{
    if (snapshot.is_object()) replaceItem(PendingActionSnapshot::fromJson(snapshot, m_clock.now()));
}

// The reason is wrapped even when empty, so this overload sends a "reason" field in every request
// it makes.
QCoro::Task<void> PendingActionsForThreadService::decline(QString id, QString reason)
{
    return decide(std::move(id), false, std::optional<QString>(std::move(reason)));
}

void PendingActionsForThreadService::dispose()
{
    // Requests under way are not cancelled; their coroutines find this flag when they resume and
    // leave the list alone.
    m_disposed = true;
    m_running.clear();
    m_optimistic.clear();
}

QCoro::Task<void> PendingActionsForThreadService::refresh()
{
    if (m_disposed) co_return;
    if (m_refreshing) {
        // Resumes when the running reload ends, whether it succeeded or failed, since runRefresh
        // emits the signal in both cases.
        co_await qCoro(this, &PendingActionsForThreadService::refreshFinished);
        co_return;
    }
    co_await runRefresh();
}

QCoro::Task<void> PendingActionsForThreadService::refreshStartedAfterNow()
{
    QPointer<PendingActionsForThreadService> self(this);
    // A reload already on its way may have been answered before the decision: wait for it and
    // ask again.
    if (m_refreshing) {
        co_await qCoro(this, &PendingActionsForThreadService::refreshFinished);
        if (!self || m_disposed) co_return;
        // Another waiter on the same signal may have resumed first and begun a reload. That one
        // started after the decision was answered, so waiting for it is enough and a third is not
        // needed.
        if (m_refreshing) {
            co_await qCoro(this, &PendingActionsForThreadService::refreshFinished);
            co_return;
        }
    }
    co_await runRefresh();
}

QCoro::Task<void> PendingActionsForThreadService::runRefresh()
{
    QPointer<PendingActionsForThreadService> self(this);
    // Set before the first suspension, so that a refresh() arriving during the request joins this
    // reload instead of starting a second.
    m_refreshing = true;
    const quint64 number = ++m_refreshCount;
    const QList<QPair<QString, QString>> query{
        {QStringLiteral("actionType"), QStringLiteral("DM_REPLY")},
        {QStringLiteral("threadId"), m_threadId},
        {QStringLiteral("platform"), m_platform},
        {QStringLiteral("status"), QStringLiteral("PENDING,APPROVED,REJECTED,EXPIRED,SUPERSEDED")},
        {QStringLiteral("limit"), QStringLiteral("10")},
    };
    const PendingActionReply reply = co_await m_repository.list(query);
    if (!reply.ok()) qCDebug(lcChat).noquote() << "[PendingActionsForThreadService] refresh failed: " << reply.error;
    // The service may have been destroyed during the request; from here on members are used, so
    // this test must come first.
    if (!self) co_return;
    if (reply.ok() && !m_disposed && reply.body.is_object() && isSuccessEnvelope(reply.body)) {
        QList<PendingActionSnapshot> next;
        const QDateTime now = m_clock.now();
        for (const Json& item : json::exact::mapItemsAt(reply.body, {"data", "items"})) {
            PendingActionSnapshot s = PendingActionSnapshot::fromJson(item, now);
            // A decided draft keeps its local copy until a reload that began after the
            // server's answer says otherwise.
            if (auto at = m_optimistic.find(s.id); at != m_optimistic.end()) {
                // If reload 4 was the latest started when the answer came, answeredAfterRefresh is
                // 4: reload 4 still shows the local copy (4 <= 4), while reload 5 takes the
                // server's record and drops the entry. With no number the decision is still being
                // sent, and the local copy wins.
                if (!at->answeredAfterRefresh || number <= *at->answeredAfterRefresh) s = at->snapshot;
                else m_optimistic.erase(at);
            }
            next.append(std::move(s));
        }
        // Snapshots that the reply does not list disappear here, optimistic ones included.
        m_items = std::move(next);
        // The loop met only drafts present in the reply; this clears outdated entries for the
        // others, which would otherwise stay in the hash.
        m_optimistic.removeIf([number](const auto& entry) {
            return entry.value().answeredAfterRefresh && number > *entry.value().answeredAfterRefresh;
        });
        notify();
    }
    // Cleared before the signal, because a resumed refreshStartedAfterNow reads it to decide
    // whether to start its own reload. Both steps also run after a failure or a dispose, or
    // waiters would hang.
    m_refreshing = false;
    Q_EMIT refreshFinished();
    notify();
}

QCoro::Task<void> PendingActionsForThreadService::approve(QString id) { return decide(std::move(id), true, std::nullopt); }

QCoro::Task<void> PendingActionsForThreadService::decline(QString id, std::optional<QString> reason)
{
    return decide(std::move(id), false, std::move(reason));
}

QCoro::Task<void> PendingActionsForThreadService::decide(QString id, bool approving, std::optional<QString> reason)
{
    // A second decision on a draft whose first is unfinished ends quietly, without a request or an
    // error, as does one on an unknown id.
    if (m_disposed || m_running.contains(id)) co_return;
    const PendingActionSnapshot* item = itemOrNull(id);
    if (!item) co_return;
    QPointer<PendingActionsForThreadService> self(this);
    // Copied because replaceItem below swaps the list that item points into; this copy is also the
    // state restored on failure.
    const PendingActionSnapshot earlier = *item;
    const PendingActionSnapshot optimistic = earlier.copyWith(approving ? QStringLiteral("APPROVED") : QStringLiteral("REJECTED"));
    m_running.insert(id);
    // Recorded before the request goes out, so a reload landing meanwhile cannot bring back the
    // undecided state.
    m_optimistic.insert(id, Optimistic{optimistic, std::nullopt});
    replaceItem(optimistic);

    PendingActionRepository& repository = m_repository;
    QCoro::Task<PendingActionReply> sending = approving
        ? repository.approve(id)
        : repository.reject(id, reason ? Json{{"reason", reason->toStdString()}} : Json::object());
    const std::exception_ptr failure = (co_await std::move(sending)).exception;
    if (!self) {
        // With the service gone there is no list to restore, so the failure goes on in its
        // original type instead of as a PendingActionApiError.
        if (failure) std::rethrow_exception(failure);
        co_return;
    }
    if (failure) {
        // Both entries go before the earlier state returns: the draft can then be decided again,
        // and the next reload may overwrite it.
        m_running.remove(id);
        m_optimistic.remove(id);
        if (m_disposed) std::rethrow_exception(failure);
        replaceItem(earlier);
        const PendingActionApiError error = PendingActionApiError::fromFailure(
            failure, approving ? QStringLiteral("Could not approve the draft") : QStringLiteral("Could not decline the draft"));
        qCDebug(lcChat).noquote() << (approving ? "[PendingActionsForThreadService] approve failed: "
                                                : "[PendingActionsForThreadService] decline failed: ")
                                  << error.toString();
        throw error;
    }
    // The number is read when the answer arrives, not when the request was sent, so reloads begun
    // in between count as too old. A dispose may have emptied the hash, hence the lookup.
    if (auto at = m_optimistic.find(id); at != m_optimistic.end()) at->answeredAfterRefresh = m_refreshCount;
    if (!m_disposed) {
        co_await refreshStartedAfterNow();
        if (!self) co_return;
    }
    // The id stays locked until the follow-up reload has ended, so repeated decisions are ignored
    // up to then. If that reload failed, the optimistic entry remains for a later one to settle.
    m_running.remove(id);
}
