/*
 * Draws a rail row's line from cached text lines and rectangles. A change of row runs restyle,
 * which sets the texts and fonts, and then relayout, which measures them; that order is required,
 * because relayout reads the widths restyle produced. Painting goes through ops, which combines
 * both with the theme's current colours. Until the component is complete the setters only store
 * values and signal, and componentComplete then does the first pass.
 */
#include "features/home/briefing/briefing_rail_head.h"

#include "theme/app_theme.h"
#include "theme/ui/icons.h"

#include <QCursor>
#include <QMouseEvent>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr qreal kLeftMargin = 16;
constexpr qreal kRightMargin = 14;
constexpr qreal kSpacing = 10;
constexpr qreal kGlyphSize = 16;
constexpr qreal kLabelShortest = 80; // the label alone shrinks no further than this
constexpr int kTurnMs = 180;
} // namespace

BriefingRailHead::BriefingRailHead(QQuickItem* parent)
    : DrawnTextItem(parent)
{
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::PointingHandCursor);
}

BriefingRailHead::~BriefingRailHead() = default;

void BriefingRailHead::setRow(const QVariantMap& row)
{
    if (row == m_row) return;
    m_row = row;
    // Before completion there is no theme to take fonts from, so the row is only stored;
    // componentComplete runs the same steps later.
    if (isComponentComplete()) {
        restyle();
        relayout();
        describe();
        repaint();
    }
    Q_EMIT rowChanged();
    // The ink comes from the row's colours, so a new row may change it too.
    Q_EMIT inkChanged();
}

void BriefingRailHead::setExpanded(bool expanded)
{
    if (expanded == m_expanded) return;
    m_expanded = expanded;
    Q_EMIT expandedChanged();
    const qreal target = expanded ? 90 : 0;
    // A row created open starts with its chevron already turned instead of animating into place.
    if (!isComponentComplete()) {
        m_chevronRotation = target;
        return;
    }
    // The animation is made on the first turn after completion, so rows that are never toggled
    // don't carry one.
    if (!m_turn) {
        m_turn = std::make_unique<QVariantAnimation>();
        m_turn->setDuration(kTurnMs);
        connect(m_turn.get(), &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_chevronRotation = value.toReal();
            Q_EMIT chevronRotationChanged();
            // A repaint is enough, as the chevron turns about its own centre and no part moves.
            repaint();
        });
    }
    m_turn->stop();
    // Starting from the current angle keeps a reversal smooth: a row closed while its chevron
    // stands at 40 degrees turns from 40 to 0, not from 90.
    m_turn->setStartValue(m_chevronRotation);
    m_turn->setEndValue(target);
    m_turn->start();
}

bool BriefingRailHead::hasCount() const { return m_row.value(QStringLiteral("count")).toInt() > 0; }

// The dark variant needs both a dark theme and a valid colour in the row. Otherwise the row's
// plain colour is used, then the theme's accent, and without a theme an invalid colour.
QColor BriefingRailHead::ink() const
{
    // The module colour, readable over the dark theme's card.
    const QVariant dark = m_row.value(QStringLiteral("darkTextColor"));
    if (m_theme && m_theme->isDark() && dark.isValid()) return dark.value<QColor>();
    const QVariant color = m_row.value(QStringLiteral("color"));
    if (color.isValid()) return color.value<QColor>();
    return m_theme ? m_theme->accent() : QColor();
}

void BriefingRailHead::componentComplete()
{
    DrawnTextItem::componentComplete();
    // Without a QML engine there is no theme; restyle then returns early and ops draws nothing.
    if (QQmlEngine* engine = qmlEngine(this)) m_theme = AppTheme::create(engine, nullptr);
    // A mode change needs no restyle or relayout here, because ops asks the theme for its colours
    // at each drawing.
    if (m_theme)
        connect(m_theme, &AppTheme::modeChanged, this, [this] {
            repaint();
            Q_EMIT inkChanged();
        });
    restyle();
    relayout();
    describe();
    Q_EMIT inkChanged();
}

void BriefingRailHead::restyle()
{
    if (!m_theme) return;
    QFont icons(m_theme->iconFontFamily());
    icons.setPixelSize(int(kGlyphSize));
    m_glyph.set(m_row.value(QStringLiteral("glyph")).toString(), icons);
    if (hasCount()) m_count.set(QString::number(m_row.value(QStringLiteral("count")).toInt()), m_theme->font(14, 600));
    else m_count = DrawnLine();
    m_label.set(m_row.value(QStringLiteral("label")).toString(), m_theme->font(14, 500));
    const QString detail = m_row.value(QStringLiteral("detail")).toString();
    if (detail.isEmpty()) m_detail = DrawnLine();
    else m_detail.set(QStringLiteral("  ·  ") + detail, m_theme->font(14, 400));
    m_chevron.set(Icons::glyph(QStringLiteral("chevronRight")), icons);
}

void BriefingRailHead::relayout()
{
    // As the row layout placed its Text items, on whole pixels: each in a cell as wide as its
    // text (rounded up), but the detail (or, without one, the label) takes what is left; the
    // label shrinks to 80 at the most, and a row too narrow for that runs past its end.
    const bool count = hasCount();
    const bool detail = hasDetail();
    const qreal room = width() - kLeftMargin - kRightMargin;
    const int parts = 3 + (count ? 1 : 0) + (detail ? 1 : 0);
    const qreal labelCell = std::ceil(m_label.naturalWidth);
    // With a detail the label belongs to the fixed widths; without one it is left out, as it then
    // takes the rest. At width 300 the room is 270. Glyph 16, count 8, label 100, chevron 16 and
    // four gaps of 10 make 180, which leaves 90 for the detail.
    const qreal fixed = kSpacing * (parts - 1) + std::ceil(m_glyph.naturalWidth) + std::ceil(m_chevron.naturalWidth)
                        + (count ? std::ceil(m_count.naturalWidth) : 0) + (detail ? labelCell : 0);
    const qreal rest = std::round(room - fixed);
    const qreal lineHeight = height();
    qreal x = kLeftMargin;
    const auto place = [&](Part part, qreal cell, qreal w, qreal h) {
        m_rects[part] = QRectF(x, std::round((lineHeight - h) / 2), w, h);
        // x advances by the rounded cell, not by the text's real width, so the next part starts on
        // a whole pixel.
        x += cell + kSpacing;
    };
    const auto fitted = [&](Part part, const DrawnLine& line) { place(part, std::ceil(line.naturalWidth), line.naturalWidth, line.height); };
    // Clearing first keeps a part the row no longer has from reporting its former place through
    // partRect.
    for (QRectF& rect : m_rects) rect = QRectF();
    fitted(Glyph, m_glyph);
    if (count) fitted(Count, m_count);
    if (detail) {
        fitted(Label, m_label);
        const qreal detailWidth = std::max(0.0, rest);
        place(Detail, detailWidth, detailWidth, m_detail.height);
    } else {
        // A label 120 wide in a row 100 wide has a rest of only 18 but keeps 80, which pushes the
        // chevron to 132, past the end. A label 50.4 wide is given at least 51.
        const qreal labelWidth = std::max(rest, std::ceil(std::min(m_label.naturalWidth, kLabelShortest)));
        place(Label, labelWidth, labelWidth, m_label.height);
    }
    fitted(Chevron, m_chevron);
}

QRectF BriefingRailHead::partRect(Part part) const { return m_rects[part]; }

QString BriefingRailHead::accessibleText() const
{
    QStringList texts;
    if (hasCount()) texts << m_count.text;
    // The detail is read from the row because m_detail carries the separator, which shouldn't be
    // read out. Empty texts are then removed so that they leave no blank lines.
    texts << m_label.text << m_row.value(QStringLiteral("detail")).toString();
    texts.removeAll(QString());
    return texts.join(QLatin1Char('\n'));
}

QList<const DrawnLine*> BriefingRailHead::shownLines() const
{
    QList<const DrawnLine*> lines{&m_glyph, &m_label, &m_detail, &m_chevron};
    if (hasCount()) lines << &m_count;
    return lines;
}

void BriefingRailHead::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    DrawnTextItem::geometryChange(newGeometry, oldGeometry);
    // A mere move changes neither widths nor centring, so the layout is kept.
    if (newGeometry.size() == oldGeometry.size()) return;
    relayout();
    repaint();
}

void BriefingRailHead::mousePressEvent(QMouseEvent* event)
{
    m_pressing = true;
    // Accepting the press makes this item the mouse grabber, which is what brings it the release.
    event->accept();
}

void BriefingRailHead::mouseReleaseEvent(QMouseEvent* event)
{
    // The flag is cleared whether or not the release counts. A release outside the item isn't a
    // tap.
    if (std::exchange(m_pressing, false) && contains(event->position())) Q_EMIT tapped();
}

// Losing the grab, for instance to a list that starts to scroll, cancels the press.
void BriefingRailHead::mouseUngrabEvent() { m_pressing = false; }

QSGNode* BriefingRailHead::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    return drawnNode(old, size(), [this] { return ops(); });
}

// Rebuilds m_drawn along with the operations, so drawnParts reflects the last drawing.
QList<DrawOp> BriefingRailHead::ops()
{
    QList<DrawOp> ops;
    m_drawn.clear();
    if (!m_theme) return ops;
    const auto text = [&](Part part, DrawnLine& line, const QColor& color, qreal rotation = 0) {
        const QRectF rect = m_rects[part];
        DrawOp op;
        op.kind = DrawOp::Text;
        op.rect = QRectF(rect.topLeft(), QSizeF());
        // The text is cut to the laid out width; this is where a detail or label that is too long
        // gets elided.
        op.runs = line.runsWithin(rect.width());
        op.color = color;
        op.rotation = rotation;
        op.origin = rect.center();
        ops.append(op);
        m_drawn << part;
    };
    text(Glyph, m_glyph, ink());
    if (hasCount()) text(Count, m_count, m_theme->txtPrimary());
    text(Label, m_label, m_theme->txtPrimary());
    if (hasDetail()) text(Detail, m_detail, m_theme->txtSecondary());
    text(Chevron, m_chevron, m_theme->txtTertiary(), m_chevronRotation);
    return ops;
}
