#include "features/chat/markdown/markdown_pieces.h"

#include "features/chat/markdown/markdown_document.h"

#include <QTextDocument>

#include <algorithm>
#include <optional>

namespace {

bool piecesIsBlank(QStringView line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r'; });
}

// The line with its indentation, when it is a code fence: the fence character and its run.
struct PiecesFence {
    QChar mark;
    qsizetype run = 0;
    bool bare = true;  // nothing but white space after the run (what a closing fence must be)
};

std::optional<PiecesFence> piecesFenceOf(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == u' ') ++i;
    if (i >= line.size() || (line[i] != u'`' && line[i] != u'~')) return std::nullopt;
    PiecesFence fence{line[i]};
    while (i < line.size() && line[i] == fence.mark) {
        ++fence.run;
        ++i;
    }
    if (fence.run < 3) return std::nullopt;
    const QStringView rest = line.mid(i);
    // A backtick fence's info string holds no backtick.
    if (fence.mark == u'`' && rest.contains(u'`')) return std::nullopt;
    fence.bare = piecesIsBlank(rest);
    return fence;
}

// A line that may begin a list item: a bullet, or digits then "." or ")".
bool piecesMayStartListItem(QStringView line)
{
    if (line.isEmpty()) return false;
    if (line[0] == u'-' || line[0] == u'*' || line[0] == u'+') return true;
    qsizetype i = 0;
    while (i < line.size() && line[i].isDigit()) ++i;
    return i > 0 && i < line.size() && (line[i] == u'.' || line[i] == u')');
}

} // namespace

QList<qsizetype> markdown_pieces::cuts(QStringView markdown, qsizetype target)
{
    QList<qsizetype> out{0};
    if (markdown.contains(QLatin1String("]:"))) return out;
    std::optional<PiecesFence> open;  // the fence of the code block the scan is in
    bool afterBlank = false;
    qsizetype start = 0;
    while (start < markdown.size()) {
        qsizetype end = markdown.indexOf(u'\n', start);
        if (end < 0) end = markdown.size();
        const QStringView line = markdown.mid(start, end - start);
        if (open) {
            // Fences are followed at any indentation, which can only keep a piece whole.
            const std::optional<PiecesFence> fence = piecesFenceOf(line);
            if (fence && fence->bare && fence->mark == open->mark && fence->run >= open->run) open.reset();
            afterBlank = false;
        } else if (piecesIsBlank(line)) {
            afterBlank = true;
        } else {
            if (afterBlank && line[0] != u' ' && line[0] != u'\t' && !piecesMayStartListItem(line)
                && start - out.last() >= target) {
                out.append(start);
            }
            open = piecesFenceOf(line);
            afterBlank = false;
        }
        start = end + 1;
    }
    return out;
}

namespace {

double piecesHeightOf(const QString& markdown)
{
    if (markdown.isEmpty()) return 0;
    QTextDocument doc;
    MarkdownDocumentBuilder::build(&doc, markdown, MarkdownStyle{MarkdownWidgetVariant::digest, {}, {}});
    doc.setTextWidth(640);
    return doc.isEmpty() ? 0 : doc.size().height();
}

} // namespace

double markdown_pieces::gapBetween(const QString& before, const QString& after)
{
    // Every place a piece could be cut at is between two units that parse alone.
    const QList<qsizetype> beforeCuts = cuts(before, 0);
    const QList<qsizetype> afterCuts = cuts(after, 0);
    const QString last = before.mid(beforeCuts.last());
    const QString first = after.left(afterCuts.size() > 1 ? afterCuts[1] : after.size());
    return piecesHeightOf(last + first) - piecesHeightOf(last) - piecesHeightOf(first);
}

QStringList markdown_pieces::split(const QString& markdown, qsizetype target)
{
    const QList<qsizetype> at = cuts(markdown, target);
    QStringList pieces;
    pieces.reserve(at.size());
    for (qsizetype i = 0; i < at.size(); ++i) {
        const qsizetype end = i + 1 < at.size() ? at[i + 1] : markdown.size();
        pieces.append(markdown.mid(at[i], end - at[i]));
    }
    return pieces;
}

MarkdownPiecesModel::MarkdownPiecesModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void MarkdownPiecesModel::setMarkdown(const QString& markdown)
{
    if (markdown == m_markdown) return;
    m_markdown = markdown;
    QStringList pieces = markdown_pieces::split(markdown, kTargetSize);
    // Keep the rows at both ends whose pieces did not change, so their views stay.
    qsizetype head = 0;
    const qsizetype shorter = std::min(pieces.size(), m_pieces.size());
    while (head < shorter && pieces[head] == m_pieces[head]) ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && pieces[pieces.size() - 1 - tail] == m_pieces[m_pieces.size() - 1 - tail]) ++tail;
    const bool changed = m_pieces.size() - tail > head || pieces.size() - tail > head;
    if (m_pieces.size() - tail > head) {
        beginRemoveRows({}, int(head), int(m_pieces.size() - tail - 1));
        m_pieces.remove(head, m_pieces.size() - tail - head);
        m_gaps.remove(head, m_gaps.size() - tail - head);
        endRemoveRows();
    }
    if (pieces.size() - tail > head) {
        beginInsertRows({}, int(head), int(pieces.size() - tail - 1));
        for (qsizetype i = head; i < pieces.size() - tail; ++i) {
            m_pieces.insert(i, pieces[i]);
            m_gaps.insert(i, std::nullopt);
        }
        endInsertRows();
    }
    // The first kept row after the change has another piece before it.
    const qsizetype next = m_pieces.size() - tail;
    if (changed && tail > 0 && next > 0) {
        m_gaps[next].reset();
        Q_EMIT dataChanged(index(int(next)), index(int(next)), {GapBeforeRole});
    }
    Q_EMIT markdownChanged();
}

int MarkdownPiecesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_pieces.size()); }

QVariant MarkdownPiecesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_pieces.size()) return {};
    const int row = index.row();
    if (role == MarkdownRole) return m_pieces[row];
    if (role != GapBeforeRole) return {};
    if (row == 0) return 0.0;
    if (!m_gaps[row]) m_gaps[row] = markdown_pieces::gapBetween(m_pieces[row - 1], m_pieces[row]);
    return *m_gaps[row];
}

QHash<int, QByteArray> MarkdownPiecesModel::roleNames() const
{
    return {{MarkdownRole, "markdown"}, {GapBeforeRole, "gapBefore"}};
}
