#pragma once

// What the side panel shows. Every content has a constant kind word and a fingerprint that
// names its present state (the chat sends the open one with each turn); the editable ones can
// also be serialised, flushed and saved, and carry a dirty flag.
//
// Artifacts are plain objects: they make no requests and reach no shared service, so a buffer
// for a large file can be built on a worker thread (without a parent) and handed to the UI
// thread with moveToThread before it is used there.

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class Artifact : public QObject {
    Q_OBJECT
public:
    ~Artifact() override;

    virtual QString kind() const = 0;
    virtual QString fingerprint() const = 0;
    // The panel was shown (true) or hidden; nothing happens here.
    virtual void onVisibilityChanged(bool visible);
    // Releases what the artifact holds and drops its listeners; called once, when the
    // artifact leaves the panel. Nothing is notified afterwards.
    virtual void dispose();
    bool isDisposed() const { return m_disposed; }

Q_SIGNALS:
    // The content, its dirty flag or anything shown of it changed.
    void changed();

protected:
    explicit Artifact(QObject* parent = nullptr);
    void notify();

private:
    bool m_disposed = false;
};

// The base of the contents the user can change and save in place.
class EditableArtifact : public Artifact {
    Q_OBJECT
public:
    bool isDirty() const { return m_dirty; }
    const std::optional<QByteArray>& originalBytes() const { return m_originalBytes; }

    // Sets the flag and notifies, when not dirty yet.
    void markDirty();
    // Replaces the original bytes when new ones are given (also on a clean artifact), then
    // clears the flag and notifies when it was dirty.
    void markClean(std::optional<QByteArray> newOriginalBytes = std::nullopt);
    // Replaces the original bytes and leaves the flag alone: what a save sent while edits made
    // during it are still unsaved.
    void keepOriginalBytes(QByteArray bytes) { m_originalBytes = std::move(bytes); }
    // Completes when the content is ready to serialise; at once, unless a kind must render first.
    virtual QCoro::Task<void> flush();
    virtual QByteArray serialize() const = 0;
    // SHA-256 of the serialised bytes as 64 lower-case hex digits.
    QString fingerprint() const override;

protected:
    explicit EditableArtifact(std::optional<QByteArray> originalBytes, QObject* parent = nullptr);

private:
    std::optional<QByteArray> m_originalBytes;
    bool m_dirty = false;
};

namespace artifact_digest {
// SHA-256 of the bytes as 64 lower-case hex digits.
QString sha256Hex(QByteArrayView bytes);
} // namespace artifact_digest
