#pragma once

// The form of one response option in its sheet: the prose, the relevance from 1 to 10 in whole
// steps, and "Save" only for prose that is not blank. A new option starts at 6; an edited one at
// its own score. Submitting hands the trimmed prose and the rounded relevance to the page.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class DecisionActionEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The detail page makes the form")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY openChanged)
    Q_PROPERTY(QString title READ title NOTIFY openChanged)
    Q_PROPERTY(QString prose READ prose WRITE setProse NOTIFY changed)
    Q_PROPERTY(double relevance READ relevance WRITE setRelevance NOTIFY changed)
    Q_PROPERTY(QString relevanceLabel READ relevanceLabel NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
public:
    static constexpr int kNewRelevance = 6;
    static constexpr int kMinRelevance = 1;
    static constexpr int kMaxRelevance = 10;

    using QObject::QObject;

    bool isOpen() const { return m_open; }
    // -1 for a new option.
    int editingIndex() const { return m_index; }
    QString title() const;
    QString prose() const { return m_prose; }
    void setProse(const QString& prose);
    double relevance() const { return m_relevance; }
    // Clamped to 1..10.
    void setRelevance(double relevance);
    QString relevanceLabel() const;
    bool canSave() const { return !m_prose.trimmed().isEmpty(); }
    // Rounded half away from zero, clamped to 1..10.
    static int roundedRelevance(double relevance);

    // index -1: a new option.
    void open(int index, const QString& prose, int relevance);
    Q_INVOKABLE void submit();
    // Cancel, or the sheet closed by other means.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void openChanged();
    void changed();
    void submitted(int index, const QString& prose, int relevance);

private:
    void close();

    bool m_open = false;
    int m_index = -1;
    QString m_prose;
    double m_relevance = kNewRelevance;
};
