#pragma once
// A small tokenizer of our own for code blocks: comments, strings, numbers, keywords, types.
#include <QSyntaxHighlighter>

class CodeHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit CodeHighlighter(QTextDocument* doc);
    enum class Token { comment, string, number, keyword, type, title };
    static QColor colorOf(Token t);

protected:
    void highlightBlock(const QString& text) override;
};
