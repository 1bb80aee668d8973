#pragma once

// One shell menu column as rows for its view: section headings and items of the chosen table,
// filtered by the active team's permissions, with the rows of the current location selected
// and the count chips of the menu counts (none until counts are plugged in).

#include "widgets/shell/menu_tables.h"

#include <QAbstractListModel>
#include <QMetaObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class AppServices;
class TeamContextViewModel;

class MenuColumnModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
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

    explicit MenuColumnModel(QObject* parent = nullptr);

    // The menu counts and the signed-in user's role come from the root of the engine.
    void classBegin() override;
    void componentComplete() override {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Menu menu() const { return m_menu; }
    void setMenu(Menu menu);
    QString location() const { return m_location; }
    void setLocation(const QString& location);

    // Where this column's counts come from in place of the menu counts bus; also how it learns
    // of new counts then (call rebuild()).
    void setCountSources(CountLookup counts, PerProviderCounts perProvider);
    // The team context whose workspace decides the setup menu's "Cameras" row (the root's,
    // when made in QML); its changes rebuild the rows.
    void followWorkspace(TeamContextViewModel* team);
    // The shown column: asks the menu counts bus for its counts and rebuilds on each change
    // while this model lives.
    Q_INVOKABLE void followCounts();
    Q_INVOKABLE void rebuild();
    // The row was tapped: its action, else a replacing navigation to its route.
    Q_INVOKABLE void activate(int row);
    // The user's role decides the settings table's diagnostics rows.
    void setRoleForTests(std::optional<QString> role) { m_roleOverride = std::move(role); m_hasRoleOverride = true; rebuild(); }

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
    AppServices* m_services = nullptr;
    QPointer<TeamContextViewModel> m_team;
    QMetaObject::Connection m_teamConnection;
    CountLookup m_countLookup;
    PerProviderCounts m_providerCounts;
    bool m_followingCounts = false;
    Menu m_menu = NoMenu;
    QString m_location;
    QList<Row> m_rows;
    std::optional<QString> m_roleOverride;
    bool m_hasRoleOverride = false;
};
