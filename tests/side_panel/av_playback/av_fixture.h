#pragma once

// What the audio, video and tool-set tests share: a fake panel player, stub executables and a
// way to run a task to its end and read how it failed.

#include "features/side_panel/av/panel_media_player.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <chrono>
#include <exception>
#include <optional>

namespace av_test {

// A player the test drives: it records what the artifact asks and reports what the test says.
class FakeMediaPlayer final : public PanelMediaPlayer {
public:
    QUrl source;
    int sources = 0; // how often a source was set
    QString localFile;
    QList<double> speeds;
    QList<double> volumes;
    int plays = 0;
    int pauses = 0;
    QList<qint64> seeks;
    QObject* output = nullptr;

    void setSource(const QUrl& url) override
    {
        source = url;
        ++sources;
        reportStatus(Status::Loading);
    }
    void play() override
    {
        ++plays;
        reportPlaying(true);
    }
    void pause() override
    {
        ++pauses;
        reportPlaying(false);
    }
    void seek(std::chrono::milliseconds position) override
    {
        seeks << position.count();
        reportPosition(position);
    }
    void setVideoOutput(QObject* item) override { output = item; }
    void setLocalFile(const QString& path) override
    {
        localFile = path;
        reportStatus(Status::Loading);
    }
    void setSpeed(double rate) override { speeds << rate; }
    void setVolume(double volume) override { volumes << volume; }

    void becomeReady(std::optional<std::chrono::milliseconds> duration = std::nullopt)
    {
        reportDuration(duration);
        reportStatus(Status::Ready);
    }
    void fail(media_failure::Kind kind = media_failure::Kind::Other) { reportFailure(kind); }
    void at(std::chrono::milliseconds position) { reportPosition(position); }
    void buffering() { reportStatus(Status::Buffering); }
};

// A shell script at dir/name that runs `body` (made executable).
inline QString writeStub(const QString& dir, const QString& name, const QByteArray& body)
{
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Both programs in the folder, answering "-version"; each run is noted in `log` when given.
inline void writeToolStubs(const QString& dir, const QString& log = {})
{
    const QByteArray note = log.isEmpty() ? QByteArray() : "echo \"$0 $*\" >> '" + log.toUtf8() + "'\n";
    writeStub(dir, QStringLiteral("ffmpeg"), note + "exit 0");
    writeStub(dir, QStringLiteral("ffprobe"), note + "exit 0");
}

// The text of the exception a task ends with; empty when it succeeds. (QCoro::waitFor on a task
// that throws never returns: the exception is caught inside.)
template<typename T>
QString failureOf(QCoro::Task<T> task)
{
    QString failure;
    auto run = [](QCoro::Task<T> awaited, QString* out) -> QCoro::Task<void> {
        try {
            co_await std::move(awaited);
        } catch (const std::exception& e) {
            *out = QString::fromUtf8(e.what());
        }
    };
    QCoro::waitFor(run(std::move(task), &failure));
    return failure;
}

} // namespace av_test
