#pragma once

// The document a full-page editor edits, as the editor's frame sees it: whether there are
// unsaved changes, a signal after every change of the document (repeating the flag even when
// it did not move), saving to the source and dropping the unsaved changes.
//
// ManuscriptEditorSession edits the very markdown buffer the side panel holds, so a save is the
// panel's save in place (lease and expected hash) and a discard puts the last saved text back
// into that buffer. The panel owns the buffer and may replace or dispose it at any time: the
// session holds it weakly and never disposes it.

#include <QCoroTask>
#include <QObject>
#include <QPointer>

class ArtifactPanelController;
class MarkdownBuffer;

class EditorSessionContract : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isDirty() const = 0;
    // Writes the document to its source; fails with the source's error.
    virtual QCoro::Task<void> save() = 0;
    // Drops the unsaved changes.
    virtual QCoro::Task<void> discard() = 0;

Q_SIGNALS:
    // The dirty flag after every change of the edited document.
    void dirtySignal(bool dirty);
};

class ManuscriptEditorSession : public EditorSessionContract {
    Q_OBJECT
public:
    ManuscriptEditorSession(MarkdownBuffer* buffer, ArtifactPanelController* controller, QObject* parent = nullptr);
    ~ManuscriptEditorSession() override;

    // Out of line: the types are only declared here.
    MarkdownBuffer* buffer() const;
    ArtifactPanelController* controller() const;

    // The buffer's flag; false once the buffer is gone.
    bool isDirty() const override;
    // The panel's save in place. Refused (a state error, nothing sent) when the panel no longer
    // holds this session's buffer: the save would otherwise write whatever the panel shows now.
    QCoro::Task<void> save() override;
    // The buffer back to its last saved text (nothing when the buffer is gone).
    QCoro::Task<void> discard() override;
    // Stops listening to the buffer; nothing is signalled afterwards. The buffer stays.
    void dispose();

private:
    void onBufferChanged();

    QPointer<MarkdownBuffer> m_buffer;
    QPointer<ArtifactPanelController> m_controller;
    QMetaObject::Connection m_listener;
    bool m_disposed = false;
};
