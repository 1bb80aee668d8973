#pragma once
// A long markdown text cut into pieces of whole top-level blocks, each rendered on its own, so
// that a list view makes only the pieces in sight. A piece ends only where the text after it
// parses on its own as it does in the whole text: before a line that starts at the left edge
// after a blank line, outside a fenced code block, and not a list item (which would split a
// loose list). A text that may define link references (which reach across the whole text) is
// one piece.
#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace markdown_pieces {
// Where each piece begins, in UTF-16 units: 0 first, then the cuts, each at least `target`
// units after the one before (the empty text has the one piece at 0).
QList<qsizetype> cuts(QStringView markdown, qsizetype target);
// The pieces' texts, in order; joined they give the text back.
QStringList split(const QString& markdown, qsizetype target);
// The space to put between two pieces rendered on their own, stacked, so that the blocks on
// either side of the cut sit as far apart as one document sets them: the height of the last
// unit of `before` and the first unit of `after` rendered together, less their heights
// rendered apart (what each piece shows above its first and below its last block is in its
// own height, and one document sets a code block or a table further from its neighbours than
// a paragraph). Negative when the pieces' own margins are more than the space between the
// blocks. The texts are rendered in the digest variant, at a width of their own: the heights
// of the blocks cancel out.
double gapBetween(const QString& before, const QString& after);
} // namespace markdown_pieces

// The pieces of a markdown text as a list model with the roles "markdown" and "gapBefore" (the
// space above a piece, 0 for the first; worked out when first asked for).
class MarkdownPiecesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString markdown READ markdown WRITE setMarkdown NOTIFY markdownChanged)
    Q_PROPERTY(int count READ count NOTIFY markdownChanged)
public:
    // About a screenful of text: a piece costs its build and layout when it comes into sight.
    static constexpr qsizetype kTargetSize = 3000;

    explicit MarkdownPiecesModel(QObject* parent = nullptr);

    QString markdown() const { return m_markdown; }
    // Rows whose piece kept its text stay; the rest are replaced.
    void setMarkdown(const QString& markdown);
    int count() const { return int(m_pieces.size()); }
    enum Role { MarkdownRole = Qt::UserRole, GapBeforeRole };

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void markdownChanged();

private:
    QString m_markdown;
    QStringList m_pieces;
    mutable QList<std::optional<double>> m_gaps;
};
