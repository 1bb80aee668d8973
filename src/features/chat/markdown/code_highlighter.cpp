#include "features/chat/markdown/code_highlighter.h"

#include "features/chat/markdown/markdown_document.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>

CodeHighlighter::CodeHighlighter(QTextDocument* doc) : QSyntaxHighlighter(doc) {}

QColor CodeHighlighter::colorOf(Token t) {
    switch (t) {
    case Token::comment: return QColor(0xFF696969u);
    case Token::string: return QColor(0xFF008000u);
    case Token::number: return QColor(0xFFAA5D00u);
    case Token::type: return QColor(0xFFAA5D00u);
    case Token::keyword: return QColor(0xFF7928A1u);
    case Token::title: return QColor(0xFF007FAAu);
    }
    return {};
}

void CodeHighlighter::highlightBlock(const QString& text) {
    // Only the lines of code blocks are tokenized; prose keeps its own formats.
    if (!currentBlock().blockFormat().hasProperty(MarkdownProp::CodeLanguage)) return;
    const QString lang = currentBlock().blockFormat().stringProperty(MarkdownProp::CodeLanguage).toLower();
    // Elsewhere # is ordinary text; otherwise a C line such as #include would turn wholly into a
    // comment.
    const bool hashComments = lang == QLatin1String("python") || lang == QLatin1String("py") || lang == QLatin1String("sh")
                              || lang == QLatin1String("bash") || lang == QLatin1String("yaml") || lang == QLatin1String("ruby");
    // Static, so that the set is built once and not for each line. One set serves all languages,
    // and a word counts as a keyword whatever the block's language is.
    static const QSet<QString> keywords = {
        QStringLiteral("if"), QStringLiteral("else"), QStringLiteral("for"), QStringLiteral("while"), QStringLiteral("return"),
        QStringLiteral("function"), QStringLiteral("def"), QStringLiteral("class"), QStringLiteral("struct"), QStringLiteral("const"),
        QStringLiteral("let"), QStringLiteral("var"), QStringLiteral("import"), QStringLiteral("from"), QStringLiteral("export"),
        QStringLiteral("new"), QStringLiteral("async"), QStringLiteral("await"), QStringLiteral("try"), QStringLiteral("catch"),
        QStringLiteral("switch"), QStringLiteral("case"), QStringLiteral("break"), QStringLiteral("continue"), QStringLiteral("in"),
        QStringLiteral("static"), QStringLiteral("public"), QStringLiteral("private"), QStringLiteral("void"), QStringLiteral("fn"),
        QStringLiteral("pub"), QStringLiteral("use"), QStringLiteral("namespace"), QStringLiteral("select"), QStringLiteral("where")};
    static const QSet<QString> literals = {QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("null"),
                                           QStringLiteral("None"), QStringLiteral("True"), QStringLiteral("False"),
                                           QStringLiteral("nullptr"), QStringLiteral("undefined")};
    QTextCharFormat comment;
    comment.setForeground(colorOf(Token::comment));
    // A block comment that runs over lines carries its state in the block state.
    int i = 0;
    const int n = int(text.size());
    if (previousBlockState() == 1) {
        const int end = text.indexOf(QLatin1String("*/"));
        const int stop = end < 0 ? n : end + 2;
        setFormat(0, stop, comment);
        i = stop;
        setCurrentBlockState(end < 0 ? 1 : 0);
        if (end < 0) return;
    } else {
        // The state has to be written on this path too, because a block keeps its number from an
        // earlier pass. An old 1 would make the next line start as a comment after the opening had
        // been deleted.
        setCurrentBlockState(0);
    }
    while (i < n) {
        const QChar ch = text[i];
        if ((ch == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('/')) || (hashComments && ch == QLatin1Char('#'))) {
            // A line comment takes the rest of the line and leaves the state at 0, so the next
            // line starts as code.
            setFormat(i, n - i, comment);
            return;
        }
        if (ch == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            const int end = text.indexOf(QLatin1String("*/"), i + 2);
            const int stop = end < 0 ? n : end + 2;
            setFormat(i, stop - i, comment);
            if (end < 0) {
                setCurrentBlockState(1);
                return;
            }
            i = stop;
            continue;
        }
        if (ch == QLatin1Char('"') || ch == QLatin1Char('\'') || ch == QLatin1Char('`')) {
            // A backslash skips the character after it, so an escaped quote does not end the
            // string.
            int j = i + 1;
            while (j < n && text[j] != ch) j += (text[j] == QLatin1Char('\\')) ? 2 : 1;
            // j can pass the end of the line, when the quote is missing or the last character is a
            // backslash. The limit then ends the string with its line.
            const int stop = qMin(n, j + 1);
            setFormat(i, stop - i, colorOf(Token::string));
            i = stop;
            continue;
        }
        if (ch.isDigit()) {
            // Letters and dots are taken along, so 0xFF and 1.5f are each coloured as one number.
            int j = i;
            while (j < n && (text[j].isLetterOrNumber() || text[j] == QLatin1Char('.'))) ++j;
            setFormat(i, j - i, colorOf(Token::number));
            i = j;
            continue;
        }
        if (ch.isLetter() || ch == QLatin1Char('_')) {
            // Digits inside a name are consumed here, so the 2 in vec2 never reaches the number
            // branch.
            int j = i;
            while (j < n && (text[j].isLetterOrNumber() || text[j] == QLatin1Char('_'))) ++j;
            const QString word = text.mid(i, j - i);
            // The order decides between overlapping cases: "if(" is a keyword and not a call, and
            // "Foo(" is a title and not a type. A bracket after a space does not count as a call,
            // and a word that fits no case keeps its format.
            if (keywords.contains(word)) setFormat(i, j - i, colorOf(Token::keyword));
            else if (literals.contains(word)) setFormat(i, j - i, colorOf(Token::number));
            else if (j < n && text[j] == QLatin1Char('(')) setFormat(i, j - i, colorOf(Token::title));
            else if (word[0].isUpper()) setFormat(i, j - i, colorOf(Token::type));
            i = j;
            continue;
        }
        // Spaces, operators and other signs stay uncoloured; this step keeps the loop moving past
        // them.
        ++i;
    }
}
