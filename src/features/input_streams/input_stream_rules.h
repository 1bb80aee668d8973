#pragma once

// What the list of watched sources shows of its rows, as pure functions of the rows and the
// page's query: titles, the one line that names a row, the search keys, the cadence texts and
// choices, the menu by status and kind, the detail grid, the rules link and what the assistant
// is told. A source that is an address with a user name or password is shown, searched and told
// without them; the row keeps what the server sent.

#include "features/input_streams/input_stream_row.h"
#include "utils/json_fwd.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace stream_rules {

// The row menu's values, in menu order.
enum class RowAction { pause, resume, changeCadence, stop };

// "health" "needs-attention" (exactly): the page lists failed and paused streams only.
bool needsAttention(const QString& health);
// "FAILED,PAUSED" when the page needs attention, else "ACTIVE,PAUSED".
QString statusFilter(const QString& health);
// "System alerts"; "Sources I'm watching" without a provider; else the provider's label and
// " — what I'm watching".
QString pageTitle(const QString& provider, const QString& health);

// The source with any user name and password taken out of an address that has a scheme and a
// host ("rtsp://cam:secret@10.0.0.5/bay" -> "rtsp://10.0.0.5/bay"); any other text as it is.
QString shownSource(const QString& source);
// The trimmed shown source, with "@" before a Twitter or Instagram handle and "r/" before a
// Reddit community that lack them.
QString formattedSource(InputStreamProvider provider, const QString& source);
// The label, " — " and the display name or the formatted source; else the name, else the label.
QString focalHeading(const InputStreamRow& row);

// The lower-cased texts a search matches: the heading, the provider's label, the shown source.
struct SearchKeys {
    QString heading;
    QString label;
    QString source;
};
SearchKeys searchKeys(const InputStreamRow& row);
// The search text as it is matched: trimmed and lower-cased.
QString searchNeedle(const QString& text);
// Empty needle matches every row.
bool matches(const SearchKeys& keys, const QString& needle);

// "Push, real-time", "Checking every 6 hours", "On a schedule", ...
QString cadenceLine(const InputStreamRow& row);
// The five choices: 15, 30, 60, 360 and 1440 minutes with their labels.
QList<QPair<int, QString>> cadenceChoices();
// A choice's label; "Every <n> min" for a number that is no choice.
QString cadenceChoiceLabel(int minutes);
// The cadence a change starts from: the row's, else 60.
int currentCadence(const InputStreamRow& row);

// The menu's items by status and kind; none for an archived row.
QList<RowAction> rowActions(const InputStreamRow& row);
QString rowActionLabel(RowAction action);

// The status chip: "Watching", "Paused", "Failing", "Stopped" and their tones (ElegantTone).
QString statusLabel(InputStreamRowStatus status);
int statusTone(InputStreamRowStatus status);
// "Watching: <name>", or "Anchored to a subject" without a name.
QString anchorText(const std::optional<QString>& subjectName);
// The detail grid's rows: label and value.
QList<QPair<QString, QString>> detailRows(const InputStreamRow& row);

// The distinct rule ids bound over the rows; the link shows only when a tracking row exists
// and the count is above zero.
int boundRuleCount(const QList<InputStreamRow>& rows);
bool showsRulesLink(const QList<InputStreamRow>& rows);
// "watch:<provider>" for the providers that have a watching scope; none for the others.
std::optional<QString> watchingScopeKey(const QString& provider);
// "/decisions?scope=<key>", or "/decisions" without a key.
QString rulesLocation(const QString& provider);

// One row as the assistant is told it, and the counts of the list.
Json snapshotItem(const InputStreamRow& row);
std::optional<QString> snapshotSummary(const QList<InputStreamRow>& rows);

} // namespace stream_rules
