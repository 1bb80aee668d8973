#pragma once

// What the reasoning box above an assistant turn shows: its one-line summary (live while the
// turn streams, settled afterwards), and the rows of the timeline it opens into. The views
// draw what this decides; the box holds nothing but its expanded flag.

#include "models/message.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace reasoning_timeline {

// The text trimmed, up to its first line break.
QString firstLine(const QString& text);
// Whether a group of steps reads as a search of sources (tool name, else message).
bool batchIsSourceSearch(const QList<ThinkingStep>& steps);
// "Searched 3 sources · 4.2s", "Ran 2 tasks".
QString settledBatchLabel(const QList<ThinkingStep>& steps);
// "Checking 3 sources · 1/3", "Working on 2 tasks · 0/2".
QString liveBatchLabel(const QList<ThinkingStep>& steps);
// 850ms, 1.2s, 42s, 2m, 1m 5s.
QString formatDurationMs(qint64 ms);
// No status yet, or still "executing".
bool isInFlight(const ThinkingStep& step);
// Something to open: a digest, a duration or sources of its own.
bool hasDigest(const ThinkingStep& step);
// The icon font glyph of a timeline icon key; "settings" for an unknown key.
QString iconGlyph(const QString& key);

struct BoxInput {
    QList<ThinkingRound> rounds;
    int sourceCount = 0;
    QString statusMessage;
    std::optional<QString> durationLabel;
    bool isStreaming = false;
    bool hasContent = false;
};

// The box's shape on one build.
struct BoxView {
    enum Kind { nothing, statusLine, summary };
    Kind kind = nothing;
    QString line;
    bool live = false;
    bool openable = false;
};

BoxView boxView(const BoxInput& input);
QString liveStatusText(const QList<ThinkingRound>& rounds, const QString& statusMessage);
QString settledLine(const BoxInput& input);

// One row of the open timeline.
struct Entry {
    enum Kind { reasoning, soloStep, batch };
    Kind kind = reasoning;
    QString key;   // identity across rebuilds
    QString icon;  // icon key
    QString text;  // reasoning rows
    QList<ThinkingStep> steps; // one for a step row, the round's for a batch
    bool animate = false;
};
QList<Entry> entries(const QList<ThinkingRound>& rounds, bool live);

} // namespace reasoning_timeline

// The reasoning box of one transcript row, from what the row knows of its message.
class ReasoningBoxModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by ChatRowParts")
    Q_PROPERTY(QString metadataJson READ metadataJson WRITE setMetadataJson NOTIFY inputChanged)
    // Whether the reply has text yet (the box reads nothing more of it).
    Q_PROPERTY(bool hasContent READ hasContent WRITE setHasContent NOTIFY inputChanged)
    Q_PROPERTY(bool pending READ pending WRITE setPending NOTIFY inputChanged)
    // The chat controller and the row: the last row shows the controller's status line.
    Q_PROPERTY(QObject* chat READ chat WRITE setChat NOTIFY inputChanged)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY inputChanged)
    // Hidden (nothing to show), Status (the live line) or Summary.
    Q_PROPERTY(Shape boxShape READ boxShape NOTIFY viewChanged)
    Q_PROPERTY(QString line READ line NOTIFY viewChanged)
    Q_PROPERTY(bool live READ live NOTIFY viewChanged)
    Q_PROPERTY(bool openable READ openable NOTIFY viewChanged)
    // One map per row: kind (an EntryKind), key, glyph, text, animate, last, steps (maps of
    // stepMap) and, for a batch, liveLabel and settledLabel.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY viewChanged)
public:
    explicit ReasoningBoxModel(QObject* parent = nullptr);

    QString metadataJson() const { return m_metadataJson; }
    void setMetadataJson(const QString& value);
    bool hasContent() const { return m_hasContent; }
    void setHasContent(bool value);
    bool pending() const { return m_pending; }
    void setPending(bool value);
    QObject* chat() const { return m_chat; }
    void setChat(QObject* chat);
    int row() const { return m_row; }
    void setRow(int row);
    QString statusMessage() const { return m_statusMessage; }

    enum class Shape { Hidden, Status, Summary };
    Q_ENUM(Shape)
    // A timeline row: reasoning text, one tool step, or a round's batch of steps.
    enum class EntryKind { Reasoning, Step, Batch };
    Q_ENUM(EntryKind)
    // The mark of a step or source: still running, done, or failed.
    enum class StepState { Running, Done, Failed };
    Q_ENUM(StepState)
    Shape boxShape() const
    {
        const QString name = shape();
        if (name == QLatin1String("status")) return Shape::Status;
        return name == QLatin1String("summary") ? Shape::Summary : Shape::Hidden;
    }
    // "none", "status" or "summary", for logs and tests.
    QString shape() const;
    QString line() const { return m_view.line; }
    bool live() const { return m_view.live; }
    bool openable() const { return m_view.openable; }
    QVariantList entries() const { return m_entries; }

    // A step as the rows read it: message, glyph, status, inFlight, hasDigest, argsDigest,
    // resultDigest, durationText, sources (text, state kind "spinner"/"error"/"done", failed).
    static QVariantMap stepMap(const ThinkingStep& step);

Q_SIGNALS:
    void inputChanged();
    void viewChanged();

private:
    void rebuild();
    // The controller's status for this row: its text only on the last row of a streaming turn.
    QString currentStatus() const;
    void refreshStatus();

    QString m_metadataJson;
    bool m_hasContent = false;
    bool m_pending = false;
    QPointer<QObject> m_chat;
    int m_row = -1;
    QString m_statusMessage;
    reasoning_timeline::BoxView m_view;
    QVariantList m_entries;
};
