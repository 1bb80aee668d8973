/*
 * Steps through the pending goal reviews, showing each as a strategist question card and acting on
 * the option picked. An option index passed to choose becomes a category word, and resolve saves
 * that word through the goal service or, when it equals the inferred one, goes straight on.
 * m_index advances only after a step that succeeded, and m_resolving bars a second step meanwhile.
 * One table supplies words, labels and option order, so the index on the card and the index given
 * to choose name the same row.
 */
#include "features/onboarding/plans/category_review_panel.h"

#include "services/goal_service.h"
#include "utils/async.h"
#include "utils/display_labels.h"
#include "features/chat_cards/strategist/strategist_display.h"

#include <QPointer>

#include <cmath>

namespace {

// A row's position is its option index, and its first word is what gets saved on the goal. The
// number of rows must match kCategoryCount, which bounds the lookups by index. The labels hold a
// dash outside Latin-1, so they are read as UTF-8.
constexpr std::pair<const char*, const char*> kOutcomeCategories[] = {
    {"GROWTH", "Growth — publish, build, reach more people"},
    {"VIGILANCE", "Vigilance — watch reviews, mentions, signals"},
    {"RESPONSE", "Response — handle inbound DMs and email"},
    {"REPORTING", "Reporting — periodic digests for a team"},
    {"INTEL", "Intel — stay informed on a space"},
};

} // namespace

CategoryReviewPanelState::CategoryReviewPanelState(DioClient& http, Clock& clock, QList<PendingCategoryReview> reviews,
                                                   std::function<void()> onComplete, QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_clock(clock)
    , m_reviews(std::move(reviews))
    , m_onComplete(std::move(onComplete))
{
}

QString CategoryReviewPanelState::categoryAt(int index)
{
    if (index < 0 || index >= kCategoryCount) return {};
    return QString::fromLatin1(kOutcomeCategories[index].first);
}

QString CategoryReviewPanelState::categoryLabel(const QString& category)
{
    for (const auto& [word, label] : kOutcomeCategories) {
        if (category == QLatin1String(word)) return QString::fromUtf8(label);
    }
    return display_labels::readableWireValue(category);
}

QString CategoryReviewPanelState::categoryName(const QString& category)
{
    for (const auto& [word, label] : kOutcomeCategories) {
        // Keeps the part before the dash. The separator must match the labels exactly, spaces
        // included; a label without it would come back whole.
        if (category == QLatin1String(word)) return QString::fromUtf8(label).section(QStringLiteral(" \u2014 "), 0, 0);
    }
    return display_labels::readableWireValue(category);
}

int CategoryReviewPanelState::defaultIndexOf(const QString& category)
{
    for (int i = 0; i < kCategoryCount; ++i) {
        if (category == QLatin1String(kOutcomeCategories[i].first)) return i;
    }
    // An unknown word thus recommends the first option, and accepting that sends an update,
    // because "GROWTH" differs from the word on the review.
    return 0;
}

QVariantMap CategoryReviewPanelState::display() const
{
    // With no reviews there is nothing at m_index to read; the view gets an empty map.
    if (m_reviews.isEmpty()) return {};
    return displayAt(m_index, m_resolving);
}

QVariantList CategoryReviewPanelState::displays() const
{
    QVariantList out;
    for (int i = 0; i < m_reviews.size(); ++i) out << displayAt(i, false);
    return out;
}

QVariantMap CategoryReviewPanelState::displayAt(int index, bool busy) const
{
    const PendingCategoryReview& review = m_reviews.at(index);
    QuestionCardDisplay d;
    d.question = QStringLiteral("Got the category right for \"") + review.goalName + QStringLiteral("\"?");
    for (const auto& entry : kOutcomeCategories) d.options << QString::fromUtf8(entry.second);
    d.recommendedIndex = defaultIndexOf(review.category);
    if (review.reasoning && !review.reasoning->trimmed().isEmpty()) {
        d.reasoning = *review.reasoning;
    } else {
        // Stands in for missing or blank reasoning; a confidence of 0.72 reads as "72%".
        d.reasoning = QStringLiteral("Confidence on my pick was ") + QString::number(std::round(review.confidence * 100), 'f', 0)
                      + QStringLiteral("%. Pick the category that matches what this Goal is really about.");
    }
    d.reasoningSource = QStringLiteral("Step 6 category inference");
    // A lone review gets no progress label. The index starts at 0, so the second of three reads
    // "Review 2 of 3".
    if (m_reviews.size() >= 2)
        d.progressLabel = QStringLiteral("Review %1 of %2").arg(index + 1).arg(m_reviews.size());
    d.caption = QStringLiteral("I tagged this as ") + categoryName(review.category) + QLatin1Char('.');
    d.busy = busy;
    return d.toVariant();
}

void CategoryReviewPanelState::choose(int index)
{
    const QString category = categoryAt(index);
    if (category.isEmpty() || m_reviews.isEmpty()) return;
    resolve(category);
}

void CategoryReviewPanelState::finish()
{
    // Completes an empty panel only; with reviews present, the completion is run by resolve after
    // the last one.
    if (m_reviews.isEmpty() && m_onComplete) m_onComplete();
}

void CategoryReviewPanelState::resolve(QString category)
{
    if (m_resolving) return;
    m_resolving = true;
    m_error.reset();
    Q_EMIT changed();
    // Copied, since the coroutine can outlive the panel and its list.
    const PendingCategoryReview review = m_reviews.at(m_index);
    // The lambda captures nothing and takes everything as parameters: those are kept in the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension.
    detach(
        [](QPointer<CategoryReviewPanelState> self, PendingCategoryReview review, QString category) -> QCoro::Task<void> {
            bool saved = true;
            if (category != review.category) {
                try {
                    // Reached before any suspension, so self is still set. The service is a local
                    // of the coroutine and so lives through the wait.
                    GoalService goals(self->m_http, self->m_clock);
                    auto updating = goals.updateGoal(review.goalId, Json{{"category", json::toStd(category)}});
                    co_await std::move(updating);
                } catch (const std::exception&) {
                    // The goal service has written its own line.
                    saved = false;
                }
            }
            // The panel may have gone while the save was under way, so self has to be tested again
            // before any member is used.
            if (!self) co_return;
            self->m_resolving = false;
            if (!saved) {
                self->m_error = QString::fromLatin1(kSaveFailed);
                Q_EMIT self->changed();
                co_return;
            }
            // A failed save has returned by now with m_index unmoved, which keeps the same goal up
            // for another try.
            if (self->m_index + 1 < self->m_reviews.size()) {
                ++self->m_index;
                Q_EMIT self->changed();
                co_return;
            }
            // m_index stays on the last review, so display still has a valid one to show.
            Q_EMIT self->changed();
            if (self->m_onComplete) self->m_onComplete();
        }(QPointer<CategoryReviewPanelState>(this), review, std::move(category)),
        QStringLiteral("[CategoryReviewPanel] resolve"));
}
