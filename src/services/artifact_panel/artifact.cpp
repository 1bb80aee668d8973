/*
 * Keeps the disposed flag, the dirty flag and the original bytes behind the panel's contents.
 * markDirty and markClean announce a change of the flag through notify, which falls silent after
 * dispose.
 */
#include "services/artifact_panel/artifact.h"

#include <QCryptographicHash>

Artifact::Artifact(QObject* parent)
    : QObject(parent)
{
}

Artifact::~Artifact() = default;

void Artifact::onVisibilityChanged(bool visible)
{
    Q_UNUSED(visible);
}

void Artifact::dispose()
{
    if (m_disposed) return;
    m_disposed = true;
    // Drops every listener of changed; one connected later hears nothing either, because notify
    // checks the flag.
    disconnect(this, &Artifact::changed, nullptr, nullptr);
}

void Artifact::notify()
{
    if (!m_disposed) Q_EMIT changed();
}

EditableArtifact::EditableArtifact(std::optional<QByteArray> originalBytes, QObject* parent)
    : Artifact(parent)
    , m_originalBytes(std::move(originalBytes))
{
}

void EditableArtifact::markDirty()
{
    if (m_dirty) return;
    m_dirty = true;
    notify();
}

void EditableArtifact::markClean(std::optional<QByteArray> newOriginalBytes)
{
    // Stored before the notification, so listeners already read the new bytes.
    if (newOriginalBytes) m_originalBytes = std::move(newOriginalBytes);
    if (!m_dirty) return;
    m_dirty = false;
    notify();
}

QCoro::Task<void> EditableArtifact::flush()
{
    co_return;
}

QString EditableArtifact::fingerprint() const
{
    // Serialises the whole content on each call, so the result follows edits whatever the dirty
    // flag says.
    return artifact_digest::sha256Hex(serialize());
}

namespace artifact_digest {

QString sha256Hex(QByteArrayView bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace artifact_digest
