#pragma once
// Which row of the transcript one message becomes, and the row's spacing. The QML rows draw
// what this decides; the host fills BubbleMessageInput from the message it shows.
#include <QDateTime>
#include <QMarginsF>
#include <QString>
#include <QVariantMap>

struct BubbleMessageInput {
    QString id;
    QString role;          // "user", "assistant", ...
    QString content;
    QString messageType;   // "interrupt" for interrupt records
    QString interruptId;
    bool pending = false;  // the reply still streams
    bool isProgress = false;
    bool multiItem = false;
    bool hasReasoning = false;      // a thinking round has text or steps
    bool hasToolSources = false;
    bool hasDurationLabel = false;
    bool hasArtifacts = false;
    QVariantMap metadata;
    QDateTime createdAt;
    QString sentBy;
    QString senderName;
};

struct BubbleRowDecision {
    enum Kind { resolvedBar, multiItemCard, interruptCard, questionCard, strategyDraftCard, hitlCard, nothing, user, assistant };
    Kind kind = nothing;
    bool withReasoning = false;  // interrupt cards: the reasoning box stands above the card
    QMarginsF spacing;           // left, top, right, bottom
    QString interruptId;
};

struct BubbleHostState {
    QString currentUserId;
    bool streaming = false;
    bool sending = false;
};

BubbleRowDecision decideBubbleRow(const BubbleMessageInput& m, int index, int total);
bool bubbleIsUser(const BubbleMessageInput& m);
bool bubbleCanEdit(const BubbleMessageInput& m, const BubbleHostState& host);
QString bubbleUserTimeLabel(const BubbleMessageInput& m, const BubbleHostState& host);
// "h:mm a" in local time, e.g. "3:07 PM".
QString bubbleTimeText(const QDateTime& at);
// Card data in the metadata decides whether the text becomes a content card.
bool bubbleHasCardData(const QVariantMap& metadata);
// Whether the assistant's row shows anything at all, and its reasoning box.
bool bubbleContentIsEmpty(const BubbleMessageInput& m, const QString& statusMessage);
bool bubbleShowsReasoning(const BubbleMessageInput& m, const QString& statusMessage);
