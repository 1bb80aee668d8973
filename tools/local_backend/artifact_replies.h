#pragma once

// What the scripted chat reply borrows from the artifact and run endpoints: the events of a
// turn that writes a document, and runs that go on after their stream.

#include <QByteArray>
#include <QList>
#include <QString>

#include <string>

namespace local_artifacts {
// The tool call that starts writing a document and the artifact it makes, as event lines; the
// document is served from `origin` (the AI service's "http://host:port").
QList<QByteArray> documentEvents(int turn, const QString& origin);
std::string documentAnswer();
// The run of the conversation counts as active on the server for this long.
void markRunActive(const QString& conversationId, int forMs);
} // namespace local_artifacts
