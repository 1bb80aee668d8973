#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppServices;
class QJSEngine;
class QQmlEngine;

// The texts the list rows and small field views compute from their records.
namespace rowtext {

// "Just now" under a minute (and for times ahead of now), then "5m ago", "3h ago", "6d ago",
// and from 7 days on the day and month ("05 Mar").
QString relativeTime(const QDateTime& time, const QDateTime& now);

// One decimal at most, halves away from zero, then "/10": 8 -> "8/10", 7.25 -> "7.3/10".
QString scoreText(double score);

enum class ScoreBand { Critical, Important, Routine };
ScoreBand scoreBand(double score);
QString scoreBandLabel(ScoreBand band);

// "+2 more" for a story of 3 developments; empty when there is no other one.
QString moreChip(int relatedCount);

// "Author | date", or the date alone when the author is missing or empty.
QString authorAndDate(const std::optional<QString>& author, const QString& dateText);

// The icon group of a notification type ("conversation", "approval", ...; "general" for a
// missing or unknown type), matched in upper case.
QString notificationGroup(const std::optional<QString>& type);
// The kit icon name of a group.
QString notificationGroupIcon(const QString& group);

// The one date form of the date fields and the schedule summary: "Mar 5, 2025".
QString fieldDate(const QDate& date);

} // namespace rowtext

// The texts above for QML rows, one per engine. relativeTime reads now from the clock of the
// engine's composition root.
class RowLabels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit RowLabels(AppServices* services, QObject* parent = nullptr);
    static RowLabels* create(QQmlEngine* engine, QJSEngine*);

    Q_INVOKABLE QString relativeTime(const QDateTime& time) const;
    Q_INVOKABLE static QString scoreText(double score) { return rowtext::scoreText(score); }
    // 0 critical, 1 important, 2 routine.
    Q_INVOKABLE static int scoreBand(double score) { return int(rowtext::scoreBand(score)); }
    Q_INVOKABLE static QString scoreBandLabel(double score) { return rowtext::scoreBandLabel(rowtext::scoreBand(score)); }
    Q_INVOKABLE static QString scoreBandIcon(double score);
    Q_INVOKABLE static QString moreChip(int relatedCount) { return rowtext::moreChip(relatedCount); }
    Q_INVOKABLE static QString authorAndDate(const QVariant& author, const QString& dateText);
    Q_INVOKABLE static QString notificationIcon(const QVariant& type);
    // "Pick a date" for an invalid or missing date.
    Q_INVOKABLE static QString fieldDate(const QVariant& date);
    // Whether a bundled asset ("assets/icons/x.svg") exists; rows fall back to a glyph when not.
    Q_INVOKABLE static bool assetExists(const QString& path);
    // The kit icon of a picked document's kind ("csv", "xlsx", otherwise a text document).
    Q_INVOKABLE static QString documentKindIcon(const QString& kind);

private:
    QPointer<AppServices> m_services;
};
