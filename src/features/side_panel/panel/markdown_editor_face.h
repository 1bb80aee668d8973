#pragma once

// The plain markdown editor's face and the small rules of its field: the monospace stack
// (Menlo, Consolas, DejaVu Sans Mono, Courier New, monospace) resolved to the first face
// installed here, 16 px at a line height of 1.7 (set on the field's text blocks, which the
// plain text field has no property for), the scroll that keeps 20 px around the caret, and
// the text as a field holds it. The fields and the buffer's text are kept in step by
// MarkdownEditorPieces.

#include <QObject>
#include <QQuickTextDocument>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QTextDocument;

class MarkdownEditorFace : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString family READ family CONSTANT)
    Q_PROPERTY(int pixelSize READ pixelSize CONSTANT)
    Q_PROPERTY(double lineHeight READ lineHeight CONSTANT)
    Q_PROPERTY(double caretMargin READ caretMargin CONSTANT)
public:
    static constexpr double kCaretMargin = 20;

    explicit MarkdownEditorFace(QObject* parent = nullptr);

    static QString family();
    static int pixelSize();
    static double lineHeight();
    static double caretMargin() { return kCaretMargin; }

    // Gives every block of the field's text the line height (new blocks take it from the block
    // they are split from).
    Q_INVOKABLE static void applyLineHeight(QQuickTextDocument* document);
    static void applyLineHeight(QTextDocument* document);
    // The proportional line height of the first block, 1 when none is set.
    static double lineHeightOf(const QTextDocument* document);

    // The text as the field holds it: its short lines joined into text blocks of at least
    // kBlockLength characters by line separators, which the field shows and moves through as
    // line breaks and gives back as "\n". Qt's text layout walks every block of the document
    // after an edit and lays the edited one out again: a block per line made each keystroke
    // in a long document cost as much as its line count.
    static constexpr qsizetype kBlockLength = 600;
    Q_INVOKABLE static QString fieldText(const QString& text);
    // The field's text as the buffer holds it: paragraph and line separators as "\n".
    static QString bufferText(QString fieldText);

    // Where the scroll view goes so that the caret (its top and bottom in content coordinates)
    // stays 20 px inside the visible height; the same position when it is already.
    Q_INVOKABLE static double scrollForCaret(double contentY, double viewHeight, double contentHeight, double caretTop,
                                             double caretBottom);
};
