#pragma once

// The attachments of the message being written, in staging order. Whoever makes it (the chat
// view, the composer host, an input bar) owns it. Listeners hear of every real change at once.

#include "models/attachment.h"

#include <QList>
#include <QObject>
#include <QString>

class AttachmentStagingController : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(bool hasActiveUploads READ hasActiveUploads NOTIFY changed)
public:
    explicit AttachmentStagingController(QObject* parent = nullptr);

    // Appends (a repeated id is not checked).
    void add(const Attachment& attachment);
    // Replaces the first attachment with that id; an unknown id changes nothing.
    void update(const QString& id, const Attachment& attachment);
    // Removes every attachment with that id; notifies only when one went.
    Q_INVOKABLE void remove(const QString& id);
    Q_INVOKABLE void clear();

    // A copy: later changes do not show in it.
    QList<Attachment> attachments() const { return m_attachments; }
    int count() const { return static_cast<int>(m_attachments.size()); }
    // True while any attachment is pending or uploading; a send waits for these.
    bool hasActiveUploads() const;

Q_SIGNALS:
    void changed();

private:
    QList<Attachment> m_attachments;
};
