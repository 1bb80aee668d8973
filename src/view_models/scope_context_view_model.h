#pragma once

#include "models/subject.h"
#include "services/scope_service.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>

#include <functional>
#include <optional>

// The subjects the user operates and the one the home dashboard is narrowed to. The chosen
// scope is kept per team: under "scope.<lastLeaderId>.currentSubjectId", or
// "scope.currentSubjectId" for the user's own workspace. Scope changes are passed on to the
// widget orchestrator once the module set-up has made it.
class DioClient;
class PreferenceStore;

class ScopeContextViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString currentSubjectId READ currentSubjectIdText NOTIFY changed)
    Q_PROPERTY(QVariantList availableSubjects READ availableSubjectsVariant NOTIFY changed)
    Q_PROPERTY(bool restoring READ isRestoring NOTIFY changed)
public:
    // What the chosen scope is passed on to: the dashboard's orchestrator once it is set up (its
    // invokable setScope(QString)); none before.
    using OrchestratorSource = std::function<QObject*()>;

    // The chosen scope is kept in the preferences, per leader.
    // http: what the operates-subjects are read and changed through.
    ScopeContextViewModel(DioClient& http, PreferenceStore& preferences, OrchestratorSource orchestrator, QObject* parent = nullptr);

    QCoro::Task<void> restoreFromStorage();
    // A failed fetch keeps the list and the stored scope as they are.
    QCoro::Task<void> loadAvailable();
    QCoro::Task<void> setCurrent(std::optional<QString> id);
    std::optional<Subject> currentSubject() const;

    QCoro::Task<Subject> addOperates(std::optional<QString> canonicalId, std::optional<QString> category,
                                     std::optional<QString> name);
    QCoro::Task<Subject> renameOperates(QString id, QString name);
    QCoro::Task<void> removeOperates(QString id);

    // For the scope switchers: fire and forget.
    Q_INVOKABLE void choose(const QString& id);

    const QList<Subject>& availableSubjects() const { return m_available; }
    std::optional<QString> currentSubjectId() const { return m_currentId; }
    bool isRestoring() const { return m_restoring; }

    QString prefsKey() const;

Q_SIGNALS:
    void changed();

private:
    QString currentSubjectIdText() const { return m_currentId.value_or(QString()); }
    QVariantList availableSubjectsVariant() const;
    void passScopeOn();

    PreferenceStore& m_preferences;
    OrchestratorSource m_orchestrator;
    ScopeService m_service;
    QList<Subject> m_available;
    std::optional<QString> m_currentId;
    bool m_restoring = false;
};
