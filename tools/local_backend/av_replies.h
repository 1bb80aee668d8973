#pragma once

// What the scripted chat reply borrows from the audio and video area: the events of a turn that
// makes a narration and a short video (both served from the fixtures), and its answer.

#include <QByteArray>
#include <QList>
#include <QString>

#include <string>
#include <vector>

namespace local_av {
struct MediaArtifact {
    std::string artifactId;
    std::string kind; // "audio" or "video"
    std::string fileName;
    std::string downloadUrl;
};
struct MediaTurn {
    QList<QByteArray> events;
    std::vector<MediaArtifact> artifacts;
};
// origin: "http://127.0.0.1:<port>" of the service that serves "/local-media/av/...".
MediaTurn makeMedia(int turn, const std::string& origin);
std::string mediaAnswer();
// Whether a turn's command asks for a narration or a video.
bool asksForMedia(const std::string& command);

// The download host's tool set for "linux-x64": two scripts named "ffmpeg" and "ffprobe" that
// hand their arguments to Debian's programs, with their real sums and sizes, and a notice.
QByteArray toolScript(const QString& name);
QByteArray toolManifest(const QString& origin);
} // namespace local_av
