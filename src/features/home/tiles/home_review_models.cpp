/*
 * Filters a card's items down to the rows that still need an answer, and runs the sheet that takes
 * the answer for one of them. The section and its sheets do not call each other's methods for
 * this: review(row) gives a map, the sheet's open() takes it, and the sheet's finished(outcome)
 * has to be passed on to finish(itemId, outcome), which hides the row. Requests of both sheets go
 * through runReviewRequest and share its rules through ReviewSheetRun. A sheet must be opened
 * before it acts, because an answer counts only while the run is marked as shown.
 */
#include "features/home/tiles/home_review_models.h"

#include "app/app_services.h"
#include "models/widget_preview/home_widget_preview.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QDateTime>

#include <functional>

namespace {

HomeReview::Outcome trackingOutcomeOf(TrackingHealthDecision decision)
{
    switch (decision) {
    case TrackingHealthDecision::acknowledged: return HomeReview::Acknowledged;
    case TrackingHealthDecision::paused: return HomeReview::Paused;
    case TrackingHealthDecision::reportedBroken: break;
    }
    return HomeReview::ReportedBroken;
}

// Runs one request of a shown sheet: busy and no error meanwhile; afterwards, when the sheet is
// still shown in the same opening, busy off and the outcome (success) or the failure's line.
template <class Sheet>
QCoro::Task<void> runReviewRequest(Sheet* sheet, ReviewSheetRun& run, std::function<QCoro::Task<void>()> request, int outcome,
                                   QString failure)
{
    // A second tap while a request runs ends here, so one opening has at most one request under
    // way.
    if (run.busy) co_return;
    // The sheet can be destroyed during the await, and run is a member of it. The guard and the
    // opening number are therefore taken before the await.
    QPointer<Sheet> self(sheet);
    const quint64 opening = run.opening;
    run.busy = true;
    run.error.clear();
    Q_EMIT sheet->changed();
    bool ok = true;
    try {
        co_await request();
    } catch (const std::exception&) {
        // A failed request must still reach the code below, or the sheet would stay busy. The
        // exception's own text is dropped in favour of the caller's line.
        ok = false;
    }
    // self is tested first, since run dangles once the sheet is gone. If opening 1 is still
    // waiting when the sheet reopens as 2, its answer stops here and cannot clear the busy flag of
    // a request made in 2.
    if (!self || !run.shown || opening != run.opening) co_return;
    run.busy = false;
    if (!ok) run.error = failure;
    Q_EMIT sheet->changed();
    if (ok) Q_EMIT sheet->finished(outcome);
}

} // namespace

// --- Section ---

HomeReviewSection::HomeReviewSection(AppServices& services, HomeReview::Kind kind, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_kind(kind)
    , m_rows(new PreviewRowsModel(this))
{
    rebuild();
}

// m_resolved is kept across cards, so an item already answered stays hidden even if the new card
// still lists it.
void HomeReviewSection::setWidget(const HomeWidget& widget)
{
    m_widget = widget;
    Q_EMIT cardChanged();
    rebuild();
}

void HomeReviewSection::setAudio(WidgetTileAudio* audio)
{
    if (audio == m_audio) return;
    disconnect(m_audioConnection);
    m_audio = audio;
    // A change of the audio state only updates the existing rows. The old connection is cut before
    // m_audio is replaced, so the lambda reads the object that sent the signal.
    if (m_audio) m_audioConnection = connect(m_audio, &WidgetTileAudio::changed, this, [this] { m_rows->setAudio(m_audio->state()); });
    Q_EMIT cardChanged();
    rebuild();
}

QString HomeReviewSection::heading() const
{
    return m_kind == HomeReview::MemoryReview ? QStringLiteral("From our chats — keep these?") : QStringLiteral("Tracking Health");
}

QString HomeReviewSection::keyPrefix() const
{
    return m_kind == HomeReview::MemoryReview ? QStringLiteral("memory-review-") : QStringLiteral("tracking-health-");
}

void HomeReviewSection::rebuild()
{
    const QList<HomeWidgetPreviewItem> items = m_kind == HomeReview::MemoryReview
                                                   ? HomeWidgetPreview::pendingMemoryCaptures(m_widget).value
                                                   : HomeWidgetPreview::trackingHealth(m_widget).value;
    // m_visible and the rows model are filled from the same filtered list, so a row number from
    // the view is also an index for review().
    m_visible.clear();
    for (const HomeWidgetPreviewItem& item : items) {
        if (!m_resolved.contains(item.id)) m_visible << item;
    }
    m_rows->setItems(m_visible, m_services.clock().now(), m_audio != nullptr, m_audio ? m_audio->state() : WidgetTileAudioState{});
    Q_EMIT rowsChanged();
}

// Optional texts are left out of the map when absent, and the sheets' open() checks for the key to
// tell absent from empty.
QVariantMap HomeReviewSection::review(int row) const
{
    if (row < 0 || row >= m_visible.size()) return {};
    const HomeWidgetPreviewItem& item = m_visible.at(row);
    if (m_kind == HomeReview::MemoryReview) {
        const MemoryReviewSubject s = memoryReviewOf(item);
        QVariantMap map{{"id", s.id}, {"title", s.title}, {"memoryText", s.memoryText}};
        if (s.subjectName) map.insert("subjectName", *s.subjectName);
        return map;
    }
    const TrackingCheckIn c = trackingCheckInOf(item);
    QVariantMap map{{"id", c.id}, {"title", c.title}, {"subtitle", c.subtitle}, {"severity", c.severity}};
    if (c.lastError) map.insert("lastError", *c.lastError);
    return map;
}

// Takes the item's id, not its row, because rows can shift while the sheet is open. NoOutcome (-1)
// changes nothing. The row is hidden before resolved() is emitted, so it does not wait for the
// refresh.
void HomeReviewSection::finish(const QString& itemId, int outcome)
{
    if (outcome < 0 || itemId.isEmpty()) return;
    m_resolved.insert(itemId);
    rebuild();
    Q_EMIT resolved();
}

MemoryReviewSheetController* HomeReviewSection::memorySheet()
{
    // Made without a QObject parent, since the unique_ptr owns it. Later calls return the same
    // pointer, as the CONSTANT property requires.
    if (!m_memorySheet) m_memorySheet = std::make_unique<MemoryReviewSheetController>(m_services);
    return m_memorySheet.get();
}

TrackingHealthSheetController* HomeReviewSection::trackingSheet()
{
    if (!m_trackingSheet) m_trackingSheet = std::make_unique<TrackingHealthSheetController>(m_services);
    return m_trackingSheet.get();
}

// --- "Keep this?" ---

MemoryReviewSheetController::MemoryReviewSheetController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

void MemoryReviewSheetController::open(const QVariantMap& review)
{
    MemoryReviewSubject s;
    s.id = review.value("id").toString();
    s.title = review.value("title").toString();
    s.memoryText = review.value("memoryText").toString();
    if (review.contains("subjectName")) s.subjectName = review.value("subjectName").toString();
    open(s);
}

void MemoryReviewSheetController::open(const MemoryReviewSubject& subject)
{
    // Starting a new opening first makes answers to an earlier one stale. The signals wait until
    // the subject, the field and the editing flag agree.
    m_run.reopen();
    m_subject = subject;
    m_fieldText = subject.memoryText;
    m_editing = false;
    Q_EMIT fieldTextChanged();
    Q_EMIT changed();
}

void MemoryReviewSheetController::setFieldText(const QString& text)
{
    // Stops a field bound both ways from notifying itself again with the same text.
    if (text == m_fieldText) return;
    m_fieldText = text;
    Q_EMIT fieldTextChanged();
}

void MemoryReviewSheetController::toggleEditing()
{
    if (m_run.busy) return;
    m_editing = !m_editing;
    Q_EMIT changed();
}

void MemoryReviewSheetController::save() { detach(keep(), QStringLiteral("[MemoryReview] keep")); }

void MemoryReviewSheetController::discard() { detach(drop(), QStringLiteral("[MemoryReview] discard")); }

QCoro::Task<void> MemoryReviewSheetController::keep()
{
    // The request gets copies of the id and the text and a pointer to the repository, nothing of
    // the sheet, so it can run on after the sheet is destroyed.
    const QString id = m_subject.id;
    const std::optional<QString> edited = memoryEditedText(m_editing, m_fieldText, m_subject.memoryText);
    PendingActionRepository* repository = &m_services.pendingActions();
    return runReviewRequest(this, m_run, [repository, id, edited] { return MemoryReviewApi(*repository).approve(id, edited); },
                            HomeReview::Approved, QStringLiteral("Could not save — try again?"));
}

QCoro::Task<void> MemoryReviewSheetController::drop()
{
    const QString id = m_subject.id;
    PendingActionRepository* repository = &m_services.pendingActions();
    return runReviewRequest(this, m_run, [repository, id] { return MemoryReviewApi(*repository).reject(id); }, HomeReview::Rejected,
                            QStringLiteral("Could not discard — try again?"));
}

// --- "Tracker check-in" ---

TrackingHealthSheetController::TrackingHealthSheetController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

QVariantList TrackingHealthSheetController::actions() const
{
    QVariantList list;
    // The style crosses to the view as a number, so TrackingActionStyle and
    // HomeReview::ActionStyle must keep the same order: primary is 0, text 1 and secondary text 2.
    for (const TrackingSheetAction& a : m_view.actions) list << QVariantMap{{"label", a.label}, {"style", int(a.style)}};
    return list;
}

void TrackingHealthSheetController::open(const QVariantMap& review)
{
    TrackingCheckIn c;
    c.id = review.value("id").toString();
    c.title = review.value("title").toString();
    c.subtitle = review.value("subtitle").toString();
    c.severity = review.value("severity", QStringLiteral("quiet")).toString();
    if (review.contains("lastError")) c.lastError = review.value("lastError").toString();
    open(c);
}

void TrackingHealthSheetController::open(const TrackingCheckIn& checkIn)
{
    m_run.reopen();
    m_checkIn = checkIn;
    m_view = trackingSheetView(checkIn.severity, checkIn.lastError);
    Q_EMIT changed();
}

void TrackingHealthSheetController::act(int index)
{
    // The index refers to the actions of the last open(). Before the first one the list is empty
    // and the call is ignored.
    if (index < 0 || index >= m_view.actions.size()) return;
    detach(run(m_view.actions.at(index).decision), QStringLiteral("[TrackingHealth] decision"));
}

QCoro::Task<void> TrackingHealthSheetController::run(TrackingHealthDecision decision)
{
    // Needed besides the check in runReviewRequest: acknowledging skips that function and could
    // otherwise close the sheet in the middle of a request.
    if (m_run.busy) co_return;
    if (decision == TrackingHealthDecision::acknowledged) {
        Q_EMIT finished(HomeReview::Acknowledged);
        co_return;
    }
    DioClient* client = &m_services.http();
    const QString id = m_checkIn.id;
    const bool pausing = decision == TrackingHealthDecision::paused;
    // The request is made in a statement of its own: this compiler destroys the temporaries of a
    // co_await expression twice (the lambda's captured id among them).
    QCoro::Task<void> request = runReviewRequest(
        this, m_run,
        [client, id, pausing] { return pausing ? TrackingHealthApi(*client).pause(id) : TrackingHealthApi(*client).reportBroken(id); },
        trackingOutcomeOf(decision),
        pausing ? QStringLiteral("I couldn't pause this tracker — try again?") : QStringLiteral("I couldn't send the report — try again?"));
    co_await std::move(request);
}
