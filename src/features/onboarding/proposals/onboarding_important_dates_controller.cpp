/*
 * Turns the walker's proposed dates, the user's own dates and a small add form into the lists a
 * view shows, then commits the answer. Loaded state enters through apply(), which replaces the
 * proposals and ticks them; the toggles and the form then edit members in place, and changed() or
 * formTextChanged() tells the view to read again. Picking a date takes two steps: pickFormDate()
 * sets the bounds and asks for a picker, and answerFormDate() checks the reply against them. Both
 * continueOnboarding() and skip() end in commit() under the same substep.
 */
#include "features/onboarding/proposals/onboarding_important_dates_controller.h"

#include "app/app_services.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <algorithm>

namespace dp = dates_page;

// Recurrences cross to the view as plain ints and are cast back in chooseRecurrence(), so both
// enums must keep equal values; reordering one alone stops the build here.
static_assert(int(dp::Recurrence::OneTime) == int(OnboardingImportantDatesController::Recurrence::OneTime)
              && int(dp::Recurrence::Annual) == int(OnboardingImportantDatesController::Recurrence::Annual)
              && int(dp::Recurrence::Monthly) == int(OnboardingImportantDatesController::Recurrence::Monthly)
              && int(dp::Recurrence::Quarterly) == int(OnboardingImportantDatesController::Recurrence::Quarterly));

OnboardingImportantDatesController::OnboardingImportantDatesController(AppServices& services, QObject* parent)
    : ProposalPageController({kModule, "[OnboardingImportantDates]"}, services, parent)
{
}

OnboardingImportantDatesController::~OnboardingImportantDatesController() = default;

// The order matters: loading hides everything else, and a load error takes the page only when
// there is nothing to list. One custom date is enough to stay on List after a failed load, and so
// is an open form when there was no error.
OnboardingImportantDatesController::View OnboardingImportantDatesController::view() const
{
    if (loading()) return View::Skeleton;
    const bool nothing = m_config.proposals.isEmpty() && m_custom.isEmpty();
    if (nothing && hasLoadError()) return View::Error;
    if (nothing && !m_formOpen) return View::Empty;
    return View::List;
}

void OnboardingImportantDatesController::apply(const WalkerState& state)
{
    dp::Config config = dp::Config::fromConfig(configOf(state));
    // Each applied state starts with every proposal ticked, so earlier unticking is lost, while
    // custom dates and the form stay as they were.
    m_ticked.clear();
    // A repeated id enters once: proposals a, b, a give ticks a, b. The loop must run before
    // config is moved from.
    for (const dp::Proposal& p : config.proposals)
        if (!m_ticked.contains(p.id)) m_ticked << p.id;
    m_config = std::move(config);
}

QVariantList OnboardingImportantDatesController::cards() const
{
    QVariantList out;
    for (int i = 0; i < m_config.proposals.size(); ++i) {
        const dp::Proposal& p = m_config.proposals.at(i);
        const std::optional<dp::PriorityChip> chip = dp::priorityChipOf(p.priority);
        out << QVariantMap{{QStringLiteral("id"), p.id},
                           {QStringLiteral("title"), p.title},
                           {QStringLiteral("dateText"), dp::dateText(p.date)},
                           {QStringLiteral("chipLabel"), chip ? chip->label : QString()},
                           {QStringLiteral("chipTone"), chip ? chip->tone : 0},
                           {QStringLiteral("meta"), dp::metaLine(p)},
                           {QStringLiteral("notes"), p.notes.value_or(QString())},
                           {QStringLiteral("ticked"), m_ticked.contains(p.id)},
                           {QStringLiteral("striped"), i % 2 == 1}};
    }
    return out;
}

QVariantList OnboardingImportantDatesController::customDates() const
{
    QVariantList out;
    for (const dp::CustomDate& d : m_custom) {
        out << QVariantMap{{QStringLiteral("id"), d.id},
                           {QStringLiteral("title"), d.title},
                           {QStringLiteral("line"), dp::formatDate(d.date) + QStringLiteral(" · ") + dp::recurrenceCopy(dp::wireOf(d.recurrence))},
                           {QStringLiteral("notes"), d.notes.value_or(QString())}};
    }
    return out;
}

void OnboardingImportantDatesController::setFormTitle(const QString& text)
{
    if (m_formTitle == text) return;
    m_formTitle = text;
    Q_EMIT formTextChanged();
}

void OnboardingImportantDatesController::setFormNote(const QString& text)
{
    if (m_formNote == text) return;
    m_formNote = text;
    Q_EMIT formTextChanged();
}

QString OnboardingImportantDatesController::formDateText() const
{
    return m_formDate ? dp::formatDate(*m_formDate) : QStringLiteral("Pick a date");
}

QString OnboardingImportantDatesController::formRecurrenceLabel() const { return dp::labelOf(m_formRecurrence); }

QVariantList OnboardingImportantDatesController::recurrenceItems() const
{
    QVariantList out;
    for (dp::Recurrence r : dp::kRecurrences)
        out << QVariantMap{{QStringLiteral("value"), int(r)},
                           {QStringLiteral("label"), dp::labelOf(r)},
                           {QStringLiteral("icon"), QStringLiteral("calendar")},
                           {QStringLiteral("selected"), r == m_formRecurrence}};
    return out;
}

void OnboardingImportantDatesController::toggleProposal(const QString& id)
{
    if (!isOpen() || loading()) return;
    // Ticking again appends, so the list follows click order: a, b, c with a unticked and reticked
    // becomes b, c, a.
    if (m_ticked.contains(id)) m_ticked.removeAll(id);
    else m_ticked << id;
    Q_EMIT changed();
}

void OnboardingImportantDatesController::openAddForm()
{
    if (!isOpen() || loading()) return;
    m_formOpen = true;
    // Date, recurrence and both texts are reset on opening, which is why cancelAddForm() can leave
    // them filled.
    m_formDate.reset();
    m_formRecurrence = dp::Recurrence::Annual;
    setFormTitle(QString());
    setFormNote(QString());
    Q_EMIT changed();
}

void OnboardingImportantDatesController::cancelAddForm()
{
    if (!m_formOpen) return;
    m_formOpen = false;
    Q_EMIT changed();
}

void OnboardingImportantDatesController::pickFormDate()
{
    if (!isOpen() || !m_formOpen) return;
    const QDate today = services().clock().now().toLocalTime().date();
    m_pickFirst = dp::firstPickable(today);
    m_pickLast = dp::lastPickable(today);
    // Reopening the picker starts from the date already chosen, or today, pulled inside the
    // bounds. std::clamp needs first <= last.
    m_pickInitial = std::clamp(m_formDate.value_or(today), m_pickFirst, m_pickLast);
    // The bounds are stored and announced before the request, so whoever opens the picker reads
    // the current ones.
    Q_EMIT changed();
    Q_EMIT datePickRequested();
}

void OnboardingImportantDatesController::answerFormDate(const QDateTime& day)
{
    if (!isOpen() || !m_formOpen || !day.isValid()) return;
    // The local calendar day counts: 23:00 UTC on 9 March is 10 March at UTC+2. Both bounds are
    // inclusive, and a day outside them leaves the form's date unchanged.
    const QDate date = day.toLocalTime().date();
    if (m_pickFirst.isValid() && (date < m_pickFirst || date > m_pickLast)) return;
    m_formDate = date;
    Q_EMIT changed();
}

void OnboardingImportantDatesController::chooseRecurrence(int recurrence)
{
    // The range is tested before the cast, with Quarterly as the highest value; a new recurrence
    // after it needs this limit raised.
    if (!isOpen() || recurrence < 0 || recurrence > int(dp::Recurrence::Quarterly)) return;
    const auto picked = dp::Recurrence(recurrence);
    if (picked == m_formRecurrence) return;
    m_formRecurrence = picked;
    Q_EMIT changed();
}

void OnboardingImportantDatesController::submitAddForm()
{
    if (!isOpen() || !m_formOpen) return;
    const QString title = m_formTitle.trimmed();
    // A title of spaces counts as empty. The form stays open with its contents, so the user can
    // complete it.
    if (title.isEmpty() || !m_formDate) {
        showSnack(QString::fromLatin1(kFormIncomplete));
        return;
    }
    const QString note = m_formNote.trimmed();
    dp::CustomDate added;
    // The counter only moves forward here, so a removed date's id is not handed out again: after
    // custom-3 comes custom-4, even if custom-3 is gone.
    added.id = QStringLiteral("custom-%1").arg(m_nextCustom++);
    added.title = title;
    added.date = *m_formDate;
    added.recurrence = m_formRecurrence;
    if (!note.isEmpty()) added.notes = note;
    m_custom << added;
    m_formOpen = false;
    Q_EMIT changed();
}

void OnboardingImportantDatesController::removeCustomDate(const QString& id)
{
    if (!isOpen()) return;
    // An id that matches nothing removes nothing and sends no signal.
    const auto removed = m_custom.removeIf([&id](const dp::CustomDate& d) { return d.id == id; });
    if (removed > 0) Q_EMIT changed();
}

void OnboardingImportantDatesController::continueOnboarding()
{
    if (!isOpen() || !canContinue()) return;
    // The failure callback only shows a snack; ticks and custom dates are kept for another try.
    commit(dp::commitBody(m_ticked, m_config.proposals, m_custom), QString::fromLatin1(kSubstep),
           [this] { showSnack(QString::fromLatin1(kCommitFailed)); });
}

void OnboardingImportantDatesController::skip()
{
    Json answer = Json::object();
    // The answer holds this flag alone, so ticks and custom dates are not sent.
    answer["skipped"] = true;
    commit(std::move(answer), QString::fromLatin1(kSubstep), [this] { showSnack(QString::fromLatin1(kSkipFailed)); });
}
