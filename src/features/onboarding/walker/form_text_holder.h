#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One text field of a page's form: the text the view shows and edits. The page's controller
// makes each one and releases it when the page goes, in the order its page gives.
class FormTextHolder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A page's controller makes its fields")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    using QObject::QObject;
    QString text() const { return m_text; }
    void setText(const QString& text)
    {
        if (m_text == text) return;
        m_text = text;
        Q_EMIT textChanged();
    }
Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
};
