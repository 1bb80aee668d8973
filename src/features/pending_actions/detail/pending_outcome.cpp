/*
 * Maps a record's status text to its outcome, and an outcome to its lower-case name.
 */
#include "features/pending_actions/detail/pending_outcome.h"

namespace PendingOutcome {

Value fromStatus(const QString& status)
{
    const QString upper = status.toUpper();
    if (upper == QLatin1String("APPROVED")) return Approved;
    if (upper == QLatin1String("REJECTED")) return Rejected;
    if (upper == QLatin1String("EXPIRED")) return Expired;
    return None;
}

QString name(Value outcome)
{
    switch (outcome) {
    case Approved: return QStringLiteral("approved");
    case Rejected: return QStringLiteral("rejected");
    case Expired: return QStringLiteral("expired");
    // None leaves the switch for the empty string; without a default, compilers can warn about an
    // unhandled new outcome.
    case None: break;
    }
    return {};
}

} // namespace PendingOutcome
