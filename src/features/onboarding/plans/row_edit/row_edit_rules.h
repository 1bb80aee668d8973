#pragma once

// The row editor's one-line reading of a row object, as the server writes rows in the vocabulary
// of the host page: the label and value, else the identifier, condition or text; then how much
// it matters, the streams, the actions and how often it is checked.

#include "utils/json_fwd.h"

#include <QString>

namespace row_edit {

// "Acme, checked daily"; "Refund asked (high), email, chat"; "Budget: 500: pause; notify".
// "" for a row with nothing to show (and for anything that is not a map).
QString rowLine(const Json& row);

// How often a cadence of N minutes reads: "weekly", "every 2 weeks", "daily", "every 3 days",
// "every hour", "every 2 hours", "every 90 minutes". Empty unless N is a JSON integer above 0.
QString cadencePhrase(const Json& minutes);

// Whether the server has stored the rewrite when it answers (the rewrite is then a
// confirmation), rather than proposing it for the host to keep.
bool isPersistedSurface(const QString& surface);

} // namespace row_edit
