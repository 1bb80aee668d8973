/*
 * Loads one card by its id and then sends a pledge or an office bot registration for it. What the
 * page shows is worked out on demand from a few flags, the card and the error text, so the
 * coroutines set those first and then emit changed(). The public entry points check their guards
 * and start a detached coroutine, which touches members after a wait only once its QPointer shows
 * that the controller still exists. Both submissions go through submit() and share m_submitting,
 * so one shuts out the other.
 */
#include "features/supporters/support_join_controller.h"

#include "app/toast_queue.h"
#include "features/supporters/supporter_repository.h"
#include "utils/async.h"

#include <QPointer>

SupportJoinController::SupportJoinController(Deps deps, QString cardId, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_cardId(std::move(cardId))
{
    // QCoro tasks start at once, so runLoad() runs up to its first wait inside this constructor.
    // Its first changed() reaches no listener yet, and the page reads Loading from the start.
    load();
}

SupportJoinController::State SupportJoinController::state() const
{
    // The order is the precedence. A failed pledge reads as Error although the card is still held,
    // until load() or a new submission clears the text.
    if (m_loading) return State::Loading;
    if (!m_error.isEmpty()) return State::Error;
    return m_pledged ? State::Pledged : State::Form;
}

QString SupportJoinController::leaderName() const { return m_card && m_card->leader ? m_card->leader->name : QString(); }
QString SupportJoinController::leaderIntroduction() const
{
    return m_card && m_card->leader ? m_card->leader->introduction.value_or(QString()) : QString();
}
QString SupportJoinController::avatarInitial() const
{
    const QString name = leaderName();
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}
QUrl SupportJoinController::avatarUrl() const
{
    if (!m_card || !m_card->leader || !m_card->leader->avatarUrl) return {};
    // A relative path such as "/a.png" has no scheme and a "file:" address has another one; both
    // give an empty URL, which also makes hasAvatar() false.
    const QUrl url(*m_card->leader->avatarUrl);
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ? url : QUrl();
}
QString SupportJoinController::successText() const
{
    return QStringLiteral("You are now supporting ") + leaderName() + QStringLiteral(" as a Goal Supporter");
}

void SupportJoinController::load() { detach(runLoad(), QStringLiteral("support join load")); }

QCoro::Task<void> SupportJoinController::runLoad()
{
    // Numbers this load so that only the newest one counts. With two loads under way, the first
    // holds 1 while m_loadGeneration is 2, so its reply is dropped and cannot overwrite the
    // second's result.
    const quint64 mine = ++m_loadGeneration;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    QPointer<SupportJoinController> self(this);
    SupporterRepository& repository = m_deps.repository;
    const ClientReply<MorvaneCard> reply = co_await repository.getMorvaneCardById(m_cardId);
    // The pointer is tested first, because m_loadGeneration is itself a member and cannot be read
    // once the controller is gone.
    if (!self || mine != m_loadGeneration) co_return;
    m_loading = false;
    if (reply.ok() && reply.value) {
        m_card = reply.value;
    } else if (reply.ok() || reply.notFound()) {
        // A reply without a card is a card that is not there as much as a 404 is.
        m_error = QStringLiteral("Card not found. Please check the link and try again.");
    } else {
        m_error = QStringLiteral("Failed to load card. Please try again.");
    }
    Q_EMIT changed();
}

// Not a coroutine itself: the flags change during the call, and the task returned is the
// repository's own. The caller has to clear m_submitting when the reply is a failure or the page
// stays.
QCoro::Task<ClientReply<SupporterRelationship>> SupportJoinController::submit(SupportLevel level, QString subcategory)
{
    m_submitting = true;
    m_error.clear();
    Q_EMIT changed();
    ConfirmSupportRequest request;
    request.cardId = m_cardId;
    request.supportLevel = level;
    request.subcategory = std::move(subcategory);
    // The repository alone, so nothing of this page is read once the reply comes.
    return m_deps.repository.confirmSupport(std::move(request));
}

void SupportJoinController::pledge()
{
    // The coroutine runs to its wait before detach() gets it, so m_submitting is already set when
    // a second click arrives and is turned away here.
    if (!m_card || m_submitting || !m_deps.mayPledge) return;
    detach(runPledge(), QStringLiteral("support pledge"));
}

QCoro::Task<void> SupportJoinController::runPledge()
{
    QPointer<SupportJoinController> self(this);
    const ClientReply<SupporterRelationship> reply = co_await submit(SupportLevel::Regular, QStringLiteral("General Supporter"));
    if (!self) co_return;
    m_submitting = false;
    if (reply.ok() && reply.value) {
        m_pledged = true;
    } else if (reply.message.contains(QLatin1String("already supporting"), Qt::CaseInsensitive)) {
        m_error = QStringLiteral("You are already supporting this leader.");
    } else {
        // Also a reply that made no relationship: nothing was pledged.
        m_error = QStringLiteral("Failed to pledge support. Please try again.");
    }
    Q_EMIT changed();
    Q_EMIT settled();
}

void SupportJoinController::registerOfficeBot()
{
    if (!m_card || m_submitting || !m_deps.mayPledge) return;
    detach(runOfficeBot(), QStringLiteral("support office bot"));
}

QCoro::Task<void> SupportJoinController::runOfficeBot()
{
    QPointer<SupportJoinController> self(this);
    const ClientReply<SupporterRelationship> reply = co_await submit(SupportLevel::Sensitive, QStringLiteral("Office"));
    if (!self) co_return;
    if (!reply.ok()) {
        m_submitting = false;
        m_error = QStringLiteral("Failed to upgrade. Please try again.");
        Q_EMIT changed();
        Q_EMIT settled();
        co_return;
    }
    // Awaited before leaving, so the next page opens after the refresh has ended. The wait is
    // another point where the page can go, hence the second test of self.
    if (m_deps.refreshSession) co_await m_deps.refreshSession();
    if (!self) co_return;
    m_deps.toasts.show(QStringLiteral("Upgraded to Office Bot"), {}, ToastVariant::success);
    // Emitted before go(), since navigation replaces the page and no member is touched after it.
    Q_EMIT settled();
    // The page is replaced; submitting stays on until it goes.
    if (m_deps.go) m_deps.go(QStringLiteral("/supporter-home"));
}

void SupportJoinController::goHome() { detach(runGoHome(), QStringLiteral("support go home")); }

QCoro::Task<void> SupportJoinController::runGoHome()
{
    QPointer<SupportJoinController> self(this);
    if (m_deps.refreshSession) co_await m_deps.refreshSession();
    // If the page went away during the refresh, the user has already moved on and is not sent
    // home.
    if (self && m_deps.go) m_deps.go(QStringLiteral("/supporter-home"));
}

void SupportJoinController::leave()
{
    if (m_deps.back) m_deps.back();
}
