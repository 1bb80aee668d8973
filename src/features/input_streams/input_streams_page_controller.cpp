/*
 * Runs the page of watched sources: it loads the rows for one query, narrows them by search text,
 * and turns menu choices into requests to the streams client. Control goes from choose(), through
 * a question for cadence and stop, to runChange(), which announces an accepted change on the bus.
 * The rows are then fetched again by load() through onBusChanged(), not edited in place. The
 * loading flag, the error and the model's rows together decide what view() reports. start() has to
 * run before the page listens to the bus or loads anything.
 */
#include "features/input_streams/input_streams_page_controller.h"

#include "features/input_streams/input_stream_rules.h"
#include "features/input_streams/input_streams_client.h"
#include "routing/router.h"
#include "state/entity_refresh_bus.h"
#include "state/floating_composer_session.h"
#include "utils/async.h"
#include "features/chat/context/contextual_list_view.h"

#include <utility>

namespace {

// The cast goes by number, so both enums must list their values in the same order: Pause 0, Resume
// 1, ChangeCadence 2, Stop 3. Reordering only one of them would put a label on the wrong action.
stream_rules::RowAction ruleActionOf(InputStreamsPageController::RowAction action)
{
    return static_cast<stream_rules::RowAction>(int(action));
}

} // namespace

// The model is a child of this object, which deletes it. The snapshot view is held by unique_ptr
// and gets its own copy of the rows' source through setItems() in load().
InputStreamsPageController::InputStreamsPageController(Needs needs, QString provider, QString health, QObject* parent)
    : QObject(parent)
    , m_streams(needs.streams)
    , m_bus(needs.bus)
    , m_composer(needs.composer)
    , m_router(needs.router)
    , m_model(new InputStreamListModel(this))
    , m_provider(std::move(provider))
    , m_health(std::move(health))
{
    ContextualListView<InputStreamRow>::Options options;
    options.config = {QStringLiteral("input-streams.list"), QStringLiteral("input-streams.list"), QStringLiteral("Sources I watch"),
                      QStringLiteral("sources"), QStringLiteral("Not watching anything yet.")};
    options.itemToJson = &stream_rules::snapshotItem;
    options.summaryBuilder = &stream_rules::snapshotSummary;
    m_snapshot = std::make_unique<ContextualListView<InputStreamRow>>(std::move(options), needs.screen, std::move(needs.frames));
}

// Defined here because the header only forward-declares ContextualListView, and the unique_ptr
// needs the complete type to delete it.
InputStreamsPageController::~InputStreamsPageController() = default;

// The order of the tests matters: a reload reports Loading even while the model still holds the
// previous rows, and Error hides those rows too. rows() is everything loaded, rowCount() what the
// search leaves, so five loaded rows with none matching give NoMatch, not Empty.
InputStreamsPageController::ViewState InputStreamsPageController::view() const
{
    if (m_loading) return ViewState::Loading;
    if (m_error) return ViewState::Error;
    if (m_model->rows().isEmpty()) return ViewState::Empty;
    if (m_model->rowCount() == 0) return ViewState::NoMatch;
    return ViewState::Rows;
}

QString InputStreamsPageController::title() const { return stream_rules::pageTitle(m_provider, m_health); }

// Filters the rows already loaded, without a request. Two signals go out because searchText
// notifies through searchChanged, while view() can move between Rows and NoMatch and notifies
// through changed.
void InputStreamsPageController::setSearchText(const QString& text)
{
    if (text == m_search) return;
    m_search = text;
    m_model->setNeedle(stream_rules::searchNeedle(text));
    Q_EMIT searchChanged();
    Q_EMIT changed();
}

// Counted over the loaded rows, so typing in the search box changes neither the link nor the
// count.
bool InputStreamsPageController::showsRulesLink() const { return stream_rules::showsRulesLink(m_model->rows()); }
int InputStreamsPageController::ruleCount() const { return stream_rules::boundRuleCount(m_model->rows()); }
QString InputStreamsPageController::rulesLocation() const { return stream_rules::rulesLocation(m_provider); }

QList<InputStreamsPageController::RowAction> InputStreamsPageController::actionsFor(const InputStreamRow& row)
{
    QList<RowAction> out;
    for (stream_rules::RowAction action : stream_rules::rowActions(row)) out << static_cast<RowAction>(int(action));
    return out;
}

// An id that is no longer in the model gives an empty menu. The values are the RowAction numbers
// that choose() takes back.
QVariantList InputStreamsPageController::menuItems(const QString& streamId) const
{
    QVariantList out;
    const InputStreamRow* row = m_model->find(streamId);
    if (!row) return out;
    for (RowAction action : actionsFor(*row)) {
        QVariantMap item{{QStringLiteral("value"), int(action)}, {QStringLiteral("label"), stream_rules::rowActionLabel(ruleActionOf(action))}};
        if (action == RowAction::Stop) item.insert(QStringLiteral("destructive"), true);
        out << item;
    }
    return out;
}

// Runs once; later calls return at the flag, which prevents a second connection to the bus.
void InputStreamsPageController::start()
{
    if (m_started) return;
    m_started = true;
    // Taken before the first load, so a later bus signal reloads only if the revision has moved on
    // from here.
    m_revision = m_bus.sourceAdaptersRevision();
    connect(&m_bus, &EntityRefreshBus::changed, this, &InputStreamsPageController::onBusChanged);
    m_snapshot->start();
    reload();
}

// The bus can signal without this revision having moved; comparing it keeps such signals from
// reloading the page.
void InputStreamsPageController::onBusChanged()
{
    const int revision = m_bus.sourceAdaptersRevision();
    if (revision == m_revision) return;
    m_revision = revision;
    reload();
}

void InputStreamsPageController::reload() { detach(load(), QStringLiteral("[InputStreamsPage] load")); }

QCoro::Task<void> InputStreamsPageController::load()
{
    // The page can be destroyed while the request is pending, so no member may be touched after
    // the await until this pointer has been checked.
    QPointer self(this);
    // Example: load 1 is waiting when setQuery() starts load 2. Reply 1 then finds 1 against 2 and
    // is dropped, and the page stays in Loading until reply 2 arrives.
    const int generation = ++m_generation;
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();
    // An empty provider is passed as no provider at all, which lists the streams of all of them.
    const std::optional<QString> provider = m_provider.isEmpty() ? std::nullopt : std::optional<QString>(m_provider);
    auto listing = m_streams.listStreams(provider, stream_rules::statusFilter(m_health));
    const ClientReply<InputStreamListResult> reply = co_await listing;
    if (!self || generation != m_generation) co_return;
    m_loading = false;
    if (reply.ok()) {
        m_model->setRows(reply.value->items);
        m_snapshot->setItems(reply.value->items);
    } else {
        // The message is preferred, then the error, then a fixed sentence, so the Error view has a
        // text to show. The rows of the last good load stay in the model and the snapshot.
        m_error = reply.message.isEmpty() ? reply.error : reply.message;
        if (m_error->isEmpty()) m_error = QStringLiteral("Something went wrong.");
    }
    Q_EMIT changed();
}

void InputStreamsPageController::setQuery(const QString& provider, const QString& health)
{
    if (provider == m_provider && health == m_health) return;
    m_provider = provider;
    m_health = health;
    m_model->clearExpanded();
    Q_EMIT changed();
    reload();
}

void InputStreamsPageController::toggleExpanded(const QString& streamId) { m_model->toggleExpanded(streamId); }

// Pause and Resume go straight to runChange(); the other two only remember the row's id and emit a
// question, and the matching answer method finishes the work.
void InputStreamsPageController::choose(const QString& streamId, int action)
{
    const InputStreamRow* row = m_model->find(streamId);
    // The number comes from QML, so it is checked against 0 to 3 before it becomes an enum value.
    if (!row || action < 0 || action > int(RowAction::Stop)) return;
    const RowAction chosen = static_cast<RowAction>(action);
    // Checked again because the row may have been reloaded with another status since its menu was
    // built.
    if (!actionsFor(*row).contains(chosen)) return;
    switch (chosen) {
    case RowAction::ChangeCadence: {
        m_pendingCadence = streamId;
        const int current = stream_rules::currentCadence(*row);
        QVariantList choices;
        for (const auto& [minutes, label] : stream_rules::cadenceChoices()) {
            choices << QVariantMap{{QStringLiteral("minutes"), minutes}, {QStringLiteral("label"), label},
                                   {QStringLiteral("current"), minutes == current}};
        }
        Q_EMIT cadenceQuestionRequested(choices);
        return;
    }
    case RowAction::Stop:
        m_pendingStop = streamId;
        Q_EMIT stopQuestionRequested(QStringLiteral("Stop watching ") + row->name + QLatin1Char('?'));
        return;
    case RowAction::Pause:
    case RowAction::Resume: break;
    }
    detach(runChange(*row, chosen, 0), QStringLiteral("[InputStreamsPage] change"));
}

// The pending id is taken out first, so a dismissal also forgets the question. The row is looked
// up anew, since a reload may have removed it meanwhile; choosing the cadence it already has sends
// nothing.
void InputStreamsPageController::answerCadence(int minutes)
{
    const QString id = std::exchange(m_pendingCadence, QString());
    const InputStreamRow* row = minutes >= 0 ? m_model->find(id) : nullptr;
    if (!row || minutes == stream_rules::currentCadence(*row)) return;
    detach(runChange(*row, RowAction::ChangeCadence, minutes), QStringLiteral("[InputStreamsPage] cadence"));
}

// The pending id is cleared whether the user confirms or not, and a row that has gone in the
// meantime is left alone.
void InputStreamsPageController::answerStop(bool confirmed)
{
    const QString id = std::exchange(m_pendingStop, QString());
    const InputStreamRow* row = confirmed ? m_model->find(id) : nullptr;
    if (row) detach(runChange(*row, RowAction::Stop, 0), QStringLiteral("[InputStreamsPage] stop"));
}

// The row is taken by value because a reload during the await can replace the model's rows, and
// its name is still needed for the final text.
QCoro::Task<void> InputStreamsPageController::runChange(InputStreamRow row, RowAction action, int minutes)
{
    QPointer self(this);
    // The server took the change whether or not the page is still there: the others who list
    // sources hear of it all the same.
    const QPointer<EntityRefreshBus> bus(&m_bus);
    bool accepted = false;
    switch (action) {
    case RowAction::Pause: {
        auto pausing = m_streams.pauseStream(row.id);
        accepted = co_await pausing;
        break;
    }
    case RowAction::Resume: {
        auto resuming = m_streams.resumeStream(row.id);
        accepted = co_await resuming;
        break;
    }
    case RowAction::ChangeCadence: {
        auto patching = m_streams.patchStream(row.id, minutes, std::nullopt);
        accepted = co_await patching;
        break;
    }
    case RowAction::Stop: {
        auto archiving = m_streams.archiveStream(row.id);
        accepted = co_await archiving;
        break;
    }
    }
    // Comes before the check of self, and uses its own guarded pointer, as the page's members may
    // be gone by now. A refused change notifies nobody, so the rows stay as they are.
    if (accepted && bus) bus->notifySourceAdaptersChanged();
    if (!self) co_return;
    QString text;
    switch (action) {
    case RowAction::Pause:
        text = accepted ? QStringLiteral("Paused \u2014 I'll stop checking until you resume.")
                        : QStringLiteral("I couldn't pause that one \u2014 please try again.");
        break;
    case RowAction::Resume:
        text = accepted ? QStringLiteral("Resumed \u2014 back to watching.") : QStringLiteral("I couldn't resume that one \u2014 please try again.");
        break;
    case RowAction::ChangeCadence:
        // The label is lower-cased because it continues the sentence begun before it.
        text = accepted ? QStringLiteral("I'll check this one ") + stream_rules::cadenceChoiceLabel(minutes).toLower() + QLatin1Char('.')
                        : QStringLiteral("I couldn't update the cadence \u2014 please try again.");
        break;
    case RowAction::Stop:
        text = accepted ? QStringLiteral("Stopped watching ") + row.name + QLatin1Char('.')
                        : QStringLiteral("I couldn't stop that one \u2014 please try again.");
        break;
    }
    Q_EMIT snackRequested(text);
}

void InputStreamsPageController::watchNewSource()
{
    // The composer is optional and held weakly; without one this does nothing.
    if (m_composer) m_composer->focus(QStringLiteral("Watch the "));
}

void InputStreamsPageController::openRules()
{
    if (m_router) m_router->push(rulesLocation());
}

std::optional<ScreenSnapshot> InputStreamsPageController::buildSnapshot() const { return m_snapshot->buildSnapshot(); }
