#pragma once
// The document of one message while its reply streams: chunks are appended to the source and
// the document is rebuilt at most once per frame.
#include "widgets/chat/markdown/markdown_document.h"

#include <QObject>
#include <QTextDocument>
#include <memory>

class FrameScheduler;
class CodeHighlighter;

class MarkdownStreamDocument : public QObject {
    Q_OBJECT
public:
    explicit MarkdownStreamDocument(MarkdownStyle style, std::shared_ptr<FrameScheduler> frames, QObject* parent = nullptr);
    ~MarkdownStreamDocument() override;

    QTextDocument* document() { return &m_doc; }
    const QString& source() const { return m_source; }
    void setText(const QString& text);     // renders now
    void appendChunk(const QString& chunk); // renders after the frame
    void flush();                           // renders pending chunks now
    bool hasPending() const { return m_pending; }

signals:
    void rendered();

private:
    QTextDocument m_doc;
    MarkdownStyle m_style;
    std::shared_ptr<FrameScheduler> m_frames;
    CodeHighlighter* m_highlighter = nullptr;
    QString m_source;
    bool m_pending = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
