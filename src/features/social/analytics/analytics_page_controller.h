#pragma once

// "/analytics": the connected social accounts over one range. The page makes its own analytics
// view model for the visit (the first load "1M"), and publishes what it shows: the totals, the
// follower chart worked out by the chart rules, and the account strips by platform. The
// assistant reads the page as "analytics.social".

#include "features/ads/analytics/analytics_view_model.h"
#include "features/social/analytics/follower_chart_rules.h"
#include "models/screen_snapshot.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AppServices;
class Clock;
class DioClient;
class ScreenContextRegistrar;

class AnalyticsPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(int rangeIndex READ rangeIndex NOTIFY changed)
    Q_PROPERTY(QStringList ranges READ ranges CONSTANT)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    // Four maps: "title", "value", "icon", "color".
    Q_PROPERTY(QVariantList totals READ totals NOTIFY changed)
    Q_PROPERTY(bool hasChart READ hasChart NOTIFY changed)
    // SeriesLineChart's inputs: "series" maps, the grid lines, the bottom labels, the y range.
    Q_PROPERTY(QVariantList chartSeries READ chartSeries NOTIFY changed)
    Q_PROPERTY(QVariantList chartGrid READ chartGrid NOTIFY changed)
    Q_PROPERTY(QVariantList chartLabels READ chartLabels NOTIFY changed)
    Q_PROPERTY(double chartYMax READ chartYMax NOTIFY changed)
    Q_PROPERTY(int chartPoints READ chartPoints NOTIFY changed)
    // One map per charted account: "name", "color".
    Q_PROPERTY(QVariantList legend READ legend NOTIFY changed)
    // One map per platform: "title", "color", "glyph", "cards" (maps: "name", "followers",
    // "posts", "engagement").
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
public:
    // What the social section shows, first match wins.
    enum class View { Loading, Error, Empty, Content };
    Q_ENUM(View)

    // services: the screen context the assistant reads; none in tests that do not need it.
    AnalyticsPageController(DioClient& http, Clock& clock, AppServices* services, QObject* parent = nullptr);
    ~AnalyticsPageController() override;

    View view() const;
    int rangeIndex() const { return static_cast<int>(m_model->timeRange()); }
    static QStringList ranges();
    bool refreshing() const { return m_refreshing; }
    QVariantList totals() const { return m_totals; }
    bool hasChart() const { return !m_chart.lines.isEmpty(); }
    QVariantList chartSeries() const { return m_series; }
    QVariantList chartGrid() const { return m_grid; }
    QVariantList chartLabels() const { return m_labels; }
    double chartYMax() const { return m_yMax; }
    int chartPoints() const { return m_chart.pointCount; }
    QVariantList legend() const { return m_legend; }
    QVariantList groups() const { return m_groups; }
    AnalyticsViewModel& model() const { return *m_model; }
    const follower_chart::Chart& chart() const { return m_chart; }

    // The first load of the visit.
    Q_INVOKABLE void start();
    // A chip: the selected one changes nothing.
    Q_INVOKABLE void chooseRange(int index);
    // Pull-to-refresh: refreshing stays true until the fetch has ended.
    Q_INVOKABLE void refresh();

    // The rows the chart and the strips read, in the view model's order.
    static QList<FollowerRow> followerRows(const QList<PlatformMetricData>& rows);
    // The grid lines of a chart: every interval from 0 up to the largest value.
    static QVariantList gridOf(const follower_chart::Chart& chart, double yMax);
    ScreenSnapshot buildScreenSnapshot() const;

Q_SIGNALS:
    void changed();
    void refreshingChanged();

private:
    void rebuild();
    QCoro::Task<void> runRefresh();

    Clock& m_clock;
    std::unique_ptr<AnalyticsViewModel> m_model;
    std::unique_ptr<ScreenContextRegistrar> m_snapshot;
    bool m_refreshing = false;
    follower_chart::Chart m_chart;
    QVariantList m_totals;
    QVariantList m_series;
    QVariantList m_grid;
    QVariantList m_labels;
    QVariantList m_legend;
    QVariantList m_groups;
    double m_yMax = 1;
};
