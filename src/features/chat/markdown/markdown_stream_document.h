#pragma once
// The document of one message while its reply streams: chunks are appended to the source and,
// at most once per frame, only the open block at the end is parsed and built again; the
// blocks before it keep their parse and layout.
#include "features/chat/markdown/markdown_document.h"
#include "features/chat/markdown/markdown_held_text.h"

#include <QObject>
#include <QTextDocument>
#include <memory>

class FrameScheduler;
class CodeHighlighter;

class MarkdownStreamDocument : public QObject {
    Q_OBJECT
public:
    // frames: whose frames the chunks wait for; none: the next turn of the event loop.
    explicit MarkdownStreamDocument(MarkdownStyle style, std::shared_ptr<FrameScheduler> frames, QObject* parent = nullptr);
    // Chunks appended from now on wait for these frames.
    void setFrames(std::shared_ptr<FrameScheduler> frames);
    ~MarkdownStreamDocument() override;

    // The document with all of the text (what is held for the last line goes in first).
    QTextDocument* document()
    {
        commitHeld();
        return &m_doc;
    }
    // The document as laid out, without the text held for the last line.
    QTextDocument* laidOut() { return &m_doc; }
    const QString& source() const { return m_source; }
    void setText(const QString& text);     // renders now
    void appendChunk(const QString& chunk); // renders after the frame (at once after a frame shown or at a frame tick)
    void flush();                           // renders pending chunks now
    void setStyle(const MarkdownStyle& style); // renders now with the new style
    // Takes the style for the next render without rendering now (while the owner is made).
    void setStyleForNextRender(const MarkdownStyle& style);
    bool hasPending() const { return m_pending; }
    // Lays the document out at a new width: a growing paragraph laid out in pieces (each of
    // which begins a line) is joined first.
    void setTextWidth(qreal width);
    // Whether a growing last paragraph may be laid out in pieces (see MarkdownIncrementalBuild);
    // not allowing it joins the pieces at once.
    void setPiecesAllowed(bool allowed);
    bool inPieces() const { return m_build.inPieces(); }
    // The first top-level block the last render rebuilt (0: the whole document).
    int lastRebuiltFrom() const { return m_lastRebuiltFrom; }
    // Where in the source the last render began to parse (0: the whole source).
    qsizetype lastParsedFrom() const { return m_lastParsedFrom; }
    // The first document position the last render changed (-1: it changed nothing); what lies
    // before it kept its layout and looks as before.
    int lastChangedFrom() const { return m_lastChangedFrom; }
    // Text added to the last line that the document does not hold yet (drawn after the line),
    // whether the last render only added to it, and putting it into the document, which any
    // reader of the document's text or layout needs first.
    const MarkdownHeldText& held() const { return m_build.held(); }
    bool lastRenderHeld() const { return m_build.lastHeld(); }
    void commitHeld() { m_build.commitHeld(&m_doc); }

signals:
    void rendered();

private:
    QTextDocument m_doc;
    MarkdownStyle m_style;
    std::shared_ptr<FrameScheduler> m_frames;
    CodeHighlighter* m_highlighter = nullptr;
    QString m_source;
    MarkdownIncrementalBuild m_build;
    int m_lastRebuiltFrom = 0;
    qsizetype m_lastParsedFrom = 0;
    int m_changedFrom = -1;      // during a render
    int m_lastChangedFrom = -1;
    bool m_pending = false;
    bool m_rendersHeld = false;  // rendered during this end-of-frame work: the next waits a frame
    bool m_grewOnly = false;  // only chunks were appended since the last render
    bool m_piecesAllowed = true;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
