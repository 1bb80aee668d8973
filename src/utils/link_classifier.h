#pragma once

#include <QString>

#include <optional>

// How a link in a chat message is shown: the thirteen entity kinds, the file kinds, external.
enum class LinkKind {
    task, goal, decision, note, subject, strategy, report, inputStream, playbook, contact, calendarEvent,
    teamMember, broadcast,
    image, video, pdf, doc, spreadsheet,
    external,
};

struct LinkClassification {
    LinkKind kind = LinkKind::external;
    std::optional<QString> entityId;
    std::optional<QString> fileName;
    std::optional<QString> extension; // lower case
};

LinkClassification classifyLink(const QString& link);
// A signed download link: its query has "sig", or both "exp" and "uid".
bool isSignedExpiringUrl(const QString& url);
// Whether a URL's host is this machine ("localhost" or a loopback address): plain http and ws
// are allowed only there, for the local and development services.
bool isLoopbackHost(const QString& host);
