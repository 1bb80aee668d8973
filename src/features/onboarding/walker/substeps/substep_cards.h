#pragma once

// The small C++ side of each substep card: its config read once, when it is made, and the result
// it commits. The QML card draws it through the question card kit and hands the kit's answer to
// submit(); a submit that carries nothing to commit is ignored. A config value of the wrong kind
// reads as the key's default.

#include "features/onboarding/walker/substeps/substep_contract.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What every card shares: its descriptor, the commit callback, and the question with its rationale.
class SubstepCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the substep renderer registry")
    Q_PROPERTY(QString substepId READ substepId CONSTANT)
    Q_PROPERTY(QString question READ question CONSTANT)
    // Empty when none (an empty text counts as none).
    Q_PROPERTY(QString rationale READ rationale CONSTANT)
public:
    SubstepCardState(SubstepDescriptor descriptor, SubstepCommit onCommit, QObject* parent = nullptr);

    const SubstepDescriptor& descriptor() const { return m_descriptor; }
    QString substepId() const { return m_descriptor.substepId; }
    QString question() const { return m_question; }
    QString rationale() const { return m_rationale; }

    // The kit's answer ({selectedValues, freeText, confirmed}); commits what it holds, if anything.
    Q_INVOKABLE virtual void submit(const QVariantMap& response) = 0;

protected:
    void commit(Json editedOutputs);
    // "options" as the kit's options ({value, label}, both the string), in config order.
    QVariantList readOptions() const;

private:
    SubstepDescriptor m_descriptor;
    SubstepCommit m_onCommit;
    QString m_question;
    QString m_rationale;
};

// {"picked": the chosen option's value}.
class SingleSelectCardState : public SubstepCardState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the substep renderer registry")
    Q_PROPERTY(QVariantList options READ options CONSTANT)
    // The option chosen at first: "default" when it is one of the options, else null.
    Q_PROPERTY(QVariant initialValue READ initialValue CONSTANT)
public:
    SingleSelectCardState(SubstepDescriptor descriptor, SubstepCommit onCommit, QObject* parent = nullptr);
    QVariantList options() const { return m_options; }
    QVariant initialValue() const { return m_initial; }
    void submit(const QVariantMap& response) override;

private:
    QVariantList m_options;
    QVariant m_initial;
};

// {"picked": the ticked values, in tick order}.
class MultiSelectCardState : public SubstepCardState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the substep renderer registry")
    Q_PROPERTY(QVariantList options READ options CONSTANT)
    // Whole numbers, or undefined when not given.
    Q_PROPERTY(QVariant minSelections READ minSelections CONSTANT)
    Q_PROPERTY(QVariant maxSelections READ maxSelections CONSTANT)
public:
    MultiSelectCardState(SubstepDescriptor descriptor, SubstepCommit onCommit, QObject* parent = nullptr);
    QVariantList options() const { return m_options; }
    QVariant minSelections() const { return m_min; }
    QVariant maxSelections() const { return m_max; }
    void submit(const QVariantMap& response) override;

private:
    QVariantList m_options;
    QVariant m_min;
    QVariant m_max;
};

// {"text": the answer, trimmed}. Keeps what the user typed for as long as the page keeps it (the
// page keeps one per substep id).
class TextEditCardState : public SubstepCardState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the substep renderer registry")
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)
    Q_PROPERTY(int minLines READ minLines CONSTANT)
    Q_PROPERTY(int maxLines READ maxLines CONSTANT)
    // The text the field holds: the draft at first, then what the user typed.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    TextEditCardState(SubstepDescriptor descriptor, SubstepCommit onCommit, QObject* parent = nullptr);
    QString placeholder() const { return m_placeholder; }
    int minLines() const { return m_minLines; }
    int maxLines() const { return m_maxLines; }
    QString text() const { return m_text; }
    void setText(const QString& text);
    void submit(const QVariantMap& response) override;

Q_SIGNALS:
    void textChanged();

private:
    QString m_placeholder;
    int m_minLines = 3;
    int m_maxLines = 6;
    QString m_text;
};

// The card of an answer type whose card has not been built yet: it shows why and commits nothing.
class UnimplementedRendererState : public SubstepCardState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the substep renderer registry")
    Q_PROPERTY(QString message READ message CONSTANT)
public:
    UnimplementedRendererState(SubstepDescriptor descriptor, SubstepCommit onCommit, QObject* parent = nullptr);
    // "No renderer registered for answerType=SubstepAnswerType.oauth (substep=<id>)."
    QString message() const;
    void submit(const QVariantMap&) override { }
};
