#pragma once

// The scope picker behind "Where does this rule apply?": a DecisionScopeSelection read from the
// rule's tokens, the six modes with the check rows of the chosen one, the keep-or-skip choice
// of tracked sources, the watched subjects (fetched once per opening), the warning of what a
// save drops and whether Save may run. Switching modes clears nothing, so each mode keeps its
// choices. Submitting gives the new token list, or nothing when it holds the same tokens as
// before, as a set.

#include "models/subject.h"
#include "features/decisions/decision_scope_selection.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class DioClient;

class DecisionScopePicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The detail page makes the picker")
    Q_PROPERTY(int mode READ modeInt NOTIFY changed)
    Q_PROPERTY(QVariantList modes READ modes NOTIFY changed)
    // The chosen mode's check rows: {key, label, ticked}.
    Q_PROPERTY(QVariantList checkRows READ checkRows NOTIFY changed)
    Q_PROPERTY(bool trackingKeep READ trackingKeep NOTIFY changed)
    Q_PROPERTY(bool loadingSubjects READ loadingSubjects NOTIFY changed)
    Q_PROPERTY(bool noSubjects READ noSubjects NOTIFY changed)
    Q_PROPERTY(QString dropWarning READ dropWarning NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
public:
    enum Mode { Everywhere, Messaging, Engagement, Tracking, Business, Subject };
    Q_ENUM(Mode)
    // The key of the tracking mode's "Everything I watch" row.
    static inline const QString kEverythingKey = QStringLiteral("everything");

    using LoadSubjects = std::function<QCoro::Task<QList<::Subject>>()>;
    // Starts the subject fetch at once, through load (the maker's subject repository).
    DecisionScopePicker(QStringList initialBoundTo, LoadSubjects load, QObject* parent = nullptr);
    // The subject repository's list, read through http (the root's client, which outlives the
    // picker).
    static LoadSubjects subjectsOf(DioClient& http);

    const DecisionScopeSelection& selection() const { return m_selection; }
    int modeInt() const { return static_cast<int>(m_selection.mode); }
    QVariantList modes() const;
    QVariantList checkRows() const;
    bool trackingKeep() const { return m_selection.trackingKeep; }
    bool loadingSubjects() const { return m_loadingSubjects; }
    bool noSubjects() const { return !m_loadingSubjects && m_subjects.isEmpty(); }
    // "Saving will remove: News." or empty.
    QString dropWarning() const;
    QStringList droppedCategoryLabels() const;
    bool canSave() const;
    // After submit(): the new tokens; none when the scope did not change or before.
    const std::optional<QStringList>& result() const { return m_result; }

    Q_INVOKABLE void selectMode(int mode);
    // Ticks or unticks a row of the chosen mode.
    Q_INVOKABLE void toggle(const QString& key);
    Q_INVOKABLE void setTrackingKeep(bool keep);
    Q_INVOKABLE void submit();
    // Cancel, a tap outside or Escape.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void changed();
    // The picker is done; result() holds the answer.
    void finished();

private:
    QCoro::Task<void> loadSubjects(LoadSubjects load);

    QStringList m_initial;
    DecisionScopeSelection m_selection;
    QList<::Subject> m_subjects;
    bool m_loadingSubjects = true;
    bool m_finished = false;
    std::optional<QStringList> m_result;
};
