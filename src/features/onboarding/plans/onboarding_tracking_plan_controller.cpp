/*
 * Keeps an editable copy of the tracking plan, lets the page change it row by row, and sends it
 * back in one commit. Edits find their target through section() or row(), change the draft or the
 * card's view state, and mostly end in refresh(), which rebuilds the section maps and emits
 * changed. start() has to run first, because it opens the plan and creates the m_api that load()
 * and continueOnboarding() copy. Loading, connecting, requesting and committing run as detached
 * coroutines that check the controller is still alive after their await before touching it.
 * m_connecting, m_requesting and the Save busy flag keep these actions from overlapping.
 */
#include "features/onboarding/plans/onboarding_tracking_plan_controller.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "features/onboarding/onboarding_log.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <algorithm>

namespace {
using TrackingPlanSelf = QPointer<OnboardingTrackingPlanController>;
constexpr const char* kTrackingPlanTag = "[TrackingPlan]";
} // namespace

// Nothing is read here; m_loading starts true, so body() reports Loading until start() has led to
// a finished read.
OnboardingTrackingPlanController::OnboardingTrackingPlanController(AppServices& services, QObject* parent)
    : PlanPageController(services, parent)
{
}

OnboardingTrackingPlanController::~OnboardingTrackingPlanController() = default;

OnboardingTrackingPlanController::Body OnboardingTrackingPlanController::body() const
{
    if (m_loading) return Body::Loading;
    // The failure flag is tested before the drafts because a failed reload leaves the earlier
    // drafts in place; the page then shows the error, not the old plan.
    if (m_loadFailed || !m_drafts) return Body::LoadError;
    return Body::Ready;
}

QVariantList OnboardingTrackingPlanController::catalog() const
{
    QVariantList out;
    for (const TrackingCatalogEntry& entry : m_catalog) out.append(tracking_card::catalogRow(entry, m_requesting, m_connecting.has_value(), m_requested));
    return out;
}

QString OnboardingTrackingPlanController::timezoneLine() const
{
    if (m_timezoneLabel.isEmpty()) return {};
    return QStringLiteral("Times shown in ") + m_timezoneLabel + QStringLiteral(" time.");
}

int OnboardingTrackingPlanController::tickedCount() const
{
    // Stays 0 before the first successful read. Sections with 3 and 2 ticked rows give 5, the
    // number shown in the commit label.
    int count = 0;
    if (m_drafts)
        for (const TrackingSectionDraft& section : *m_drafts) count += section.tickedCount();
    return count;
}

QDate OnboardingTrackingPlanController::today() const
{
    return services().clock().now().toLocalTime().date();
}

// On any day of 2026 this gives 1 January 2025 at midnight, and pickLast() gives 1 January 2031.
QDateTime OnboardingTrackingPlanController::pickFirst() const { return QDateTime(QDate(today().year() - 1, 1, 1), QTime(0, 0)); }

QDateTime OnboardingTrackingPlanController::pickLast() const { return QDateTime(QDate(today().year() + 5, 1, 1), QTime(0, 0)); }

// The pointer leads into m_drafts, so use it at once and never hold it across a co_await: a reload
// replaces the whole list. With duplicate keys the first section wins.
TrackingSectionDraft* OnboardingTrackingPlanController::section(const QString& key)
{
    // Returning null during a save freezes every edit that goes through here, so the drafts can't
    // drift from the sections already handed to the commit.
    if (!m_drafts || isBusy(Save)) return nullptr;
    for (TrackingSectionDraft& draft : *m_drafts)
        if (draft.key == key) return &draft;
    return nullptr;
}

TrackingRowDraft* OnboardingTrackingPlanController::row(const QString& sectionKey, int row)
{
    TrackingSectionDraft* draft = section(sectionKey);
    // The index comes from the page, so it is checked: a section of 3 rows accepts 0 to 2. The
    // pointer returned is good only until rows are added or the drafts replaced.
    if (!draft || row < 0 || row >= draft->rows.size()) return nullptr;
    return &draft->rows[row];
}

void OnboardingTrackingPlanController::refresh()
{
    QList<QVariantMap> maps;
    if (m_drafts) {
        // The day is read once, so all sections are built against the same date even if midnight
        // passes during the loop.
        const QDate day = today();
        // value() yields a default view for a section the user hasn't touched, without adding an
        // entry to m_views.
        for (const TrackingSectionDraft& draft : *m_drafts)
            maps.append(tracking_card::sectionView(draft, m_views.value(draft.key), m_connecting, m_requesting.has_value(), day));
    }
    // The model is filled before changed goes out, so whatever reacts to the signal already finds
    // the new sections.
    m_sections.setSections(std::move(maps));
    Q_EMIT changed();
}

void OnboardingTrackingPlanController::start()
{
    if (isOpen() || !openPlan()) return;
    // Must come before load(), which dereferences m_api.
    m_api = std::make_unique<OnboardingTrackingPlanApi>(engine());
    load();
}

void OnboardingTrackingPlanController::load()
{
    if (!isOpen()) return;
    m_loading = true;
    m_loadFailed = false;
    const int generation = beginRead();
    Q_EMIT changed();
    // The lambda captures nothing and takes everything as parameters: those are copied into the
    // coroutine frame, while captures would be gone with the temporary lambda at the first
    // suspension. The copied api also lets the read finish without the controller.
    detach(
        [](TrackingPlanSelf self, int generation, OnboardingTrackingPlanApi api) -> QCoro::Task<void> {
            std::optional<TrackingPlanResponse> plan;
            try {
                auto reading = api.getTrackingPlan();
                plan = co_await std::move(reading);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << QLatin1String(kTrackingPlanTag) + QStringLiteral(" load failed: ")
                                                       + QString::fromUtf8(e.what());
            }
            // A read overtaken by a newer load() drops its result and leaves m_loading alone,
            // since the newer read will settle it.
            if (!alive(self) || !self->isNewest(generation)) co_return;
            self->m_loading = false;
            if (plan) {
                QList<TrackingSectionDraft> drafts;
                for (const TrackingSectionDto& section : plan->sections) drafts.append(TrackingSectionDraft::fromApi(section));
                // Replaces the drafts as a whole, so a reload discards unsent edits. m_views and
                // m_requested are left as they are, so card state and requested entries carry
                // over.
                self->m_drafts = std::move(drafts);
                self->m_catalog = plan->catalog;
                self->m_timezoneLabel = plan->timezoneLabel;
            } else {
                self->m_loadFailed = true;
            }
            self->refresh();
        }(TrackingPlanSelf(this), generation, *m_api),
        QStringLiteral("[TrackingPlan] load"));
}

void OnboardingTrackingPlanController::toggleRow(const QString& sectionKey, int index)
{
    TrackingRowDraft* draft = row(sectionKey, index);
    // An automatic row is always tracked; a date row is always tickable.
    if (!draft || (draft->automatic && !draft->isDateRow)) return;
    draft->ticked = !draft->ticked;
    refresh();
}

void OnboardingTrackingPlanController::setCadence(const QString& sectionKey, int index, int minutes)
{
    TrackingRowDraft* draft = row(sectionKey, index);
    if (!draft || draft->isDateRow) return;
    draft->cadenceMinutes = minutes;
    refresh();
}

void OnboardingTrackingPlanController::addRow(const QString& sectionKey, const QString& text)
{
    TrackingSectionDraft* draft = section(sectionKey);
    if (!draft) return;
    std::optional<int> cadence;
    QList<CadenceChoice> choices;
    // The first row sets the pattern: if it runs every 60 minutes, the new row does too. In an
    // empty section the cadence stays unset, and the commit then leaves "cadenceMinutes" out for
    // that row.
    if (!draft->rows.isEmpty()) {
        cadence = draft->rows.first().cadenceMinutes;
        choices = draft->rows.first().cadenceOptions;
    }
    draft->rows.append(TrackingRowDraft::customRow(cadence, std::move(choices), text));
    refresh();
}

void OnboardingTrackingPlanController::addDateRow(const QString& sectionKey, const QString& title, const QDate& date)
{
    TrackingSectionDraft* draft = section(sectionKey);
    if (!draft || !date.isValid()) return;
    // 5 March 2026 is stored as "2026-03-05". The title isn't checked here; submitAddDate() has
    // already refused an empty one.
    draft->rows.append(TrackingRowDraft::customDate(date.toString(QStringLiteral("yyyy-MM-dd")), title));
    refresh();
}

void OnboardingTrackingPlanController::showAllRows(const QString& sectionKey)
{
    // Checked before the lookup below, because operator[] would otherwise create a view entry for
    // an unknown key.
    if (!section(sectionKey)) return;
    m_views[sectionKey].showAll = true;
    refresh();
}

void OnboardingTrackingPlanController::setAddText(const QString& sectionKey, const QString& text)
{
    if (!section(sectionKey)) return;
    m_views[sectionKey].addText = text;
    // No refresh() here, so typing doesn't rebuild every section or emit changed at each
    // keystroke.
    m_sections.keepShown(sectionKey, QStringLiteral("addText"), text);
}

void OnboardingTrackingPlanController::submitAddRow(const QString& sectionKey)
{
    if (!section(sectionKey)) return;
    TrackingCardView& view = m_views[sectionKey];
    // Copied out before the field is cleared. Text of spaces only returns here with the field and
    // the card unchanged.
    const QString text = view.addText.trimmed();
    if (text.isEmpty()) return;
    view.addText.clear();
    view.showAll = true;
    // Comes last because addRow() refreshes, and that rebuild has to see the cleared field and
    // showAll.
    addRow(sectionKey, text);
}

void OnboardingTrackingPlanController::openAddDate(const QString& sectionKey)
{
    if (!section(sectionKey)) return;
    m_views[sectionKey].addDateOpen = true;
    refresh();
}

void OnboardingTrackingPlanController::cancelAddDate(const QString& sectionKey)
{
    if (!section(sectionKey)) return;
    TrackingCardView& view = m_views[sectionKey];
    view.addDateOpen = false;
    view.dateTitle.clear();
    view.pickedDate.reset();
    refresh();
}

void OnboardingTrackingPlanController::setDateTitle(const QString& sectionKey, const QString& text)
{
    if (!section(sectionKey)) return;
    m_views[sectionKey].dateTitle = text;
    m_sections.keepShown(sectionKey, QStringLiteral("dateTitle"), text);
}

void OnboardingTrackingPlanController::pickDate(const QString& sectionKey, const QDateTime& date)
{
    if (!section(sectionKey) || !date.isValid()) return;
    // Converted to local time before the day is taken: 20:00 UTC on 4 March is already 5 March at
    // UTC+5:30.
    m_views[sectionKey].pickedDate = date.toLocalTime().date();
    refresh();
}

void OnboardingTrackingPlanController::submitAddDate(const QString& sectionKey)
{
    if (!section(sectionKey)) return;
    TrackingCardView& view = m_views[sectionKey];
    const QString title = view.dateTitle.trimmed();
    if (title.isEmpty() || !view.pickedDate) return;
    const QDate date = *view.pickedDate;
    // The values are positional, so they depend on the member order of TrackingCardView. Text
    // typed in the add-row field is kept; title and date were copied above because this line wipes
    // them.
    view = TrackingCardView{true, false, view.addText, {}, std::nullopt};
    addDateRow(sectionKey, title, date);
}

void OnboardingTrackingPlanController::connectProvider(const QString& sectionKey, const QString& provider)
{
    if (!isOpen() || m_connecting || m_requesting) return;
    const TrackingSectionDraft* draft = section(sectionKey);
    if (!draft) return;
    const bool listed = std::any_of(draft->providers.cbegin(), draft->providers.cend(),
                                    [&provider](const TrackingConnectProviderDraft& p) { return p.provider == provider; });
    if (!listed) return;
    // Set before the coroutine starts, so a second click is refused and canCommit() turns false at
    // once.
    m_connecting = provider;
    refresh();
    detach(
        [](TrackingPlanSelf self, QString provider) -> QCoro::Task<void> {
            auto signing = signIn(OAuthRoot::of(self->services()), OAuthConnectTarget{provider, std::nullopt});
            const SignInOutcome outcome = co_await std::move(signing);
            if (!alive(self)) co_return;
            // Success marks the provider, a result without success shows its own message or the
            // general one, and a failure is logged and shown. A cancelled sign-in that brings no
            // result stays silent.
            if (outcome.succeeded()) {
                // Every section that lists the account: none of them is then sent as skipped.
                for (TrackingSectionDraft& section : *self->m_drafts)
                    for (TrackingConnectProviderDraft& p : section.providers)
                        if (p.provider == provider) p.connected = true;
            } else if (outcome.result) {
                const QString message = outcome.result->value(QStringLiteral("message"));
                self->showSnack(message.isEmpty() ? QString::fromLatin1(kConnectFailed) : message);
            } else if (!outcome.cancelled) {
                qCDebug(lcOnboarding).noquote() << QLatin1String(kTrackingPlanTag) + QStringLiteral(" connect failed: ") + outcome.failure;
                self->showSnack(QString::fromLatin1(kConnectFailed));
            }
            // Reached after success, failure and cancel alike; while it is set, connects, catalog
            // requests and the commit are all blocked.
            self->m_connecting.reset();
            self->refresh();
        }(TrackingPlanSelf(this), provider),
        QStringLiteral("[TrackingPlan] connect"));
}

void OnboardingTrackingPlanController::requestCatalogEntry(const QString& key)
{
    // An entry already requested can't be asked for again. A failed request isn't added to
    // m_requested, so that one can be retried.
    if (!isOpen() || !m_drafts || m_connecting || m_requesting || m_requested.contains(key)) return;
    const bool listed = std::any_of(m_catalog.cbegin(), m_catalog.cend(), [&key](const TrackingCatalogEntry& e) { return e.key == key; });
    if (!listed) return;
    m_requesting = key;
    refresh();
    detach(
        [](TrackingPlanSelf self, OnboardingWalkerApi api, QString key) -> QCoro::Task<void> {
            // The outcome is carried out of the try block in a flag, so the alive check comes
            // before any use of self on both paths.
            bool requested = false;
            try {
                auto asking = api.requestAssistedConnect(key);
                co_await std::move(asking);
                requested = true;
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << QLatin1String(kTrackingPlanTag) + QStringLiteral(" catalog request failed: ")
                                                       + QString::fromUtf8(e.what());
            }
            if (!alive(self)) co_return;
            if (requested) self->m_requested.insert(key);
            else self->showSnack(QString::fromLatin1(kRequestFailed));
            self->m_requesting.reset();
            self->refresh();
        }(TrackingPlanSelf(this), api(), key),
        QStringLiteral("[TrackingPlan] catalog request"));
}

void OnboardingTrackingPlanController::continueOnboarding()
{
    if (!isOpen() || !canCommit()) return;
    // canCommit() has just confirmed that the drafts exist. The payload is a snapshot, and from
    // beginBusy() on section() refuses edits, so it keeps matching the page.
    Json sections = tracking_plan::commitSections(*m_drafts);
    if (!beginBusy(Save)) return;
    detach(
        [](TrackingPlanSelf self, OnboardingTrackingPlanApi api, Json sections) -> QCoro::Task<void> {
            bool saved = false;
            try {
                auto committing = api.commitTrackingPlan(std::move(sections));
                co_await std::move(committing);
                saved = true;
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << QLatin1String(kTrackingPlanTag) + QStringLiteral(" commit failed: ")
                                                       + QString::fromUtf8(e.what());
            }
            if (!alive(self)) co_return;
            // Saved: the walker picks the next page; the button keeps its spinner until then.
            if (saved) {
                self->goToWalker();
                co_return;
            }
            // Ends the busy state before refresh(), so the page sees saving as false and edits
            // work again. The drafts are untouched, and the user can retry with the same choices.
            self->endBusy(Save);
            self->refresh();
            self->services().toasts().show(QString::fromLatin1(kCommitFailed), {}, ToastVariant::error);
        }(TrackingPlanSelf(this), *m_api, std::move(sections)),
        QStringLiteral("[TrackingPlan] commit"));
}
