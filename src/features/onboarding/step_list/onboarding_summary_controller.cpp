/*
 * Loads the onboarding summary for its page, derives the page's texts from it and paints the
 * supporter's QR code. start and retry both run fetch, which stores the answer in m_summary; the
 * getters compute from that shared value on each read, and an answer without a card leads to one
 * delayed fetch. The coroutines can outlast the page, so they hold it through a QPointer and test
 * it after waiting. The summary_look functions are plain conversions without state.
 */
#include "features/onboarding/step_list/onboarding_summary_controller.h"

#include "app/toast_queue.h"
#include "routing/context_utils.h"
#include "routing/router.h"
#include "routing/role_based_navigation.h"
#include "features/onboarding/onboarding_log.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>

#include <cmath>

using namespace step_list;

namespace summary_look {

double successRate(const OnboardingSummary& summary)
{
    // Avoids dividing zero by zero. Skipped steps count as successes: 3 completed and 1 skipped
    // out of 5 give 80.
    if (summary.totalCount == 0) return 0;
    return double(summary.completedCount + summary.skippedCount) / double(summary.totalCount) * 100.0;
}

QString rateText(double rate) { return QString::number(qint64(std::round(rate))) + QStringLiteral("% success"); }

int rateTone(double rate)
{
    // The thresholds apply to the unrounded rate, so 79.6 reads "80% success" in rateText yet
    // still gets the warning tone.
    if (rate >= 80) return 2;
    if (rate >= 50) return 1;
    return 0;
}

QString durationText(const std::optional<qint64>& ms)
{
    if (!ms) return {};
    // Whole seconds only, with the remainder dropped: 75999 ms gives 75 s, shown as "1m 15s", and
    // 999 ms gives "0s". Minutes are not folded into hours, so one hour reads "60m 0s".
    const qint64 seconds = *ms / 1000;
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    if (minutes == 0) return QString::number(rest) + QLatin1Char('s');
    return QString::number(minutes) + QStringLiteral("m ") + QString::number(rest) + QLatin1Char('s');
}

QString stateLabel(OnboardingStepState state)
{
    switch (state) {
    case OnboardingStepState::completed: return QStringLiteral("Done");
    case OnboardingStepState::failed: return QStringLiteral("Failed");
    case OnboardingStepState::skipped: return QStringLiteral("Skipped");
    default: return QStringLiteral("Pending");
    }
}

QImage decodeQr(const QString& text)
{
    // The length is checked before anything is decoded, which bounds the memory that a long text
    // can take.
    if (text.size() > kQrTextCap) return {};
    // Without a comma lastIndexOf gives -1, so the cut starts at 0 and keeps the whole text.
    // Trimming is needed because the strict decoding below rejects a stray space or newline.
    const QString base64 = text.mid(text.lastIndexOf(QLatin1Char(',')) + 1).trimmed();
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) return {};
    QImage image;
    if (!image.loadFromData(decoded.decoded)) return {};
    return image;
}

} // namespace summary_look

OnboardingSummaryController::OnboardingSummaryController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_repository(services.http())
{
}

void OnboardingSummaryController::start()
{
    // The flag is never cleared, so repeated calls fetch once; retry goes past it.
    if (m_started) return;
    m_started = true;
    detach(fetch(false), QStringLiteral("OnboardingSummary.fetch"));
}

// Passing false lets a retry schedule its own delayed fetch when the answer again has no card.
void OnboardingSummaryController::retry() { detach(fetch(false), QStringLiteral("OnboardingSummary.retry")); }

QCoro::Task<void> OnboardingSummaryController::fetch(bool delayed)
{
    QPointer<OnboardingSummaryController> self(this);
    ++m_fetches;
    // The request runs on a copy of the repository, which shares the engine, so it need not reach
    // through a page that may have closed.
    const OnboardingRepository repository = m_repository;
    auto loading = m_summary.load([repository]() -> QCoro::Task<ClientReply<OnboardingSummary>> {
        try {
            auto call = repository.getSummary();
            OnboardingSummary summary = co_await std::move(call);
            co_return ClientReply<OnboardingSummary>::success(std::move(summary));
        } catch (...) {
            const QString failure = describeException(std::current_exception());
            co_return ClientReply<OnboardingSummary>::failure(failure, std::nullopt,
                                                             QStringLiteral("Failed to load summary: ") + failure);
        }
    });
    // Must be read after the load is made and before the wait. Read afterwards, it would match
    // whatever load is newest, and an outdated answer could not be told apart.
    const quint64 generation = m_summary.generation();
    co_await std::move(loading);
    // Only the newest answer of a page still open asks for the card again.
    if (!self || generation != self->m_summary.generation() || !self->m_summary.hasValue()) co_return;
    // The delayed flag ends the chain: without it, a summary that never gains a card would be
    // fetched again every four seconds.
    if (!delayed && !self->m_summary.value()->supporterCard) detach(self->refetchLater(), QStringLiteral("OnboardingSummary.refetch"));
}

QCoro::Task<void> OnboardingSummaryController::refetchLater()
{
    QPointer<OnboardingSummaryController> self(this);
    co_await m_services.clock().delay(kRefetchDelay, self.data());
    // The page may have closed during the delay, and fetch is a member call.
    if (!self) co_return;
    auto again = self->fetch(true);
    co_await std::move(again);
}

OnboardingSummaryController::View OnboardingSummaryController::view() const
{
    switch (m_summary.view()) {
    case PageView::State::Error: return View::Error;
    case PageView::State::Loading: return View::Loading;
    default: return View::Content;
    }
}

QString OnboardingSummaryController::errorText() const
{
    const QString text = m_summary.error();
    return text.isEmpty() ? QStringLiteral("An unexpected error occurred") : text;
}

QString OnboardingSummaryController::rateText() const
{
    return m_summary.hasValue() ? summary_look::rateText(summary_look::successRate(*m_summary.value())) : QString();
}

int OnboardingSummaryController::rateTone() const
{
    return m_summary.hasValue() ? summary_look::rateTone(summary_look::successRate(*m_summary.value())) : 0;
}

QString OnboardingSummaryController::stepsText() const
{
    if (!m_summary.hasValue()) return {};
    return QString::number(m_summary.value()->completedCount) + QLatin1Char('/') + QString::number(m_summary.value()->totalCount)
           + QStringLiteral(" steps");
}

QString OnboardingSummaryController::durationText() const
{
    // Returning early without a duration avoids a lone "in " on the page.
    if (!m_summary.hasValue() || !m_summary.value()->totalDurationMs) return {};
    return QStringLiteral("in ") + summary_look::durationText(m_summary.value()->totalDurationMs);
}

QVariantList OnboardingSummaryController::steps() const
{
    QVariantList out;
    if (!m_summary.hasValue()) return out;
    for (const OnboardingStepSummary& step : m_summary.value()->steps) {
        // A status not matched below stays Pending, which agrees with the default in stateLabel,
        // so label and state cannot differ.
        StepState state = StepState::Pending;
        if (step.status == OnboardingStepState::completed) state = StepState::Done;
        else if (step.status == OnboardingStepState::failed) state = StepState::Failed;
        else if (step.status == OnboardingStepState::skipped) state = StepState::Skipped;
        out << QVariantMap{{QStringLiteral("stepId"), step.stepId},
                           {QStringLiteral("title"), step.title},
                           {QStringLiteral("message"), step.message.value_or(QString())},
                           {QStringLiteral("label"), summary_look::stateLabel(step.status)},
                           {QStringLiteral("state"), int(state)}};
    }
    return out;
}

QString OnboardingSummaryController::supportLink() const
{
    // hasSupporterCard also checks that a summary is loaded, which makes both dereferences valid.
    return hasSupporterCard() ? m_summary.value()->supporterCard->supportLink : QString();
}

QString OnboardingSummaryController::qrText() const
{
    return hasQr() ? *m_summary.value()->supporterCard->qrCodeDataUrl : QString();
}

void OnboardingSummaryController::copyLink()
{
    if (!hasSupporterCard()) return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(supportLink());
    m_services.toasts().show(QStringLiteral("Link copied"), {}, ToastVariant::success);
}

void OnboardingSummaryController::goHome()
{
    QPointer<OnboardingSummaryController> self(this);
    // The page is passed as a parameter, not captured: parameters are kept in the coroutine's
    // frame, while captures live in the lambda object, which is gone once goHome returns.
    auto go = [](QPointer<OnboardingSummaryController> page) -> QCoro::Task<void> {
        if (!page) co_return;
        auto ask = RoleBasedNavigation::getHomeRoute(page->m_services, page.data());
        const std::optional<QString> route = co_await std::move(ask);
        // The page is tested again because it may have closed while the route was looked up;
        // without a route the user stays here.
        if (page && route) ContextUtils::safeNavigate(page.data(), page->m_services.held<Router>(), *route);
    };
    detach(go(self), QStringLiteral("OnboardingSummary.home"));
}

SupporterQrImage::SupporterQrImage(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
}

void SupporterQrImage::setSource(const QString& source)
{
    if (source == m_source) return;
    m_source = source;
    // Decoding comes before the signal because `valid` shares it: a binding that reads `valid`
    // then must see the new image. Decoding here also spares paint the work on each redraw.
    m_image = summary_look::decodeQr(source);
    Q_EMIT sourceChanged();
    update();
}

void SupporterQrImage::paint(QPainter* painter)
{
    if (m_image.isNull()) return;
    const QSizeF box = size();
    // Fits the image in the item and centres it: a square image in a 200 by 100 box is drawn 100
    // by 100, starting at x 50.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(box, Qt::KeepAspectRatio);
    const QRectF target((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2, fitted.width(), fitted.height());
    // Smoothing would blur the edges of the code's squares when it is enlarged.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(target, m_image);
}
