/*
 * Draws the head of a preview row as one scene graph item and turns presses on it into row taps or
 * play taps. New data is first styled into text lines, then measured into a layout, and then
 * painted; layout reads the measured lines, so that order has to be kept. One function computes
 * the rectangle of every part, and painting and hit testing both use it, so what is drawn and what
 * reacts stay in step. A details item may sit below the head: it adds to the row's height but is
 * neither painted nor tapped here.
 */
#include "features/home/tiles/tile_row_view.h"

#include "theme/app_theme.h"
#include "theme/tile_palette.h"
#include "theme/ui/icons.h"
#include "widgets/auth/auth_decorations.h"
#include "features/home/tiles/rich_tile_enums.h"

#include <QCursor>
#include <QMouseEvent>
#include <QQuickWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {
// The leading element's square side by kind (dot, play button, source icon, date chip, file badge).
constexpr std::array<qreal, 5> kLeadingSize = {6, 32, 28, 36, 32};
// Must match the default size of TrailingGlyph: both the icon font's pixel size and the square it
// is centred in come from this value.
constexpr qreal kGlyphBox = 15; // the kit's Icon at the trailing icon's size

// Where a centring anchor puts the centre of a length: an odd length's lower middle pixel.
qreal centre(qreal length) { return int(length) % 2 ? (length + 1) / 2 : length / 2; }
// Rounds as the views' arithmetic does (halves up).
qreal roundUp(qreal v) { return std::floor(v + 0.5); }

} // namespace

TileRowView::TileRowView(QQuickItem* parent)
    : DrawnTextItem(parent)
{
    // Without this flag Qt does not call updatePaintNode and the row stays blank.
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::PointingHandCursor);
}

TileRowView::~TileRowView() = default;

const TileRowFields& TileRowView::f() const
{
    static const TileRowFields none;
    return m_row.fields ? *m_row.fields : none;
}

bool TileRowView::playable() const { return leading() == RichTile::Audio; }
bool TileRowView::spinning() const { return playable() && m_row.audioButton == RichTile::Loading; }

void TileRowView::setRow(const TileRowData& row)
{
    if (row == m_row) return;
    // Comparing the pointers first saves the field by field comparison when both rows share the
    // same fields.
    const bool sameHead = m_row.fields && row.fields && (m_row.fields == row.fields || *m_row.fields == *row.fields);
    const bool sameButton = m_row.audioButton == row.audioButton;
    // These three read m_row, so they have to be taken before it is overwritten; they are compared
    // with the new values below.
    const bool wasSpinning = spinning();
    const bool expandable = hasExpansion();
    const QString id = itemId();
    m_row = row;
    // Before completion there is no theme to style with, so the row is only stored and
    // componentComplete does this work once.
    if (isComponentComplete()) {
        if (!sameHead) {
            restyle();
            relayout();
            describe();
            updatePointer();
        }
        // A change of the audio button alone moves nothing, so it repaints without styling or
        // measuring the text again.
        if (!sameHead || !sameButton) repaint();
    }
    if (id != itemId()) updateName();
    Q_EMIT rowChanged();
    // Sent only when the spinner or the expansion appears or goes away, not for each new row.
    if (isComponentComplete() && (wasSpinning != spinning() || expandable != hasExpansion())) Q_EMIT partsChanged();
}

void TileRowView::setAccent(const QColor& accent)
{
    if (accent == m_accent) return;
    m_accent = accent;
    Q_EMIT accentChanged();
    // The accent affects colours only, so no new layout is needed.
    repaint();
}

void TileRowView::setInteractive(bool interactive)
{
    if (interactive == m_interactive) return;
    m_interactive = interactive;
    updatePointer();
    Q_EMIT interactiveChanged();
}

void TileRowView::updatePointer()
{
    // A row that takes no taps still plays: the hand shows over its play button alone.
    setAcceptedMouseButtons(m_interactive || playable() ? Qt::LeftButton : Qt::NoButton);
    // Hover is needed only where the cursor differs within the row. An interactive row shows the
    // hand everywhere and can do without these events.
    setAcceptHoverEvents(!m_interactive && playable());
    if (m_interactive) setCursor(Qt::PointingHandCursor);
    else unsetCursor();
}

void TileRowView::hoverMoveEvent(QHoverEvent* event)
{
    if (m_interactive) return;
    // Without a play button the rectangle is empty and contains no point, so the cursor is reset.
    if (partRect(Play).contains(event->position())) setCursor(Qt::PointingHandCursor);
    else unsetCursor();
}

void TileRowView::setNamePrefix(const QString& prefix)
{
    if (prefix == m_namePrefix) return;
    m_namePrefix = prefix;
    updateName();
    Q_EMIT namePrefixChanged();
}

void TileRowView::updateName() { setObjectName(m_namePrefix + itemId()); }

void TileRowView::setDetails(QQuickItem* details)
{
    if (details == m_details) return;
    // Drops the connections from the old details item; otherwise its height changes would go on
    // resizing this row.
    if (m_details) disconnect(m_details, nullptr, this, nullptr);
    m_details = details;
    if (details) connect(details, &QQuickItem::heightChanged, this, &TileRowView::updateHeight);
    updateHeight();
    Q_EMIT detailsChanged();
}

void TileRowView::updateHeight() { setImplicitHeight(m_headHeight + (m_details ? m_details->height() : 0)); }

void TileRowView::componentComplete()
{
    DrawnTextItem::componentComplete();
    // The theme comes from the QML engine. Without one m_theme stays null, and restyle and headOps
    // return early.
    if (QQmlEngine* engine = qmlEngine(this)) m_theme = AppTheme::create(engine, nullptr);
    // A switch between light and dark changes colours but not fonts, so a repaint is enough.
    if (m_theme) connect(m_theme, &AppTheme::modeChanged, this, &TileRowView::repaint);
    if (m_theme && !m_accent.isValid()) m_accent = m_theme->accent(); // a row set no accent of its own
    restyle();
    relayout();
    updateName();
    describe();
    updatePointer();
    // setRow holds this signal back until completion, so parts that the first row already needs
    // are announced here.
    if (spinning() || hasExpansion()) Q_EMIT partsChanged();
}

void TileRowView::restyle()
{
    if (!m_theme) return;
    const TileRowFields& r = f();
    // An empty title still takes its line; an empty subtitle or trailing text takes nothing.
    m_title.set(r.title, m_theme->bodyMedium());
    // Resetting the line drops text left from an earlier row, since shownLines lists the subtitle
    // and trailing text without a condition.
    if (r.subtitle.isEmpty()) m_subtitle = Line();
    else m_subtitle.set(r.subtitle, m_theme->bodySmall());
    if (r.trailingText.isEmpty()) m_trailing = Line();
    else m_trailing.set(r.trailingText, m_theme->font(12, 500));
    // The lines of the chip, badge and glyph are set only when their kind is shown and may hold
    // old text otherwise. Every reader therefore has to test the kind first.
    if (r.leading == RichTile::DateChip) {
        m_chipMonth.set(r.chipMonth, m_theme->font(9, 700, 0.4));
        m_chipDay.set(QString::number(r.chipDay), m_theme->font(14, 700));
    }
    if (r.leading == RichTile::FileBadge) m_badge.set(r.badge, m_theme->font(9, 700));
    if (r.trailingIcon == RichTile::GlyphIcon) {
        QFont icons(m_theme->iconFontFamily());
        icons.setPixelSize(int(kGlyphBox));
        m_glyph.set(Icons::glyph(r.trailingIconSource), icons);
    }
}

void TileRowView::relayout()
{
    const TileRowFields& r = f();
    // The clamp keeps an out of range kind from reading past the table of five sizes.
    const qreal leadingSize = kLeadingSize[size_t(std::clamp(r.leading, 0, 4))];
    const bool icon = r.trailingIcon != RichTile::NoTrailingIcon;
    const bool text = !r.trailingText.isEmpty();
    // A left margin of 16 and a gap of 10: texts start at 32 beside a dot of 6 and at 62 beside a
    // date chip of 36.
    m_textsX = 16 + leadingSize + 10;
    // The parts right of the texts, each after a gap of 10: trailing icon, text, chevron.
    m_trailingWidth = (icon ? 26 : 0) + (text ? m_trailing.naturalWidth + 10 : 0) + (r.hasExpansion ? 34 : 0);
    // A subtitle adds its own height and one pixel between the two lines.
    const qreal textsHeight = m_title.height + (r.subtitle.isEmpty() ? 0 : 1 + m_subtitle.height);
    // The line's height is its tallest part; it is centred in the head on a whole pixel.
    m_lineHeight = std::max({leadingSize, textsHeight, icon ? 16.0 : 0.0, text ? m_trailing.height : 0.0, r.hasExpansion ? 24.0 : 0.0});
    // At least 7 pixels stay free above and below the line, with a minimum of 44. A line of 36
    // gives a head of 50, one of 28 gives 44 instead of 42.
    m_headHeight = std::max(44.0, m_lineHeight + 14);
    // For a head of 50 and a line of 36 this is 25 - 18 = 7. With odd lengths, 51 and 37, it is 26
    // - 19 = 7, again a whole pixel.
    m_lineY = centre(m_headHeight) - centre(m_lineHeight);
    // The title's own width is left out: the texts take whatever width remains between the two
    // sides.
    setImplicitWidth(m_textsX + m_trailingWidth + 12);
    updateHeight();
    Q_EMIT shapeChanged();
}

// Centres a part within the line and rounds to a whole pixel: a part of 15 in a line of 36 sits
// (36 - 15) / 2 = 10.5, rounded to 11, below the line's top.
qreal TileRowView::partY(qreal height) const { return m_lineY + roundUp((m_lineHeight - height) / 2); }

QColor TileRowView::tone(int tone, const QColor& neutral) const { return TilePalette::tone(tone, neutral); }

// Gives an empty rectangle for a part the row does not show, which lets callers test a point
// against it without asking first. The sums must match those in relayout.
QRectF TileRowView::partRect(Part part) const
{
    const TileRowFields& r = f();
    const qreal leadingSize = kLeadingSize[size_t(std::clamp(r.leading, 0, 4))];
    // The chevron's 24 and the gap of 10 before it. It is not painted here, but its place is kept
    // free.
    const qreal expansion = r.hasExpansion ? 34 : 0;
    const bool text = !r.trailingText.isEmpty();
    const qreal textsHeight = m_title.height + (r.subtitle.isEmpty() ? 0 : 1 + m_subtitle.height);
    // Never below 0, even when the row is narrower than its fixed parts. A row 300 wide with a dot
    // and nothing on the right leaves 300 - 12 - 32 = 256.
    const qreal textsWidth = std::max(0.0, width() - 12 - m_trailingWidth - m_textsX);
    const qreal titleY = partY(textsHeight);
    switch (part) {
    case Dot:
    case Play:
    case SourceIcon:
    case DateChip:
    case FileBadge: {
        const int kinds[] = {RichTile::Dot, RichTile::Audio, RichTile::SourceIcon, RichTile::DateChip, RichTile::FileBadge};
        // part - Dot is used as an index, so the five leading parts must stay consecutive in the
        // enum and in the order of this array.
        if (r.leading != kinds[part - Dot]) return {};
        return {16, partY(leadingSize), leadingSize, leadingSize};
    }
    case Title: return {m_textsX, titleY, textsWidth, m_title.height};
    case Subtitle:
        if (r.subtitle.isEmpty()) return {};
        return {m_textsX, titleY + m_title.height + 1, textsWidth, m_subtitle.height};
    case TrailingIcon:
        if (r.trailingIcon == RichTile::NoTrailingIcon) return {};
        // Counted from the right edge: margin 12, icon 16, then the chevron and the text with
        // their gaps. At width 300 with a chevron and no text, x is 300 - 12 - 16 - 34 = 238.
        return {roundUp(width() - 12 - 16 - expansion - (text ? m_trailing.naturalWidth + 10 : 0)), partY(16), 16, 16};
    case TrailingText:
        if (!text) return {};
        return {roundUp(width() - 12 - expansion - m_trailing.naturalWidth), partY(m_trailing.height), m_trailing.naturalWidth, m_trailing.height};
    }
    return {};
}

QString TileRowView::accessibleText() const
{
    const TileRowFields& r = f();
    QStringList texts;
    if (r.leading == RichTile::DateChip) texts << r.chipMonth << QString::number(r.chipDay);
    if (r.leading == RichTile::FileBadge) texts << r.badge;
    texts << r.title << r.subtitle << r.trailingText;
    // Absent texts would leave blank lines in the joined result. A null QString equals an empty
    // one, so both are removed.
    texts.removeAll(QString());
    return texts.join(QLatin1Char('\n'));
}

QList<const DrawnLine*> TileRowView::shownLines() const
{
    const TileRowFields& r = f();
    // The pointers lead to members of this row, so the list must not outlive it.
    QList<const DrawnLine*> lines{&m_title, &m_subtitle, &m_trailing};
    if (r.leading == RichTile::DateChip) lines << &m_chipMonth << &m_chipDay;
    if (r.leading == RichTile::FileBadge) lines << &m_badge;
    if (r.trailingIcon == RichTile::GlyphIcon) lines << &m_glyph;
    return lines;
}

void TileRowView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    DrawnTextItem::geometryChange(newGeometry, oldGeometry);
    // The width moves the right-hand parts and limits the texts. Height changes come from the
    // details and do not touch the head.
    if (newGeometry.width() != oldGeometry.width()) repaint();
}

bool TileRowView::contains(const QPointF& point) const
{
    // The head alone: the details under it take their own taps.
    return point.x() >= 0 && point.x() < width() && point.y() >= 0 && point.y() < m_headHeight;
}

void TileRowView::mousePressEvent(QMouseEvent* event)
{
    // The play button is tested first, so it also works in a row that takes no taps. Title stands
    // here for the whole rest of the head.
    m_pressed = partRect(Play).contains(event->position()) ? Play : Title;
    m_pressing = m_pressed == Play || (m_interactive && contains(event->position()));
    // Refusing the press lets Qt offer it to an item beneath.
    event->setAccepted(m_pressing);
}

void TileRowView::mouseReleaseEvent(QMouseEvent* event)
{
    // The flag is cleared as it is read, so one press gives at most one tap.
    const bool pressing = std::exchange(m_pressing, false);
    if (!pressing) return;
    if (m_pressed == Play) {
        // A press on the button that is released elsewhere does nothing; it does not turn into a
        // tap on the row.
        if (partRect(Play).contains(event->position())) Q_EMIT playTapped();
    } else if (contains(event->position())) {
        Q_EMIT tapped();
    }
}

// Another item, such as a scrolling list, can take over the mouse during a press; the press then
// no longer counts as a tap.
void TileRowView::mouseUngrabEvent() { m_pressing = false; }

QSGNode* TileRowView::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    // The node covers the head only, so a growing details item does not enlarge it. Qt blocks the
    // GUI thread during this call, which lets headOps read the members directly.
    return drawnNode(old, QSizeF(width(), m_headHeight), [this] { return headOps(); });
}

QList<DrawOp> TileRowView::headOps()
{
    QList<DrawOp> ops;
    // Rebuilt with the operations, so it names the parts of the latest drawing.
    m_drawn.clear();
    if (!m_theme) return ops;
    const TileRowFields& r = f();
    const bool dark = m_theme->isDark();
    // An item not yet in a window has no pixel ratio to ask for and uses 1.
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const auto box = [&ops](const QRectF& rect, qreal radius, const QColor& color) {
        DrawOp op;
        op.kind = DrawOp::Box;
        op.rect = rect;
        op.radius = radius;
        op.color = color;
        ops.append(op);
    };
    const auto text = [&ops](const QList<QGlyphRun>& runs, QPointF at, const QColor& color) {
        DrawOp op;
        op.kind = DrawOp::Text;
        // A text operation uses only the position of its rectangle; the size stays empty.
        op.rect = QRectF(at, QSizeF());
        op.runs = runs;
        op.color = color;
        ops.append(op);
    };
    const auto mark = [&ops, dpr](const QString& source, const QRectF& rect, const QColor& color) {
        DrawOp op;
        op.kind = DrawOp::Picture;
        op.rect = rect;
        // The picture is requested in device pixels to stay sharp: a side of 14 at a ratio of 2
        // asks for 28. A picture that comes back null is left out.
        op.picture = TintedImage::keptPicture(source, (rect.size() * dpr).toSize(), dpr, color);
        if (!op.picture.isNull()) ops.append(op);
    };
    // The leading element; the spinner of a play button whose audio loads is an item of its own.
    switch (r.leading) {
    case RichTile::Audio: {
        const QRectF rect = partRect(Play);
        // A radius of half the side, 16 of 32, makes the box a circle; the dot does the same with
        // 3 of 6.
        box(rect, 16, m_accent);
        if (m_row.audioButton != RichTile::Loading) {
            const QString icon = m_row.audioButton == RichTile::Pause ? QStringLiteral("qrc:/assets/icons/pause.svg") : QStringLiteral("qrc:/assets/icons/play.svg");
            // The offset is 16 - 7 = 9 on both axes, which centres the icon of 14 in the button of
            // 32.
            mark(icon, QRectF(rect.topLeft() + QPointF(centre(32) - centre(14), centre(32) - centre(14)), QSizeF(14, 14)), m_theme->white());
        }
        m_drawn << Play;
        break;
    }
    case RichTile::Dot:
        box(partRect(Dot), 3, r.dotAccent ? m_accent : tone(r.dotTone, m_theme->txtSecondary()));
        m_drawn << Dot;
        break;
    case RichTile::SourceIcon: {
        const QRectF rect = partRect(SourceIcon);
        box(rect, 7, AppTheme::withOpacity(m_accent, 0.1));
        mark(r.iconPath, QRectF(rect.topLeft() + QPointF(centre(28) - centre(14), centre(28) - centre(14)), QSizeF(14, 14)), m_accent);
        m_drawn << SourceIcon;
        break;
    }
    case RichTile::DateChip: {
        const QRectF rect = partRect(DateChip);
        box(rect, 8, AppTheme::accentBgTint(r.chipAccent, dark));
        // The month over the day, a pixel closer, each centred in the column they make.
        const qreal columnWidth = std::max(m_chipMonth.naturalWidth, m_chipDay.naturalWidth);
        const qreal columnHeight = m_chipMonth.height + m_chipDay.height - 1;
        const QPointF column = rect.topLeft() + QPointF(centre(36) - centre(columnWidth), centre(36) - centre(columnHeight));
        const QColor ink = AppTheme::accentText(r.chipAccent, dark);
        text(m_chipMonth.runs, column + QPointF(centre(columnWidth) - centre(m_chipMonth.naturalWidth), 0), ink);
        // The same one pixel overlap is taken off columnHeight above; change both together or the
        // column is no longer centred.
        text(m_chipDay.runs, column + QPointF(centre(columnWidth) - centre(m_chipDay.naturalWidth), m_chipMonth.height - 1), ink);
        m_drawn << DateChip;
        break;
    }
    case RichTile::FileBadge: {
        const QRectF rect = partRect(FileBadge);
        box(rect, 7, AppTheme::subtleOverlay(0.05, dark));
        text(m_badge.runs, rect.topLeft() + QPointF(centre(32) - centre(m_badge.naturalWidth), centre(32) - centre(m_badge.height)), m_theme->txtSecondary());
        m_drawn << FileBadge;
        break;
    }
    // relayout clamps an unknown kind to a size, but nothing is drawn in that space.
    default: break;
    }
    const QRectF title = partRect(Title);
    // The line is limited to the width left for it, so a long title does not run under the
    // trailing parts.
    text(m_title.runsWithin(title.width()), title.topLeft(), m_theme->txtPrimary());
    m_drawn << Title;
    if (!r.subtitle.isEmpty()) {
        const QRectF subtitle = partRect(Subtitle);
        text(m_subtitle.runsWithin(subtitle.width()), subtitle.topLeft(), m_theme->txtSecondary());
        m_drawn << Subtitle;
    }
    if (r.trailingIcon != RichTile::NoTrailingIcon) {
        const QRectF icon = partRect(TrailingIcon);
        if (r.trailingIcon == RichTile::SvgIcon) {
            const qreal side = r.trailingIconSize;
            // The offset depends on the icon's size: 8 - 7 = 1 for a side of 14, and 8 - 8 = 0 for
            // 15, whose centre counts as 8.
            mark(r.trailingIconSource, QRectF(icon.topLeft() + QPointF(centre(16) - centre(side), centre(16) - centre(side)), QSizeF(side, side)),
                 m_theme->txtTertiary());
        } else {
            // The kit's Icon: the glyph centred in its square, the square centred in the box.
            const QPointF square = icon.topLeft() + QPointF(centre(16) - centre(kGlyphBox), centre(16) - centre(kGlyphBox));
            // Plain halves are used here instead of centre(), so the glyph may sit on a fraction
            // of a pixel.
            text(m_glyph.runs, square + QPointF((kGlyphBox - m_glyph.naturalWidth) / 2, (kGlyphBox - m_glyph.height) / 2), m_theme->txtTertiary());
        }
        m_drawn << TrailingIcon;
    }
    if (!r.trailingText.isEmpty()) {
        text(m_trailing.runs, partRect(TrailingText).topLeft(), tone(r.trailingTone, m_theme->txtSecondary()));
        m_drawn << TrailingText;
    }
    return ops;
}
