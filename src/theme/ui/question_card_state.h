#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The four answer views of a clarifying question, in their fixed order.
namespace QuestionCardKind {
Q_NAMESPACE
QML_ELEMENT
enum Value { MultiSelect, Radio, Prose, Confirmation };
Q_ENUM_NS(Value)
} // namespace QuestionCardKind

// One answer: the picked values in pick order, the trimmed free text (none when the answer
// carries none) and the yes/no choice (none except for confirmations).
struct QuestionResponse {
    QStringList selectedValues;
    std::optional<QString> freeText;
    std::optional<bool> confirmed;
    // { selectedValues, freeText (null when none), confirmed (null when none) } for QML.
    QVariantMap toVariant() const;
};

namespace question {
// The line under a multi-select's pills; empty when none shows. Absent bounds are nullopt.
QString multiSelectHelper(int picked, std::optional<int> minSelections, std::optional<int> maxSelections);
// The longest line the helper shows for any number of picks from none to every option: the room
// the view keeps for it, so that what lies under it stays put while the user picks. Empty when
// no line ever shows.
QString multiSelectHelperReserve(int options, std::optional<int> minSelections, std::optional<int> maxSelections);
// The fewest picks of a multi-select: minSelections, or 1 when none.
inline int minimumPicks(std::optional<int> minSelections) { return minSelections.value_or(1); }
// Yes above No below this width of the card's body; a row (No, Yes) from it on.
constexpr double kConfirmationRowWidth = 360;
inline bool confirmationStacks(double width) { return width < kConfirmationRowWidth; }
} // namespace question

// The unsent answer of one question card: what is picked, the "Other" (or prose) text, and
// from them whether "Continue" is enabled and which helper line shows. The view draws it and
// forwards taps and edits; `response()` is what the card submits. The initial value (radio pick,
// prose text) is applied again whenever the options or the initial value change, so the order
// the view hands them in does not matter.
class QuestionCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by KitParts.questionCard for the view of its kind")
    Q_PROPERTY(int kind READ kind WRITE setKind NOTIFY configChanged)
    Q_PROPERTY(QStringList optionValues READ optionValues WRITE setOptionValues NOTIFY configChanged)
    // -1 stands for "not given".
    Q_PROPERTY(int minSelections READ minSelections WRITE setMinSelections NOTIFY configChanged)
    Q_PROPERTY(int maxSelections READ maxSelections WRITE setMaxSelections NOTIFY configChanged)
    Q_PROPERTY(bool allowFreeText READ allowFreeText WRITE setAllowFreeText NOTIFY configChanged)
    Q_PROPERTY(bool allowEmpty READ allowEmpty WRITE setAllowEmpty NOTIFY configChanged)
    // Radio: the value picked at first; prose: the text the field starts with. null = none.
    Q_PROPERTY(QVariant initialValue READ initialValue WRITE setInitialValue NOTIFY configChanged)
    // The "Other" text of multi-select and radio, the answer of prose.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QStringList selectedValues READ selectedValues NOTIFY answerChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY answerChanged)
    Q_PROPERTY(QString helperText READ helperText NOTIFY answerChanged)
    // The longest helper line this card can show (multi-select only; empty otherwise).
    Q_PROPERTY(QString helperReserve READ helperReserve NOTIFY configChanged)
public:
    explicit QuestionCardState(int kind = QuestionCardKind::MultiSelect, QObject* parent = nullptr);

    int kind() const { return m_kind; }
    void setKind(int kind);
    QStringList optionValues() const { return m_options; }
    void setOptionValues(const QStringList& values);
    int minSelections() const { return m_min; }
    void setMinSelections(int value);
    int maxSelections() const { return m_max; }
    void setMaxSelections(int value);
    bool allowFreeText() const { return m_allowFreeText; }
    void setAllowFreeText(bool on);
    bool allowEmpty() const { return m_allowEmpty; }
    void setAllowEmpty(bool on);
    QVariant initialValue() const { return m_initial; }
    void setInitialValue(const QVariant& value);
    QString text() const { return m_text; }
    void setText(const QString& text);

    QStringList selectedValues() const { return m_picked; }
    bool canSubmit() const;
    QString helperText() const;
    QString helperReserve() const;

    // Multi-select: adds the value, or removes it when already picked. Radio: picks it.
    Q_INVOKABLE void tap(const QString& value);
    Q_INVOKABLE bool isPicked(const QString& value) const { return m_picked.contains(value); }
    QuestionResponse answer() const;
    Q_INVOKABLE QVariantMap response() const { return answer().toVariant(); }
    static QVariantMap confirmation(bool yes);

Q_SIGNALS:
    void configChanged();
    void textChanged();
    void answerChanged();

private:
    // Applies the initial value (radio pick, prose text) to the parameters as they now stand.
    void start();
    std::optional<int> optionalMin() const { return m_min < 0 ? std::nullopt : std::optional<int>(m_min); }
    std::optional<int> optionalMax() const { return m_max < 0 ? std::nullopt : std::optional<int>(m_max); }

    int m_kind = QuestionCardKind::MultiSelect;
    QStringList m_options;
    int m_min = -1;
    int m_max = -1;
    bool m_allowFreeText = false;
    bool m_allowEmpty = false;
    QVariant m_initial;
    QString m_text;
    QStringList m_picked;
};

// The card-independent rules for QML: the yes/no answers and the confirmation layout.
class QuestionRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QVariantMap confirmation(bool yes) { return QuestionCardState::confirmation(yes); }
    Q_INVOKABLE static bool stacksConfirmation(qreal width) { return question::confirmationStacks(width); }
};
