/*
 * Drives a connector wizard from its instructions through its form to the done page, with every
 * text, check and request value taken from the spec. The field model keeps what the user typed,
 * and its changes are passed on as the wizard's own changed signal. Submitting takes a snapshot of
 * the values, posts it, and then either shows an error on the form or clears the secrets and moves
 * to the last step.
 */
#include "features/connector_wizards/connector_wizard_model.h"

#include "features/connector_wizards/connector_key_client.h"
#include "utils/async.h"
#include "utils/json.h"


// ---- WizardInstructionModel ----

WizardInstructionModel::WizardInstructionModel(QList<ApiKeySetupStep> rows, QObject* parent)
    : QAbstractListModel(parent)
    , m_rows(std::move(rows))
{
}

// The list is flat, so a valid parent, meaning a row, has no children.
int WizardInstructionModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant WizardInstructionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const ApiKeySetupStep& row = m_rows.at(index.row());
    switch (role) {
    case TitleRole: return row.title;
    case DetailRole: return row.detail;
    // Numbers shown to the user start at 1: row 0 gives 1.
    case NumberRole: return index.row() + 1;
    default: return {};
    }
}

QHash<int, QByteArray> WizardInstructionModel::roleNames() const
{
    return {{TitleRole, "title"}, {DetailRole, "detail"}, {NumberRole, "number"}};
}

// ---- WizardFieldModel ----

WizardFieldModel::WizardFieldModel(QList<WizardFieldSpec> fields, QObject* parent)
    : QAbstractListModel(parent)
    , m_fields(std::move(fields))
{
    // Keeps m_values parallel to m_fields, one entry per field; data() reads both with the same
    // row number.
    for (const WizardFieldSpec& field : m_fields) m_values << field.initial;
}

int WizardFieldModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_fields.size()); }

QVariant WizardFieldModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_fields.size()) return {};
    const WizardFieldSpec& field = m_fields.at(index.row());
    const QString& value = m_values.at(index.row());
    switch (role) {
    case KeyRole: return field.key;
    case LabelRole: return field.label;
    case NoteRole: return field.note;
    case HintRole: return field.hint;
    case MaskedRole: return field.masked;
    // A masked field never gets smart punctuation, whatever its spec says, because a changed quote
    // or dash would spoil a secret.
    case SmartPunctuationRole: return field.smartPunctuation && !field.masked;
    case KeyboardRole: return field.keyboard;
    case IsChoiceRole: return field.kind == WizardFieldSpec::Kind::choice;
    case OptionsRole: {
        QVariantList options;
        for (const auto& [v, label] : field.options) options << QVariantMap{{"value", v}, {"label", label}};
        return options;
    }
    case ValueRole: return value;
    // The check sees the trimmed text, as the request will, while ValueRole returns it as typed: "
    // abc " is checked as "abc".
    case WarningRole: return field.warning ? field.warning(value.trimmed()) : QString();
    default: return {};
    }
}

QHash<int, QByteArray> WizardFieldModel::roleNames() const
{
    return {{KeyRole, "fieldKey"},   {LabelRole, "label"},       {NoteRole, "note"},         {HintRole, "hint"},
            {MaskedRole, "masked"},  {SmartPunctuationRole, "smartPunctuation"},           {KeyboardRole, "keyboard"},
            {IsChoiceRole, "isChoice"}, {OptionsRole, "options"}, {ValueRole, "value"},      {WarningRole, "warning"}};
}

// Returns false without a signal for a row out of range or an unchanged value, so a view writing
// back what it just read causes no loop.
bool WizardFieldModel::setRaw(int row, const QString& value)
{
    if (row < 0 || row >= m_values.size() || m_values.at(row) == value) return false;
    m_values[row] = value;
    const QModelIndex at = index(row);
    // The warning is computed from the value, so both roles have to be announced together.
    Q_EMIT dataChanged(at, at, {ValueRole, WarningRole});
    return true;
}

int WizardFieldModel::rowOf(const QString& key) const
{
    for (int row = 0; row < m_fields.size(); ++row)
        if (m_fields.at(row).key == key) return row;
    return -1;
}

// Typed text is trimmed, but a choice is passed on exactly as its option defines it.
WizardValues WizardFieldModel::values() const
{
    WizardValues out;
    for (int row = 0; row < m_fields.size(); ++row) {
        const WizardFieldSpec& field = m_fields.at(row);
        out.insert(field.key, field.kind == WizardFieldSpec::Kind::choice ? m_values.at(row) : m_values.at(row).trimmed());
    }
    return out;
}

// Goes through setRaw so that the views empty their inputs too; unmasked fields keep their text.
void WizardFieldModel::clearSecrets()
{
    for (int row = 0; row < m_fields.size(); ++row)
        if (m_fields.at(row).masked) setRaw(row, QString());
}

// ---- ConnectorWizardModel ----

ConnectorWizardModel::ConnectorWizardModel(Deps deps, ConnectorWizardSpec spec, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_spec(std::move(spec))
    , m_instructions(new WizardInstructionModel(m_spec.instructions, this))
    , m_doneSteps(new WizardInstructionModel(m_spec.doneSteps, this))
    , m_fields(new WizardFieldModel(m_spec.fields, this))
{
    // Whether the form can be submitted depends on the field values, so each edit must make the
    // page read those properties again.
    connect(m_fields, &QAbstractItemModel::dataChanged, this, &ConnectorWizardModel::changed);
}

ConnectorWizardModel::~ConnectorWizardModel() = default;

// A spec without a canSubmit check can never be submitted.
bool ConnectorWizardModel::canSubmit() const { return m_spec.canSubmit && m_spec.canSubmit(m_fields->values()); }

QString ConnectorWizardModel::mainLabel() const
{
    if (m_step == 0) return QStringLiteral("Continue");
    if (m_step >= lastStep()) return QStringLiteral("Back to settings");
    return m_saving ? m_spec.busyLabel : m_spec.submitLabel;
}

bool ConnectorWizardModel::mainEnabled() const
{
    if (m_step == 0 || m_step >= lastStep()) return true;
    return canSubmit() && !m_saving;
}

void ConnectorWizardModel::go(int step)
{
    if (step < 0 || step > lastStep() || step == m_step) return;
    m_step = step;
    Q_EMIT changed();
}

void ConnectorWizardModel::setValue(int row, const QString& value)
{
    if (!fieldsEditable()) return;
    m_fields->setRaw(row, value);
}

// An unknown key becomes row -1, which setRaw ignores.
void ConnectorWizardModel::setValueOf(const QString& key, const QString& value) { setValue(m_fields->rowOf(key), value); }

void ConnectorWizardModel::primary()
{
    if (m_step == 0) {
        go(1);
    } else if (m_step >= lastStep()) {
        finish();
    } else {
        submit();
    }
}

void ConnectorWizardModel::back()
{
    if (!backEnabled()) return;
    go(m_step - 1);
}

// Works only on the step just before the last. Setting m_saving before the request starts is what
// turns away a second tap.
void ConnectorWizardModel::submit()
{
    if (m_step != lastStep() - 1 || m_saving || !canSubmit()) return;
    m_saving = true;
    m_error.clear();
    Q_EMIT changed();
    // The values are copied here, so the request and the later reading of its reply use the same
    // ones.
    detach(run(m_fields->values()), QStringLiteral("[ConnectorWizard] ") + m_spec.path);
}

void ConnectorWizardModel::finish()
{
    if (m_step != lastStep()) return;
    if (m_deps.close) m_deps.close(QVariant(true));
}

void ConnectorWizardModel::copy(const QString& text)
{
    if (m_deps.copy && !text.isEmpty()) m_deps.copy(text, m_spec.copiedToast);
}

QCoro::Task<void> ConnectorWizardModel::run(WizardValues values)
{
    // The wizard can be destroyed while the request is under way, so this guard has to be tested
    // after the wait and before any member is used.
    QPointer<ConnectorWizardModel> self(this);
    auto calling = connector_wizard::post(m_deps.http, m_spec.host, m_spec.path, m_spec.body(values));
    const ConnectorCallResult call = co_await std::move(calling);
    // The page closed meanwhile: nothing of it is touched.
    if (!self) co_return;
    if (!call.reply) {
        fail(call.failure);
        co_return;
    }
    // A 2xx reply can still be a refusal; the spec's read decides, and its text takes the same
    // path as a failed call.
    const WizardReading reading = m_spec.read(*call.reply, values);
    if (!reading.ok) {
        qCDebug(lcConnectorKeys).noquote() << "[ConnectorWizard] refused:" << m_spec.path;
        WizardFailure refused;
        refused.text = reading.failureText;
        fail(refused);
        co_return;
    }
    m_saving = false;
    m_result = reading.result;
    // The result is stored first because the done page's content is built from it.
    m_done = m_spec.done ? m_spec.done(m_result) : WizardDone{};
    // The backend holds the secrets now; the page keeps none of them.
    m_fields->clearSecrets();
    m_step = lastStep();
    Q_EMIT changed();
}

// Unlocks the form and leaves the typed values in place, so the user can correct them and submit
// again.
void ConnectorWizardModel::fail(const WizardFailure& failure)
{
    m_saving = false;
    m_error = m_spec.sentence ? m_spec.sentence(failure) : connector_wizard::withoutExceptionPrefix(failure.text);
    Q_EMIT changed();
}
