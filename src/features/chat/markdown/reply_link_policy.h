#pragma once
// Which app pages a link in assistant text may open. The text is outside input: it can name
// any path of the app (the account deletion page, the developer pages), so a link is followed
// inside the app only when it is a record's link, the kind a link card shows as that record
// ("/tasks/<id>", "/goals/<id>", "/team/member/<id>" and the others), with its query and
// fragment dropped. Any other link is no app route; an http(s) address may still open outside.
#include <QString>

#include <optional>

// The path to follow for a record link, or none.
std::optional<QString> replyRecordRoute(const QString& link);

// The one line that says a link was not followed: an app path without its query, or only the
// scheme of anything else (a script or data link carries its payload after it).
void logDroppedReplyLink(const char* tag, const QString& link);
