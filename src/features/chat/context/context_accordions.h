#pragma once
// The words of the two cards that can head a transcript: the screen the conversation was
// started from (with what each of its modules showed) and the setup session a strategy is
// drafted in. The QML cards lay these out; every rule about their text lives here.
#include "models/conversation.h"
#include "models/screen_snapshot.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace context_accordion {

// How many preview lines of a module show before its "Show N more" toggle.
constexpr int kVisiblePreviewLines = 3;

// The words for the screen a snapshot came from: "this goal", "tasks snapshot", ...
QString sourceLabel(const QString& source);
// "just now", "today, 14:05", "yesterday, 09:30" or "05 Mar 09:30", in local time; text that
// is no ISO-8601 time stays as it is.
QString formatTimestamp(const QString& capturedAt, const QDateTime& now);
// "Started from <source label> at <time>".
QString snapshotTitle(const ScreenSnapshot& snapshot, const QDateTime& now);
// The lines a module shows of its envelope: its "previewItems" when any reads, else its
// plain entries.
QStringList previewItemTitles(const Json& envelope);
// "  ·  12 items"
QString itemCountSuffix(qint64 count);
// "Show 2 more" / "Hide 2 more"
QString moreToggleText(int hidden, bool expanded);

QString setupOriginLabel(const std::optional<QString>& originHint);
// "Restrategize · Strategy · Grow newsletter signups"
QString setupTitle(const SetupSessionContext& context);
// The labelled rows of the opened card, in order.
QList<QPair<QString, QString>> setupRows(const SetupSessionContext& context);

// What the cards bind to.
QVariantMap snapshotCard(const ScreenSnapshot& snapshot, const QDateTime& now);
QVariantMap setupCard(const SetupSessionContext& context);

} // namespace context_accordion

class Clock;
class QJSEngine;
class QQmlEngine;

// The snapshot card's times are read against the clock of the engine's composition root (the
// system's time without one).
class ContextAccordions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ContextAccordions(Clock* clock = nullptr, QObject* parent = nullptr);
    static ContextAccordions* create(QQmlEngine* engine, QJSEngine*);
    // The snapshot card of a chat controller's opening snapshot; empty when it has none.
    Q_INVOKABLE QVariantMap snapshotCard(QObject* chat) const;
    // The setup-session card of a chat controller; empty when it has none.
    Q_INVOKABLE QVariantMap setupCard(QObject* chat) const;
    Q_INVOKABLE QString moreToggleText(int hidden, bool expanded) const
    {
        return context_accordion::moreToggleText(hidden, expanded);
    }

private:
    Clock* m_clock;
};
