#pragma once

// The watch plan's editor: the server's sections turned into sections of rows the user ticks,
// gives a cadence, rewrites through the row editor and adds to; the kind table (what each source
// kind is called, its add-row hint, its default cadence); and the rows kept for the commit. A
// section's rows reach the view through a list model that changes one row at a time, so the
// count on the commit button follows every toggle, cadence and rewrite. The page lists every
// section's rows and add row through one flat model over those, so a long plan makes only the
// rows on screen.

#include "features/onboarding/plans/plan_sheet_state.h"
#include "features/onboarding/plans/onboarding_watch_plan_api.h"

#include <QAbstractListModel>
#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace watch_plan {

constexpr const char* kEmptyKey = "empty_generic";

// The kinds the user can add from the empty card, in menu order.
QStringList addableKinds();
QString menuLabel(const QString& kind);
QString sectionTitle(const QString& kind);
QString addHint(const QString& kind);
QString advisoryName(const QString& kind);
QList<CadenceOption> defaultOptions(const QString& kind);
int defaultMinutes(const QString& kind);
// The label of the first option of these minutes, else the minutes and "m"; "as it happens"
// without options.
QString cadenceLabel(const QList<CadenceOption>& options, int minutes);
// "I could not gather news feed, event date suggestions this time. ..."
QString failuresNote(const QList<WatchPlanFailure>& failures);
// "Times shown in India time"; the zone id without a region label.
QString timezoneLine(const QString& timezone, const std::optional<QString>& regionLabel);

struct Row {
    std::optional<QString> candidateId;
    QString kind;
    QString label;
    QString identifier;
    QString rationale;
    QStringList forGoalIds;
    QList<CadenceOption> cadenceOptions;
    int cadenceMinutes = 360;
    bool selected = true;

    static Row fromApi(const WatchTableRow& row, const QString& kind);
    // A row the user typed: the text as label and identifier.
    static Row added(const QString& kind, const QString& text, QList<CadenceOption> options, int minutes);
    WatchPlanCommitRow toCommitRow() const;
    // {"candidateId", "kind", "identifier", "label", "cadenceMinutes", "selected"}, for the row
    // editor.
    Json snapshot() const;
    // A kept rewrite: "label" (text), "cadenceMinutes" (whole number) and "selected" (flag); every
    // other key and kind ignored.
    void apply(const Json& patched);
};

} // namespace watch_plan

class WatchSectionState;

class WatchRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A watch section makes its rows.")
public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        RationaleRole,
        IdentifierLineRole,
        GoalChipsRole,
        SelectedRole,
        OddRole,
        HasCadenceRole,
        CadenceLabelRole,
        CadenceItemsRole,
        SnapshotRole,
        FirstRole,
    };
    explicit WatchRowsModel(WatchSectionState& section);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    static QHash<int, QByteArray> rowRoleNames();
    void rowChanged(int row);
    void allChanged();
    void beginAppend();
    void endAppend();

private:
    WatchSectionState& m_section;
};

class WatchSectionState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The watch plan page makes its sections.")
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString addHint READ addHint CONSTANT)
    Q_PROPERTY(WatchRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(FormTextHolder* addText READ addText CONSTANT)
public:
    WatchSectionState(QString key, QString title, QString kind, QList<watch_plan::Row> rows, FormTextHolder* addText,
                      const QHash<QString, QString>* goalNames, QObject* parent);

    QString key() const { return m_key; }
    QString title() const { return m_title; }
    QString kind() const { return m_kind; }
    QString addHint() const { return watch_plan::addHint(m_kind); }
    WatchRowsModel* rows() { return &m_model; }
    FormTextHolder* addText() const { return m_addText; }
    const QList<watch_plan::Row>& rowList() const { return m_rows; }
    int tickedCount() const;

    Q_INVOKABLE void toggle(int row);
    Q_INVOKABLE void setCadence(int row, int minutes);
    // A kept rewrite of the row editor (a RowPatchResult).
    Q_INVOKABLE void applyPatch(int row, const QVariant& result);
    // The add row's text: a ticked row with the first row's options and current minutes (360
    // with no rows); spaces add nothing. The field is cleared.
    Q_INVOKABLE void addTyped();
    void append(watch_plan::Row row);
    void goalNamesChanged() { m_model.allChanged(); }

Q_SIGNALS:
    void countChanged();

private:
    friend class WatchRowsModel;
    QString m_key;
    QString m_title;
    QString m_kind;
    QList<watch_plan::Row> m_rows;
    WatchRowsModel m_model;
    FormTextHolder* m_addText;
    const QHash<QString, QString>* m_goalNames;
};

// The page's one list: for each section its rows, then its add row. Row entries carry their
// section model's roles; every entry carries "entry" (Entry), "section" (its WatchSectionState),
// "rowIndex" (within the section; the row count for the add row). A section's row changes and
// appends reach the list as the same changes at the entry's place; new sections reset it.
class WatchPlanEntries : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The watch plan page makes its list.")
public:
    enum class Entry { SourceRow, AddRow };
    Q_ENUM(Entry)
    enum Role {
        EntryRole = WatchRowsModel::FirstRole + 1,
        SectionRole,
        RowIndexRole,
    };
    explicit WatchPlanEntries(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setSections(const QList<WatchSectionState*>& sections);

private:
    // The entry index of the first row of each section, and the total at the end.
    void countStarts();
    int startOf(const WatchSectionState* section) const;

    QList<WatchSectionState*> m_sections;
    std::vector<int> m_starts;
    QList<QMetaObject::Connection> m_links;
};
