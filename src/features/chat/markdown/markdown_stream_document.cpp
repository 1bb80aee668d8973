#include "features/chat/markdown/markdown_stream_document.h"

#include "utils/frame_scheduler.h"
#include "features/chat/markdown/code_highlighter.h"

#include <QTextBlock>
#include <QTextLayout>

MarkdownStreamDocument::MarkdownStreamDocument(MarkdownStyle style, std::shared_ptr<FrameScheduler> frames, QObject* parent)
    : QObject(parent), m_style(std::move(style)), m_frames(std::move(frames)) {
    // The text is built, never edited by the user: an undo history would only keep every
    // rebuilt tail of a streaming reply.
    m_doc.setUndoRedoEnabled(false);
    m_highlighter = new CodeHighlighter(&m_doc);
    // Each block keeps its shaped glyphs once laid out: painting the text again (every frame
    // while a reply streams) then draws them instead of shaping every visible paragraph anew.
    // The signal comes before the layout of what changed (and only once the document has one).
    m_doc.documentLayout();
    connect(&m_doc, &QTextDocument::contentsChange, this, [this](int from, int, int added) {
        m_changedFrom = m_changedFrom < 0 ? from : qMin(m_changedFrom, from);
        for (QTextBlock b = m_doc.findBlock(from); b.isValid() && b.position() <= from + added; b = b.next()) {
            if (QTextLayout* layout = b.layout()) layout->setCacheEnabled(true);
        }
    });
}

MarkdownStreamDocument::~MarkdownStreamDocument() { *m_alive = false; }

void MarkdownStreamDocument::setFrames(std::shared_ptr<FrameScheduler> frames)
{
    if (frames) m_frames = std::move(frames);
}

void MarkdownStreamDocument::setText(const QString& text) {
    m_source = text;
    m_grewOnly = false;
    m_pending = true;
    flush();
}

void MarkdownStreamDocument::appendChunk(const QString& chunk) {
    if (chunk.isEmpty()) return;
    m_source += chunk;
    if (!m_frames) m_frames = std::make_shared<TimerFrameScheduler>();
    // Text that comes at the frame clock's tick (where the transcript announces a streaming
    // reply's growth, once a frame) is rendered at once, for the frame that tick leads to.
    if (m_frames->phase() == FrameScheduler::Phase::frameTick) {
        m_pending = true;
        flush();
        return;
    }
    if (m_pending) return;  // one rebuild per frame, however many chunks arrive
    m_pending = true;
    std::weak_ptr<bool> alive = m_alive;
    // Text that comes while a frame's end-of-frame work runs (a streaming reply's transcript
    // announces its growth there, once a frame) is rendered at once, for the frame about to be
    // built, instead of first waiting for a frame of its own; what comes after it, until the
    // next frame has been shown, waits for that frame as always.
    if (!m_rendersHeld && m_frames->phase() == FrameScheduler::Phase::postFrame) {
        flush();
        m_rendersHeld = true;
        m_frames->addPostFrameCallback([this, alive] {
            if (!alive.lock() || !*alive.lock()) return;
            m_rendersHeld = false;
            flush();
        });
        return;
    }
    m_frames->addPostFrameCallback([this, alive] {
        if (alive.lock() && *alive.lock()) flush();
    });
}

void MarkdownStreamDocument::flush() {
    if (!m_pending) return;
    m_pending = false;
    m_changedFrom = -1;
    m_lastRebuiltFrom = m_build.update(&m_doc, m_source, m_style, m_grewOnly, m_piecesAllowed);
    m_lastParsedFrom = m_build.lastParsedFrom();
    // From the start of the block the change is in: text added to a block lays the whole block
    // out again.
    m_lastChangedFrom = m_changedFrom < 0 ? -1 : m_doc.findBlock(m_changedFrom).position();
    m_grewOnly = true;
    emit rendered();
}

void MarkdownStreamDocument::setTextWidth(qreal width) {
    if (m_doc.textWidth() == width) return;
    m_build.joinPieces(&m_doc);
    m_doc.setTextWidth(width);
}

void MarkdownStreamDocument::setPiecesAllowed(bool allowed) {
    m_piecesAllowed = allowed;
    if (!allowed) m_build.joinPieces(&m_doc);
}

void MarkdownStreamDocument::setStyle(const MarkdownStyle& style) {
    m_style = style;
    m_build.reset();
    m_pending = true;
    flush();
}

void MarkdownStreamDocument::setStyleForNextRender(const MarkdownStyle& style) {
    m_style = style;
    m_build.reset();
}
