#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// How a pending action was settled, as its processed card shows it: None while it waits.
namespace PendingOutcome {
Q_NAMESPACE
QML_ELEMENT
enum Value { None, Approved, Rejected, Expired };
Q_ENUM_NS(Value)

// From the record's status, any case: "APPROVED", "REJECTED", "EXPIRED"; None for any other.
Value fromStatus(const QString& status);
// "approved", "rejected", "expired" or "" for None.
QString name(Value outcome);
} // namespace PendingOutcome
