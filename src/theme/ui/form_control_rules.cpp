/*
 * Holds the sizing and selection logic of form controls and the open state of an accordion. The
 * plain functions work on booleans and lists, while the FormControlRules wrappers first turn a
 * possibly null QVariant into a yes or no with given(). AccordionState uses the same test to
 * decide whether its parent controls it, and each of its setters returns early when nothing
 * changed, so bindings are not notified needlessly.
 */
#include "form_control_rules.h"

#include "theme/app_theme.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

QFont formrules::segmentFont()
{
    QFont f(AppTheme::fontFamily());
    f.setPixelSize(14);
    f.setWeight(QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    return f;
}

double formrules::segmentWidth(const QStringList& labels)
{
    const QFontMetricsF metrics(segmentFont());
    double widest = 0;
    for (const QString& label : labels) widest = std::max(widest, metrics.horizontalAdvance(label));
    // Rounding up keeps a fractional advance from being cut off: a widest label of 61.3 gives 62 +
    // 40 = 102. An empty list gives 40.
    return std::ceil(widest) + 40;
}

int formrules::indexOfValue(const QVariantList& values, const QVariant& value)
{
    for (int i = 0; i < values.size(); ++i) {
        if (values.at(i) == value) return i;
    }
    return -1;
}

formrules::SetupContent formrules::setupContent(bool isLoading, bool hasError)
{
    // Loading is tested first, so an old error stays hidden during a reload.
    if (isLoading) return SetupContent::Loading;
    return hasError ? SetupContent::Error : SetupContent::List;
}

bool formrules::setupControlsShown(bool hasControls, bool showControls, bool isLoading, bool hasError)
{
    return hasControls && showControls && !isLoading && !hasError;
}

namespace {
QVariantList formRulesOptionValues(const QVariantList& options)
{
    QVariantList values;
    // Adds one entry per option, even when it has no value, so an index here is also the index in
    // options.
    for (const QVariant& o : options) values.append(o.toMap().value(QStringLiteral("value")));
    return values;
}
} // namespace

int FormControlRules::selectedIndex(const QVariantList& options, const QVariant& value)
{
    // Two invalid QVariants compare equal, so without this test an unset value would select an
    // option that lacks a value.
    if (!given(value)) return -1;
    return formrules::indexOfValue(formRulesOptionValues(options), value);
}

QString FormControlRules::selectLabel(const QVariantList& options, const QVariant& value)
{
    const int index = selectedIndex(options, value);
    return index < 0 ? QStringLiteral("Select") : options.at(index).toMap().value(QStringLiteral("label")).toString();
}

QVariantList FormControlRules::selectMenuItems(const QVariantList& options, const QVariant& value)
{
    const int index = selectedIndex(options, value);
    QVariantList items;
    for (int i = 0; i < options.size(); ++i) {
        const QVariantMap o = options.at(i).toMap();
        // Comparing positions instead of values marks at most one row, even if two options share a
        // value.
        items.append(QVariantMap{{QStringLiteral("value"), o.value(QStringLiteral("value"))},
                                 {QStringLiteral("label"), o.value(QStringLiteral("label"))},
                                 {QStringLiteral("selected"), i == index}});
    }
    return items;
}

int FormControlRules::setupContent(bool isLoading, const QVariant& errorText)
{
    return int(formrules::setupContent(isLoading, given(errorText)));
}

bool FormControlRules::setupControlsShown(bool hasControls, bool showControls, bool isLoading,
                                          const QVariant& errorText)
{
    return formrules::setupControlsShown(hasControls, showControls, isLoading, given(errorText));
}

QVariantList FormControlRules::shadowOf(const QColor& color, qreal x, qreal y, qreal blur)
{
    return {AppTheme::shadow(color.rgba(), x, y, blur)};
}

void AccordionState::setInitiallyExpanded(bool on)
{
    if (m_initially == on) return;
    m_initially = on;
    // A late initial value still applies until the first tap or the first controlled value; after
    // that it is only stored.
    if (!m_touched && !controlled() && m_open != on) {
        m_open = on;
        Q_EMIT openChanged();
    }
}

void AccordionState::setExpanded(const QVariant& value)
{
    // Reducing the value to a bool or an invalid QVariant makes the comparison below treat 1 and
    // true as the same.
    const QVariant next = FormControlRules::given(value) ? QVariant(value.toBool()) : QVariant();
    if (next == m_expanded) return;
    m_expanded = next;
    Q_EMIT expandedChanged();
    // Going back to uncontrolled leaves m_open as it was. The expandedChanged signal above goes
    // out before m_open follows, so its handlers still read the earlier open state.
    if (controlled()) {
        m_touched = true;
        if (m_open != m_expanded.toBool()) {
            m_open = m_expanded.toBool();
            Q_EMIT openChanged();
        }
    }
}

void AccordionState::tapHeader()
{
    m_touched = true;
    if (controlled()) {
        // m_open is left alone here; it moves only when setExpanded receives the parent's answer,
        // so a parent can refuse by doing nothing.
        Q_EMIT expansionRequested(!m_open);
        return;
    }
    m_open = !m_open;
    // Emitted before the request, so bindings on open are already updated when the parent hears of
    // the change.
    Q_EMIT openChanged();
    Q_EMIT expansionRequested(m_open);
}
