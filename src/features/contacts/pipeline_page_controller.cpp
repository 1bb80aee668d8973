/*
 * Loads the sales prospects, turns each into a row of ready-made display texts and hands the rows
 * to a list model for QML. The constructor starts the first load and refresh() starts later ones,
 * each under its own generation number. load() is the one place where an answer is applied: it
 * drops outdated answers, fills or clears the model and then emits changed(), on which the page
 * reads view() again.
 */
#include "features/contacts/pipeline_page_controller.h"

#include "models/task_visuals.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/format_utils.h"

#include <QPointer>

QVariant PipelineProspectModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Row& r = m_rows[index.row()];
    switch (role) {
    case NameRole: return r.name;
    case OverdueRole: return r.overdue;
    case StageRole: return r.stage;
    case DetailRole: return r.detail;
    case NextActionRole: return r.nextAction;
    default: return {};
    }
}

QHash<int, QByteArray> PipelineProspectModel::roleNames() const
{
    // These names are what QML delegates bind to; a new role needs an entry here and a case in
    // data().
    return {{NameRole, "name"}, {OverdueRole, "overdue"}, {StageRole, "stage"}, {DetailRole, "detail"}, {NextActionRole, "nextAction"}};
}

void PipelineProspectModel::setRows(QList<Row> rows)
{
    // Each load is the whole pipeline afresh, shown behind the placeholder.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

PipelinePageController::PipelinePageController(PipelineService& service, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_clock(clock)
    , m_model(new PipelineProspectModel(this))
{
    // The task starts running at once, so the model must already exist; m_loading starts true,
    // which gives the placeholder without a signal.
    detach(load(m_generation), QStringLiteral("[PipelinePage] load"));
}

PipelinePageController::View PipelinePageController::view() const
{
    // Loading wins over the other states, since the model keeps its old rows during a refresh.
    if (m_loading) return View::Loading;
    if (m_failed) return View::Error;
    return m_model->rowCount() == 0 ? View::Empty : View::List;
}

void PipelinePageController::refresh()
{
    m_loading = true;
    m_failed = false;
    m_error.clear();
    Q_EMIT changed();
    // Raising the generation first makes a load still out mismatch when its answer arrives.
    detach(load(++m_generation), QStringLiteral("[PipelinePage] load"));
}

QList<PipelineProspectModel::Row> PipelinePageController::rowsOf(const QList<PipelineProspect>& prospects, const QDateTime& now)
{
    const QDate today = now.toLocalTime().date();
    QList<PipelineProspectModel::Row> rows;
    rows.reserve(prospects.size());
    for (const PipelineProspect& p : prospects) {
        PipelineProspectModel::Row r;
        r.name = p.name;
        r.overdue = p.isOverdue(today);
        r.stage = p.stage.value_or(QString());
        QStringList parts;
        if (p.company) parts << *p.company;
        if (p.nextFollowUp) {
            const QString day = task_visuals::formatTaskDueDate(p.nextFollowUp, today).value_or(QString());
            parts << (r.overdue ? QStringLiteral("Follow up was ") : QStringLiteral("Follow up ")) + day;
        }
        if (p.lastTouch) parts << QStringLiteral("Last touch ") + formatRelativeTime(p.lastTouch, now);
        // With all three parts this reads like "Acme · Follow up was <day> · Last touch <time>";
        // absent parts leave no stray separator.
        r.detail = parts.join(QStringLiteral(" · "));
        if (p.nextAction && !p.nextAction->trimmed().isEmpty()) r.nextAction = QStringLiteral("Next: ") + p.nextAction->trimmed();
        rows << r;
    }
    return rows;
}

QCoro::Task<void> PipelinePageController::load(quint64 generation)
{
    QPointer<PipelinePageController> self(this);
    const ClientReply<PipelineData> reply = co_await m_service.loadPipeline();
    // The pointer is tested first, because reading m_generation would touch a destroyed
    // controller.
    if (!self || generation != m_generation) co_return;
    m_loading = false;
    // An ok reply without a value counts as a failure too.
    if (reply.ok() && reply.value) {
        m_model->setRows(rowsOf(reply.value->prospects, m_clock.now()));
    } else {
        m_failed = true;
        m_error = reply.message.isEmpty() ? QStringLiteral("Something went wrong.") : reply.message;
        m_model->setRows({});
    }
    // Emitted after the rows are set, because view() tells Empty from List by the row count.
    Q_EMIT changed();
}
