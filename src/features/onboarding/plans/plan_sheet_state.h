#pragma once

// One plan sheet as its card edits it: the sheet record, the approval's progress and failure, the
// one threshold being edited with its text, and each budget question's choice and amount. The
// page owns the states; a state's text holders go with it.
//
// The rows reach the card through a list model that changes one row at a time. Each row's editor
// is the state's too (made when its row is first shown), so what an editor holds (the open
// panel, the typed line, a rewrite on its way) outlives the row's view in the page's lazy list.

#include "features/onboarding/walker/form_text_holder.h"
#include "features/onboarding/plans/plan_sheet_rules.h"

#include <QAbstractListModel>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class PlanSheetState;
class RowEditController;
class RowPatcher;

class PlanSheetRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A plan sheet makes its rows.")
public:
    enum Kind { Threshold, Ladder, Choice, Binding, Routine, Text };
    Q_ENUM(Kind)
    enum Role {
        KeyRole = Qt::UserRole + 1,
        KindRole,
        LabelRole,
        ValueTextRole,
        EditableRole,
        EditingRole,
        ChipsRole,
        LadderLinesRole,
        SettledRole,
        ShownTextRole,
        PillarChipsRole,
        BrandKitAfterRole,
        FirstRole,
    };

    explicit PlanSheetRowsModel(PlanSheetState& state);
    static Kind kindOf(const QString& type);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    static QHash<int, QByteArray> rowRoleNames();
    // What a role gives where there is no row (the page's entries that are not rows).
    static QVariant emptyRole(int role);

    void rowChanged(int row);
    void allChanged();

private:
    PlanSheetState& m_state;
};

class PlanSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The plan sheet page makes its sheets.")
    Q_PROPERTY(QString sheetId READ sheetId CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool isContentPlan READ isContentPlan CONSTANT)
    Q_PROPERTY(QStringList goalChips READ goalChips NOTIFY changed)
    Q_PROPERTY(PlanSheetRowsModel* rows READ rows CONSTANT)
    // One map per question: key, label, budget (bool), chips (text, selected), budgetYes,
    // budgetNo, amount (its FormTextHolder).
    Q_PROPERTY(QVariantList questions READ questions NOTIFY questionsChanged)
    Q_PROPERTY(QString questionsLabel READ questionsLabel NOTIFY questionsChanged)
    Q_PROPERTY(bool approved READ approved NOTIFY changed)
    Q_PROPERTY(bool approving READ approving NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool canApprove READ canApprove NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    Q_PROPERTY(FormTextHolder* editText READ editText CONSTANT)
public:
    static constexpr const char* kAlreadyApproved = "Already approved earlier. Nothing more to do here.";

    explicit PlanSheetState(PlanSheet sheet, QObject* parent = nullptr);
    ~PlanSheetState() override;

    const PlanSheet& sheet() const { return m_sheet; }
    QString sheetId() const { return m_sheet.sheetId; }
    QString title() const { return m_sheet.title; }
    bool isContentPlan() const { return m_sheet.isContentPlan(); }
    QStringList goalChips() const { return plan_sheet::titleGoalNames(m_sheet, m_goalNames); }
    PlanSheetRowsModel* rows() { return &m_rows; }
    QVariantList questions() const;
    QString questionsLabel() const;
    bool approved() const { return m_sheet.approved; }
    bool approving() const { return m_approving; }
    QString error() const { return m_error; }
    bool canApprove() const { return !m_approving && !m_sheet.approved && allQuestionsAnswered(); }
    QString statusLine() const;
    FormTextHolder* editText() const { return m_editText; }
    std::optional<QString> editingRowKey() const { return m_editingRowKey; }
    bool allQuestionsAnswered() const;
    const QHash<QString, QString>& goalNames() const { return m_goalNames; }
    // The fields the state holds (the threshold's and each budget amount's).
    QList<QObject*> textHolders() const;

    void setGoalNames(const QHash<QString, QString>& names);
    // The patcher the row editors send through (the page's).
    void setRowPatcher(RowPatcher* patcher);
    // The editor of the row at that index, made on the first ask: the "plan-sheet" surface with
    // the sheet id and the row's key, disabled once the sheet is approved. What it stores comes
    // out as rowPatched (with the row's key then), a conflict as rowConflict. Null off the rows.
    RowEditController* rowEditor(int row);

    // The threshold edit: opens the field with the value (only one at a time), and takes its
    // number (0 or more) as the row's value when it closes; anything else keeps the value.
    Q_INVOKABLE void startEdit(const QString& rowKey);
    Q_INVOKABLE void commitEdit();
    // A choice chip tapped: the row's value becomes the text (when the value is editable).
    Q_INVOKABLE void chooseValue(const QString& rowKey, const QString& text);
    // A choice question's chip.
    Q_INVOKABLE void answer(const QString& questionKey, const QString& option);
    // A budget question's "Yes" (true) or "Not for now" (false).
    Q_INVOKABLE void chooseBudget(const QString& questionKey, bool yes);

    // Replaces the first row of the key (none found: nothing changes).
    void replaceRow(const QString& rowKey, PlanSheetRow row);
    // Before the approval: closes an open edit and writes the budget answers.
    void prepareApproval();
    void beginApproval();
    void approvalSucceeded(const QString& approvedAt);
    void approvalMetAlreadyApproved();
    void approvalFailed(const QString& error);

Q_SIGNALS:
    void changed();
    void questionsChanged();
    // A row editor's rewrite (a RowPatchResult) for the row of that key.
    void rowPatched(const QString& rowKey, const QVariant& result);
    void rowConflict();

private:
    friend class PlanSheetRowsModel;
    int rowIndex(const QString& rowKey) const;
    void disableRowEditors();

    PlanSheet m_sheet;
    PlanSheetRowsModel m_rows;
    QHash<QString, QString> m_goalNames;
    bool m_approving = false;
    bool m_alreadyApproved = false;
    QString m_error;
    std::optional<QString> m_editingRowKey;
    FormTextHolder* m_editText;
    QHash<QString, std::optional<bool>> m_budgetAnswers;
    QHash<QString, FormTextHolder*> m_budgetAmounts;
    QHash<int, RowEditController*> m_rowEditors;
    QPointer<RowPatcher> m_patcher;
};
