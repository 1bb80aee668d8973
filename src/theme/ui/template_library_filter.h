#pragma once

// What a library page of ready-made templates shows: its body (placeholders while loading, the
// error card, the empty card, the grid, or the no-match line), the category filter ("All
// categories", then each category in order of first appearance, the empty one last as
// "Other") and the entries that the search and the chosen category keep. Entries are maps with
// "title", "description" and "category"; the search (trimmed, case aside) looks at all three.
// The search and the chosen category outlive every change of the entries: a chosen category
// that no entry has any more stays chosen, its label on the menu's button, and nothing matches.

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class TemplateLibraryFilter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList entries READ entries WRITE setEntries NOTIFY changed)
    Q_PROPERTY(bool loading READ loading WRITE setLoading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText WRITE setErrorText NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(Body body READ body NOTIFY changed)
    // The indexes into entries of the entries shown, in order.
    Q_PROPERTY(QVariantList shown READ shown NOTIFY changed)
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions NOTIFY changed)
    Q_PROPERTY(QString categoryLabel READ selectedCategoryLabel NOTIFY changed)
public:
    enum class Body { Loading, Error, Empty, Grid, NoMatch };
    Q_ENUM(Body)

    explicit TemplateLibraryFilter(QObject* parent = nullptr);

    QVariantList entries() const { return m_entries; }
    void setEntries(const QVariantList& entries);
    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QString errorText() const { return m_error; }
    void setErrorText(const QString& text);
    QString searchText() const { return m_search; }
    void setSearchText(const QString& text);
    Body body() const;
    QVariantList shown() const;
    // The categories in order of first appearance, the empty one last.
    QStringList categories() const;
    QVariantList categoryOptions() const;
    QString selectedCategoryLabel() const;

    // "social-media" -> "Social Media", "" -> "Other": words split at "-" and "_", empty ones
    // dropped, each capitalised and the rest lower-cased, joined by blanks.
    Q_INVOKABLE static QString labelOf(const QString& category);
    // A category option's value: -1 for all, else the index into categories().
    Q_INVOKABLE void chooseCategory(int option);

Q_SIGNALS:
    void changed();

private:
    QVariantList m_entries;
    QString m_error;
    QString m_search;
    QString m_category; // meaningful only while m_filtering
    bool m_filtering = false;
    bool m_loading = false;
};
