/*
 * Feeds a list of competitor rows to the view and changes it through CompetitorService calls
 * awaited as coroutines. m_generation ties the paths together: loading, removing and replacing the
 * list each raise it, and a load's answer counts only while its number is still the current one.
 * The dialog does not touch the rows itself; after a successful add it emits done, fetches the
 * list again and hands it to replaceRows. Objects may be deleted during an await, so each
 * coroutine checks a QPointer before it uses the model again.
 */
#include "features/subjects/competitors_section_model.h"

#include "app/toast_queue.h"

SectionCompetitorDialogModel::SectionCompetitorDialogModel(CompetitorsSectionModel* section, DioClient& http, ToastQueue& toasts,
                                                           QObject* parent)
    : QObject(parent)
    , m_section(section)
    , m_http(http)
    , m_toasts(toasts)
{
}

void SectionCompetitorDialogModel::setPlatform(const QString& platform)
{
    if (platform.isEmpty() || platform == m_platform) return;
    m_platform = platform;
    Q_EMIT changed();
}

QVariantList SectionCompetitorDialogModel::platforms()
{
    // Both texts are read as Latin-1, so a label with characters outside it needs another
    // conversion here.
    auto entry = [](const char* key, const char* label) {
        return QVariantMap{{QStringLiteral("key"), QString::fromLatin1(key)}, {QStringLiteral("label"), QString::fromLatin1(label)}};
    };
    return {entry("TWITTER", "Twitter / X"), entry("LINKEDIN", "LinkedIn"), entry("INSTAGRAM", "Instagram"),
            entry("YOUTUBE", "YouTube")};
}

void SectionCompetitorDialogModel::submit(const QString& handle, const QString& label)
{
    const QString trimmed = handle.trimmed();
    if (trimmed.isEmpty() || m_submitting) return;
    // Set before the request starts, so a second press stops at the check above until a failure
    // clears the flag. After a success it stays set, as the dialog is closing.
    m_submitting = true;
    Q_EMIT changed();
    runSubmit(trimmed, label.trimmed(), m_platform);
}

QCoro::Task<void> SectionCompetitorDialogModel::runSubmit(QString handle, QString label, QString platform)
{
    QPointer<SectionCompetitorDialogModel> self(this);
    CompetitorService service(m_http);
    const bool ok = co_await service.addCompetitor(handle, label, platform);
    // Closed ("Cancel") while the add ran: nothing further happens.
    if (!self) co_return;
    if (!ok) {
        m_submitting = false;
        Q_EMIT changed();
        m_toasts.show(QStringLiteral("Failed to add competitor"), QStringLiteral("Please try again."), ToastVariant::error);
        co_return;
    }
    // done makes the section schedule this dialog for deletion, so the section pointer is copied
    // into the coroutine's frame and no member is read after the next await.
    QPointer<CompetitorsSectionModel> section = m_section;
    Q_EMIT done();
    QList<Competitor> rows = co_await service.getCompetitors();
    if (section) section->replaceRows(std::move(rows));
}

CompetitorsSectionModel::CompetitorsSectionModel(DioClient& http, ToastQueue& toasts, QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_toasts(toasts)
{
}

QVariantList CompetitorsSectionModel::rows() const
{
    QVariantList out;
    for (const Competitor& c : m_rows) {
        out << QVariantMap{{QStringLiteral("id"), c.id},
                           {QStringLiteral("competitorUserId"), c.competitorUserId},
                           {QStringLiteral("platform"), c.platform},
                           {QStringLiteral("chip"), c.platform.toLower()},
                           {QStringLiteral("handle"), c.platformHandle},
                           {QStringLiteral("name"), c.name},
                           {QStringLiteral("subtitle"), c.name == c.platformHandle ? QString() : c.name}};
    }
    return out;
}

// Example: a load takes number 1, a removal raises the counter to 2, and the answer to load 1 is
// then dropped.
void CompetitorsSectionModel::load() { runLoad(++m_generation); }

QCoro::Task<void> CompetitorsSectionModel::runLoad(quint64 generation)
{
    QPointer<CompetitorsSectionModel> self(this);
    CompetitorService service(m_http);
    std::optional<QList<CompetitorPerson>> persons = co_await service.fetchCompetitorPersons();
    // A newer load, an add or a removal since then decides what shows.
    if (!self || generation != self->m_generation) co_return;
    // No value leaves the old rows in place; an empty list is an answer and clears them.
    if (persons) {
        QList<Competitor> rows;
        for (const CompetitorPerson& p : *persons) rows.append(p.toFlatRows());
        m_rows = std::move(rows);
    }
    m_loading = false;
    Q_EMIT changed();
}

QString CompetitorsSectionModel::removeBody(const QString& name)
{
    return QStringLiteral("Remove ") + name + QStringLiteral(" from your competitors?");
}

void CompetitorsSectionModel::remove(const QString& accountId)
{
    QList<Competitor> copy = m_rows;
    m_rows.removeIf([&accountId](const Competitor& c) { return c.id == accountId; });
    // No row had this id, so there is no request and no signal.
    if (m_rows.size() == copy.size()) return;
    // A load still on its way would bring the row back.
    ++m_generation;
    Q_EMIT changed();
    runRemove(accountId, std::move(copy));
}

// Both arguments are values: a reference to the caller's id could dangle once the coroutine
// suspends.
QCoro::Task<void> CompetitorsSectionModel::runRemove(QString accountId, QList<Competitor> copy)
{
    QPointer<CompetitorsSectionModel> self(this);
    CompetitorService service(m_http);
    const bool ok = co_await service.removeCompetitor(accountId);
    if (ok || !self) co_return;
    m_rows = std::move(copy);
    Q_EMIT changed();
    m_toasts.show(QStringLiteral("Failed to remove competitor"), QStringLiteral("Please try again."), ToastVariant::error);
}

void CompetitorsSectionModel::openAddDialog()
{
    closeAddDialog();
    m_dialog = new SectionCompetitorDialogModel(this, m_http, m_toasts, this);
    connect(m_dialog, &SectionCompetitorDialogModel::done, this, &CompetitorsSectionModel::closeAddDialog);
    Q_EMIT dialogChanged();
}

void CompetitorsSectionModel::closeAddDialog()
{
    if (!m_dialog) return;
    // This also runs from inside the dialog's own done signal, so the object has to outlive the
    // call; it is deleted once control is back in the event loop.
    m_dialog->deleteLater();
    m_dialog = nullptr;
    Q_EMIT dialogChanged();
}

void CompetitorsSectionModel::replaceRows(QList<Competitor> rows)
{
    // Drops the answer of a load still running. That load then returns without clearing m_loading,
    // so the flag is cleared here.
    ++m_generation;
    m_rows = std::move(rows);
    m_loading = false;
    Q_EMIT changed();
}
