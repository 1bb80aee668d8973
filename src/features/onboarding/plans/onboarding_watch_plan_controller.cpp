/*
 * Runs the watch plan page from first load through warming, editing and time zone changes to the
 * commit. Every read goes through fetchPlan to applyPlan, which merges the answer with the user's
 * edits and has setSections replace the section objects the page shows. Network work runs in
 * detached coroutines that hold only a weak pointer to the controller and check it after each
 * await before touching any state. Two counters keep late events out: the read generation discards
 * superseded answers, and the poll token disarms outdated timers. start() has to succeed first,
 * since it creates the API client that the later operations copy.
 */
#include "features/onboarding/plans/onboarding_watch_plan_controller.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/plans/plan_reply_shape.h"
#include "utils/async.h"

#include <algorithm>

namespace watch_plan {

namespace {
// One picker entry: `id` is an IANA time zone name, `label` the text shown. Both are converted as
// Latin-1, so they have to stay within that character set.
struct WatchZone {
    const char* id;
    const char* label;
};
constexpr WatchZone kWatchZones[] = {
    {"Asia/Kolkata", "India (IST)"},
    {"America/Los_Angeles", "US Pacific (PST/PDT)"},
    {"America/New_York", "US Eastern (EST/EDT)"},
    {"Europe/London", "UK (GMT/BST)"},
    {"Europe/Berlin", "Central Europe (CET/CEST)"},
    {"Asia/Dubai", "UAE (GST)"},
    {"Asia/Singapore", "Singapore (SGT)"},
    {"Australia/Sydney", "Australia Eastern (AEST/AEDT)"},
    {"UTC", "UTC"},
};
} // namespace

QVariantList timezoneItems()
{
    QVariantList out;
    for (const WatchZone& zone : kWatchZones) out.append(QVariantMap{{"value", QString::fromLatin1(zone.id)}, {"label", QString::fromLatin1(zone.label)}});
    return out;
}

// Works in three passes: fresh rows from the plan, then the old tick and cadence copied over by
// candidate, then the user's own rows appended. If candidate "a" was unticked at 60 minutes and
// the new plan offers it ticked at 360, it comes out unticked at 60. Candidates no longer proposed
// disappear, and new ones keep the plan's defaults.
QList<SectionData> buildSections(const QList<WatchPlanSection>& sections, const QList<SectionData>* kept)
{
    QList<SectionData> out;
    for (const WatchPlanSection& section : sections) {
        if (section.rows.isEmpty()) continue;
        SectionData data{section.key, section.title, section.kind, {}};
        data.rows.reserve(section.rows.size());
        for (const WatchTableRow& row : section.rows) data.rows.append(Row::fromApi(row, section.kind));
        out.append(std::move(data));
    }
    if (!kept) return out;
    // The kept rows by candidate; of two with the same candidate, the later one.
    QHash<QString, const Row*> byCandidate;
    // The map points into `kept`, which must therefore stay unchanged until the merge is done.
    // Rows without a candidate are left out here; the last pass handles them.
    for (const SectionData& old : *kept)
        for (const Row& before : old.rows)
            if (before.candidateId) byCandidate.insert(*before.candidateId, &before);
    for (SectionData& section : out) {
        for (Row& row : section.rows) {
            if (!row.candidateId) continue;
            if (const Row* before = byCandidate.value(*row.candidateId)) {
                row.selected = before->selected;
                row.cadenceMinutes = before->cadenceMinutes;
            }
        }
    }
    // The rows the user added go back to their section (made again when the plan lost it).
    for (const SectionData& old : *kept) {
        QList<Row> added;
        for (const Row& row : old.rows)
            if (!row.candidateId) added.append(row);
        if (added.isEmpty()) continue;
        // Sections are matched by key. One that came back without rows was skipped above, so it
        // also counts as lost and is made again at the end of the list.
        auto home = std::find_if(out.begin(), out.end(), [&old](const SectionData& s) { return s.key == old.key; });
        if (home == out.end()) {
            out.append(SectionData{old.key, old.title, old.kind, {}});
            // Appending may move the list's storage, so the iterator has to be taken again.
            home = out.end() - 1;
        }
        home->rows.append(added);
    }
    return out;
}

} // namespace watch_plan

namespace {
using WatchPlanSelf = QPointer<OnboardingWatchPlanController>;
constexpr const char* kWatchPlanTag = "[WatchPlanPage]";
} // namespace

// Both helper objects are children of the controller and are never replaced, which is what lets
// their properties be CONSTANT.
OnboardingWatchPlanController::OnboardingWatchPlanController(AppServices& services, QObject* parent)
    : PlanPageController(services, parent)
    , m_entries(new WatchPlanEntries(this))
    , m_emptyText(new FormTextHolder(this))
{
}

OnboardingWatchPlanController::~OnboardingWatchPlanController() = default;

OnboardingWatchPlanController::Body OnboardingWatchPlanController::body() const
{
    // The first flag that holds wins, so loading hides everything else. Warming has no body of its
    // own: it shows as Plan with warming() true.
    if (m_loading) return Body::Loading;
    if (m_loadFailed) return Body::LoadError;
    if (m_confirmed) return Body::Confirmed;
    return Body::Plan;
}

QVariantList OnboardingWatchPlanController::sectionObjects() const
{
    QVariantList out;
    for (WatchSectionState* section : m_sections) out << QVariant::fromValue<QObject*>(section);
    return out;
}

QStringList OnboardingWatchPlanController::automatic() const
{
    QStringList out;
    for (const AutomaticRow& row : m_automatic) out << row.label;
    return out;
}

QString OnboardingWatchPlanController::failuresNote() const
{
    return m_failures.isEmpty() ? QString() : watch_plan::failuresNote(m_failures);
}

QString OnboardingWatchPlanController::timezoneLine() const
{
    return m_timezone ? watch_plan::timezoneLine(*m_timezone, m_regionLabel) : QString();
}

int OnboardingWatchPlanController::tickedCount() const
{
    int count = 0;
    for (const WatchSectionState* section : m_sections) count += section->tickedCount();
    return count;
}

QString OnboardingWatchPlanController::commitLabel() const
{
    const int count = tickedCount();
    // Three ticked rows give "Watch these for me (3)"; with none the number is dropped.
    return count > 0 ? QStringLiteral("Watch these for me (%1)").arg(count) : QStringLiteral("Watch these for me");
}

QVariantList OnboardingWatchPlanController::emptyKindItems() const
{
    QVariantList out;
    for (const QString& kind : watch_plan::addableKinds())
        out.append(QVariantMap{{"value", kind}, {"label", watch_plan::menuLabel(kind)}, {"icon", "eye"}, {"enabled", true},
                               {"selected", kind == m_emptyKind}});
    return out;
}

QList<WatchPlanCommitRow> OnboardingWatchPlanController::commitRows() const
{
    QList<WatchPlanCommitRow> out;
    for (const WatchSectionState* section : m_sections)
        for (const watch_plan::Row& row : section->rowList())
            if (row.selected) out.append(row.toCommitRow());
    return out;
}

// A second call does nothing once the page is open, and a failed openPlan() leaves no client
// behind. The client and the patcher are made before bootstrap(), because fetchPlan copies *m_api
// and the changed() emitted there also announces the patcher.
void OnboardingWatchPlanController::start()
{
    if (isOpen() || !openPlan()) return;
    m_api = std::make_unique<OnboardingWatchPlanApi>(engine());
    m_patcher = new RowPatcher(engine(), this);
    bootstrap();
}

// Serves both the first load and retry(). Goal names and plan are requested independently, so
// neither waits for the other and missing names do not hold up the plan.
void OnboardingWatchPlanController::bootstrap()
{
    if (!isOpen()) return;
    m_loading = true;
    m_loadFailed = false;
    Q_EMIT changed();
    // The lambda captures nothing and takes its values as parameters, which are kept in the
    // coroutine frame. Captures would live in the temporary lambda, which is gone once the
    // coroutine resumes after a suspension.
    detach(
        [](WatchPlanSelf self) -> QCoro::Task<void> {
            auto reading = self->readGoalNames(50);
            const QHash<QString, QString> names = co_await std::move(reading);
            if (!alive(self)) co_return;
            // The sections hold a pointer to m_goalNames, so filling it in place reaches them all.
            // Existing ones are told to refresh; those made later find the names already there.
            self->m_goalNames = names;
            for (WatchSectionState* section : self->m_sections) section->goalNamesChanged();
        }(WatchPlanSelf(this)),
        QStringLiteral("[WatchPlanPage] goal names"));
    fetchPlan(false);
}

// A poll gives way to a read in progress, whereas a load or a time zone change starts a new read
// that supersedes the running one.
void OnboardingWatchPlanController::fetchPlan(bool isPoll, bool keepEdits)
{
    if (!isOpen()) return;
    if (isPoll && m_reading) {
        // The poll is remembered, not dropped, and is made up for when the running read ends.
        m_pollDue = true;
        return;
    }
    const int generation = beginRead();
    m_reading = true;
    // The API object is passed as a copy, so the request does not depend on the controller staying
    // alive.
    detach(
        [](WatchPlanSelf self, int generation, bool isPoll, bool keepEdits, OnboardingWatchPlanApi api) -> QCoro::Task<void> {
            std::optional<WatchPlanResponse> plan;
            QString failure;
            try {
                auto reading = api.getWatchPlan();
                plan = co_await std::move(reading);
            } catch (const std::exception& e) {
                failure = plan_reply::describeFailure(e);
            }
            // If read 1 answers after read 2 began, it stops here without clearing m_reading,
            // because that flag now belongs to read 2.
            if (!alive(self) || !self->isNewest(generation)) co_return;
            self->m_reading = false;
            if (plan) {
                self->applyPlan(*plan, keepEdits);
            } else {
                qCDebug(lcOnboarding).noquote() << QLatin1String(kWatchPlanTag) + (isPoll ? QStringLiteral(" poll failed: ") : QStringLiteral(" load failed: ")) + failure;
                self->m_loading = false;
                self->m_loadFailed = true;
                Q_EMIT self->changed();
                // A failed poll tries again after the usual delay; a failed load waits for the
                // user's retry().
                if (isPoll) self->schedulePoll();
            }
            // A poll held back during this read runs at once, unless the answer made the plan
            // ready.
            if (self->m_pollDue && !self->m_reading) {
                self->m_pollDue = false;
                if (!self->m_ready) self->fetchPlan(true);
            }
        }(WatchPlanSelf(this), generation, isPoll, keepEdits, *m_api),
        QStringLiteral("[WatchPlanPage] read"));
}

void OnboardingWatchPlanController::applyPlan(const WatchPlanResponse& plan, bool keepEdits)
{
    if (!plan.ready) {
        // Once the plan is there, a late "warming" changes nothing.
        if (m_ready) return;
        m_loading = false;
        m_warming = true;
        m_loadFailed = false;
        m_failures = plan.failures;
        Q_EMIT changed();
        schedulePoll();
        return;
    }
    // Outdates a waiting poll timer, which compares its token before reading.
    ++m_pollToken;
    // Has to be computed before m_ready is set below: without an earlier ready plan there are no
    // edits to keep.
    const bool keep = keepEdits && m_ready;
    m_ready = true;
    m_loading = false;
    m_warming = false;
    m_loadFailed = false;
    m_failures = plan.failures;
    m_automatic = plan.automatic;
    m_timezone = plan.timezone;
    m_regionLabel = plan.timezoneRegionLabel;
    // A snapshot by value, taken before setSections replaces the objects; buildSections keeps
    // pointers into it while merging.
    const QList<watch_plan::SectionData> before = sectionData();
    setSections(watch_plan::buildSections(plan.sections, keep ? &before : nullptr));
    Q_EMIT changed();
}

QList<watch_plan::SectionData> OnboardingWatchPlanController::sectionData() const
{
    QList<watch_plan::SectionData> out;
    for (const WatchSectionState* section : m_sections)
        out.append(watch_plan::SectionData{section->key(), section->title(), section->kind(), section->rowList()});
    return out;
}

// `text` is a reference into the hash, so the assignment stores the new holder there. Entries are
// not removed when sections are rebuilt, so a section returning under the same key gets its old
// holder back.
FormTextHolder* OnboardingWatchPlanController::addTextFor(const QString& key)
{
    FormTextHolder*& text = m_addTexts[key];
    if (!text) text = new FormTextHolder(this);
    return text;
}

// Replaces all section objects, even for a small change. The old ones are released last, after the
// entries and the listeners have moved to the new list, and through deleteLater, so they still
// exist while the signals are being handled.
void OnboardingWatchPlanController::setSections(const QList<watch_plan::SectionData>& sections)
{
    const QList<WatchSectionState*> dropped = m_sections;
    m_sections.clear();
    for (const watch_plan::SectionData& data : sections) {
        auto* section = new WatchSectionState(data.key, data.title, data.kind, data.rows, addTextFor(data.key), &m_goalNames, this);
        connect(section, &WatchSectionState::countChanged, this, &OnboardingWatchPlanController::countChanged);
        m_sections << section;
    }
    m_entries->setSections(m_sections);
    Q_EMIT sectionsChanged();
    Q_EMIT countChanged();
    for (WatchSectionState* section : dropped) section->deleteLater();
}

void OnboardingWatchPlanController::schedulePoll()
{
    // Each call outdates the timers before it: with token 3 waiting, a new call takes 4 and timer
    // 3 does nothing when it fires. So at most one timer can lead to a read.
    const int token = ++m_pollToken;
    after(std::chrono::milliseconds(kPollMs), [this, token] {
        if (token != m_pollToken || m_ready) return;
        fetchPlan(true);
    });
}

void OnboardingWatchPlanController::commit()
{
    const QList<WatchPlanCommitRow> rows = commitRows();
    // beginBusy comes last because it claims the operation: an empty selection must not leave the
    // page marked busy. The rows were collected beforehand, so ticks changed during the request do
    // not alter what is sent.
    if (!isOpen() || rows.isEmpty() || !beginBusy(Commit)) return;
    m_commitFailed = false;
    Q_EMIT changed();
    // canCommit depends on the busy state but notifies through countChanged, so that signal is
    // needed even though no tick changed.
    Q_EMIT countChanged();
    detach(
        [](WatchPlanSelf self, OnboardingWatchPlanApi api, QList<WatchPlanCommitRow> rows) -> QCoro::Task<void> {
            bool done = false;
            bool already = false;
            try {
                auto committing = api.commitWatchPlan(rows);
                co_await std::move(committing);
                done = true;
            } catch (const WatchPlanConflictException&) {
                // A conflict means the plan was committed earlier, so it ends in the confirmed
                // state as well, with alreadyLocked set. This handler has to precede the
                // std::exception one, which would otherwise catch it as a failure.
                already = true;
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << QLatin1String(kWatchPlanTag) + QStringLiteral(" commit failed: ") + plan_reply::describeFailure(e);
            }
            if (!alive(self)) co_return;
            // Released before the signals below, so that bindings read the finished state.
            self->endBusy(Commit);
            if (done || already) {
                self->m_confirmed = true;
                self->m_alreadyLocked = already;
                self->handOffToWalker();
            } else {
                self->m_commitFailed = true;
            }
            Q_EMIT self->changed();
            Q_EMIT self->countChanged();
        }(WatchPlanSelf(this), *m_api, rows),
        QStringLiteral("[WatchPlanPage] commit"));
}

void OnboardingWatchPlanController::chooseTimezone(const QString& zone)
{
    // Busy is tested here, so the result of beginBusy below needs no check.
    if (!isOpen() || zone.isEmpty() || zone == timezone() || isBusy(Timezone)) return;
    beginBusy(Timezone);
    Q_EMIT changed();
    detach(
        [](WatchPlanSelf self, OnboardingWatchPlanApi api, QString zone) -> QCoro::Task<void> {
            bool saved = false;
            try {
                auto saving = api.updateTimezone(zone);
                co_await std::move(saving);
                saved = true;
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << QLatin1String(kWatchPlanTag) + QStringLiteral(" time zone failed: ") + plan_reply::describeFailure(e);
            }
            if (!alive(self)) co_return;
            self->endBusy(Timezone);
            // m_timezone is not set here; the shown zone changes only when the new plan arrives.
            // This read is no poll, so it supersedes one still running in the old zone. A failed
            // save leaves the plan as it is and shows a toast.
            if (saved) self->fetchPlan(false, true);
            else self->services().toasts().show(QString::fromLatin1(kTimezoneFailed), {}, ToastVariant::error);
            Q_EMIT self->changed();
        }(WatchPlanSelf(this), *m_api, zone),
        QStringLiteral("[WatchPlanPage] time zone"));
}

void OnboardingWatchPlanController::chooseEmptyKind(const QString& kind)
{
    // A kind outside the addable ones is ignored, so m_emptyKind stays one that the menu offers.
    if (!watch_plan::addableKinds().contains(kind)) return;
    m_emptyKind = kind;
    Q_EMIT changed();
}

void OnboardingWatchPlanController::addFromEmpty()
{
    const QString text = m_emptyText->text().trimmed();
    if (text.isEmpty()) return;
    // The chosen kind is compared with the section's key, and a section made below uses the kind
    // as its key. A first "news" entry creates the section, and a second one finds it and is
    // appended.
    const auto home = std::find_if(m_sections.cbegin(), m_sections.cend(), [this](const WatchSectionState* s) { return s->key() == m_emptyKind; });
    if (home == m_sections.cend()) {
        // Starts from the current rows, so edits in the other sections survive the rebuild in
        // setSections.
        QList<watch_plan::SectionData> data = sectionData();
        data.append(watch_plan::SectionData{m_emptyKind, watch_plan::sectionTitle(m_emptyKind), m_emptyKind,
                                            {watch_plan::Row::added(m_emptyKind, text, watch_plan::defaultOptions(m_emptyKind),
                                                                    watch_plan::defaultMinutes(m_emptyKind))}});
        setSections(data);
    } else {
        // The new row takes the options and the current cadence of the section's first row: if
        // that is set to 60 minutes, the new one starts at 60. Only an empty section falls back to
        // the defaults of the kind.
        const QList<watch_plan::Row>& rows = (*home)->rowList();
        (*home)->append(watch_plan::Row::added(m_emptyKind, text,
                                               rows.isEmpty() ? watch_plan::defaultOptions(m_emptyKind) : rows.first().cadenceOptions,
                                               rows.isEmpty() ? watch_plan::defaultMinutes(m_emptyKind) : rows.first().cadenceMinutes));
    }
    // Cleared only once a row was added; blank input returned earlier and leaves the field as it
    // was.
    m_emptyText->setText(QString());
}
