/*
 * Keeps one plan sheet's record and changes it in place as the card is edited, answered and
 * approved. The rows model holds no rows of its own: it reads the state's record on each call, so
 * a write to a row has to be followed by rowChanged for the card to see it. Threshold edits share
 * one text field, so an open edit is committed before another starts. Budget choices and amounts
 * live beside the record until prepareApproval writes them into its answers, so that call has to
 * come before the answers are read for sending. After beginApproval, one of three outcome methods
 * ends the progress, and two of them lock the sheet and its row editors.
 */
#include "features/onboarding/plans/plan_sheet_state.h"

#include "features/onboarding/plans/row_edit/row_edit_controller.h"

namespace {

QVariantList sheetChipList(const QList<plan_sheet::Chip>& chips)
{
    QVariantList out;
    for (const plan_sheet::Chip& chip : chips)
        out.append(QVariantMap{{"text", chip.text}, {"selected", chip.selected}, {"tappable", chip.tappable}});
    return out;
}

} // namespace

// Runs while the state is still being constructed, before the members declared after m_rows exist,
// so it may store the reference but must not read through it.
PlanSheetRowsModel::PlanSheetRowsModel(PlanSheetState& state)
    : m_state(state)
{
}

// A type not listed here is shown as Text, so an unfamiliar row still appears with its value.
PlanSheetRowsModel::Kind PlanSheetRowsModel::kindOf(const QString& type)
{
    if (type == QLatin1String("threshold")) return Threshold;
    if (type == QLatin1String("ladder")) return Ladder;
    if (type == QLatin1String("choice")) return Choice;
    if (type == QLatin1String("binding")) return Binding;
    if (type == QLatin1String("routine")) return Routine;
    return Text;
}

int PlanSheetRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_state.m_sheet.rows.size());
}

QVariant PlanSheetRowsModel::data(const QModelIndex& index, int role) const
{
    const PlanSheet& sheet = m_state.m_sheet;
    if (!index.isValid() || index.row() >= sheet.rows.size()) return {};
    const PlanSheetRow& row = sheet.rows.at(index.row());
    const QString value = plan_sheet::valueText(row.value);
    switch (role) {
    case KeyRole: return row.key;
    case KindRole: return int(kindOf(row.type));
    case LabelRole: return row.label;
    // A null value has the text "", so a threshold without a value is shown as "0". The record
    // stays null, and startEdit opens the field empty for it.
    case ValueTextRole: return kindOf(row.type) == Threshold && row.value.is_null() ? QStringLiteral("0") : value;
    case EditableRole: return row.valueEditable();
    // With no edit open the optional is empty and equals no key, not even an empty one.
    case EditingRole: return m_state.m_editingRowKey == row.key;
    case ChipsRole: return sheetChipList(plan_sheet::choiceChips(row));
    case LadderLinesRole: return plan_sheet::ladderLines(row.params);
    case SettledRole: return plan_sheet::bindingSettled(value);
    case ShownTextRole:
        return kindOf(row.type) == Routine ? plan_sheet::routineText(value, sheet.isContentPlan()) : plan_sheet::textRow(row, sheet).text;
    case PillarChipsRole: return plan_sheet::goalNames(plan_sheet::textRow(row, sheet).goalIds, m_state.m_goalNames);
    case BrandKitAfterRole: return sheet.isContentPlan() && row.key == QLatin1String("voice");
    case FirstRole: return index.row() == 0;
    default: return {};
    }
}

QHash<int, QByteArray> PlanSheetRowsModel::roleNames() const { return rowRoleNames(); }

// The types match those data() gives for the same roles, so a delegate can bind to either source
// without a special case.
QVariant PlanSheetRowsModel::emptyRole(int role)
{
    switch (role) {
    case KindRole: return 0;
    case EditableRole:
    case EditingRole:
    case SettledRole:
    case BrandKitAfterRole:
    case FirstRole: return false;
    case ChipsRole: return QVariantList();
    case LadderLinesRole:
    case PillarChipsRole: return QStringList();
    default: return QString();
    }
}

QHash<int, QByteArray> PlanSheetRowsModel::rowRoleNames()
{
    return {{KeyRole, "rowKey"},           {KindRole, "kind"},          {LabelRole, "label"},
            {ValueTextRole, "valueText"},  {EditableRole, "editable"},  {EditingRole, "editing"},
            {ChipsRole, "chips"},          {LadderLinesRole, "ladderLines"}, {SettledRole, "settled"},
            {ShownTextRole, "shownText"},  {PillarChipsRole, "pillarChips"}, {BrandKitAfterRole, "brandKitAfter"},
            {FirstRole, "first"}};
}

void PlanSheetRowsModel::rowChanged(int row)
{
    if (row < 0 || row >= rowCount()) return;
    Q_EMIT dataChanged(index(row), index(row));
}

void PlanSheetRowsModel::allChanged()
{
    // Without rows, index(rowCount() - 1) would be an invalid index, so nothing is emitted.
    if (rowCount() > 0) Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

PlanSheetState::PlanSheetState(PlanSheet sheet, QObject* parent)
    : QObject(parent)
    , m_sheet(std::move(sheet))
    , m_rows(*this)
    , m_editText(new FormTextHolder(this))
{
    for (const PlanSheetQuestion& question : m_sheet.questions) {
        if (!question.isBudget()) continue;
        // Each budget question gets a holder, answered or not: chooseBudget takes its presence as
        // the sign of a budget question, and prepareApproval reads it without a null check.
        auto* amount = new FormTextHolder(this);
        m_budgetAmounts.insert(question.key, amount);
        const plan_sheet::BudgetSeed seed = plan_sheet::seedBudget(question.answer);
        // Without a seeded choice no entry is made, and a later value() lookup gives an empty
        // optional, meaning "not chosen yet".
        if (seed.yes) m_budgetAnswers.insert(question.key, seed.yes);
        amount->setText(seed.amount);
    }
}

PlanSheetState::~PlanSheetState() = default;

QList<QObject*> PlanSheetState::textHolders() const
{
    QList<QObject*> out{m_editText};
    for (FormTextHolder* amount : m_budgetAmounts) out << amount;
    return out;
}

QVariantList PlanSheetState::questions() const
{
    QVariantList out;
    for (const PlanSheetQuestion& question : m_sheet.questions) {
        QVariantList chips;
        for (const QString& option : question.options)
            chips.append(QVariantMap{{"text", option}, {"selected", question.answer == option}, {"tappable", true}});
        // Three states: an empty optional equals neither true nor false, so both budget buttons
        // stay unselected until a choice is made. A question that is not a budget one also gets a
        // null amount.
        const std::optional<bool> budget = m_budgetAnswers.value(question.key);
        out.append(QVariantMap{{"key", question.key},
                               {"label", question.label},
                               {"budget", question.isBudget()},
                               {"chips", chips},
                               {"budgetYes", budget == true},
                               {"budgetNo", budget == false},
                               {"amount", QVariant::fromValue<QObject*>(m_budgetAmounts.value(question.key))}});
    }
    return out;
}

QString PlanSheetState::questionsLabel() const
{
    if (m_sheet.questions.isEmpty()) return {};
    return m_sheet.questions.size() == 1 ? QStringLiteral("One quick question") : QStringLiteral("A couple of questions");
}

QString PlanSheetState::statusLine() const
{
    return m_alreadyApproved ? QString::fromLatin1(kAlreadyApproved) : plan_sheet::lockedInLine(m_sheet.approvedAt);
}

bool PlanSheetState::allQuestionsAnswered() const
{
    for (const PlanSheetQuestion& question : m_sheet.questions) {
        // A budget question counts by its choice, not its answer, because the answer is written
        // only in prepareApproval. "Yes" with an empty amount is enough.
        if (question.isBudget() ? !m_budgetAnswers.value(question.key).has_value() : !question.answer.has_value()) return false;
    }
    return true;
}

void PlanSheetState::setGoalNames(const QHash<QString, QString>& names)
{
    m_goalNames = names;
    // The names feed the pillar chips in the rows as well as goalChips, so both the model and the
    // state have to signal.
    m_rows.allChanged();
    Q_EMIT changed();
}

void PlanSheetState::setRowPatcher(RowPatcher* patcher)
{
    m_patcher = patcher;
    // Editors made later take the patcher from m_patcher in rowEditor; those already made need it
    // passed on here.
    for (RowEditController* editor : std::as_const(m_rowEditors)) editor->setPatcher(patcher);
}

RowEditController* PlanSheetState::rowEditor(int row)
{
    if (row < 0 || row >= m_sheet.rows.size()) return nullptr;
    // A reference into the hash, so the new editor is stored by the assignment below. Editors are
    // kept by row position, not by key.
    RowEditController*& editor = m_rowEditors[row];
    if (editor) return editor;
    // The sheet's editors send through the patcher the page lends them, and nothing without one.
    editor = new RowEditController(RowEditController::EngineChoice(), this);
    editor->setObjectName(QStringLiteral("rowEditController"));
    editor->setSurface(QStringLiteral("plan-sheet"));
    editor->setSheetId(m_sheet.sheetId);
    editor->setRowKey(m_sheet.rows.at(row).key);
    editor->setPatcher(m_patcher);
    editor->setDisabled(m_sheet.approved);
    // The lambda needs the pointer itself: the reference into m_rowEditors ends with this call and
    // can be invalidated when the hash grows. The key is read when the signal fires, so a key
    // changed by replaceRow goes out in its new form.
    RowEditController* const made = editor;
    connect(made, &RowEditController::patched, this, [this, made](const QVariant& result) { Q_EMIT rowPatched(made->rowKey(), result); });
    connect(made, &RowEditController::conflict, this, &PlanSheetState::rowConflict);
    return made;
}

void PlanSheetState::disableRowEditors()
{
    for (RowEditController* editor : std::as_const(m_rowEditors)) editor->setDisabled(true);
}

int PlanSheetState::rowIndex(const QString& rowKey) const
{
    for (int i = 0; i < m_sheet.rows.size(); ++i)
        if (m_sheet.rows.at(i).key == rowKey) return i;
    return -1;
}

void PlanSheetState::startEdit(const QString& rowKey)
{
    const int index = rowIndex(rowKey);
    if (index < 0 || m_sheet.approved || m_approving || !m_sheet.rows.at(index).valueEditable()) return;
    // Starting the same row again must not reload the field, or the text typed so far would be
    // lost.
    if (m_editingRowKey == rowKey) return;
    // The previous row has to take its number before the shared field is overwritten with this
    // row's value.
    commitEdit();
    m_editingRowKey = rowKey;
    m_editText->setText(plan_sheet::valueText(m_sheet.rows.at(index).value));
    m_rows.rowChanged(index);
}

void PlanSheetState::commitEdit()
{
    if (!m_editingRowKey) return;
    const int index = rowIndex(*m_editingRowKey);
    // Cleared before the row is looked up, so the edit ends even when its row can't be found.
    m_editingRowKey.reset();
    if (index < 0) return;
    // Typing "12" stores the number 12; "abc" stores nothing and the old value stays. The row is
    // signalled either way, since its editing flag has changed.
    if (const std::optional<qint64> number = plan_sheet::thresholdEntry(m_editText->text())) m_sheet.rows[index].value = *number;
    m_rows.rowChanged(index);
}

void PlanSheetState::chooseValue(const QString& rowKey, const QString& text)
{
    const int index = rowIndex(rowKey);
    if (index < 0 || m_sheet.approved || !m_sheet.rows.at(index).valueEditable()) return;
    m_sheet.rows[index].value = json::toStd(text);
    m_rows.rowChanged(index);
}

void PlanSheetState::answer(const QString& questionKey, const QString& option)
{
    for (PlanSheetQuestion& question : m_sheet.questions) {
        if (question.key != questionKey) continue;
        question.answer = option;
        Q_EMIT questionsChanged();
        // canApprove depends on the answers but notifies through changed, so questionsChanged
        // alone would leave the approve button stale.
        Q_EMIT changed();
        return;
    }
}

void PlanSheetState::chooseBudget(const QString& questionKey, bool yes)
{
    if (!m_budgetAmounts.contains(questionKey)) return;
    m_budgetAnswers.insert(questionKey, yes);
    Q_EMIT questionsChanged();
    Q_EMIT changed();
}

void PlanSheetState::replaceRow(const QString& rowKey, PlanSheetRow row)
{
    const int index = rowIndex(rowKey);
    if (index < 0) return;
    // The replacement wins over an open edit of the row: the typed text is dropped, not committed.
    if (m_editingRowKey == rowKey) m_editingRowKey.reset();
    m_sheet.rows[index] = std::move(row);
    // The new row may carry another key. It is read from the stored row because the parameter has
    // been moved from.
    if (RowEditController* editor = m_rowEditors.value(index)) editor->setRowKey(m_sheet.rows.at(index).key);
    m_rows.rowChanged(index);
}

void PlanSheetState::prepareApproval()
{
    commitEdit();
    for (PlanSheetQuestion& question : m_sheet.questions) {
        if (!question.isBudget()) continue;
        const std::optional<bool> choice = m_budgetAnswers.value(question.key);
        // No choice leaves the answer as it came. Otherwise "yes" with the amount "1,200.50"
        // becomes "yes:1200", and "not for now" becomes "no".
        if (!choice) continue;
        question.answer = plan_sheet::budgetAnswer(*choice, m_budgetAmounts.value(question.key)->text());
    }
}

void PlanSheetState::beginApproval()
{
    // While this is set, canApprove is false and startEdit refuses to open a field.
    m_approving = true;
    m_error.clear();
    Q_EMIT changed();
}

void PlanSheetState::approvalSucceeded(const QString& approvedAt)
{
    m_approving = false;
    m_sheet.approved = true;
    m_sheet.approvedAt = approvedAt;
    disableRowEditors();
    Q_EMIT changed();
}

void PlanSheetState::approvalMetAlreadyApproved()
{
    m_approving = false;
    m_sheet.approved = true;
    // Makes statusLine show the fixed sentence in place of the locked-in date; approvedAt is left
    // as it was.
    m_alreadyApproved = true;
    disableRowEditors();
    Q_EMIT changed();
}

void PlanSheetState::approvalFailed(const QString& error)
{
    // The sheet stays unapproved and its editors enabled, so approval can be tried again with the
    // answers still in place.
    m_approving = false;
    m_error = error;
    Q_EMIT changed();
}
