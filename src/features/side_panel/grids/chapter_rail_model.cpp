/*
 * Follows the text controller of one markdown buffer and turns its text into chapters, a marked
 * chapter and scroll targets. A change signal from the controller is passed on at once as text and
 * caret; a new text revision also starts a delayed re-parse, and in the editor the mark follows
 * the caret without waiting. Going to a chapter runs the other way: the chapter is marked, the
 * caret moves when the rail is editable, and the view is asked to scroll. Chapter offsets belong
 * to the last parse and can lag behind the live text until the pending re-parse has run.
 */
#include "features/side_panel/grids/chapter_rail_model.h"

#include "features/side_panel/grids/fixed_pitch_wrap.h"

#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/side_panel/buffers/markdown_text_controller.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QFontInfo>
#include <QTextLayout>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace {

// The sheet takes the document's width less 24 at each side, up to 800, and its text loses another
// 56 at each side, so a line of text is at most 800 - 112 = 688 wide.
constexpr double kRailSheetOuterInset = 24;
constexpr double kRailSheetMaxWidth = 800;
constexpr double kRailSheetInnerSides = 112; // 56 at each side
constexpr double kRailSheetTop = 72;         // 24 outer and 48 inner

// Waits, then runs the work only if its ticket is still the newest. With changes at 0 and 200 ms,
// the first wait ends at 300 ms, finds ticket 2 in place of 1 and stops; the second parses at 500
// ms.
QCoro::Task<void> railAfterDebounce(Clock& clock, QPointer<ChapterRailModel> rail, quint64 ticket, const quint64* current,
                                std::function<void()> run)
{
    co_await clock.delay(std::chrono::milliseconds(ChapterRailModel::kDebounceMs), rail.data());
    // The rail must be tested first: current points at a member of the model, so reading it after
    // the model is gone would touch freed memory.
    if (!rail || *current != ticket) co_return;
    run();
}

} // namespace

ChapterRailModel::ChapterRailModel(Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
{
}

ChapterRailModel::~ChapterRailModel()
{
    // A pending re-parse sees the model gone through its QPointer; the listener goes here.
    detachBuffer();
}

QObject* ChapterRailModel::artifactObject() const { return m_buffer.data(); }

// An object of another type casts to null, which detaches the rail.
void ChapterRailModel::setArtifactObject(QObject* artifact) { setArtifact(qobject_cast<MarkdownBuffer*>(artifact)); }

void ChapterRailModel::setArtifact(MarkdownBuffer* buffer)
{
    if (buffer == m_buffer) return;
    detachBuffer();
    m_buffer = buffer;
    if (buffer && buffer->textController()) {
        m_listener = connect(buffer->textController(), &MarkdownTextController::changed, this, &ChapterRailModel::onControllerChanged);
        // The text is parsed right below, so its revision counts as handled; otherwise the first
        // caret move would schedule a needless parse.
        m_parsedRevision = buffer->textController()->textRevision();
    }
    // The old mark is an index into the old buffer's chapters. Clearing it before the parse keeps
    // it from being clamped onto a chapter of the new text.
    setActive(std::nullopt);
    recompute();
    Q_EMIT artifactChanged();
    Q_EMIT textChanged();
}

void ChapterRailModel::detachBuffer()
{
    // Moving the ticket on makes a re-parse still waiting for the old buffer drop itself.
    ++m_debounce;
    QObject::disconnect(m_listener);
    m_listener = {};
}

void ChapterRailModel::setEditable(bool editable)
{
    if (editable == m_editable) return;
    m_editable = editable;
    Q_EMIT editableChanged();
}

void ChapterRailModel::setAvailableWidth(double width)
{
    if (width == m_availableWidth) return;
    m_availableWidth = width;
    Q_EMIT layoutChanged();
}

QString ChapterRailModel::text() const
{
    if (!m_buffer || !m_buffer->textController()) return {};
    return m_buffer->textController()->text();
}

QVariantList ChapterRailModel::chapterRows() const
{
    QVariantList rows;
    rows.reserve(m_chapters.size());
    for (const ManuscriptChapterHeading& chapter : m_chapters) {
        rows.append(QVariantMap{{QStringLiteral("title"), chapter.title}, {QStringLiteral("offset"), chapter.offset}});
    }
    return rows;
}

// At exactly 720 the list shows and leaves 720 - 208 = 512 for the document.
bool ChapterRailModel::showsChapterList() const { return !m_chapters.isEmpty() && m_availableWidth >= kMinWidthForList; }

double ChapterRailModel::documentWidth() const
{
    return showsChapterList() ? m_availableWidth - kSidebarWidth : m_availableWidth;
}

// For an available width of 1000 with the list shown: 1000 - 208 = 792, less 48 is 744, less 112
// is 632. A document width of 160 or less leaves nothing for the text and gives none. The negated
// comparisons turn NaN away too.
std::optional<double> ChapterRailModel::documentInteriorWidth() const
{
    const double width = documentWidth();
    if (!(width > 0)) return std::nullopt;
    const double interior = std::clamp(width - 2 * kRailSheetOuterInset, 0.0, kRailSheetMaxWidth) - kRailSheetInnerSides;
    if (!(interior > 0)) return std::nullopt;
    return interior;
}

int ChapterRailModel::caret() const
{
    return m_buffer && m_buffer->textController() ? m_buffer->textController()->selectionEnd() : 0;
}

void ChapterRailModel::setText(const QString& text)
{
    // Equal text is dropped, so a view that writes back the text it was just given does not start
    // another round of changes.
    if (m_buffer && m_buffer->textController() && text != m_buffer->textController()->text()) m_buffer->textController()->setText(text);
}

void ChapterRailModel::setCaret(int position)
{
    MarkdownTextController* controller = m_buffer ? m_buffer->textController() : nullptr;
    if (controller && (controller->selectionStart() != position || controller->selectionEnd() != position)) {
        controller->setSelection(position, position);
    }
}

void ChapterRailModel::onControllerChanged()
{
    // The caret is told of with the text.
    Q_EMIT textChanged();
    const quint64 revision = m_buffer && m_buffer->textController() ? m_buffer->textController()->textRevision() : 0;
    // Comparing revisions rather than texts keeps a caret move cheap on a long manuscript.
    if (revision != m_parsedRevision) {
        m_parsedRevision = revision;
        scheduleRecompute();
    }
    if (m_editable) syncActiveFromCursor();
}

void ChapterRailModel::scheduleRecompute()
{
    const quint64 ticket = ++m_debounce;
    // The lambda holds a bare this; that holds up because it runs only after the QPointer check
    // that follows the wait.
    detach(railAfterDebounce(m_clock, QPointer<ChapterRailModel>(this), ticket, &m_debounce, [this] { recompute(); }),
           QStringLiteral("[ManuscriptChapterRail] re-parse"));
}

void ChapterRailModel::recompute()
{
    // Whether the list shows depends on there being chapters, so it is read before they are
    // replaced and compared at the end: the first heading typed, or the last one removed, changes
    // the layout.
    const bool listShown = showsChapterList();
    const QList<ManuscriptChapterHeading> parsed = ManuscriptToc::parse(text());
    const bool changedList = parsed != m_chapters;
    m_chapters = parsed;
    // A mark past the end moves to the last chapter: index 4 becomes 2 when three chapters remain,
    // and none when no chapter does.
    if (m_activeIndex && *m_activeIndex >= m_chapters.size()) {
        setActive(m_chapters.isEmpty() ? std::nullopt : std::optional<int>(int(m_chapters.size()) - 1));
    }
    if (changedList) Q_EMIT chaptersChanged();
    if (listShown != showsChapterList()) Q_EMIT layoutChanged();
}

// Finds the last heading at or before the caret; stopping early relies on the chapters being in
// text order. With headings at 0, 500 and 1200, a caret at 700 marks index 1. A caret before the
// first heading clears the mark.
void ChapterRailModel::syncActiveFromCursor()
{
    if (m_chapters.isEmpty() || !m_buffer || !m_buffer->textController()) return;
    const int caret = m_buffer->textController()->selectionEnd();
    if (caret < 0) return;
    std::optional<int> found;
    for (int i = 0; i < m_chapters.size(); ++i) {
        if (m_chapters[i].offset <= caret) found = i;
        else break;
    }
    setActive(found);
}

void ChapterRailModel::setActive(std::optional<int> index)
{
    if (index == m_activeIndex) return;
    m_activeIndex = index;
    Q_EMIT activeIndexChanged();
}

void ChapterRailModel::navigate(int index, double scrollExtent, bool scrollAttached)
{
    if (index < 0 || index >= m_chapters.size()) return;
    setActive(index);
    const QString current = text();
    const int offset = m_chapters[index].offset;
    const double extent = std::max(0.0, scrollExtent);
    if (!m_editable) {
        if (current.isEmpty() || !scrollAttached) return;
        // The share of characters stands in for the share of height: offset 2500 in a text of
        // 10000 with an extent of 4000 asks for y = 1000.
        const double fraction = std::clamp(double(offset) / double(current.size()), 0.0, 1.0);
        Q_EMIT scrollRequested(std::clamp(extent * fraction, 0.0, extent));
        return;
    }
    if (m_buffer && m_buffer->textController()) {
        // The offset is from the last parse and the text may have become shorter since, hence the
        // clamp. The caret moves even when the view cannot scroll.
        const int caret = std::clamp(offset, 0, int(current.size()));
        m_buffer->textController()->setSelection(caret, caret);
    }
    const std::optional<double> y = estimateEditorScrollY(offset);
    if (y && scrollAttached) Q_EMIT scrollRequested(std::clamp(*y, 0.0, extent));
}

QFont ChapterRailModel::editorFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Menlo"), QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"),
                      QStringLiteral("Courier New"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(kEditorPixelSize);
    return font;
}

// QFontInfo reports the family that was matched on this machine, not the one asked for.
QString ChapterRailModel::editorFamily() { return QFontInfo(editorFont()).family(); }

// Counts the wrapped lines up to the offset, paragraph by paragraph, and multiplies by 16 × 1.7 =
// 27.2. Three lines give 3 × 27.2 + 72 = 153.6.
std::optional<double> ChapterRailModel::estimateEditorScrollY(int offset) const
{
    const QString current = text();
    const std::optional<double> width = documentInteriorWidth();
    if (current.isEmpty() || !width) return std::nullopt;
    const int end = std::clamp(offset, 0, int(current.size()));
    // The face the view actually draws with (the first family of the stack installed here).
    QFont font = editorFont();
    font.setFamily(editorFamily());
    const double lineHeight = kEditorPixelSize * kEditorLineHeight;
    qint64 lines = 0;
    QTextLayout layout(QString(), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // Most paragraphs of a manuscript are counted from their characters' advances; only
    // what that cannot tell is shaped and laid out.
    FixedPitchWrap fixedPitch(font, *width);
    qsizetype start = 0;
    // The test includes end itself, so an offset right after a line break still counts the empty
    // line it stands on, and offset 0 counts as one line.
    while (start <= end) {
        qsizetype stop = start;
        while (stop < end && !ManuscriptToc::endsLine(current.at(stop))) ++stop;
        const QStringView paragraph = QStringView(current).mid(start, stop - start);
        if (stop == start) {
            ++lines;
        } else if (const std::optional<qint64> counted = fixedPitch.lineCount(paragraph)) {
            lines += *counted;
        } else {
            layout.setText(paragraph.toString());
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // The width decides how much text the line takes, so it must be set before the
                // next line is created.
                line.setLineWidth(*width);
                ++lines;
            }
            layout.endLayout();
        }
        start = stop + 1;
    }
    return double(lines) * lineHeight + kRailSheetTop;
}
