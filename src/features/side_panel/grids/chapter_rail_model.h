#pragma once

// What the chapter rail beside a markdown document knows: the chapters of the text (parsed at
// once, then again 300 ms after the last change), the chapter that holds the caret while the
// user edits, whether the list fits beside the document, and where to scroll for a chapter.
// The view lays out; this decides.

#include "features/side_panel/grids/manuscript_toc.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <memory>
#include <optional>

class Clock;
class MarkdownBuffer;

class ChapterRailModel : public QObject {
    Q_OBJECT
    // The MarkdownBuffer followed; another one moves the listener, forgets the mark and parses.
    Q_PROPERTY(QObject* artifact READ artifactObject WRITE setArtifactObject NOTIFY artifactChanged)
    // The editor (true) or the read view.
    Q_PROPERTY(bool editable READ editable WRITE setEditable NOTIFY editableChanged)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged)
    // { title, offset } per chapter.
    Q_PROPERTY(QVariantList chapters READ chapterRows NOTIFY chaptersChanged)
    Q_PROPERTY(int chapterCount READ chapterCount NOTIFY chaptersChanged)
    // -1: none marked.
    Q_PROPERTY(int activeIndex READ activeIndexValue NOTIFY activeIndexChanged)
    Q_PROPERTY(bool showsChapterList READ showsChapterList NOTIFY layoutChanged)
    Q_PROPERTY(double documentWidth READ documentWidth NOTIFY layoutChanged)
    // The buffer's live text and caret, for the views inside the rail.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(int caret READ caret NOTIFY textChanged)
    // The family the editor's monospace stack resolves to here.
    Q_PROPERTY(QString editorFamily READ editorFamily CONSTANT)
public:
    static constexpr int kDebounceMs = 300;
    static constexpr double kSidebarWidth = 208;
    static constexpr double kMinWidthForList = 720;
    // The editor's face and metrics (the document sheet's insets are in documentInteriorWidth).
    static constexpr int kEditorPixelSize = 16;
    static constexpr double kEditorLineHeight = 1.7;

    // Made by the controller of the view that shows it; its re-parse waits on clock.
    explicit ChapterRailModel(Clock& clock, QObject* parent = nullptr);
    ~ChapterRailModel() override;

    QObject* artifactObject() const;
    void setArtifactObject(QObject* artifact);
    void setArtifact(MarkdownBuffer* buffer);
    bool editable() const { return m_editable; }
    void setEditable(bool editable);
    double availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(double width);

    const QList<ManuscriptChapterHeading>& chapters() const { return m_chapters; }
    QVariantList chapterRows() const;
    int chapterCount() const { return int(m_chapters.size()); }
    std::optional<int> activeIndex() const { return m_activeIndex; }
    int activeIndexValue() const { return m_activeIndex.value_or(-1); }
    bool showsChapterList() const;
    double documentWidth() const;
    // The width of the text inside the document sheet; none when there is no room.
    std::optional<double> documentInteriorWidth() const;

    // Marks the chapter and moves there: in the read view by the chapter's share of the text
    // (scrollExtent × offset ÷ length), in the editor by putting the caret at the heading and
    // measuring the text before it. Asks the view through scrollRequested; nothing for an index
    // outside the chapters, and no scroll while the view has no scroll extent to move in.
    Q_INVOKABLE void navigate(int index, double scrollExtent, bool scrollAttached = true);
    // The editor's y for a text offset: the laid-out height of the text before it plus the
    // sheet's top insets (72); none for an empty text or no interior width.
    std::optional<double> estimateEditorScrollY(int offset) const;
    // The editor's font as the view resolves it: the monospace stack, 16 px.
    static QFont editorFont();
    static QString editorFamily();

    QString text() const;
    int caret() const;
    // The editor's edits: the whole text, and the caret's moves.
    Q_INVOKABLE void setText(const QString& text);
    Q_INVOKABLE void setCaret(int position);

Q_SIGNALS:
    void artifactChanged();
    void editableChanged();
    void layoutChanged();
    void chaptersChanged();
    void activeIndexChanged();
    // The view animates its scroll to y (already clamped to 0..extent) over 320 ms.
    void scrollRequested(double y);
    void textChanged();

private:
    void onControllerChanged();
    void recompute();
    void syncActiveFromCursor();
    void setActive(std::optional<int> index);
    void scheduleRecompute();
    void detachBuffer();

    Clock& m_clock;
    QPointer<MarkdownBuffer> m_buffer;
    QMetaObject::Connection m_listener;
    bool m_editable = false;
    double m_availableWidth = 0;
    QList<ManuscriptChapterHeading> m_chapters;
    std::optional<int> m_activeIndex;
    // Moves on with every change and with a new buffer; a pending re-parse of another value is
    // dropped.
    quint64 m_debounce = 0;
    // The text revision the chapters were last scheduled for: a caret move parses nothing.
    quint64 m_parsedRevision = 0;
};
