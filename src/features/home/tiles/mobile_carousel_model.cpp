/*
 * Filters the host's cards down to those with something to show and keeps them as pager rows,
 * along with one long-lived tile per page that has been asked for. A change to the cards or to
 * their dismissing or refreshing ids runs through rebuild, which refills the pages, then brings
 * the tiles in line with them, then corrects the current index. Row numbers here count the
 * filtered pages, not the host's input. Paging is a loop with the view: this code asks for a jump
 * or an animation by signal, and the view's scroll reports move the current index.
 */
#include "features/home/tiles/mobile_carousel_model.h"

#include "app/app_services.h"
#include "config/env_config.h"
#include "models/widget_preview/home_widget_preview.h"
#include "utils/frame_scheduler.h"
#include "view_models/scope_context_view_model.h"
#include "widgets/app/app_root_bridge.h"
#include "features/home/tiles/rich_tile_model.h" // HomeWidget as a QVariant
#include "features/home/tiles/widget_tile_presentation.h"

#include <QColor>
#include <QJSEngine>

#include <algorithm>
#include <cmath>

namespace {

// The tile of a page: large, with the menu's reorder and catalogue rows, no size picker and no
// drag handle; a resync only where the card supports it.
WidgetTileLayout carouselTileLayout(const HomeWidget& card, bool refreshing)
{
    WidgetTileInputs inputs;
    inputs.content = WidgetTileContent::of(card);
    inputs.size = WidgetTileSize::large;
    inputs.dismissible = card.isDismissible;
    inputs.refreshing = refreshing;
    inputs.onDismiss = true;
    inputs.onRefresh = card.supportsResync();
    inputs.onReorder = true;
    inputs.onOpenCatalog = true;
    return WidgetTileLayout::decide(inputs);
}

// Flattens the layout into the map that QML reads. It is built afresh at each read of TileRole, so
// it follows the card and its refreshing state without a cache to invalidate.
QVariantMap carouselTileView(const HomeWidget& card, bool refreshing) { return tileLayoutView(carouselTileLayout(card, refreshing)); }

} // namespace

QVariant CarouselPagesModel::data(const QModelIndex& index, int role) const
{
    // A valid index has a row of zero or more, so only the upper bound is left to test.
    if (!index.isValid() || index.row() >= m_cards.size()) return {};
    const HomeWidget& card = m_cards.at(index.row());
    switch (role) {
    case CardIdRole: return card.id;
    case TitleRole: return card.title;
    case SubtitleRole: return card.subtitle.value_or(QString());
    case GlyphRole: return tileGlyph(card);
    case WidgetColorRole: return QColor::fromRgba(card.color);
    case TileRole: return carouselTileView(card, m_refreshing.contains(card.id));
    case HomeWidgetRole: return QVariant::fromValue(card);
    case RefreshingRole: return m_refreshing.contains(card.id);
    case DismissingRole: return m_dismissing.contains(card.id);
    // This and the next role apply the same two tests as capForHeight, so a page's flags and its
    // row cap agree on what the card holds.
    case HasVisualRole: return HomeWidgetPreview::previewVisual(card).value.has_value();
    case HasSuggestionsRole: return !HomeWidgetPreview::suggestedActions(card).value.isEmpty();
    default: return {};
    }
}

QHash<int, QByteArray> CarouselPagesModel::roleNames() const
{
    return {{CardIdRole, "cardId"},       {TitleRole, "title"},           {SubtitleRole, "subtitle"},
            {GlyphRole, "glyph"},         {WidgetColorRole, "widgetColor"}, {TileRole, "tile"},
            {HomeWidgetRole, "homeWidget"}, {RefreshingRole, "refreshing"}, {DismissingRole, "dismissing"},
            {HasVisualRole, "hasVisual"}, {HasSuggestionsRole, "hasSuggestions"}};
}

bool CarouselPagesModel::setCards(const QList<HomeWidget>& cards, const QSet<QString>& refreshing, const QSet<QString>& dismissing)
{
    // The size test comes first so that the loop cannot read past the end of m_cards. With pages
    // a, b a new list a, b updates in place, while b, a or a, b, c resets.
    bool sameIds = cards.size() == m_cards.size();
    for (qsizetype i = 0; sameIds && i < cards.size(); ++i) sameIds = cards.at(i).id == m_cards.at(i).id;
    if (!sameIds) {
        beginResetModel();
        m_cards = cards;
        m_refreshing = refreshing;
        m_dismissing = dismissing;
        endResetModel();
        return true;
    }
    m_cards = cards;
    m_refreshing = refreshing;
    m_dismissing = dismissing;
    // Without a role list dataChanged covers every role, which is needed since the cards and both
    // id sets may have changed. An empty list has no last row to name, hence the guard.
    if (!m_cards.isEmpty()) Q_EMIT dataChanged(index(0), index(int(m_cards.size()) - 1));
    return false;
}

MobileCarouselModel::MobileCarouselModel(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    // The one place the scope's change signal is connected: the scope context has to exist by now
    // for scopeChanged to follow it.
    bindScope();
}

// Defined here, where RichTileModel is a complete type: the header only declares it, and the
// unique_ptr values of m_tiles need the full type to delete it.
MobileCarouselModel::~MobileCarouselModel() = default;

ScopeContextViewModel* MobileCarouselModel::scope() const
{
    // The cast gives null when there is no scope context or it has another type, so each caller
    // tests the result.
    return qobject_cast<ScopeContextViewModel*>(AppRootBridge::of(m_services).scopeContext());
}

void MobileCarouselModel::setPageHeight(double height)
{
    if (height == m_pageHeight) return;
    m_pageHeight = height;
    Q_EMIT pageHeightChanged();
    // Only the tiles' row caps depend on the height, so the pages stay as they are and no full
    // rebuild is needed.
    syncTiles();
}

RichTileModel* MobileCarouselModel::tileFor(const QString& cardId)
{
    if (const auto kept = m_tiles.find(cardId); kept != m_tiles.end()) return kept->second.get();
    const QList<HomeWidget>& cards = m_pages.cards();
    const auto card = std::find_if(cards.cbegin(), cards.cend(), [&](const HomeWidget& c) { return c.id == cardId; });
    if (card == cards.cend()) return nullptr;
    // The tile has no parent, and a parentless QObject returned from an invokable goes by default
    // to the QML engine, whose garbage collector could then delete it while m_tiles still owns it.
    auto tile = std::make_unique<RichTileModel>(m_services);
    // Kept by the carousel, never by the view that asked for it.
    QJSEngine::setObjectOwnership(tile.get(), QJSEngine::CppOwnership);
    // A page fills its height with the sections of its card.
    tile->setFillHeight(true);
    // Fed before it is stored and returned, so the view's first reading already finds the card's
    // content. The distance from the start of the list is the page's row.
    feedTile(*tile, int(card - cards.cbegin()));
    RichTileModel* made = tile.get();
    m_tiles.emplace(cardId, std::move(tile));
    return made;
}

QStringList MobileCarouselModel::tileIds() const
{
    QStringList ids;
    // The order is that of the map's keys, sorted by id, not the order of the pages.
    for (const auto& [id, tile] : m_tiles) ids << id;
    return ids;
}

// Needs a row that exists in the pages. It can be called again at little cost, since each tile
// setter returns early when its value is unchanged.
void MobileCarouselModel::feedTile(RichTileModel& tile, int row)
{
    const HomeWidget& card = m_pages.cards().at(row);
    tile.setRowCap(capForHeight(row, m_pageHeight));
    // Just showVisual is taken from this layout, so the card's real refreshing state is not looked
    // up.
    tile.setShowVisual(carouselTileLayout(card, false).showVisual);
    tile.setWidget(card);
}

void MobileCarouselModel::syncTiles()
{
    if (m_tiles.empty()) return;
    QHash<QString, int> rows;
    for (int row = 0; row < m_pages.cards().size(); ++row) rows.insert(m_pages.cards().at(row).id, row);
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        const auto row = rows.constFind(it->first);
        if (row == rows.constEnd()) {
            // Its card left: the page over it went with the pages' reset, the tile after it.
            it->second.release()->deleteLater();
            // The slot is already null after release, so erasing it destroys nothing. erase
            // returns the next entry, which is why this branch skips the increment.
            it = m_tiles.erase(it);
            continue;
        }
        feedTile(*it->second, *row);
        ++it;
    }
}

void MobileCarouselModel::bindScope()
{
    if (ScopeContextViewModel* s = scope()) connect(s, &ScopeContextViewModel::changed, this, &MobileCarouselModel::scopeChanged);
}

bool MobileCarouselModel::scopeShown() const
{
    ScopeContextViewModel* s = scope();
    return s && !s->availableSubjects().isEmpty();
}

bool MobileCarouselModel::scopeActive() const
{
    ScopeContextViewModel* s = scope();
    return s && s->currentSubject().has_value();
}

QString MobileCarouselModel::scopeTooltip() const
{
    ScopeContextViewModel* s = scope();
    const std::optional<Subject> subject = s ? s->currentSubject() : std::nullopt;
    return subject ? QStringLiteral("Focused on ") + subject->name : QStringLiteral("What you run");
}

void MobileCarouselModel::setWidgets(const QVariantList& widgets)
{
    m_widgets = widgets;
    // m_widgets keeps the list as given for the property, while m_input takes only the values that
    // convert to HomeWidget.
    m_input.clear();
    for (const QVariant& v : widgets) {
        if (v.canConvert<HomeWidget>()) m_input << v.value<HomeWidget>();
    }
    // Sent before the rebuild: a listener reads the new widgets here but still the old pages,
    // which are announced by viewChanged.
    Q_EMIT inputsChanged();
    rebuild();
}

void MobileCarouselModel::setCards(const QList<HomeWidget>& cards)
{
    QVariantList list;
    for (const HomeWidget& c : cards) list << QVariant::fromValue(c);
    setWidgets(list);
}

void MobileCarouselModel::setDismissingIds(const QStringList& ids)
{
    // The lists are compared with their order, so the same ids in another order count as a change
    // and rebuild.
    if (ids == m_dismissing) return;
    m_dismissing = ids;
    Q_EMIT inputsChanged();
    rebuild();
}

void MobileCarouselModel::setRefreshingIds(const QStringList& ids)
{
    if (ids == m_refreshingIds) return;
    m_refreshingIds = ids;
    Q_EMIT inputsChanged();
    rebuild();
}

void MobileCarouselModel::setCompiling(bool compiling)
{
    if (compiling == m_compiling) return;
    m_compiling = compiling;
    // The pages do not depend on this flag, so there is no rebuild; viewChanged is still due
    // because shown, skeleton, breathing and the header read it.
    Q_EMIT inputsChanged();
    Q_EMIT viewChanged();
}

void MobileCarouselModel::setRefreshing(bool refreshing)
{
    if (refreshing == m_refreshing) return;
    m_refreshing = refreshing;
    Q_EMIT inputsChanged();
    Q_EMIT viewChanged();
}

void MobileCarouselModel::rebuild()
{
    QList<HomeWidget> visible;
    for (const HomeWidget& card : m_input) {
        if (HomeWidgetPreview::hasRenderableContent(card)) visible << card;
    }
    const QSet<QString> refreshing(m_refreshingIds.begin(), m_refreshingIds.end());
    const QSet<QString> dismissing(m_dismissing.begin(), m_dismissing.end());
    // The pages come before the tiles: syncTiles reads the new rows from m_pages, and a reset lets
    // the view drop its old pages before their tiles are deleted.
    const bool reset = m_pages.setCards(visible, refreshing, dismissing);
    syncTiles();
    const int n = count();
    // With page 4 in view and 3 cards left, the index becomes 2 at once and the pager follows.
    // With no cards left it returns to 0 and no jump is asked for.
    if (n > 0 && m_currentIndex >= n) {
        m_currentIndex = n - 1;
        requestJump();
    } else if (n == 0) {
        m_currentIndex = 0;
    } else if (reset) {
        // The list's reset put the pager back at its start: it returns to the page in view.
        requestJump();
    }
    Q_EMIT viewChanged();
}

void MobileCarouselModel::requestJump()
{
    // Several rebuilds within one frame share one jump. The index is read when the callback runs,
    // so the last change wins.
    if (m_jumpPending) return;
    m_jumpPending = true;
    QPointer<MobileCarouselModel> self(this);
    m_services.frames()->addPostFrameCallback([self] {
        // The callback may outlive the model; the QPointer turns null when the model is deleted.
        if (!self) return;
        // Cleared before the signal, so that the scroll reports the jump itself causes are
        // accepted again.
        self->m_jumpPending = false;
        if (self->count() > 0) Q_EMIT self->jumpRequested(self->m_currentIndex);
    });
}

void MobileCarouselModel::scrolled(double page)
{
    // NaN has no nearest page, and with no pages the clamp below would get an upper bound of -1,
    // under its lower bound. Otherwise, with 3 pages, 1.6 gives page 2 and an overshoot of 2.7
    // rounds to 3 and is clamped to 2.
    if (m_jumpPending || std::isnan(page) || count() == 0) return;
    const int nearest = std::clamp(int(std::lround(page)), 0, count() - 1);
    if (nearest == m_currentIndex) return;
    m_currentIndex = nearest;
    Q_EMIT viewChanged();
}

void MobileCarouselModel::goNext()
{
    if (!nextEnabled()) return;
    // The current index is left alone here; it moves when the view reports its scrolling.
    Q_EMIT animateRequested(m_currentIndex + 1);
}

void MobileCarouselModel::goPrevious()
{
    if (!previousEnabled()) return;
    Q_EMIT animateRequested(m_currentIndex - 1);
}

int MobileCarouselModel::capForHeight(int row, double height) const
{
    // A row that is not a page gets a fixed cap of 2 instead of an error.
    if (row < 0 || row >= count()) return 2;
    const HomeWidget& card = m_pages.cards().at(row);
    return carouselRowCap(height, HomeWidgetPreview::previewVisual(card).value.has_value(),
                          !HomeWidgetPreview::suggestedActions(card).value.isEmpty());
}

QVariant MobileCarouselModel::cardAt(int row) const
{
    if (row < 0 || row >= count()) return {};
    return QVariant::fromValue(m_pages.cards().at(row));
}

bool MobileCarouselModel::supportsResync(int row) const
{
    return row >= 0 && row < count() && m_pages.cards().at(row).supportsResync();
}

QString MobileCarouselModel::monogramSource() { return QStringLiteral("qrc:/") + BrandConfig::asset(QStringLiteral("monogram.svg")); }
