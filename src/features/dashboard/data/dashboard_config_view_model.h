#pragma once

#include "features/dashboard/data/dashboard_config_service.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class AppServices;
class Completion;
class DioClient;
class HttpEngine;

// The arrangement as the dashboard shows it: a server whose seed layout holds no customization
// for a shape still streams its card, which the dashboard shows after the arranged ones, in the
// order it came. Edits are made over that arrangement, so what is saved is what is shown.

// The list with a customization made for every shown shape that has none (medium, not hidden),
// numbered on after the largest order present in the shown order: the order shown does not
// change, and every shape shown can be resized, hidden or moved.
QList<WidgetCustomization> withShownShapes(QList<WidgetCustomization> customizations, const QStringList& shown);

// The user's dashboard arrangement in memory: loads are shared, edits show at once and are
// saved in the background, one PATCH at a time; edits made while one is out go together in a
// single follow-up PATCH of the latest list. A failed save restores the list as it stood
// before, unless a later edit (or a reset) came meanwhile. Every edit first takes in the shapes
// the dashboard shows without a customization (withShownShapes).
class DashboardConfigViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantList visibleShapes READ visibleShapes NOTIFY changed)
public:
    // Over the engine given, or over the HTTP client's (what a root makes it over).
    explicit DashboardConfigViewModel(std::shared_ptr<HttpEngine> engine, QObject* parent = nullptr);
    explicit DashboardConfigViewModel(DioClient& http, QObject* parent = nullptr);
    ~DashboardConfigViewModel() override;

    // The arrangement of a composition root, made on its first use and reset when its user
    // signs out.
    static DashboardConfigViewModel& of(AppServices& services);

    bool isLoaded() const { return m_isLoaded; }
    const std::optional<QString>& error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }
    const QList<WidgetCustomization>& customizations() const { return m_customizations; }
    QList<WidgetCustomization> visibleCustomizations() const;
    std::optional<WidgetCustomization> findByShapeId(const QString& shapeId) const;
    // {"shapeId", "size", "order"} of each visible customization, in order.
    QVariantList visibleShapes() const;
    // The shapes the dashboard shows now, in order: the home page sets them with every list
    // (shownChanged, not changed: the arrangement itself stays as it is).
    void setShownShapes(const QStringList& shapes);
    const QStringList& shownShapes() const { return m_shown; }
    // The arrangement as shown, visible customizations only, in order: the visible ones by
    // their order, then the shown shapes it does not arrange, in their shown order (a hidden
    // shape is not on the dashboard, even while still shown).
    QList<WidgetCustomization> visibleOnDashboard() const;
    QStringList onDashboard() const;

    QCoro::Task<void> load(bool force = false);
    void reset();
    QCoro::Task<bool> hide(QString shapeId);
    QCoro::Task<bool> setSize(QString shapeId, WidgetSizeOption size);
    QCoro::Task<bool> add(QString shapeId);
    QCoro::Task<bool> reorderVisible(QStringList shapeIds);
    QCoro::Task<bool> resetToSeed();

    // For views, which never wait: start the operation and let the properties tell.
    Q_INVOKABLE void requestLoad();
    Q_INVOKABLE void requestHide(const QString& shapeId);
    Q_INVOKABLE void requestReorder(const QStringList& shapeIds);

    DashboardConfigService& service() { return m_service; }

Q_SIGNALS:
    void changed();
    void shownChanged();

private:
    bool m_followsSignOut = false;
    struct LoadFlight;
    struct Batch;
    QCoro::Task<void> performLoad(std::shared_ptr<LoadFlight> flight);
    QCoro::Task<bool> ensureLoaded();
    // Commits a copy (the shown shapes taken in) with the shape's customization edited; without
    // one, false, or with orMake one made for it after the others.
    QCoro::Task<bool> editShape(QString shapeId, std::function<WidgetCustomization(const WidgetCustomization&)> edit,
                                bool orMake = false);
    QCoro::Task<bool> commit(QList<WidgetCustomization> next);
    QCoro::Task<void> drainPatches(std::shared_ptr<Batch> first);

    DashboardConfigService m_service;
    bool m_isLoaded = false;
    std::shared_ptr<LoadFlight> m_loadFlight;
    int m_loadGeneration = 0;
    QList<WidgetCustomization> m_customizations;
    std::optional<QString> m_error;
    QStringList m_shown;
    int m_commitCounter = 0;
    bool m_patchInFlight = false;
    std::shared_ptr<Batch> m_followUp;
};
