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

namespace markdown_pieces {
// Where each piece begins, in UTF-16 units: 0 first, then the cuts, each at least `target`
// units after the one before (the empty text has the one piece at 0).
QList<qsizetype> cuts(QStringView markdown, qsizetype target);
// The pieces' texts, in order; joined they give the text back.
QStringList split(const QString& markdown, qsizetype target);
// What one document puts between two top-level blocks beyond what two pieces stacked show:
// the pieces are set this far apart (lists get up to 4 px more in one document).
constexpr double kGap = 8;
} // namespace markdown_pieces

// The pieces of a markdown text as a list model with the role "markdown".
class MarkdownPiecesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString markdown READ markdown WRITE setMarkdown NOTIFY markdownChanged)
    Q_PROPERTY(int count READ count NOTIFY markdownChanged)
    Q_PROPERTY(double gap READ gap CONSTANT)
public:
    // About a screenful of text: a piece costs its build and layout when it comes into sight.
    static constexpr qsizetype kTargetSize = 3000;

    explicit MarkdownPiecesModel(QObject* parent = nullptr);

    QString markdown() const { return m_markdown; }
    // Rows whose piece kept its text stay; the rest are replaced.
    void setMarkdown(const QString& markdown);
    int count() const { return int(m_pieces.size()); }
    static double gap() { return markdown_pieces::kGap; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void markdownChanged();

private:
    QString m_markdown;
    QStringList m_pieces;
};
