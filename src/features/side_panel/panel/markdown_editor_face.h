#pragma once

// The plain markdown editor's face and the small rules of its field: the monospace stack
// (Menlo, Consolas, DejaVu Sans Mono, Courier New, monospace) resolved to the first face
// installed here, 16 px at a line height of 1.7 (set on the field's text blocks, which the
// plain text field has no property for), and the scroll that keeps 20 px around the caret;
// and the link that keeps the field and the buffer's text in step (MarkdownEditorSync).

#include "services/artifact_panel/markdown_text_controller.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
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

    // Where the scroll view goes so that the caret (its top and bottom in content coordinates)
    // stays 20 px inside the visible height; the same position when it is already.
    Q_INVOKABLE static double scrollForCaret(double contentY, double viewHeight, double contentHeight, double caretTop,
                                             double caretBottom);
};

// Keeps the markdown editor's field and the buffer's text controller in step, one edit at a
// time: each change of the field's document goes to the controller as the range it replaced
// (the field's joined lines given back as "\n"), at once, so the buffer holds every keystroke
// when it is saved or closed right after; and the controller's text is loaded into the field
// only when it changed elsewhere (a revert, the chapter rail). Reading the whole field and
// comparing it with the buffer at each keystroke cost a long document several milliseconds.

class MarkdownEditorSync : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The TextEdit (or TextArea) whose document is followed.
    Q_PROPERTY(QQuickItem* field READ field WRITE setField NOTIFY fieldChanged)
    Q_PROPERTY(MarkdownTextController* controller READ controller WRITE setController NOTIFY controllerChanged)
public:
    explicit MarkdownEditorSync(QObject* parent = nullptr);

    QQuickItem* field() const { return m_field; }
    void setField(QQuickItem* field);
    MarkdownTextController* controller() const { return m_controller; }
    void setController(MarkdownTextController* controller);

    // Loads the controller's text into the field when it changed since the field last matched
    // it; true when it did. Nothing while the field's own edit is being handed over.
    Q_INVOKABLE bool pull();
    // While the field's own edit is handed to the controller (whose listeners hear it then).
    Q_INVOKABLE bool isPushing() const { return m_pushing; }

    // The field's text as the buffer holds it: paragraph and line separators as "\n".
    static QString bufferText(QString fieldText);

Q_SIGNALS:
    void fieldChanged();
    void controllerChanged();

private:
    QTextDocument* document() const;
    void follow();
    void load();
    void onContentsChange(int position, int removed, int added);

    QPointer<QQuickItem> m_field;
    QPointer<MarkdownTextController> m_controller;
    QPointer<QTextDocument> m_document;
    QMetaObject::Connection m_listener;
    // The controller's text revision the field last matched.
    quint64 m_revision = 0;
    bool m_matched = false;
    bool m_loading = false;
    bool m_pushing = false;
};
