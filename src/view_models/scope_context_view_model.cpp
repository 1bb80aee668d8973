#include "view_models/scope_context_view_model.h"

#include "storage/preference_store.h"
#include "utils/async.h"

#include <QDebug>
#include <QPointer>
#include <QVariantMap>

ScopeContextViewModel::ScopeContextViewModel(DioClient& http, PreferenceStore& preferences, OrchestratorSource orchestrator, QObject* parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_orchestrator(std::move(orchestrator))
    , m_service(http)
{
}

QString ScopeContextViewModel::prefsKey() const
{
    const auto leader = m_preferences.getString(QStringLiteral("lastLeaderId"));
    if (leader && !leader->isEmpty()) return QStringLiteral("scope.") + *leader + QStringLiteral(".currentSubjectId");
    return QStringLiteral("scope.currentSubjectId");
}

void ScopeContextViewModel::passScopeOn()
{
    // Before the module set-up the orchestrator is missing; the next restore passes the stored
    // scope on then.
    QObject* orchestrator = m_orchestrator ? m_orchestrator() : nullptr;
    if (!orchestrator) return;
    QMetaObject::invokeMethod(orchestrator, "setScope", Q_ARG(QString, m_currentId.value_or(QString())));
}

QCoro::Task<void> ScopeContextViewModel::restoreFromStorage()
{
    if (m_restoring) co_return;
    m_restoring = true;
    QPointer<ScopeContextViewModel> self(this);
    try {
        const auto stored = m_preferences.getString(prefsKey());
        if (stored && !stored->isEmpty()) {
            m_currentId = *stored;
            qDebug().noquote() << "[ScopeContext] Restored from storage: " + *stored;
        }
        co_await loadAvailable();
    } catch (...) {
        if (self) self->m_restoring = false;
        throw;
    }
    if (!self) co_return;
    passScopeOn();
    m_restoring = false;
}

QCoro::Task<void> ScopeContextViewModel::loadAvailable()
{
    QPointer<ScopeContextViewModel> self(this);
    std::optional<QList<Subject>> fetched;
    try {
        fetched = co_await m_service.fetchOperatesSubjectsOrThrow();
    } catch (const std::exception& e) {
        // An unreachable server is no reason to forget the user's scope.
        qDebug().noquote() << "[ScopeService] fetchOperatesSubjects failed: " + QString::fromUtf8(e.what());
    }
    if (!self) co_return;
    if (fetched) {
        m_available = *fetched;
        if (m_currentId && !currentSubject()) {
            m_preferences.remove(prefsKey());
            m_currentId.reset();
            qDebug() << "[ScopeContext] Cleared stale currentSubjectId";
            passScopeOn();
        }
    }
    Q_EMIT changed();
}

QCoro::Task<void> ScopeContextViewModel::setCurrent(std::optional<QString> id)
{
    if (id && id->isEmpty()) id.reset();
    m_currentId = id;
    if (!id) {
        m_preferences.remove(prefsKey());
        qDebug() << "[ScopeContext] Cleared current scope";
    } else {
        m_preferences.setString(prefsKey(), *id);
        qDebug().noquote() << "[ScopeContext] Set current scope: " + *id;
    }
    Q_EMIT changed();
    passScopeOn();
    co_return;
}

void ScopeContextViewModel::choose(const QString& id)
{
    detach(setCurrent(id), QStringLiteral("ScopeContextViewModel.setCurrent"));
}

std::optional<Subject> ScopeContextViewModel::currentSubject() const
{
    if (!m_currentId) return std::nullopt;
    for (const auto& subject : m_available)
        if (subject.id == *m_currentId) return subject;
    return std::nullopt;
}

QCoro::Task<Subject> ScopeContextViewModel::addOperates(std::optional<QString> canonicalId,
                                                        std::optional<QString> category, std::optional<QString> name)
{
    QPointer<ScopeContextViewModel> self(this);
    Subject result = co_await m_service.addOperates(canonicalId, category, name);
    if (self) co_await self->loadAvailable();
    co_return result;
}

QCoro::Task<Subject> ScopeContextViewModel::renameOperates(QString id, QString name)
{
    QPointer<ScopeContextViewModel> self(this);
    Subject result = co_await m_service.renameOperates(id, name);
    if (self) co_await self->loadAvailable();
    co_return result;
}

QCoro::Task<void> ScopeContextViewModel::removeOperates(QString id)
{
    QPointer<ScopeContextViewModel> self(this);
    co_await m_service.removeOperates(id);
    if (self) co_await self->loadAvailable();
}

QVariantList ScopeContextViewModel::availableSubjectsVariant() const
{
    QVariantList list;
    for (const auto& subject : m_available)
        list << QVariantMap{{QStringLiteral("id"), subject.id},
                            {QStringLiteral("name"), subject.name},
                            {QStringLiteral("category"), subject.category}};
    return list;
}
