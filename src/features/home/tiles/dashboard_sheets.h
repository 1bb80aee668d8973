#pragma once

// The two sheets that arrange the dashboard: the widget catalogue (what is on the dashboard,
// with its switches and drag order, and what can still be added, by group) and the reorder
// sheet (a working copy of the shown order, saved at once by Save). Both write through the
// root's DashboardConfigViewModel, which shows a change at once and rolls it back when the
// server refuses it; the catalogue then reports every saved change (changed()), the reorder
// sheet its result (closeRequested). Failures go to the opener's message bar
// (messageRequested). Answers that come after the sheet closed are dropped.

#include "features/dashboard/data/dashboard_config_service.h"
#include "features/home/tiles/home_sheet_rules.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class AppServices;
class DashboardConfigViewModel;

class WidgetCatalogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the controller that shows it")
    Q_PROPERTY(Body body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString bodyText READ bodyText NOTIFY stateChanged)
    Q_PROPERTY(QVariantList onDashboard READ onDashboard NOTIFY listsChanged) // [{shapeId, title}]
    Q_PROPERTY(QVariantList groups READ groups NOTIFY listsChanged) // [{heading, rows: [{shapeId, title, matches}]}]
    Q_PROPERTY(bool addable READ addable NOTIFY listsChanged)
    Q_PROPERTY(double addGap READ addGap NOTIFY listsChanged)
public:
    enum class Body { Loading, Error, Empty, Lists };
    Q_ENUM(Body)
    enum class Presentation { SideDrawer, BottomSheet };
    Q_ENUM(Presentation)
    // The registered providers' module ids; throws when the orchestrator is not there yet.
    using ModuleIds = std::function<QSet<QString>()>;

    // moduleIds: none reads the root's WidgetCatalogSources, else the orchestrator's providers.
    explicit WidgetCatalogController(AppServices& services, ModuleIds moduleIds = {}, QObject* parent = nullptr);
    ~WidgetCatalogController() override;

    Body body() const;
    QString bodyText() const;
    QVariantList onDashboard() const;
    QVariantList groups() const;
    bool addable() const { return m_plan.addable; }
    double addGap() const { return m_plan.addGap; }
    const CatalogBodyPlan& plan() const { return m_plan; }
    // The failure of the load, kept but not shown.
    const std::optional<QString>& loadError() const { return m_loadError; }

    Q_INVOKABLE Presentation presentationFor(double windowWidth) const;
    Q_INVOKABLE double drawerWidthFor(double windowWidth) const { return catalogDrawerWidth(windowWidth); }

    // Opening: a new load of the catalogue; closing drops every later answer.
    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    // The switch of a row: on adds the shape, off hides it.
    Q_INVOKABLE void toggle(const QString& shapeId, bool on);
    // An "On your dashboard" row dropped from position a to b.
    Q_INVOKABLE void move(int from, int to);

    QCoro::Task<void> load();
    QCoro::Task<void> setShown(QString shapeId, bool on);
    QCoro::Task<void> reorder(int from, int to);

Q_SIGNALS:
    void stateChanged();
    void listsChanged();
    // A change was saved: the opener reloads its cards.
    void changed();
    void messageRequested(const QString& text);

private:
    DashboardConfigViewModel* config() const;
    void rebuild();

    AppServices& m_services;
    ModuleIds m_moduleIds;
    QMetaObject::Connection m_configConnection;
    QMetaObject::Connection m_shownConnection;
    std::optional<QList<CatalogEntry>> m_entries;
    bool m_loading = true;
    std::optional<QString> m_loadError;
    bool m_open = false;
    quint64 m_opening = 0;
    CatalogBodyPlan m_plan;
};

// What a composition root hands the catalogues it makes (AppServices::made<...>()): empty
// reads the orchestrator's registered providers; tests and the benchmark hand in their own.
struct WidgetCatalogSources {
    WidgetCatalogController::ModuleIds moduleIds;
};

class ReorderSheetController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the controller that shows it")
    Q_PROPERTY(Body body READ body NOTIFY stateChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged) // [{shapeId, title}]
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
public:
    enum class Body { List, Empty, LoadFailed };
    Q_ENUM(Body)

    explicit ReorderSheetController(AppServices& services, QObject* parent = nullptr);

    Body body() const;
    QVariantList rows() const;
    bool saving() const { return m_saving; }
    QStringList draftIds() const;

    // Takes the working copy: the configuration's shown order, once per opening. titles: shape
    // id to the title shown (a shape without one is shown by its id).
    Q_INVOKABLE void open(const QVariantMap& titles);
    Q_INVOKABLE void closed() { m_open = false; }
    Q_INVOKABLE void move(int from, int to);
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel();
    // The empty dashboard's button: closes (false), then asks for the catalogue.
    Q_INVOKABLE void editWidgets();

    QCoro::Task<void> saveOrder();

Q_SIGNALS:
    void stateChanged();
    void rowsChanged();
    void closeRequested(bool saved);
    void addWidgetsRequested();
    void messageRequested(const QString& text);

private:
    DashboardConfigViewModel* config() const;

    AppServices& m_services;
    QList<WidgetCustomization> m_draft;
    QVariantMap m_titles;
    bool m_loadFailed = false;
    bool m_saving = false;
    bool m_open = false;
    quint64 m_opening = 0;
};

class AppServices;
class ChatViewMaker;

// The add-widget chat: the sheet's size and its three example prompts.
class AddWidgetChatRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList presets READ presets CONSTANT) // [{id, label, prompt}]
public:
    using QObject::QObject;
    static QVariantList presets();
    // The maker of the sheet's chat views, one for each opening: a new chat without a
    // conversation, the three example prompts, and an input bar of its own (the floating
    // composer stays with the page under the sheet).
    static ChatViewMaker* makeChats(AppServices& services, QObject* parent);
    Q_INVOKABLE QSizeF sheetSize(double windowWidth, double windowHeight) const { return addWidgetSheetSize(windowWidth, windowHeight); }
};
