#pragma once

// The tiles' two line charts, painted items of our own (no chart library):
// - TrendChart: several labelled series on the index scale (trend_chart_rules.h), with the grid,
//   the left and bottom labels, and a tooltip of the raw values while pressed. Its legend entries
//   are published for the view to lay out above it.
// - MiniChart: one series as a curved line over a soft fill, nothing else.
// Both are stateless views of their data; a change of data moves the lines over 150 ms.
// A trend chart's still picture is painted ahead on a worker thread as soon as the chart has its
// data and size (stroking its curves was most of a page of tiles' first frame): the scene graph
// then only lays the finished picture down, and paints in place while pressed, moving or when the
// picture ahead no longer matches.

#include <QQuickPaintedItem>
#include "widgets/charts/trend_chart_rules.h"

#include <QColor>
#include <QFuture>
#include <QImage>
#include <QStringList>
#include <QVariantList>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <memory>

class TrendChart : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // [{label, points: [numbers]}], as RichTileModel.trendSeries gives them.
    Q_PROPERTY(QVariantList series READ series WRITE setSeries NOTIFY seriesChanged)
    Q_PROPERTY(QStringList xLabels READ xLabels WRITE setXLabels NOTIFY seriesChanged)
    Q_PROPERTY(QVariantList legend READ legend NOTIFY seriesChanged) // [{label, color}]
    Q_PROPERTY(bool empty READ empty NOTIFY seriesChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY lookChanged)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY lookChanged)
    Q_PROPERTY(QColor tooltipColor READ tooltipColor WRITE setTooltipColor NOTIFY lookChanged)
    Q_PROPERTY(QColor tooltipTextColor READ tooltipTextColor WRITE setTooltipTextColor NOTIFY lookChanged)
    // The touched x position while pressed, -1 otherwise; the tooltip's lines.
    Q_PROPERTY(int touchedIndex READ touchedIndex NOTIFY touchChanged)
    Q_PROPERTY(QStringList tooltipLines READ tooltipLines NOTIFY touchChanged)
public:
    explicit TrendChart(QQuickItem* parent = nullptr);
    // Waits for a picture still being painted ahead: no painting outlives the charts (and so the
    // application's fonts).
    ~TrendChart() override;

    QVariantList series() const { return m_seriesInput; }
    void setSeries(const QVariantList& series);
    QStringList xLabels() const { return m_xLabels; }
    void setXLabels(const QStringList& labels);
    QVariantList legend() const;
    bool empty() const { return m_range.empty; }
    QColor gridColor() const { return m_grid; }
    void setGridColor(const QColor& c);
    QColor labelColor() const { return m_label; }
    void setLabelColor(const QColor& c);
    QColor tooltipColor() const { return m_tooltip; }
    void setTooltipColor(const QColor& c);
    QColor tooltipTextColor() const { return m_tooltipText; }
    void setTooltipTextColor(const QColor& c);
    int touchedIndex() const { return m_touched; }
    QStringList tooltipLines() const;

    // The plot's box inside the item (the left labels and the bottom labels outside it).
    QRectF plotRect(const QSizeF& size) const;
    // Presses at an item point, as a touch does (tests drive it too).
    Q_INVOKABLE void touchAt(double x);
    Q_INVOKABLE void release();

    void paint(QPainter* painter) override;
    // Paints the chart as it is now over a box of `size`, from (0, 0).
    void draw(QPainter* painter, const QSizeF& size);
    // How many times any chart of the tiles has painted (for the benchmark and tests).
    static int paintCount();

    static constexpr double kLeftLabels = 34;
    static constexpr double kBottomLabels = 18;

Q_SIGNALS:
    void seriesChanged();
    void lookChanged();
    void touchChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    void recompute();
    // What the chart shows changed: the picture ahead is stale, and a new one is started.
    void invalidatePicture();
    void prepare();
    QVariantList m_seriesInput;
    QStringList m_xLabels;
    QList<NormalizedSeries> m_series;
    QList<QList<double>> m_from; // the lines' values when the animation started
    TrendChartRange m_range;
    QVariantAnimation m_animation;
    QColor m_grid, m_label, m_tooltip, m_tooltipText;
    int m_touched = -1;
    // The look counts every change of what the chart shows; the picture ahead is of one look.
    int m_look = 0;
    int m_preparedLook = -1;
    // The look as the painting threads read it.
    std::shared_ptr<std::atomic_int> m_currentLook = std::make_shared<std::atomic_int>(0);
    qreal m_preparedRatio = 0;
    QFuture<QImage> m_prepared;
};

class MiniChart : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY valuesChanged)
public:
    explicit MiniChart(QQuickItem* parent = nullptr);
    QVariantList values() const { return m_input; }
    void setValues(const QVariantList& values);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool empty() const { return m_range.empty; }

    void paint(QPainter* painter) override { draw(painter, size()); }
    void draw(QPainter* painter, const QSizeF& size);

Q_SIGNALS:
    void valuesChanged();
    void colorChanged();

private:
    QVariantList m_input;
    QList<double> m_values;
    QList<double> m_from;
    MiniChartRange m_range;
    QVariantAnimation m_animation;
    QColor m_color;
};
