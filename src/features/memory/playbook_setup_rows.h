#pragma once

// The playbooks setup page's list as one flat run of rows: a header for each shown section,
// then its rules while it is open. A search, filter or edit applies only the difference (the
// rows that went are removed, those that came inserted, the changed ones updated), so the list
// keeps the rows that stay and makes only those that come into view; a long list of chaptered
// rules then costs a keystroke no more than the rows on screen. The row and section views are
// what QML reads of a rule and of a section's header.

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

struct PlaybookRowView {
    Q_GADGET
    Q_PROPERTY(QString noteId MEMBER noteId CONSTANT)
    Q_PROPERTY(bool chaptered MEMBER chaptered CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString validity MEMBER validity CONSTANT)
    Q_PROPERTY(QStringList platforms MEMBER platforms CONSTANT)
    Q_PROPERTY(QString subjectLabel MEMBER subjectLabel CONSTANT)
    Q_PROPERTY(bool editing MEMBER editing CONSTANT)
public:
    QString noteId;
    bool chaptered = false; // shown as chapters, edited only through the menu
    QString content;        // the note's content as it is
    QString text;           // trimmed, or "(no content)"
    QString validity;       // only for a temporary rule
    QStringList platforms;  // labels
    QString subjectLabel;   // "" without a subject
    bool editing = false;
    // A rule's texts are shared with its note from one change to the next, so they compare
    // without reading kilobytes of text.
    bool operator==(const PlaybookRowView& other) const;
};

struct PlaybookSectionView {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(bool expanded MEMBER expanded CONSTANT)
    Q_PROPERTY(QVariantList rows MEMBER rows CONSTANT)
public:
    QString key;
    QString title;
    int count = 0;
    bool expanded = false;
    QVariantList rows;
    bool operator==(const PlaybookSectionView&) const = default;
};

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
