#include "features/side_panel/saga_review/saga_review_artifact.h"

#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log_categories.h"

#include <QPointer>
#include <QVariantMap>

#include <cmath>


SagaReviewGridArtifact::SagaReviewGridArtifact(Clock& clock, DioClient& http, QString sagaId, QString interruptId, std::shared_ptr<SagaReviewDataSource> source,
                                               QObject* parent)
    : Artifact(parent)
    , m_clock(clock)
    , m_sagaId(std::move(sagaId))
    , m_interruptId(std::move(interruptId))
    , m_api(http, std::move(source))
    , m_sections(new SagaReviewSectionsModel(this))
{
    detach(refresh(false), QStringLiteral("[SagaReviewGridArtifact] first load"));
}

SagaReviewGridArtifact::~SagaReviewGridArtifact() { stopTimer(); }

void SagaReviewGridArtifact::dispose()
{
    stopTimer();
    Artifact::dispose();
}

void SagaReviewGridArtifact::onVisibilityChanged(bool visible)
{
    if (!visible) {
        stopTimer();
        return;
    }
    if (m_timerRunning || isDisposed()) return;
    m_timerRunning = true;
    detach(tickEvery(++m_timer), QStringLiteral("[SagaReviewGridArtifact] refresh timer"));
}

void SagaReviewGridArtifact::stopTimer()
{
    m_timerRunning = false;
    ++m_timer;
}

QCoro::Task<void> SagaReviewGridArtifact::tickEvery(quint64 timer)
{
    QPointer<SagaReviewGridArtifact> self(this);
    for (;;) {
        co_await m_clock.delay(std::chrono::milliseconds(kRefreshIntervalMs), self.data());
        if (!self || self->m_timer != timer || !self->m_timerRunning) co_return;
        // Like a timer's ticks, a slow load does not hold the next one back.
        detach(self->refresh(true), QStringLiteral("[SagaReviewGridArtifact] periodic refresh"));
    }
}

QCoro::Task<void> SagaReviewGridArtifact::refresh(bool silent)
{
    QPointer<SagaReviewGridArtifact> self(this);
    if (!silent) {
        m_loading = true;
        m_error.reset();
        notify();
    }
    const QString sagaId = m_sagaId;
    const quint64 load = ++m_loadsStarted;
    try {
        QCoro::Task<SagaReviewResponse> fetching = m_api.fetchReview(sagaId);
        SagaReviewResponse review = co_await std::move(fetching);
        if (!self || self->isDisposed()) co_return;
        if (load < m_loadApplied) {
            qCDebug(lcUi).noquote() << QStringLiteral("[SagaReviewGridArtifact] dropped an older review of ") + sagaId;
            co_return;
        }
        m_loadApplied = load;
        m_response = std::move(review);
        m_loading = false;
        m_error.reset();
        QStringList kept;
        for (const SagaReviewSection& section : m_response->sections) {
            for (const SagaReviewRow& row : section.rows) {
                if (row.isReady() && m_selection.contains(row.postId)) kept.append(row.postId);
            }
        }
        // In the order the user picked them.
        m_selection.removeIf([&](const QString& id) { return !kept.contains(id); });
        if (m_response->saga.isFinished()) stopTimer();
        m_sections->apply(m_response->sections, m_selection);
        notify();
    } catch (...) {
        const QString error = describeException(std::current_exception());
        qCDebug(lcUi).noquote() << QStringLiteral("[SagaReviewGridArtifact] refresh failed for ") + sagaId + QStringLiteral(": ") + error;
        if (!self || self->isDisposed() || silent) co_return;
        // A later load already answered: its review stands.
        if (load < m_loadApplied) co_return;
        m_loading = false;
        m_error = QStringLiteral("Couldn't load this review. Pull to try again.");
        notify();
    }
}

void SagaReviewGridArtifact::retry() { detach(refresh(false), QStringLiteral("[SagaReviewGridArtifact] retry")); }

void SagaReviewGridArtifact::toggleSelected(const QString& postId)
{
    if (!m_response) return;
    for (const SagaReviewSection& section : m_response->sections) {
        for (const SagaReviewRow& row : section.rows) {
            if (row.postId != postId) continue;
            if (!row.isReady()) return;
            if (!m_selection.removeOne(postId)) m_selection.append(postId);
            selectionChanged();
            return;
        }
    }
}

void SagaReviewGridArtifact::selectAllUnflagged()
{
    m_selection.clear();
    if (m_response) {
        for (const SagaReviewSection& section : m_response->sections) {
            for (const SagaReviewRow& row : section.rows) {
                if (row.isReady() && !m_selection.contains(row.postId)) m_selection.append(row.postId);
            }
        }
    }
    selectionChanged();
}

void SagaReviewGridArtifact::clearSelection()
{
    if (m_selection.isEmpty()) return;
    m_selection.clear();
    selectionChanged();
}

void SagaReviewGridArtifact::selectionChanged()
{
    m_sections->setSelection(m_selection);
    notify();
}

bool SagaReviewGridArtifact::hasReadyRows() const
{
    if (!m_response) return false;
    for (const SagaReviewSection& section : m_response->sections) {
        for (const SagaReviewRow& row : section.rows) {
            if (row.isReady()) return true;
        }
    }
    return false;
}

void SagaReviewGridArtifact::setVariableText(const QString& postId, const QString& name, const QString& text)
{
    if (SagaReviewRowsModel* rows = m_sections->rowsHolding(postId)) rows->setVariableText(postId, name, text);
}

void SagaReviewGridArtifact::toggleExpanded(const QString& postId)
{
    if (SagaReviewRowsModel* rows = m_sections->rowsHolding(postId)) rows->setExpanded(postId, !rows->isExpanded(postId));
}

QCoro::Task<bool> SagaReviewGridArtifact::change(QCoro::Task<void> request, QString failureLine, std::function<void()> sent)
{
    QPointer<SagaReviewGridArtifact> self(this);
    try {
        co_await std::move(request);
    } catch (...) {
        qCDebug(lcUi).noquote() << failureLine + describeException(std::current_exception());
        co_return false;
    }
    if (!self) co_return true;
    if (sent) sent();
    // A quiet reload swallows its own failure: the change stands either way.
    QCoro::Task<void> reload = refresh(true);
    co_await std::move(reload);
    co_return true;
}

QCoro::Task<bool> SagaReviewGridArtifact::release(QString scope, QStringList postIds, std::optional<int> canaryCount)
{
    QCoro::Task<void> request = m_api.release(m_sagaId, scope, postIds, canaryCount);
    return change(std::move(request), QStringLiteral("[SagaReviewGridArtifact] release failed: "), [this] { clearSelection(); });
}

QCoro::Task<bool> SagaReviewGridArtifact::skipRow(QString postId)
{
    QCoro::Task<void> request = m_api.patchPost(m_sagaId, postId, std::nullopt, true);
    return change(std::move(request), QStringLiteral("[SagaReviewGridArtifact] skipRow failed: "), [this, postId] {
        // Redrawn by the reload's notification.
        m_selection.removeOne(postId);
        m_sections->setSelection(m_selection);
    });
}

QCoro::Task<bool> SagaReviewGridArtifact::editRowVariables(QString postId, QList<QPair<QString, QString>> variables)
{
    QCoro::Task<void> request = m_api.patchPost(m_sagaId, postId, variables, std::nullopt);
    return change(std::move(request), QStringLiteral("[SagaReviewGridArtifact] editRowVariables failed: "), [this, postId, variables] {
        // Saved: the server's values lead the fields again.
        if (SagaReviewRowsModel* rows = m_sections->rowsHolding(postId)) rows->markSaved(postId, variables);
    });
}

QCoro::Task<bool> SagaReviewGridArtifact::cancelRemaining()
{
    QCoro::Task<void> request = m_api.cancel(m_sagaId);
    return change(std::move(request), QStringLiteral("[SagaReviewGridArtifact] cancel failed: "), [this] { clearSelection(); });
}

QCoro::Task<bool> SagaReviewGridArtifact::regenerateSelected(QString guidance)
{
    const QString trimmed = guidance.trimmed();
    if (m_selection.isEmpty() || trimmed.isEmpty()) {
        return []() -> QCoro::Task<bool> { co_return false; }();
    }
    QCoro::Task<void> request = m_api.regenerate(m_sagaId, m_selection, trimmed);
    return change(std::move(request), QStringLiteral("[SagaReviewGridArtifact] regenerate failed: "), {});
}

SagaReviewGridArtifact::ViewState SagaReviewGridArtifact::viewState() const
{
    if (m_response) return ViewState::Content;
    return m_loading ? ViewState::Skeleton : ViewState::Error;
}

QString SagaReviewGridArtifact::errorBodyText() const { return m_error.value_or(QStringLiteral("Couldn't load this review.")); }

QString SagaReviewGridArtifact::summaryLine() const
{
    if (!m_response) return {};
    const int total = m_response->saga.totalPosts;
    int flagged = 0;
    for (const SagaReviewSection& section : m_response->sections) flagged += section.flaggedCount();
    const QString items = QStringLiteral("%1 %2").arg(total).arg(total == 1 ? QStringLiteral("item") : QStringLiteral("items"));
    if (flagged == 0) return items + QStringLiteral(" ready to send");
    return items + QStringLiteral(" — %1 %2 a fix before %3 can go out")
                       .arg(flagged)
                       .arg(flagged == 1 ? QStringLiteral("needs") : QStringLiteral("need"),
                            flagged == 1 ? QStringLiteral("it") : QStringLiteral("they"));
}

QString SagaReviewGridArtifact::progressLine() const
{
    if (!m_response || m_response->saga.releasedCount < 1) return QStringLiteral("Nothing sent yet");
    return QStringLiteral("%1 of %2 sent").arg(m_response->saga.releasedCount).arg(m_response->saga.totalPosts);
}

bool SagaReviewGridArtifact::isNarrow(double width) { return !std::isnan(width) && width < kNarrowBelow; }

double SagaReviewGridArtifact::sideMargin(double width) { return isNarrow(width) ? 16 : 24; }
