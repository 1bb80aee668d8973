/*
 * Keeps one channel's templates and derives from them what the page shows. Loads, syncs and
 * removals end in m_list, which is given rebuild() as its callback; search, status and sort call
 * rebuild() directly. rebuild() filters and sorts into m_shown, makes one row of each template for
 * the model and emits changed(). Row numbers from the view are therefore indexes into m_shown.
 * Each coroutine holds a QPointer to the controller and tests it after a wait, as the page may be
 * closed by then.
 */
#include "features/messaging/templates/template_list_controller.h"

#include "features/messaging/templates/message_template_client.h"
#include "features/messaging/templates/template_row_rules.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QPointer>
#include <QVariantMap>

QVariant TemplateRowModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const TemplateRow& r = m_rows.at(index.row());
    switch (role) {
    case IdRole: return r.id;
    case NameRole: return r.name;
    case SubtitleRole: return r.subtitle;
    case ChipLabelRole: return r.chipLabel;
    case ChipBackgroundRole: return r.chipBackground;
    case ChipTextRole: return r.chipText;
    case ChipReasonRole: return r.chipReason;
    case ChipTooltipRole: return r.chipTooltip;
    case EditLabelRole: return r.editLabel;
    case EditEnabledRole: return r.editEnabled;
    case OddRole: return index.row() % 2 == 1;
    case ChipNeutralRole: return r.chipNeutral;
    default: return {};
    }
}

// These names are what QML delegates bind to, so a rename here must be made there too. It is
// "templateId" because "id" is reserved in QML.
QHash<int, QByteArray> TemplateRowModel::roleNames() const
{
    return {{IdRole, "templateId"},       {NameRole, "name"},          {SubtitleRole, "subtitle"},
            {ChipLabelRole, "chipLabel"}, {ChipBackgroundRole, "chipBackground"}, {ChipTextRole, "chipText"},
            {ChipReasonRole, "chipReason"}, {ChipTooltipRole, "chipTooltip"}, {EditLabelRole, "editLabel"},
            {EditEnabledRole, "editEnabled"}, {OddRole, "odd"}, {ChipNeutralRole, "chipNeutral"}};
}

void TemplateRowModel::set(QList<TemplateRow> rows)
{
    // The rows may change only between begin and end, or attached views would read old indexes
    // against new data. A reset makes views rebuild their delegates.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

TemplateListController::TemplateListController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_rows(new TemplateRowModel(this))
    , m_list(this, QStringLiteral("TemplateList"), [this] { rebuild(); })
{
    // Started in the body and not in the initialisers, because rebuild() also reads the search,
    // status and sort members, which are declared after m_list.
    reload();
    if (m_deps.config.syncs) detach(autoSync(), QStringLiteral("[TemplateList] sync"));
}

QCoro::Task<void> TemplateListController::autoSync()
{
    if (!m_deps.syncStamp || !m_deps.clock) co_return;
    const QDateTime now = m_deps.clock->now();
    TemplateSyncStamp& stamp = *m_deps.syncStamp;
    // With a stamp of 10:00:00, a page opened at 10:01:59 skips the sync and one opened at
    // 10:02:00 runs it. A skip or a failure shows no toast; the list from the start-up load stays.
    if (stamp.last && stamp.last->msecsTo(now) < 120'000) co_return;
    // Stamped before it runs: a failed sync holds off the next one too.
    stamp.last = now;
    QPointer<TemplateListController> self(this);
    MessageTemplateClient& client = m_deps.client;
    const ClientReply<std::optional<TemplateSyncResult>> synced = co_await client.syncTemplates();
    if (!self || !synced.ok()) co_return;
    const ClientReply<QList<MessageTemplate>> listed = co_await client.listTemplates(m_deps.config.channel, m_deps.config.vendor);
    if (!self || !listed.ok()) co_return;
    // Newer than the start-up load: set() drops that load should it answer after this.
    m_list.set(*listed.value);
}

void TemplateListController::checkStatus()
{
    if (!m_deps.config.syncs || m_syncing) return;
    // Set before the coroutine starts, so that a second press during the sync returns at the test
    // above.
    m_syncing = true;
    Q_EMIT changed();
    detach(runCheckStatus(), QStringLiteral("[TemplateList] check status"));
}

QCoro::Task<void> TemplateListController::runCheckStatus()
{
    QPointer<TemplateListController> self(this);
    const ClientReply<std::optional<TemplateSyncResult>> synced = co_await m_deps.client.syncTemplates();
    if (!self) co_return;
    // Cleared before the result is looked at, so that a failed sync also lets the user try again.
    m_syncing = false;
    Q_EMIT changed();
    if (!synced.ok()) {
        if (m_deps.toast) m_deps.toast(QStringLiteral("Couldn't reach WhatsApp right now. Please try again in a moment."), false);
        co_return;
    }
    if (m_deps.toast) m_deps.toast(*synced.value ? (*synced.value)->summaryMessage() : QStringLiteral("Up to date"), true);
    // Stamped only after success, unlike autoSync(). A manual check ignores the 120 s limit
    // itself, but holds off the next automatic sync.
    if (m_deps.syncStamp && m_deps.clock) m_deps.syncStamp->last = m_deps.clock->now();
    reload();
}

PageView::State TemplateListController::view() const
{
    // Emptiness is judged on the loaded list, not on m_shown, so a search without a match does not
    // turn the page into its empty state.
    return m_list.view([](const QList<MessageTemplate>& list) { return list.isEmpty(); });
}

TemplateListController::ItemsState TemplateListController::items() const
{
    if (!m_list.hasValue() || m_list.value()->isEmpty()) return ItemsState::EmptyCard;
    return m_shown.isEmpty() ? ItemsState::NoMatch : ItemsState::Rows;
}

bool TemplateListController::controlsVisible() const
{
    // A reload hides the controls too while it runs, even when an earlier list is still held.
    return m_list.hasValue() && !m_list.value()->isEmpty() && !m_list.loading() && !m_list.failed();
}

QString TemplateListController::statusLabel() const
{
    for (const auto& [value, label] : m_deps.config.statusChoices)
        if (value == m_status) return label;
    return QStringLiteral("All statuses");
}

QVariantList TemplateListController::statusOptions() const
{
    QVariantList rows;
    for (const auto& [value, label] : m_deps.config.statusChoices)
        rows << QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("label"), label},
                            {QStringLiteral("icon"), value.isEmpty() ? QStringLiteral("sliders") : QStringLiteral("circle")},
                            {QStringLiteral("selected"), value == m_status}};
    return rows;
}

QString TemplateListController::sortLabel() const
{
    // Any key other than "az" reads as "Newest", here and in sortOptions().
    return m_sort == QLatin1String("az") ? QStringLiteral("Name A to Z") : QStringLiteral("Newest");
}

QVariantList TemplateListController::sortOptions() const
{
    return {QVariantMap{{QStringLiteral("value"), QStringLiteral("newest")}, {QStringLiteral("label"), QStringLiteral("Newest")},
                        {QStringLiteral("selected"), m_sort != QLatin1String("az")}},
            QVariantMap{{QStringLiteral("value"), QStringLiteral("az")}, {QStringLiteral("label"), QStringLiteral("Name A to Z")},
                        {QStringLiteral("selected"), m_sort == QLatin1String("az")}}};
}

void TemplateListController::reload()
{
    // The loader captures the client and copies of the two words instead of this, so running it
    // does not touch the controller. The client itself must outlive the load.
    MessageTemplateClient* client = &m_deps.client;
    const QString channel = m_deps.config.channel;
    const QString vendor = m_deps.config.vendor;
    detach(m_list.load([client, channel, vendor] { return client->listTemplates(channel, vendor); }, m_deps.config.loadError),
           QStringLiteral("[TemplateList] load"));
}

void TemplateListController::setSearchText(const QString& text)
{
    if (m_search == text) return;
    m_search = text;
    rebuild();
}

void TemplateListController::setStatusFilter(const QString& wire)
{
    m_status = wire;
    rebuild();
}

void TemplateListController::setSort(const QString& key)
{
    m_sort = key.isEmpty() ? QStringLiteral("newest") : key;
    rebuild();
}

void TemplateListController::create()
{
    QPointer<TemplateListController> self(this);
    // The form may close after this controller is gone, hence the guarded pointer. The list loads
    // again whether or not something was saved.
    if (m_deps.openForm) m_deps.openForm(m_deps.config.formLocation, {}, [self] { if (self) self->reload(); });
}

void TemplateListController::edit(int row)
{
    // A row number can be stale when the list was rebuilt since the view read it, so it is checked
    // against m_shown first.
    if (row < 0 || row >= m_shown.size() || !m_deps.openForm) return;
    QPointer<TemplateListController> self(this);
    m_deps.openForm(m_deps.config.formLocation, QVariant::fromValue(m_shown.at(row)), [self] { if (self) self->reload(); });
}

void TemplateListController::remove(int row)
{
    if (row < 0 || row >= m_shown.size()) return;
    detach(runRemove(m_shown.at(row).id), QStringLiteral("[TemplateList] remove"));
}

QCoro::Task<void> TemplateListController::runRemove(QString id)
{
    QPointer<TemplateListController> self(this);
    const ClientReply<bool> reply = co_await m_deps.client.deleteTemplate(id);
    if (!self) co_return;
    if (reply.ok() && *reply.value && m_list.hasValue()) {
        QList<MessageTemplate> kept;
        // Filtered by id, since row positions may have changed during the wait. The list is
        // trimmed locally, without another load.
        for (const MessageTemplate& t : *m_list.value())
            if (t.id != id) kept << t;
        m_list.set(kept);
        if (m_deps.toast) m_deps.toast(QStringLiteral("Template removed."), true);
    } else if (m_deps.toast) {
        m_deps.toast(QStringLiteral("I had trouble removing that template. Please try again."), false);
    }
}

void TemplateListController::rebuild()
{
    m_shown = m_list.hasValue() ? template_list::shown(m_deps.config, *m_list.value(), m_search, m_status, m_sort)
                                : QList<MessageTemplate>();
    QList<TemplateRow> rows;
    for (const MessageTemplate& t : m_shown) {
        const template_rows::Chip chip = template_rows::chip(t.status, t.rejectionReason, template_list::statusLabel(m_deps.config, t.status),
                                                             template_list::statusTooltip(m_deps.config, t.status),
                                                             QColor(), QColor());
        // first() needs at least one item, so menu() must not return an empty list for any status.
        const template_rows::MenuItem editItem = template_rows::menu(t.status, m_deps.config.draftEditable).first();
        // Filled by position: the order must follow the fields of TemplateRow. Two swapped texts
        // would still compile and show up in the wrong place.
        rows << TemplateRow{t.id,         t.templateName,  template_list::subtitle(m_deps.config, t), chip.label, chip.background,
                            chip.text,    chip.reasonTooltip, chip.tooltip, editItem.label, editItem.enabled,
                            t.status == MessageTemplateStatus::draft || t.status == MessageTemplateStatus::failed};
    }
    m_rows->set(std::move(rows));
    // Emitted after m_shown and the model are both renewed, so that bindings which read items()
    // see the same state as the rows.
    Q_EMIT changed();
}
