#pragma once

// One connector wizard page's state and rules: the step, the fields, saving, the error text and
// the done variant, driven by one ConnectorWizardSpec. The page draws what this says and forwards
// the user's input; the credential lives in the fields and the one request, never in a log, and
// the secret fields are emptied once the backend has taken them.

#include "features/connector_wizards/connector_wizard_spec.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>

class DioClient;

// The numbered instruction rows of a step.
class WizardInstructionModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its wizard")
public:
    enum Role { TitleRole = Qt::UserRole + 1, DetailRole, NumberRole };
    explicit WizardInstructionModel(QList<ApiKeySetupStep> rows, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<ApiKeySetupStep> m_rows;
};

// The entry step's fields, with what each holds and its warning line.
class WizardFieldModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its wizard")
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        LabelRole,
        NoteRole,
        HintRole,
        MaskedRole,
        SmartPunctuationRole,
        KeyboardRole,
        IsChoiceRole,
        OptionsRole,
        ValueRole,
        WarningRole,
    };
    explicit WizardFieldModel(QList<WizardFieldSpec> fields, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The raw text of a field as typed; false when the row is unknown or nothing changed.
    bool setRaw(int row, const QString& value);
    QString raw(int row) const { return row >= 0 && row < m_values.size() ? m_values.at(row) : QString(); }
    int rowOf(const QString& key) const;
    // Text fields trimmed, choices as held.
    WizardValues values() const;
    // Empties every masked field (the secret went to the backend).
    void clearSecrets();

private:
    QList<WizardFieldSpec> m_fields;
    QStringList m_values;
};

class ConnectorWizardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(QString instructionsTitle READ instructionsTitle CONSTANT)
    Q_PROPERTY(QString instructionsIntro READ instructionsIntro CONSTANT)
    Q_PROPERTY(WizardInstructionModel* instructions READ instructions CONSTANT)
    Q_PROPERTY(QString securityNote READ securityNote CONSTANT)
    Q_PROPERTY(QString entryTitle READ entryTitle CONSTANT)
    Q_PROPERTY(QString entrySubtitle READ entrySubtitle CONSTANT)
    Q_PROPERTY(WizardFieldModel* fields READ fields CONSTANT)
    Q_PROPERTY(QString savingText READ savingText CONSTANT)
    Q_PROPERTY(bool fieldsEditable READ fieldsEditable NOTIFY changed)
    // The bottom bar.
    Q_PROPERTY(bool barVisible READ barVisible NOTIFY changed)
    Q_PROPERTY(bool backVisible READ backVisible NOTIFY changed)
    Q_PROPERTY(bool backEnabled READ backEnabled NOTIFY changed)
    Q_PROPERTY(QString mainLabel READ mainLabel NOTIFY changed)
    Q_PROPERTY(bool mainEnabled READ mainEnabled NOTIFY changed)
    // The done step.
    Q_PROPERTY(bool doneAsList READ doneAsList CONSTANT)
    Q_PROPERTY(QString doneTitle READ doneTitle NOTIFY changed)
    Q_PROPERTY(QString doneMessage READ doneMessage NOTIFY changed)
    Q_PROPERTY(bool doneAlert READ doneAlert NOTIFY changed)
    Q_PROPERTY(QString doneVariant READ doneVariant NOTIFY changed)
    Q_PROPERTY(QVariantMap result READ result NOTIFY changed)
    Q_PROPERTY(QString doneDetail READ doneDetail NOTIFY changed)
    Q_PROPERTY(bool doneDetailFound READ doneDetailFound NOTIFY changed)
    Q_PROPERTY(WizardInstructionModel* doneSteps READ doneSteps CONSTANT)

public:
    struct Deps {
        DioClient& http;
        // Closes the page with a result (the router's closeTop).
        std::function<void(const QVariant&)> close;
        // Puts text on the clipboard and shows the toast.
        std::function<void(const QString& text, const QString& toast)> copy;
    };
    ConnectorWizardModel(Deps deps, ConnectorWizardSpec spec, QObject* parent = nullptr);
    ~ConnectorWizardModel() override;

    QString title() const { return m_spec.title; }
    int stepCount() const { return m_spec.steps; }
    int step() const { return m_step; }
    bool saving() const { return m_saving; }
    QString errorText() const { return m_error; }
    bool canSubmit() const;
    QString instructionsTitle() const { return m_spec.instructionsTitle; }
    QString instructionsIntro() const { return m_spec.instructionsIntro; }
    WizardInstructionModel* instructions() const { return m_instructions; }
    QString securityNote() const { return m_spec.securityNote; }
    QString entryTitle() const { return m_spec.entryTitle; }
    QString entrySubtitle() const { return m_spec.entrySubtitle; }
    WizardFieldModel* fields() const { return m_fields; }
    QString savingText() const { return m_spec.savingText; }
    bool fieldsEditable() const { return !m_saving || m_spec.editableWhileSaving; }
    bool barVisible() const { return m_step < lastStep(); }
    bool backVisible() const { return m_step > 0 && barVisible(); }
    bool backEnabled() const { return backVisible() && !m_saving; }
    QString mainLabel() const;
    bool mainEnabled() const;
    bool doneAsList() const { return m_spec.doneAsList; }
    QString doneTitle() const { return m_done.title; }
    QString doneMessage() const { return m_done.message; }
    bool doneAlert() const { return m_done.alert; }
    QString doneVariant() const { return m_done.variant; }
    QVariantMap result() const { return m_result; }
    QString doneDetail() const { return m_done.detail; }
    bool doneDetailFound() const { return m_done.found; }
    WizardInstructionModel* doneSteps() const { return m_doneSteps; }
    const ConnectorWizardSpec& spec() const { return m_spec; }

    // Moves to a step; a step out of range is ignored.
    Q_INVOKABLE void go(int step);
    Q_INVOKABLE void setValue(int row, const QString& value);
    Q_INVOKABLE void setValueOf(const QString& key, const QString& value);
    // The bottom bar's main button: "Continue" on the instructions, the save on the entry step.
    Q_INVOKABLE void primary();
    Q_INVOKABLE void back();
    Q_INVOKABLE void submit();
    // "Back to settings": closes the page with true.
    Q_INVOKABLE void finish();
    // Copies a text of the done step (the webhook address) to the clipboard.
    Q_INVOKABLE void copy(const QString& text);

Q_SIGNALS:
    void changed();

private:
    int lastStep() const { return m_spec.steps - 1; }
    QCoro::Task<void> run(WizardValues values);
    void fail(const WizardFailure& failure);

    Deps m_deps;
    ConnectorWizardSpec m_spec;
    WizardInstructionModel* m_instructions;
    WizardInstructionModel* m_doneSteps;
    WizardFieldModel* m_fields;
    int m_step = 0;
    bool m_saving = false;
    QString m_error;
    WizardDone m_done;
    QVariantMap m_result;
};
