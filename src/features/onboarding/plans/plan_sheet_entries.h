#pragma once

// The plan sheet page's sheets as one list for its lazy list view, so a sheet of hundreds of rows
// costs only the rows on screen: an open sheet is its head (title and goal chips), one entry per
// row and its foot (questions, the error, "Approve plan"); an approved sheet is one entry. A
// row's roles are those of its sheet's rows model, passed on as they change; a sheet that becomes
// approved folds into its one entry (its rows' views go, its state and row editors stay).

#include "features/onboarding/plans/plan_sheet_state.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <utility>
#include <vector>

class PlanSheetEntriesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The plan sheet page makes its entries.")
public:
    enum Kind { Head, Row, Foot, Approved };
    Q_ENUM(Kind)
    enum Role {
        EntryKindRole = PlanSheetRowsModel::FirstRole + 1,
        SheetRole,
        // The first entry of every sheet but the first: the space between two cards.
        GapAboveRole,
        // The row's RowEditController (a row entry's only).
        RowEditorRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Every sheet anew (a reload).
    void setSheets(const QList<PlanSheetState*>& sheets);
    // The sheet at that place replaced by another (a reload of that sheet alone).
    void replaceSheet(int at, PlanSheetState* state);

private:
    struct Span {
        PlanSheetState* state = nullptr;
        int count = 0;
        bool folded = false;
    };
    static int entriesOf(const PlanSheetState& state);
    // The span holding the entry and the entry's place in it.
    std::pair<int, int> locate(int entry) const;
    int startOf(int span) const;
    int spanOf(const PlanSheetState* state) const;
    Kind kindAt(const Span& span, int offset) const;
    void watch(PlanSheetState* state);
    void unwatch(PlanSheetState* state);
    void refold(PlanSheetState* state);
    // The span's entries made again for that state.
    void respan(int span, PlanSheetState* state);

    std::vector<Span> m_spans;
};
