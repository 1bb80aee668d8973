/*
 * Drives the page for one review: it loads the review, derives the display text from it, and sends
 * the three decisions on its drafted reply. start() runs load(), which fills m_review and lets
 * syncDraft() seed the editor text; the getters then recompute from m_review whenever changed()
 * makes the page read them again. A decision passes its guards, raises m_busy and runs as a
 * detached coroutine. Approve and skip end by leaving the page, while regenerate reads the review
 * again and reseeds the editor. On failure the busy flag drops and a toast is shown.
 */
#include "features/watch_feed/reviews/review_detail_controller.h"

#include "app/toast_queue.h"
#include "utils/async.h"

#include <QLocale>
#include <QPointer>
#include <QUrl>

ReviewDetailController::ReviewDetailController(ReviewsService& reviews, PendingActionRepository& pending, ToastQueue& toasts,
                                               QString provider, QString reviewId, Seams seams,
                                               ScreenContextPublisher::Environment screen, QObject* parent)
    : QObject(parent)
    , m_reviews(reviews)
    , m_pending(pending)
    , m_toasts(toasts)
    , m_provider(std::move(provider))
    , m_reviewId(std::move(reviewId))
    , m_seams(std::move(seams))
{
    SingleEntityScreenContext::Host host;
    host.moduleId = QStringLiteral("reviews.detail");
    // Reads m_review when called, not when built, so a snapshot reflects the latest load or
    // regeneration. Capturing this is sound because m_screen, which receives the callback, is
    // owned by this controller.
    host.serializeLoaded = [this]() -> std::optional<Json> {
        if (!m_review) return std::nullopt;
        return serialize(*m_review);
    };
    m_screen = std::make_unique<SingleEntityScreenContext>(std::move(screen), std::move(host));
}

ReviewDetailController::~ReviewDetailController() = default;

// Loading wins until the first reply arrives; after that, the presence of m_review alone decides.
// m_loading is not raised again, so a regeneration leaves the review on screen.
ReviewDetailController::ViewState ReviewDetailController::viewState() const
{
    if (m_loading) return ViewState::Loading;
    return m_review ? ViewState::Loaded : ViewState::Unavailable;
}

PageView::State ReviewDetailController::view() const
{
    switch (viewState()) {
    case ViewState::Loading: return PageView::State::Loading;
    case ViewState::Unavailable: return PageView::State::Error;
    case ViewState::Loaded: break;
    }
    return PageView::State::Ready;
}

QString ReviewDetailController::frameTitle() const
{
    switch (viewState()) {
    case ViewState::Loading: return QStringLiteral("Loading…");
    case ViewState::Unavailable: return QStringLiteral("Review unavailable");
    case ViewState::Loaded: break;
    }
    // Loaded guarantees that m_review is set, so it is read here without another check.
    if (!m_review->subjectName.isEmpty()) return m_review->subjectName;
    const ReviewProvider* p = ReviewProvider::byLowerKey(m_review->provider);
    return p ? p->titleFallback : QStringLiteral("Review");
}

// With a draft and no reply the page shows the editor; with neither it shows the hint. Any reply
// text gives None, even when a draft is still attached.
ReviewDetailController::NextStep ReviewDetailController::nextStep() const
{
    if (!m_review) return NextStep::None;
    // An empty reply text still counts as a reply here: only a missing one leaves room for a draft.
    if (m_review->draft && !m_review->responseText && m_hasEditor) return NextStep::Draft;
    if (!m_review->draft && !m_review->responseText) return NextStep::NoDraftHint;
    return NextStep::None;
}

// An unset permission seam counts as no permission.
bool ReviewDetailController::mayAct() const { return m_seams.mayAct && m_seams.mayAct(); }

// The clamp keeps both counts between 0 and 5, so the row is five characters long for any rating:
// 3 gives three full and two empty stars, 7 gives five full, -1 gives five empty.
QString ReviewDetailController::starRow(int rating)
{
    const int full = std::clamp(rating, 0, 5);
    return QString(full, QChar(0x2605)) + QString(5 - full, QChar(0x2606));
}

ReviewDetailController::Accent ReviewDetailController::accentFor(int rating)
{
    if (rating <= 2) return Accent::Critical;
    if (rating == 3) return Accent::Warning;
    return Accent::Success;
}

QString ReviewDetailController::ratingText() const { return m_review ? QString::number(m_review->rating) + QStringLiteral("/5") : QString(); }

// Missing or empty parts are dropped before joining, so no separator is left dangling. An unknown
// provider "foo" with no surface and territory "US" gives "foo · US".
QString ReviewDetailController::headerLine() const
{
    if (!m_review) return {};
    const ReviewProvider* p = ReviewProvider::byLowerKey(m_review->provider);
    QStringList parts{p ? p->headerName : m_review->provider};
    if (m_review->surface && !m_review->surface->isEmpty()) parts << *m_review->surface;
    if (m_review->territory && !m_review->territory->isEmpty()) parts << *m_review->territory;
    return parts.join(QStringLiteral(" · "));
}

QString ReviewDetailController::byline() const
{
    if (!m_review) return {};
    const QString author = m_review->authorName.value_or(QString()).trimmed();
    // Converted to local time before the date is taken, so a review from 23:30 UTC on 4 March
    // reads 5 March for a user at UTC+2.
    const QString date = m_review->vendorCreatedAt
                             ? QLocale().toString(m_review->vendorCreatedAt->toLocalTime().date(), QStringLiteral("d MMM yyyy"))
                             : QString();
    if (author.isEmpty() && date.isEmpty()) return {};
    if (!author.isEmpty() && !date.isEmpty()) return QStringLiteral("— ") + author + QStringLiteral(" · ") + date;
    return QStringLiteral("— ") + (author.isEmpty() ? date : author);
}

QString ReviewDetailController::openOnText() const
{
    if (!m_review || !m_review->vendorUrl || m_review->vendorUrl->isEmpty()) return {};
    const ReviewProvider* p = ReviewProvider::byLowerKey(m_review->provider);
    return QStringLiteral("Open on ") + (p ? p->headerName : m_review->provider);
}

QString ReviewDetailController::reviewTitle() const
{
    return m_review && m_review->title && !m_review->title->trimmed().isEmpty() ? m_review->title->trimmed() : QString();
}

QString ReviewDetailController::logo() const
{
    return m_review && m_review->provider.toLower() == u"google_business_profile" ? QStringLiteral("assets/icons/google.svg") : QString();
}

QString ReviewDetailController::replyDate() const
{
    if (!m_review || !m_review->vendorUpdatedAt) return {};
    return QLocale().toString(m_review->vendorUpdatedAt->toLocalTime().date(), QStringLiteral("d MMM yyyy"));
}

// Optional texts that are blank are left out rather than sent empty. Trimming is just the test: "
// Good " is written with its spaces. The draft and the editor's text are not included.
Json ReviewDetailController::serialize(const Review& review)
{
    Json envelope = Json::object();
    envelope["id"] = json::toStd(review.reviewId);
    envelope["provider"] = json::toStd(review.provider);
    envelope["subjectName"] = json::toStd(review.subjectName);
    envelope["rating"] = review.rating;
    if (review.title && !review.title->trimmed().isEmpty()) envelope["title"] = json::toStd(*review.title);
    if (!review.body.trimmed().isEmpty()) envelope["body"] = json::toStd(review.body);
    if (review.responseText && !review.responseText->trimmed().isEmpty()) envelope["responseText"] = json::toStd(*review.responseText);
    return envelope;
}

std::optional<ScreenSnapshot> ReviewDetailController::snapshot() const { return m_screen->buildSnapshot(); }

void ReviewDetailController::start()
{
    // A repeated call must not start a second load, which could overwrite edits through
    // syncDraft().
    if (m_started) return;
    m_started = true;
    m_screen->start();
    detach(load(), QStringLiteral("review detail"));
}

QCoro::Task<void> ReviewDetailController::load()
{
    // The page may be destroyed while the request runs. The guard is checked after the await,
    // before any member is touched.
    QPointer<ReviewDetailController> self(this);
    const ClientReply<Review> reply = co_await m_reviews.getReview(m_provider, m_reviewId);
    if (!self) co_return;
    m_loading = false;
    if (reply.ok()) {
        m_review = *reply.value;
        m_error.clear();
    } else {
        m_error = QStringLiteral("Review not found.");
    }
    syncDraft();
    Q_EMIT changed();
}

// Keeps m_hasEditor in step with whether the review has a draft. It must run after m_review
// changes and before changed() is emitted, since nextStep() reads the flag.
void ReviewDetailController::syncDraft()
{
    if (!m_review || !m_review->draft) {
        m_hasEditor = false;
        m_draftText.clear();
        Q_EMIT draftReplaced();
        return;
    }
    // A regenerated draft replaces edits not yet sent.
    const QString text = m_review->draft->draftReplyText;
    // When the editor already holds this text no signal is sent, so the editor is not reset for
    // nothing.
    if (!m_hasEditor || m_draftText != text) {
        m_hasEditor = true;
        m_draftText = text;
        Q_EMIT draftReplaced();
    }
}

void ReviewDetailController::setBusy(bool busy)
{
    m_busy = busy;
    Q_EMIT changed();
}

// Goes back when there is a page to pop; otherwise, or with no pop seam, it opens the review list.
void ReviewDetailController::leave()
{
    if (m_seams.pop && m_seams.pop()) return;
    if (m_seams.go) m_seams.go(QStringLiteral("/reviews"));
}

void ReviewDetailController::approve()
{
    // Approving also needs the editor, because the posted text comes from m_draftText and not from
    // the stored draft.
    if (m_busy || !mayAct() || !m_review || !m_review->draft || !m_hasEditor) return;
    setBusy(true);
    detach(runApprove(m_review->draft->pendingActionId, m_draftText), QStringLiteral("review approve"));
}

void ReviewDetailController::regenerate()
{
    if (m_busy || !mayAct() || !m_review || !m_review->draft) return;
    setBusy(true);
    detach(runRegenerate(m_review->draft->pendingActionId), QStringLiteral("review regenerate"));
}

void ReviewDetailController::skip()
{
    if (m_busy || !mayAct() || !m_review || !m_review->draft) return;
    setBusy(true);
    detach(runSkip(m_review->draft->pendingActionId), QStringLiteral("review skip"));
}

void ReviewDetailController::openOnProvider()
{
    if (!m_review || !m_review->vendorUrl || !m_seams.openUrl) return;
    const QUrl url(*m_review->vendorUrl, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The address is the provider's: only the web leaves the app.
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) return;
    m_seams.openUrl(url);
}

// Both strings are taken by value, so the coroutine owns them across the await and later typing
// does not change what is posted.
QCoro::Task<void> ReviewDetailController::runApprove(QString id, QString text)
{
    QPointer<ReviewDetailController> self(this);
    Json body = Json::object();
    body["draftText"] = text.toStdString();
    const PendingActionReply reply = co_await m_pending.approve(id, std::move(body));
    if (!self) co_return;
    if (!reply.ok()) {
        setBusy(false);
        m_toasts.show(QStringLiteral("Could not post the reply"), QStringLiteral("Please try again."), ToastVariant::error);
        co_return;
    }
    m_toasts.show(QStringLiteral("Reply posted"));
    // Busy stays set on success, so no second decision can be sent for the same draft while the
    // page goes away.
    leave();
}

QCoro::Task<void> ReviewDetailController::runRegenerate(QString id)
{
    QPointer<ReviewDetailController> self(this);
    const PendingActionReply reply = co_await m_pending.regenerate(id, QString());
    if (!self) co_return;
    if (!reply.ok()) {
        setBusy(false);
        m_toasts.show(QStringLiteral("Could not regenerate"), QStringLiteral("Please try again."), ToastVariant::error);
        co_return;
    }
    const ClientReply<Review> fresh = co_await m_reviews.getReview(m_provider, m_reviewId);
    // The second await is another point where the page can vanish, so the guard is checked again.
    if (!self) co_return;
    // A failed read keeps the review shown, and the editor goes back to its draft.
    if (fresh.ok()) m_review = *fresh.value;
    syncDraft();
    // Comes last because its changed() is the signal that makes the page read the new review.
    setBusy(false);
}

QCoro::Task<void> ReviewDetailController::runSkip(QString id)
{
    QPointer<ReviewDetailController> self(this);
    Json body = Json::object();
    body["rejectionReason"] = "operator_skip";
    const PendingActionReply reply = co_await m_pending.reject(id, std::move(body));
    if (!self) co_return;
    if (!reply.ok()) {
        // Releases the buttons for another try; the review and the editor's text are left as they
        // were.
        setBusy(false);
        m_toasts.show(QStringLiteral("Could not skip"), QStringLiteral("Please try again."), ToastVariant::error);
        co_return;
    }
    m_toasts.show(QStringLiteral("Skipped"));
    leave();
}
