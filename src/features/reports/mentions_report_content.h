#pragma once

// What one mentions report body shows of a view model, prepared once per loaded reply: the
// header (count, unit, date), the seven counter pills, the platform chips by count, the summary
// or the pending hint, and the mention rows: the rich rows of a stored dossier sorted once by
// sentiment, or the simple rows of the live reply, shaded by index. A tap opens a row's http or
// https link through UrlOpener; a simple row without one but with an id asks for its
// conversation; anything else does nothing.

#include "features/reports/mentions_report_view_model.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Clock;
class UrlOpener;

class MentionsReportContent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the mentions pages")
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString countUnit READ countUnit NOTIFY changed)
    Q_PROPERTY(QString dateLabel READ dateLabel NOTIFY changed)
    Q_PROPERTY(bool showsCounters READ showsCounters NOTIFY changed)
    // [{label, count, tone, emphasised}]; tone a PillTone.
    Q_PROPERTY(QVariantList pills READ pills NOTIFY changed)
    // "twitter · 9", highest count first.
    Q_PROPERTY(QStringList platformChips READ platformChips NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString updatedLine READ updatedLine NOTIFY changed)
    Q_PROPERTY(QString pendingHint READ pendingHint NOTIFY changed)
    Q_PROPERTY(RowsKind rowsKind READ rowsKind NOTIFY changed)
    Q_PROPERTY(QString richHeading READ richHeading NOTIFY changed)
    // Rich: {dot, author, meta, content, rationale, tappable}; simple: {dot, icon, title, snippet,
    // time, shaded, opens}. dot a SentimentDot, opens a RowOpens.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // The dossier's own sentiment colours, the same in both modes.
    Q_PROPERTY(QColor positiveColor READ positiveColor CONSTANT)
    Q_PROPERTY(QColor negativeColor READ negativeColor CONSTANT)
public:
    enum class PillTone { PillTertiary, PillSecondary, PillPositive, PillNegative }; // prefixed: QML holds one namespace for all enum values of a type
    Q_ENUM(PillTone)
    enum class SentimentDot { Positive, Negative, Neutral, Unknown };
    Q_ENUM(SentimentDot)
    enum class RowsKind { Empty, Rich, Simple };
    Q_ENUM(RowsKind)
    enum class RowOpens { Nothing, Link, Conversation };
    Q_ENUM(RowOpens)

    // urls: what opens a row's source link.
    // The rows' times read relative to clock.
    MentionsReportContent(const UrlOpener& urls, Clock& clock, QObject* parent = nullptr);

    void setViewModel(const MentionsReportViewModel& model);

    QString countText() const { return QString::number(m_model.totalMentions); }
    QString countUnit() const { return m_model.totalMentions == 1 ? QStringLiteral("mention") : QStringLiteral("mentions"); }
    QString dateLabel() const { return m_model.dateLabel; }
    bool showsCounters() const { return m_model.synthesis && m_model.synthesis->counters; }
    QVariantList pills() const;
    QStringList platformChips() const { return m_platformChips; }
    QString summary() const;
    QString updatedLine() const;
    QString pendingHint() const;
    RowsKind rowsKind() const { return m_rowsKind; }
    QString richHeading() const { return QStringLiteral("All mentions (") + QString::number(m_rows.size()) + QLatin1Char(')'); }
    QVariantList rows() const { return m_rowMaps; }
    const QList<MentionRowItem>& orderedRows() const { return m_rows; }
    static QColor positiveColor() { return QColor(0x0F, 0x7B, 0x0F); }
    static QColor negativeColor() { return QColor(0xE5, 0x3E, 0x3E); }

    // "negative" 0, "positive" 1, "neutral" 2, anything else 3.
    static int sentimentRank(const std::optional<QString>& sentiment);
    // "Quoted · News · 8/10": the type's word, the platform's name and the score, each when present.
    static QString richMeta(const MentionRowItem& row);
    // "Casual", "Quoted", "Featured", "Development" (as the counter pills say), else the type in words.
    static QString mentionTypeLabel(const QString& type);
    // "Summary updated 3:07 PM" in local time; empty without a time.
    static QString updatedLineOf(const std::optional<QDateTime>& composedAt);

    // A tapped row, by index into rows.
    Q_INVOKABLE void tap(int index);

Q_SIGNALS:
    void changed();
    // A row without a link asks for its conversation: "/conversation/<encoded id>".
    void routeRequested(const QString& route);

private:
    const UrlOpener& m_urls;
    Clock& m_clock;
    MentionsReportViewModel m_model;
    QList<MentionRowItem> m_rows; // in the order shown
    QVariantList m_rowMaps;
    QStringList m_platformChips;
    RowsKind m_rowsKind = RowsKind::Empty;
};
