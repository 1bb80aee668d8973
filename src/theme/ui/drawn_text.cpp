#include "theme/ui/drawn_text.h"

#include "theme/ui/picture_item.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QSet>
#include <QTextLayout>

#include <cmath>
#include <memory>

namespace {

// One line of text as a Text item lays it out (design metrics, no wrapping): its glyphs placed
// from its top left, its natural width and its height in whole pixels.
QList<QGlyphRun> layOutLine(const QString& text, const QFont& font, qreal* naturalWidth = nullptr, qreal* height = nullptr)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    // Keeps the glyphs shaped for the layout for the glyph runs (else shaped again for them).
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    if (naturalWidth) *naturalWidth = line.naturalTextWidth();
    if (height) *height = std::ceil(line.height());
    return layout.glyphRuns();
}

// Boxes are drawn on whole pixels, as the scene graph's rectangles are: the shift from a place
// `offset` into a device pixel to the pixel a rectangle there snaps to.
QPointF boxShiftFor(QPointF offset, qreal dpr)
{
    return (QPointF(std::floor(offset.x() + 0.5), std::floor(offset.y() + 0.5)) - offset) / dpr;
}

qreal pixelFraction(qreal v)
{
    const qreal f = std::round((v - std::floor(v)) * 64) / 64;
    return f >= 1 ? 0.0 : f;
}

// With the software renderer the ops are drawn straight onto the window, as the scene graph
// draws its texts: text blended over what lies under it looks as a Text item's does (a picture's
// text, blended over transparency first, reads heavier), and there is no picture to fill and copy.
class OpsRenderNode : public QSGRenderNode {
public:
    explicit OpsRenderNode(QQuickWindow* window)
        : m_window(window)
    {
    }
    void render(const RenderState* state) override
    {
        auto* painter = static_cast<QPainter*>(m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
        if (!painter) return;
        const QRegion* clip = state->clipRegion();
        if (clip && !clip->isEmpty()) painter->setClipRegion(*clip, Qt::ReplaceClip);
        const QTransform transform = matrix()->toTransform();
        painter->setTransform(transform);
        painter->setOpacity(inheritedOpacity());
        painter->setRenderHint(QPainter::Antialiasing);
        const qreal dpr = m_window->effectiveDevicePixelRatio();
        drawOps(painter, ops, boxShiftFor(QPointF(pixelFraction(transform.dx() * dpr), pixelFraction(transform.dy() * dpr)), dpr));
    }
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return bounds; }

    QList<DrawOp> ops;
    QRectF bounds;

private:
    QQuickWindow* m_window;
};

// Elsewhere, a picture of the ops and the one image node that shows it, made with the node and
// kept (a node added later under a plain node is misplaced by the software renderer). The ops are
// painted where they fall on the window's pixels (an item inside a card's hairline border sits
// half a pixel off them): the picture starts on the pixel before and shows pixel for pixel.
class OpsPictureNode : public QSGNode {
public:
    explicit OpsPictureNode(QQuickWindow* window)
        : image(window->createImageNode())
    {
        image->setFiltering(QSGTexture::Nearest);
        appendChildNode(image);
    }
    ~OpsPictureNode() override { delete image; }
    void show(std::unique_ptr<QSGTexture> next, const QRectF& rect)
    {
        image->setTexture(next.get());
        image->setSourceRect(QRectF(QPointF(0, 0), next->textureSize()));
        image->setRect(rect);
        texture = std::move(next);
    }
    QSGImageNode* image;
    std::unique_ptr<QSGTexture> texture;
    QPointF offset; // the item's place within a device pixel when painted
};

} // namespace

namespace {
struct LineKey {
    QString text;
    QFont font;
    bool operator==(const LineKey&) const = default;
};
size_t qHash(const LineKey& key, size_t seed = 0) { return qHashMulti(seed, key.text, key.font); }
// Enough for the repeated lines of a page of rows; past it the cache starts again.
constexpr qsizetype kLinesKept = 2048;
} // namespace

void DrawnLine::set(const QString& text_, const QFont& font_)
{
    if (text_ == text && font_ == font && height > 0) return;
    // Lines of the same text and font are laid out once: rows repeat their glyphs, chevrons
    // and counts, and a list made again shows the texts it showed (a layout costs tens of
    // microseconds even when its glyphs are loaded).
    thread_local QHash<LineKey, DrawnLine> laidOut;
    LineKey key{text_, font_};
    if (const auto kept = laidOut.constFind(key); kept != laidOut.constEnd()) {
        *this = *kept;
        return;
    }
    text = text_;
    font = font_;
    elided.clear();
    elidedFor = -1;
    runs = layOutLine(text, font, &naturalWidth, &height);
    if (laidOut.size() >= kLinesKept) laidOut.clear();
    laidOut.insert(std::move(key), *this);
}

const QList<QGlyphRun>& DrawnLine::runsWithin(qreal available)
{
    if (naturalWidth <= available) return runs;
    if (elidedFor == available) return elided;
    elidedFor = available;
    // As a one-line Text elides on the right: its last character replaced by the ellipsis, then
    // cut to the width in the font's own metrics.
    QString shown = text;
    shown[shown.size() - 1] = QChar(0x2026);
    elided = layOutLine(QFontMetricsF(font).elidedText(shown, Qt::ElideRight, available), font);
    return elided;
}

void drawOps(QPainter* painter, const QList<DrawOp>& ops, QPointF boxShift)
{
    for (const DrawOp& op : ops) {
        switch (op.kind) {
        case DrawOp::Box:
            painter->setPen(Qt::NoPen);
            painter->setBrush(op.color);
            painter->drawRoundedRect(op.rect.translated(boxShift), op.radius, op.radius);
            break;
        case DrawOp::Text: {
            const QTransform was = painter->transform();
            // As an item turned about its origin: the turn applies before the item's place.
            if (op.rotation != 0)
                painter->setTransform(QTransform().translate(op.origin.x(), op.origin.y()).rotate(op.rotation).translate(-op.origin.x(), -op.origin.y()) * was);
            painter->setPen(op.color);
            for (const QGlyphRun& run : op.runs) painter->drawGlyphRun(op.rect.topLeft(), run);
            if (op.rotation != 0) painter->setTransform(was);
            break;
        }
        case DrawOp::Picture:
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawImage(op.rect, op.picture);
            break;
        }
    }
}

namespace {
// Draws what `ops` gives over `size` from the item's top left; `dirty` says the last drawing is
// stale and is cleared once the ops are taken.
QSGNode* drawnOpsNode(QQuickItem* item, QSGNode* old, QSizeF size, bool& dirty, const std::function<QList<DrawOp>()>& ops)
{
    QQuickWindow* window = item->window();
    if (!window || size.isEmpty()) {
        delete old;
        return nullptr;
    }
    const bool direct = window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    if (direct) {
        auto* node = static_cast<OpsRenderNode*>(old);
        if (!node) node = new OpsRenderNode(window);
        else if (!dirty && node->bounds.size() == size) return node;
        node->ops = ops();
        node->bounds = QRectF(QPointF(0, 0), size);
        node->markDirty(QSGNode::DirtyMaterial);
        dirty = false;
        return node;
    }
    auto* node = static_cast<OpsPictureNode*>(old);
    const qreal dpr = window->effectiveDevicePixelRatio();
    const QPointF scene = item->mapToScene(QPointF(0, 0)) * dpr;
    const QPointF offset(pixelFraction(scene.x()), pixelFraction(scene.y()));
    if (node && !dirty && node->offset == offset) return node;
    const QSize pixels(int(std::ceil(size.width() * dpr + offset.x())), int(std::ceil(size.height() * dpr + offset.y())));
    QImage image = transparentPicture(pixels, dpr);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(offset / dpr);
        drawOps(&painter, ops(), boxShiftFor(offset, dpr));
    }
    std::unique_ptr<QSGTexture> texture(window->createTextureFromImage(image));
    if (!texture) {
        delete node;
        return nullptr;
    }
    dirty = false;
    if (!node) node = new OpsPictureNode(window);
    node->show(std::move(texture), QRectF(-offset / dpr, QSizeF(pixels) / dpr));
    node->offset = offset;
    return node;
}
} // namespace

// Describes every drawn item to assistive technology once it is turned on (items made while it
// is on are described as they are made); while it is off, they make no accessibility objects.
class DrawnTextAccessibility : public QAccessible::ActivationObserver {
public:
    DrawnTextAccessibility() { QAccessible::installActivationObserver(this); }
    ~DrawnTextAccessibility() override { QAccessible::removeActivationObserver(this); }
    void accessibilityActiveChanged(bool active_) override
    {
        active = active_;
        if (!active) return;
        for (DrawnTextItem* item : std::as_const(items)) item->describe();
    }
    QSet<DrawnTextItem*> items;
    bool active = false; // as the platform last said
};
Q_GLOBAL_STATIC(DrawnTextAccessibility, drawnTextAccessibility)

DrawnTextItem::DrawnTextItem(QQuickItem* parent)
    : QQuickItem(parent)
{
    drawnTextAccessibility()->items.insert(this);
}

DrawnTextItem::~DrawnTextItem()
{
    if (drawnTextAccessibility.exists()) drawnTextAccessibility()->items.remove(this);
}

void DrawnTextItem::repaint()
{
    m_stale = true;
    update();
}

QSGNode* DrawnTextItem::drawnNode(QSGNode* old, QSizeF size, const std::function<QList<DrawOp>()>& ops)
{
    return drawnOpsNode(this, old, size, m_stale, ops);
}

void DrawnTextItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemDevicePixelRatioHasChanged) repaint();
    QQuickItem::itemChange(change, value);
}

void DrawnTextItem::describe()
{
    // The item's texts were Text items, each read as static text.
    if (!isComponentComplete() || !(QAccessible::isActive() || drawnTextAccessibility()->active)) return;
    QQmlContext* context = qmlContext(this);
    if (!context) return;
    QQmlProperty::write(this, QStringLiteral("Accessible.role"), int(QAccessible::StaticText), context);
    QQmlProperty::write(this, QStringLiteral("Accessible.name"), accessibleText(), context);
}
