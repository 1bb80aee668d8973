#pragma once

// One shell menu column as rows for its view: section headings and items of the chosen table,
// filtered by the active team's permissions, with the rows of the current location selected
// and the count chips of the counts its owner hands in (none without). Made in C++ by its owner
// (the shell's controller, the setup hub), which also tells it when the counts changed.

#include "widgets/shell/menu_tables.h"

#include <QAbstractListModel>
#include <QMetaObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <QtQml/qqmlregistration.h>

class TeamContextViewModel;

class MenuColumnModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell's controller or the setup hub")
    Q_PROPERTY(Menu menu READ menu WRITE setMenu NOTIFY menuChanged)
    Q_PROPERTY(QString location READ location WRITE setLocation NOTIFY locationChanged)
public:
    enum Role { KindRole = Qt::UserRole + 1, LabelRole, IconRole, RouteRole, SelectedRole, ChipRole };
    Q_ENUM(Role)
    // The table the column shows; NoMenu shows nothing.
    enum Menu { NoMenu, CommandCenter, Settings, Setup };
    Q_ENUM(Menu)
    // A row's kind (KindRole): a section heading or an item.
    enum RowKind { Heading, Entry };
    Q_ENUM(RowKind)
    // The action of a row that acts in place of navigating (MenuItem::action "uploadLogs").
    enum Action { UploadLogs };
    Q_ENUM(Action)

    using CountLookup = std::function<int(const QString& key)>;
    using PerProviderCounts = std::function<std::optional<QHash<QString, int>>()>; // none until loaded

    // Where the column's counts, the user's role and its navigation come from; what is left
    // empty shows no chips, the settings table of no role, and rows that navigate nowhere.
    struct Sources {
        CountLookup counts;
        PerProviderCounts perProvider;
        std::function<std::optional<QString>()> role;
        // A tapped row's route, replacing the current location.
        std::function<void(const QString& location)> navigate;
        // The team context (its root's) whose active team's permissions filter the rows, asked
        // at each rebuild; none: every row passes.
        std::function<const TeamContextAccess*()> team;
    };

    explicit MenuColumnModel(Sources sources = {}, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Menu menu() const { return m_menu; }
    void setMenu(Menu menu);
    QString location() const { return m_location; }
    void setLocation(const QString& location);

    // The team context whose workspace decides the setup menu's "Cameras" row; its changes
    // rebuild the rows.
    void followWorkspace(TeamContextViewModel* team);
    // New counts (or role): the rows again.
    Q_INVOKABLE void rebuild();
    // The row was tapped: its action, else a replacing navigation to its route.
    Q_INVOKABLE void activate(int row);

    struct Row {
        bool header = false;
        QString label;
        QString icon;
        QString route;
        QString action;
        bool selected = false;
        int chip = -1;
    };
    const QList<Row>& rows() const { return m_rows; }

Q_SIGNALS:
    void menuChanged();
    void locationChanged();
    // An Action.
    void actionRequested(int action);

private:
    QList<MenuSection> sections() const;
    int countOf(const QString& key) const;
    std::optional<QHash<QString, int>> providerCounts() const;
    bool camerasShown() const;
    Sources m_sources;
    QPointer<TeamContextViewModel> m_team;
    QMetaObject::Connection m_teamConnection;
    Menu m_menu = NoMenu;
    QString m_location;
    QList<Row> m_rows;
};
