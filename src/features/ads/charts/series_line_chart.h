#pragma once

// A painted line chart of the project's own: straight series with their area fills, horizontal
// grid lines with labels on the left and position labels at the bottom, each given by C++ rules
// (the chart decides nothing about its data). A change of the series fades the old picture into
// the new one over 150 ms.

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class SeriesLineChart : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // One map per line: "color" (else lineColor), "values" (y by position 0, 1, 2 ...),
    // "fillOpacity" (0: none).
    Q_PROPERTY(QVariantList series READ series WRITE setSeries NOTIFY seriesChanged)
    // The y axis runs from 0 to yMax; positions from 0 to xCount - 1.
    Q_PROPERTY(double yMax READ yMax WRITE setYMax NOTIFY seriesChanged)
    Q_PROPERTY(int xCount READ xCount WRITE setXCount NOTIFY seriesChanged)
    // The grid: one map per line, "value" and "text" (its left label).
    Q_PROPERTY(QVariantList gridLines READ gridLines WRITE setGridLines NOTIFY seriesChanged)
    // One map per bottom label: "position" and "text".
    Q_PROPERTY(QVariantList bottomLabels READ bottomLabels WRITE setBottomLabels NOTIFY seriesChanged)
    Q_PROPERTY(double leftReserve READ leftReserve WRITE setLeftReserve NOTIFY seriesChanged)
    Q_PROPERTY(double bottomReserve READ bottomReserve WRITE setBottomReserve NOTIFY seriesChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY seriesChanged)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor NOTIFY seriesChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY seriesChanged)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY seriesChanged)
public:
    explicit SeriesLineChart(QQuickItem* parent = nullptr);

    QVariantList series() const { return m_series; }
    void setSeries(const QVariantList& series);
    double yMax() const { return m_yMax; }
    void setYMax(double value);
    int xCount() const { return m_xCount; }
    void setXCount(int count);
    QVariantList gridLines() const { return m_gridLines; }
    void setGridLines(const QVariantList& lines);
    QVariantList bottomLabels() const { return m_bottomLabels; }
    void setBottomLabels(const QVariantList& labels);
    double leftReserve() const { return m_leftReserve; }
    void setLeftReserve(double value);
    double bottomReserve() const { return m_bottomReserve; }
    void setBottomReserve(double value);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double value);
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor& color);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor& color);
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor& color);

    // Where a value lands in a plot of the given size (the reserves taken off): pure.
    static QPointF place(int position, double value, int xCount, double yMax, const QRectF& plot);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void seriesChanged();

private:
    void changedSomething();

    QVariantList m_series;
    double m_yMax = 1;
    int m_xCount = 0;
    QVariantList m_gridLines;
    QVariantList m_bottomLabels;
    double m_leftReserve = 42;
    double m_bottomReserve = 24;
    double m_lineWidth = 2;
    QColor m_lineColor = QColor(0x3D, 0x4A, 0x94);
    QColor m_gridColor = QColor(0xE2, 0xE8, 0xF0);
    QColor m_labelColor = QColor(0x71, 0x80, 0x96);
};
