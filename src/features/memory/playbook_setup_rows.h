#pragma once

// The playbooks setup page's list as one flat run of rows: a header for each shown section,
// then its rules while it is open. A search, filter or edit applies only the difference (the
// rows that went are removed, those that came inserted, the changed ones updated), so the list
// keeps the rows that stay and makes only those that come into view; a long list of chaptered
// rules then costs a keystroke no more than the rows on screen.

#include "features/memory/playbooks_setup_controller.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

struct PlaybookSetupItem {
    QString id; // "section:<key>" or "rule:<note id>"
    bool header = false;
    PlaybookSectionView section; // a header's, its rows left empty
    PlaybookRowView row;         // a rule's
    bool lastInSection = false;  // the section's last shown row (a header when it shows none)
    bool operator==(const PlaybookSetupItem& other) const;
};

class PlaybookSetupRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the playbooks setup page's controller")
public:
    enum Role { HeaderRole = Qt::UserRole + 1, SectionRole, RowRole, LastInSectionRole };
    Q_ENUM(Role)

    explicit PlaybookSetupRows(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<PlaybookSetupItem>& items() const { return m_items; }
    // Brings the rows to `next` by removals, insertions and updates; a reorder of rows that stay
    // (a reload that sorted them anew) resets the model instead.
    void apply(QList<PlaybookSetupItem> next);

private:
    QList<PlaybookSetupItem> m_items;
};
