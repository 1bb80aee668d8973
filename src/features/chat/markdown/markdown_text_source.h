#pragma once
// A text that a markdown item shows without it passing through QML: a streaming reply grows
// many times a second, and every QML string property it went through copied it into the
// script engine (whose collector then ran about once an update on a long reply).
#include "utils/frame_scheduler.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class MarkdownTextSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A text source is made by the view that owns the text.")
public:
    using QObject::QObject;
    const QString& markdownText() const { return m_markdownText; }
    // The frames the text's growth is rendered at (those of the root that made the source);
    // none for a source made without one, whose items render at the next turn of the loop.
    std::shared_ptr<FrameScheduler> frames() const { return m_frames ? m_frames() : nullptr; }

protected:
    void setFrames(FrameSchedulerSource frames) { m_frames = std::move(frames); }
    // Sets the text and tells the items that show it, when it changed.
    void setMarkdownText(const QString& text)
    {
        if (text == m_markdownText) return;
        m_markdownText = text;
        Q_EMIT markdownTextChanged();
    }

Q_SIGNALS:
    void markdownTextChanged();

private:
    QString m_markdownText;
    FrameSchedulerSource m_frames;
};
