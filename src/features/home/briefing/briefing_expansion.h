#pragma once

// One expanded rail row of the briefing: its tab (Today at start) and the period reports
// loaded so far, keyed "expanded:<card id>" so that each expansion starts afresh. Each window is
// fetched at most once per expansion (a fetch in flight is not repeated; an error may be retried
// by choosing the tab again or by the card's retry). A 404 for a card with a subject is the
// window's empty report. The expansion is dropped when its row collapses: fetches still running
// then end without touching anything.

#include "models/home_widget.h"
#include "features/home/briefing/briefing_layout.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class DioClient;

class BriefingExpansion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The briefing model makes its expansions")
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(QString cardId READ cardId CONSTANT)
    Q_PROPERTY(QColor moduleColor READ moduleColor CONSTANT)
    // The module colour as the dark theme draws it in text.
    Q_PROPERTY(QColor moduleTextColorDark READ moduleTextColorDark CONSTANT)
    Q_PROPERTY(Tab active READ active NOTIFY changed)
    // {body (ReportBody), tappable, heading, text, contextLine, bullets, compiled} of the active
    // window; empty for Today.
    Q_PROPERTY(QVariantMap report READ report NOTIFY changed)
public:
    enum Tab { Today, Yesterday, LastWeek, LastMonth };
    Q_ENUM(Tab)
    enum ReportBody { Skeleton, Error, Empty, Ready };
    Q_ENUM(ReportBody)

    // `now` gives the time the report's "Compiled …" is measured against; the reports are read
    // through http, the root's client, which outlives the expansion.
    BriefingExpansion(DioClient& http, const HomeWidget& card, QString rowLabel, QColor moduleColor, std::function<QDateTime()> now,
                      QObject* parent = nullptr);

    QString key() const { return QStringLiteral("expanded:") + m_cardId; }
    QString cardId() const { return m_cardId; }
    QColor moduleColor() const { return m_moduleColor; }
    QColor moduleTextColorDark() const;
    Tab active() const { return m_active; }
    QVariantMap report() const;
    briefing::ReportCard reportCard(Tab tab) const;
    // Requests started so far.
    int requests() const { return m_requests; }

    Q_INVOKABLE void choose(int tab);
    // The report card's tap: loads the active window again after an error.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void changed();

private:
    void ensureLoaded(Tab tab);
    QCoro::Task<void> load(Tab tab);

    DioClient& m_http;
    QString m_cardId;
    QString m_rowLabel;
    QColor m_moduleColor;
    std::function<QDateTime()> m_now;
    std::optional<QString> m_subjectId;
    std::optional<QString> m_subjectName;
    QString m_moduleId;
    Tab m_active = Today;
    QHash<int, briefing::ReportLoad> m_loads;
    int m_requests = 0;
};
