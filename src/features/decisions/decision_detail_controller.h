#pragma once

// Behind the page of one decision rule: the rule loaded once (a missing rule and an outage told
// apart), its recent firings fetched after it, and the edits made in place, each saved at once:
// turning it on or pausing it and rewording its condition (each with its own in-flight flag),
// and the importance, the scope and the response options, which go through the rule's save
// sequencer one request at a time; the importance and the options show at once and fall back to
// what the server confirmed when a save fails. Also the delete with its question, the times of
// the footer and the firings in local time, and the page's snapshot for the assistant. After
// every request the controller checks that it still exists before it changes state.

#include "features/decisions/decision_action_editor.h"
#include "features/decisions/decision_save_sequencer.h"
#include "features/decisions/decision_scope_picker.h"
#include "models/decision.h"
#include "repositories/decision_repository.h"
#include "state/screen_context_mixins.h"
#include "theme/view_services.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimeZone>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

enum class ToastVariant;

class DecisionDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString ruleId READ ruleId WRITE setRuleId NOTIFY ruleIdChanged)
    Q_PROPERTY(Body body READ body NOTIFY stateChanged)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY permissionChanged)
    Q_PROPERTY(bool showsMenu READ showsMenu NOTIFY permissionChanged)
    // The hero card.
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY ruleChanged)
    Q_PROPERTY(bool active READ active NOTIFY ruleChanged)
    Q_PROPERTY(QString statusButtonLabel READ statusButtonLabel NOTIFY ruleChanged)
    Q_PROPERTY(bool statusBusy READ statusBusy NOTIFY stateChanged)
    Q_PROPERTY(QString condition READ condition NOTIFY ruleChanged)
    Q_PROPERTY(bool editingCondition READ editingCondition NOTIFY stateChanged)
    Q_PROPERTY(bool savingCondition READ savingCondition NOTIFY stateChanged)
    Q_PROPERTY(QString conditionDraft READ conditionDraft WRITE setConditionDraft NOTIFY conditionDraftChanged)
    // Where it applies.
    Q_PROPERTY(QStringList scopeChips READ scopeChips NOTIFY ruleChanged)
    Q_PROPERTY(bool scopeSaving READ scopeSaving NOTIFY stateChanged)
    Q_PROPERTY(DecisionScopePicker* scopePicker READ scopePicker NOTIFY scopePickerChanged)
    // How I'd respond: {prose, relevance}.
    Q_PROPERTY(QVariantList actions READ actions NOTIFY ruleChanged)
    Q_PROPERTY(DecisionActionEditor* actionEditor READ actionEditor CONSTANT)
    // How important: the DecisionPriority value.
    Q_PROPERTY(int priority READ priority NOTIFY ruleChanged)
    // Seen in action: {summary, meta, draft}.
    Q_PROPERTY(bool executionsLoading READ executionsLoading NOTIFY executionsChanged)
    Q_PROPERTY(QVariantList executions READ executions NOTIFY executionsChanged)
    // The provenance footer.
    Q_PROPERTY(QString originLine READ originLine NOTIFY ruleChanged)
    Q_PROPERTY(QString timesLine READ timesLine NOTIFY ruleChanged)
public:
    enum class Body { Loading, Content, Missing, Error };
    Q_ENUM(Body)

    explicit DecisionDetailController(AppServices& services, QObject* parent = nullptr);
    ~DecisionDetailController() override;

    QString ruleId() const { return m_id; }
    void setRuleId(const QString& id);
    Body body() const;
    bool canEdit() const;
    bool showsMenu() const { return m_rule.has_value() && !m_loading && canEdit(); }
    const std::optional<Decision>& rule() const { return m_rule; }
    QString statusLabel() const;
    bool active() const { return m_rule && m_rule->status.value() == DecisionStatus::ACTIVE; }
    QString statusButtonLabel() const { return active() ? QStringLiteral("Pause") : QStringLiteral("Activate"); }
    bool statusBusy() const { return m_statusBusy; }
    QString condition() const { return m_rule ? m_rule->condition : QString(); }
    bool editingCondition() const { return m_editingCondition; }
    bool savingCondition() const { return m_savingCondition; }
    QString conditionDraft() const { return m_conditionDraft; }
    void setConditionDraft(const QString& text);
    QStringList scopeChips() const;
    bool scopeSaving() const { return m_scopeSaving; }
    DecisionScopePicker* scopePicker() const { return m_picker; }
    QVariantList actions() const;
    DecisionActionEditor* actionEditor() const { return m_editor; }
    int priority() const { return m_rule ? static_cast<int>(m_rule->priority.value()) : int(DecisionPriority::MEDIUM); }
    bool executionsLoading() const { return m_executionsLoading; }
    QVariantList executions() const;
    QString originLine() const;
    QString timesLine() const;

    // The times read in `zone`: under a minute "just now", then "5m ago", "3h ago", "2d ago", and
    // from 7 days the day, month and year ("3/7/2025").
    static QString relativeTime(const QDateTime& now, const QDateTime& then, const QTimeZone& zone);
    // By calendar days in `zone`: "today at 09:05", "yesterday at 09:05", "3 days ago", or the date.
    static QString formatDateTime(const QDateTime& now, const QDateTime& then, const QTimeZone& zone);
    // The same options numbered 0, 1, 2, ... in list order.
    static QList<DecisionAction> resequence(const QList<DecisionAction>& actions);
    // The sortOrder of a new option: one more than the highest, 0 when there is none.
    static int nextSortOrder(const QList<DecisionAction>& actions);
    // The envelope the assistant is told about; none while no rule is loaded.
    std::optional<Json> serializeRule() const;
    std::optional<ScreenSnapshot> buildSnapshot() const;
    void setScreenEnvironment(ScreenContextPublisher::Environment environment);
    // Where the zone of the shown times comes from (the system's unless a test sets one).
    void setTimeZone(const QTimeZone& zone) { m_zone = zone; }

    // The page is up: publishes the snapshot and loads.
    Q_INVOKABLE void start();
    // The error view's "Try again".
    Q_INVOKABLE void retry();
    Q_INVOKABLE void toggleStatus();
    Q_INVOKABLE void startEditingCondition();
    Q_INVOKABLE void cancelEditingCondition();
    Q_INVOKABLE void saveCondition();
    Q_INVOKABLE void setPriority(int priority);
    // The scope section's "Edit": makes the picker (scopePicker) over the rule's tokens.
    Q_INVOKABLE void openScopePicker();
    // Saves the tokens through the sequencer; the section's toast follows the outcome.
    void saveBoundTo(QStringList tokens);
    // The option menu's rows for the option at that index: {value, label, icon, destructive}.
    Q_INVOKABLE QVariantList actionMenu(int index) const;
    // The menu's choice for the option at that index: "edit", "moveUp", "moveDown", "remove".
    Q_INVOKABLE void chooseActionMenu(int index, const QString& value);
    // -1: a new option.
    Q_INVOKABLE void openActionEditor(int index = -1);
    Q_INVOKABLE void moveAction(int from, int to);
    Q_INVOKABLE void removeAction(int index);
    // The app-bar menu's "Delete": the view asks first.
    Q_INVOKABLE void deleteRule();
    Q_INVOKABLE void answerDelete(bool confirmed);
    // "Back to your rules".
    Q_INVOKABLE void backToRules();

Q_SIGNALS:
    void ruleIdChanged();
    void stateChanged();
    void permissionChanged();
    void ruleChanged();
    void conditionDraftChanged();
    void executionsChanged();
    void scopePickerChanged();
    void deleteQuestionRequested();

private:
    QCoro::Task<void> loadRule();
    QCoro::Task<void> loadExecutions();
    QCoro::Task<void> runToggleStatus();
    QCoro::Task<void> runSaveCondition(QString text);
    QCoro::Task<void> runDelete();
    void persistActions(QList<DecisionAction> actions);
    void onActionSubmitted(int index, const QString& prose, int relevance);
    void onPickerFinished();
    void onSettled(const DecisionSaveSequencer::Outcome& outcome);
    void setRule(std::optional<Decision> rule);
    // A condition or status reply, which holds the rule as stored before any pending choice.
    void takeReply(Decision reply);
    void followTeamContext();
    void goTo(const QString& location);
    void toast(const QString& title, const QString& message, ToastVariant variant) const;
    QDateTime now() const;

    ViewServices m_services;
    DecisionRepository m_repository;
    std::unique_ptr<DecisionSaveSequencer> m_saves;
    std::unique_ptr<SingleEntityScreenContext> m_screenContext;
    ScreenContextPublisher::Environment m_screenEnvironment;
    bool m_screenEnvironmentSet = false;
    DecisionActionEditor* m_editor;
    QPointer<DecisionScopePicker> m_picker;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
    QString m_id;
    std::optional<Decision> m_rule;
    QList<DecisionExecution> m_executions;
    bool m_started = false;
    bool m_loading = true;
    bool m_failed = false;
    bool m_statusBusy = false;
    bool m_editingCondition = false;
    bool m_savingCondition = false;
    bool m_scopeSaving = false;
    bool m_executionsLoading = true;
    QString m_conditionDraft;
    int m_loadGeneration = 0;
};
