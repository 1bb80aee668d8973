#include "services/artifact_panel/saga_review_artifact.h"

#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log_categories.h"

#include <QPointer>
#include <QVariantMap>

#include <cmath>

namespace {

QString sagaStatusLabel(const QString& status)
{
    if (status == QLatin1String("PENDING")) return QStringLiteral("Waiting");
    if (status == QLatin1String("EXECUTING")) return QStringLiteral("Sending");
    if (status == QLatin1String("COMPLETED")) return QStringLiteral("Sent");
    if (status == QLatin1String("FAILED")) return QStringLiteral("Didn't go through");
    if (status == QLatin1String("EXPIRED")) return QStringLiteral("Held back");
    return {};
}

// One line of the drafted text, cut for the tile.
QString sagaHintOf(const QString& text)
{
    QString line = text.simplified();
    if (line.size() > 140) line = line.left(139) + QChar(0x2026);
    return line;
}

} // namespace

SagaReviewGridArtifact::SagaReviewGridArtifact(QString sagaId, QString interruptId, std::shared_ptr<SagaReviewDataSource> source,
                                               QObject* parent)
    : Artifact(parent)
    , m_sagaId(std::move(sagaId))
    , m_interruptId(std::move(interruptId))
    , m_api(std::move(source))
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
        co_await Clock::instance().delay(std::chrono::milliseconds(kRefreshIntervalMs));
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
    try {
        QCoro::Task<SagaReviewResponse> fetching = m_api.fetchReview(sagaId);
        SagaReviewResponse review = co_await std::move(fetching);
        if (!self || self->isDisposed()) co_return;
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
        notify();
    } catch (...) {
        const QString error = describeException(std::current_exception());
        qCDebug(lcUi).noquote() << QStringLiteral("[SagaReviewGridArtifact] refresh failed for ") + sagaId + QStringLiteral(": ") + error;
        if (!self || self->isDisposed() || silent) co_return;
        m_loading = false;
        m_error = QStringLiteral("Couldn't load this review. Pull to try again.");
        notify();
    }
}

void SagaReviewGridArtifact::retry() { detach(refresh(false), QStringLiteral("[SagaReviewGridArtifact] retry")); }

void SagaReviewGridArtifact::toggleSelected(const QString& postId)
{
    if (m_selection.removeOne(postId)) {
        notify();
        return;
    }
    if (!m_response) return;
    for (const SagaReviewSection& section : m_response->sections) {
        for (const SagaReviewRow& row : section.rows) {
            if (row.postId == postId && row.isReady()) {
                m_selection.append(postId);
                notify();
                return;
            }
        }
    }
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

QString SagaReviewGridArtifact::channelLabel(const QString& channel)
{
    const QString lower = channel.toLower();
    if (lower == QLatin1String("voice")) return QStringLiteral("Calls");
    if (lower == QLatin1String("twitter") || lower == QLatin1String("x")) return QStringLiteral("Posts on X");
    if (lower == QLatin1String("whatsapp")) return QStringLiteral("WhatsApp messages");
    if (lower == QLatin1String("email")) return QStringLiteral("Emails");
    if (lower == QLatin1String("linkedin")) return QStringLiteral("LinkedIn posts");
    if (lower == QLatin1String("instagram")) return QStringLiteral("Instagram posts");
    if (lower == QLatin1String("facebook")) return QStringLiteral("Facebook posts");
    if (lower == QLatin1String("youtube")) return QStringLiteral("YouTube posts");
    if (channel.isEmpty()) return QStringLiteral("Items");
    return channel.left(1).toUpper() + channel.mid(1);
}

QVariantList SagaReviewGridArtifact::sectionRows() const
{
    QVariantList sections;
    if (!m_response) return sections;
    for (const SagaReviewSection& section : m_response->sections) {
        QVariantList rows;
        for (const SagaReviewRow& row : section.rows) {
            QVariantList variables;
            for (const auto& [name, text] : row.variableTexts()) {
                variables.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("text"), text}});
            }
            rows.append(QVariantMap{{QStringLiteral("postId"), row.postId},
                                    {QStringLiteral("target"), row.target.handle.value_or(row.target.name)},
                                    {QStringLiteral("hint"), sagaHintOf(row.contentText())},
                                    {QStringLiteral("flags"), row.flags},
                                    {QStringLiteral("flagged"), row.isFlagged()},
                                    {QStringLiteral("status"), row.status},
                                    {QStringLiteral("statusLabel"), sagaStatusLabel(row.status)},
                                    {QStringLiteral("ready"), row.isReady()},
                                    {QStringLiteral("selected"), m_selection.contains(row.postId)},
                                    {QStringLiteral("variables"), variables}});
        }
        sections.append(QVariantMap{{QStringLiteral("channel"), section.channel},
                                    {QStringLiteral("label"), channelLabel(section.channel)},
                                    {QStringLiteral("count"), int(section.rows.size())},
                                    {QStringLiteral("flagged"), section.flaggedCount() > 0},
                                    {QStringLiteral("rows"), rows}});
    }
    return sections;
}

bool SagaReviewGridArtifact::isNarrow(double width) { return !std::isnan(width) && width < kNarrowBelow; }

double SagaReviewGridArtifact::sideMargin(double width) { return isNarrow(width) ? 16 : 24; }
