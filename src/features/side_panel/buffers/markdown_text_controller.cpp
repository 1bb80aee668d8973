/*
 * Holds a text and its selection, keeping positions inside the text and updating text, revision
 * and selection before changed goes out, so that a listener reads a consistent state.
 */
#include "features/side_panel/buffers/markdown_text_controller.h"

#include <algorithm>

MarkdownTextController::MarkdownTextController(QString text, QObject* parent)
    : QObject(parent)
    , m_text(std::move(text))
{
}

int MarkdownTextController::clamp(int position) const
{
    // The text's length is itself a valid position: the cursor may stand after the last character.
    return std::clamp(position, 0, int(m_text.size()));
}

void MarkdownTextController::setText(const QString& text)
{
    if (text == m_text) return;
    m_text = text;
    ++m_textRevision;
    m_selectionStart = clamp(m_selectionStart);
    m_selectionEnd = clamp(m_selectionEnd);
    Q_EMIT changed();
}

void MarkdownTextController::replace(int start, int end, const QString& text)
{
    // On "hello", replace(9, 2, "y") gives from 2 and to 5, so the text becomes "hey" with the
    // cursor at 3.
    int from = clamp(std::min(start, end));
    int to = clamp(std::max(start, end));
    m_text.replace(from, to - from, text);
    ++m_textRevision;
    m_selectionStart = m_selectionEnd = from + int(text.size());
    Q_EMIT changed();
}

void MarkdownTextController::reserveForEdits()
{
    // Room for a good run of typing; past it the text grows as any string does, by doubling.
    constexpr qsizetype kRoom = 64 * 1024;
    m_text.reserve(m_text.size() + kRoom);
}

void MarkdownTextController::setSelection(int start, int end)
{
    start = clamp(start);
    end = clamp(end);
    if (start == m_selectionStart && end == m_selectionEnd) return;
    m_selectionStart = start;
    m_selectionEnd = end;
    Q_EMIT changed();
}
