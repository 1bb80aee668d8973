#pragma once

// What the scripted chat reply borrows from the artifact and run endpoints: the events of a
// turn that writes a document, and runs that go on after their stream.

#include <QByteArray>
#include <QList>
#include <QString>

#include <string>

namespace local_artifacts {
// A document a turn wrote: the tool call that starts writing it and the artifact it makes, as
// event lines, and the artifact's names, so the conversation can keep it bound. The document
// is served from `origin` (the AI service's "http://host:port").
struct WrittenDocument {
    QList<QByteArray> events;
    std::string artifactId;
    std::string fileName;
    std::string downloadUrl;
};
WrittenDocument writeDocument(int turn, const QString& origin);
std::string documentAnswer();
// The run of the conversation counts as active on the server for this long.
void markRunActive(const QString& conversationId, int forMs);
} // namespace local_artifacts
