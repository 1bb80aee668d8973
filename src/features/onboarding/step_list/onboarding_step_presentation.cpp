/*
 * Turns step-list records into what the views draw; the functions keep no state, so equal input
 * gives equal output. stepCard weighs a step's definition against its live status to choose
 * between a note, an input form and a badge, and badgeTone gives the tone for the kind of badge
 * chosen. stepChip and substep do the same for the smaller parts, with displayTitle filling in for
 * a substep without a title.
 */
#include "features/onboarding/step_list/onboarding_step_presentation.h"

#include "utils/provider_icons.h"

#include <cmath>

using step_list::OnboardingStepState;
using Tone = StepListLook::Tone;

namespace step_look {

Glyph stepGlyph(const std::optional<QString>& iconWord)
{
    const QString word = iconWord.value_or(QString()).toLower();
    // A provider's asset wins over the table below. An empty word skips the lookup and ends at the
    // generic glyph.
    if (!word.isEmpty())
        if (const std::optional<QString> asset = providerIconAsset(word)) return Glyph{*asset, QString()};
    struct Row {
        const char* words[3];
        const char* glyph;
    };
    // Words must be lower case here, since the icon word was lowered before the comparison. Rows
    // with fewer than three words are padded with nullptr.
    static const Row rows[] = {
        {{"person", "introduction", nullptr}, "user"},
        {{"search", "research", nullptr}, "search"},
        {{"article", "narrative", nullptr}, "fileText"},
        {{"rss_feed", "news", "news_feeds"}, "newspaper"},
        {{"calendar", "calendar_today", nullptr}, "calendar"},
        {{"chat", nullptr, nullptr}, "messageCircle"},
        {{"settings", nullptr, nullptr}, "settings"},
        {{"check", "done", nullptr}, "check"},
    };
    // The null test matters for an empty word: it would equal the padding of the first row and
    // show "user" instead of "circleDot".
    for (const Row& row : rows)
        for (const char* w : row.words)
            if (w && word == QLatin1String(w)) return Glyph{QString(), QString::fromLatin1(row.glyph)};
    return Glyph{QString(), QStringLiteral("circleDot")};
}

Tone glyphTone(OnboardingStepState state)
{
    if (state == OnboardingStepState::completed || state == OnboardingStepState::skipped) return Tone::Success;
    if (state == OnboardingStepState::failed) return Tone::Error;
    return Tone::Accent;
}

Card stepCard(const step_list::OnboardingStep& step, const step_list::StepStatus& status, bool hasRetry, bool hasSkip)
{
    using K = StepListLook::BadgeKind;
    Card card;
    const bool hasSubsteps = !status.substeps.isEmpty();
    switch (status.status) {
    // A pending step returns early, so its card leaves substeps false even when the status lists
    // some. Its skip action sits in the header, while a failed step offers it inside the badge.
    case OnboardingStepState::pending:
        card.content = step.requiresUserInput ? StepListLook::Content::Input : StepListLook::Content::PendingNote;
        card.headerSkip = step.canSkip && hasSkip;
        return card;
    case OnboardingStepState::inProgress:
        // A running step that needs input keeps the form: no badge, no status message and no
        // substeps.
        if (step.requiresUserInput) {
            card.content = StepListLook::Content::Input;
            return card;
        }
        card.content = StepListLook::Content::Badge;
        // The fallback text is used only when the message is absent; a message that is present but
        // empty is shown as it is. For the title "News" the fallback is "Processing News...".
        card.badge = Badge{K::Processing, status.message.value_or(QStringLiteral("Processing ") + step.title + QStringLiteral("...")), false, false};
        break;
    case OnboardingStepState::completed:
        card.content = StepListLook::Content::Badge;
        card.badge = Badge{K::Completed, status.message.value_or(step.title + QStringLiteral(" Complete!")), false, false};
        break;
    case OnboardingStepState::failed:
        card.content = StepListLook::Content::Badge;
        // A failed step shows its error, not its message. Retry depends only on the page having
        // given that action, but skip also needs the step to allow it.
        card.badge = Badge{K::Failed, status.error.value_or(QStringLiteral("Failed to complete ") + step.title), hasRetry,
                           step.canSkip && hasSkip};
        break;
    case OnboardingStepState::skipped:
        card.content = StepListLook::Content::Badge;
        card.badge = Badge{K::Skipped, status.message.value_or(step.title + QStringLiteral(" Skipped")), false, false};
        break;
    }
    // Reached only by the cases that show a badge, so substeps never appear beside a note or a
    // form.
    card.substeps = hasSubsteps;
    return card;
}

Tone badgeTone(StepListLook::BadgeKind kind)
{
    switch (kind) {
    case StepListLook::BadgeKind::Processing: return Tone::Info;
    case StepListLook::BadgeKind::Completed: return Tone::Success;
    case StepListLook::BadgeKind::Failed: return Tone::Error;
    case StepListLook::BadgeKind::Skipped: return Tone::Secondary;
    }
    return Tone::Info;
}

Chip stepChip(bool current, OnboardingStepState state)
{
    using I = StepListLook::Indicator;
    Chip chip;
    // Indicator and tone are chosen separately: a current, completed chip shows the check in the
    // accent tone. A pending chip keeps the number, and a skipped one that is not current keeps
    // the secondary tone.
    if (state == OnboardingStepState::inProgress) chip.indicator = I::IndicatorSpinner;
    else if (state == OnboardingStepState::completed) chip.indicator = I::IndicatorCheck;
    else if (state == OnboardingStepState::skipped) chip.indicator = I::IndicatorSkip;
    else if (state == OnboardingStepState::failed) chip.indicator = I::IndicatorError;
    if (current) chip.tone = Tone::Accent;
    else if (state == OnboardingStepState::completed) chip.tone = Tone::Success;
    else if (state == OnboardingStepState::failed) chip.tone = Tone::Error;
    chip.medium = current || state == OnboardingStepState::completed;
    return chip;
}

QString displayTitle(const QString& id)
{
    QStringList words = id.split(QLatin1Char('_'));
    // Splitting keeps empty parts, as in "news__feeds", and these have no first character to
    // raise; joining then gives two spaces.
    for (QString& word : words)
        if (!word.isEmpty()) word[0] = word[0].toUpper();
    return words.join(QLatin1Char(' '));
}

Substep substep(const step_list::SubstepStatus& status)
{
    using G = StepListLook::SubstepGlyph;
    Substep out;
    // Unlike the messages in stepCard, an empty title counts as absent here.
    out.title = status.title && !status.title->isEmpty() ? *status.title : displayTitle(status.id);
    switch (status.status) {
    case OnboardingStepState::pending: out.tone = Tone::Tertiary; out.glyph = G::GlyphDot; break;
    case OnboardingStepState::inProgress: out.tone = Tone::Accent; out.glyph = G::GlyphSpinner; break;
    case OnboardingStepState::completed: out.tone = Tone::Success; out.glyph = G::GlyphCheck; break;
    case OnboardingStepState::failed:
        out.tone = Tone::Error;
        out.glyph = G::GlyphError;
        out.error = status.error.value_or(QString());
        break;
    case OnboardingStepState::skipped: out.tone = Tone::Warning; out.glyph = G::GlyphSkip; break;
    }
    return out;
}

// Halves round away from zero, so 0.125 gives "13%". Nothing is clamped: 1.2 gives "120%".
QString percentText(double fraction) { return QString::number(qint64(std::llround(fraction * 100))) + QLatin1Char('%'); }

} // namespace step_look
