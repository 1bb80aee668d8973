#pragma once

// The drafted reply of a direct-message thread as its transcript row shows it: the pending
// bubble with "Approve" and "Decline", or the one-line outcome once it was decided. The row's
// cell holds the pending action under "snapshot" in the map form of `snapshotVariant`.

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <exception>

class PendingActionSnapshot;

namespace dm_reply {

struct StatusVisual {
    QString mark;
    QString sentence;
    bool operator==(const StatusVisual&) const = default;
};

// The mark and sentence of a decided draft; the status is compared exactly.
StatusVisual statusVisual(const QString& status, const QString& recipient, const QString& channel);

struct FailureToast {
    QString title;
    QString message;
    bool operator==(const FailureToast&) const = default;
};

// The error toast of a failed approve or decline.
FailureToast failureToast(const std::exception_ptr& failure, bool approving);

// The map a transcript cell keeps under "snapshot": { id, status, payload }.
QVariantMap snapshotVariant(const PendingActionSnapshot& snapshot);
// What the bubble draws for a cell's snapshot: { valid, id, pending, recipient, channel,
// draftText (trimmed), mark, sentence }.
QVariantMap describe(const QVariant& snapshot);

} // namespace dm_reply

class DmReplyCards : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QVariantMap describe(const QVariant& snapshot) { return dm_reply::describe(snapshot); }
    // Hands the decision on the cell to the transcript's data source, without waiting. A
    // refusal shows its error toast while `shown` (the transcript that asked) still exists.
    Q_INVOKABLE static void act(QObject* source, const QString& cellId, bool approve, QObject* shown);
};
