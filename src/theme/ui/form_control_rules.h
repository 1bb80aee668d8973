#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The measurements and picks of the form controls and the setup list page, for their views.
namespace formrules {

// The font of a selected segment (14, weight 600, spacing 0.2), without the text scale.
QFont segmentFont();
// Every segment is as wide as the widest label laid out on one line in the selected style, + 40.
double segmentWidth(const QStringList& labels);
// Index of the first value equal to `value`, or -1.
int indexOfValue(const QVariantList& values, const QVariant& value);

enum class SetupContent { Loading, List, Error };
SetupContent setupContent(bool isLoading, bool hasError);
bool setupControlsShown(bool hasControls, bool showControls, bool isLoading, bool hasError);
// Width of the title bar of placeholder row `index`: the first one is longer.
inline double setupSkeletonTitleWidth(int index) { return index == 0 ? 200 : 150; }

} // namespace formrules

class FormControlRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QFont segmentFont() { return formrules::segmentFont(); }
    Q_INVOKABLE static qreal segmentWidth(const QStringList& labels) { return formrules::segmentWidth(labels); }
    // `options` are { value, label } maps.
    Q_INVOKABLE static int selectedIndex(const QVariantList& options, const QVariant& value);
    // The label of the option whose value equals `value`, or "Select".
    Q_INVOKABLE static QString selectLabel(const QVariantList& options, const QVariant& value);
    // The rows of a select's pop-up menu: each option once, marked selected when it is the value.
    Q_INVOKABLE static QVariantList selectMenuItems(const QVariantList& options, const QVariant& value);
    // 0 loading, 1 list, 2 error. A null or undefined error text means none.
    Q_INVOKABLE static int setupContent(bool isLoading, const QVariant& errorText);
    Q_INVOKABLE static bool setupControlsShown(bool hasControls, bool showControls, bool isLoading,
                                               const QVariant& errorText);
    Q_INVOKABLE static qreal setupSkeletonTitleWidth(int index) { return formrules::setupSkeletonTitleWidth(index); }
    // A one-entry shadow list (BoxShadow's form) of `color` at the offset and blur.
    Q_INVOKABLE static QVariantList shadowOf(const QColor& color, qreal x, qreal y, qreal blur);
    static bool given(const QVariant& v) { return v.isValid() && !v.isNull(); }
};

// The open state of an accordion. Uncontrolled (`expanded` undefined) a header tap flips it
// and reports the new state; controlled, a tap only asks for the opposite and the card follows
// the next `expanded` the parent gives.
class AccordionState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool initiallyExpanded READ initiallyExpanded WRITE setInitiallyExpanded NOTIFY openChanged)
    Q_PROPERTY(QVariant expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(bool controlled READ controlled NOTIFY expandedChanged)
public:
    using QObject::QObject;
    bool initiallyExpanded() const { return m_initially; }
    void setInitiallyExpanded(bool on);
    QVariant expanded() const { return m_expanded; }
    void setExpanded(const QVariant& value);
    bool isOpen() const { return m_open; }
    bool controlled() const { return FormControlRules::given(m_expanded); }

    Q_INVOKABLE void tapHeader();

Q_SIGNALS:
    void openChanged();
    void expandedChanged();
    // The state the card reports to its parent's onExpansionChanged.
    void expansionRequested(bool expanded);

private:
    bool m_initially = false;
    bool m_touched = false; // the first state is fixed once the card has been tapped or controlled
    QVariant m_expanded;
    bool m_open = false;
};
