#pragma once

// What the scripted chat reply borrows from the artifact endpoints: the events of a turn that
// writes a document.

#include <QByteArray>
#include <QList>
#include <QString>

class LocalBackend;

#include <string>
#include <vector>

namespace local_artifacts {
// The documents a turn wrote: a markdown plan and a CSV budget, filed in the library so the
// panel can save them in place (the library of `backend`), each bound to the conversation with a signed storage link on
// "localhost" (of the service at `port`) that has already run out, as links do by the time
// they are opened. The events are the tool call that writes them and the artifacts they make;
// the artifacts go into the conversation's history too.
struct WrittenArtifact {
    std::string artifactId;
    std::string kind;
    std::string fileName;
    std::string downloadUrl;
    std::string fingerprint;
};
struct WrittenDocument {
    QList<QByteArray> events;
    std::vector<WrittenArtifact> artifacts;
};
WrittenDocument writeDocument(LocalBackend& backend, int turn, int port);
std::string documentAnswer();
} // namespace local_artifacts
