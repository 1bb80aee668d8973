/*
 * Derives what one tile shows from its card, its layout inputs and an optional audio player. Every
 * changed input ends in rebuild, which parses the card into a preview, plans the tile from it,
 * fills the rows and then announces what differs from the last time. The getters read that stored
 * preview and plan, so they stay consistent between rebuilds. Player reports skip the planning and
 * go through refreshAudio, which updates only the play buttons, the playbar and the progress of
 * the active row. The review sections and the queue card are made when first asked for and then
 * kept fed by feedParts.
 */
#include "features/home/tiles/rich_tile_model.h"

#include "app/app_services.h"
#include "utils/clock.h"
#include "features/home/tiles/rich_tile_enums.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
QVariantList numbers(const QList<double>& values)
{
    QVariantList out;
    out.reserve(values.size());
    for (double v : values) out.append(v);
    return out;
}

// The same content: what a list refreshed without a change for this card brings again.
bool richTileSameCard(const HomeWidget& a, const HomeWidget& b)
{
    // setWidget ignores a card that passes this test, so a HomeWidget field the tile comes to show
    // has to be compared here too, or its changes will not appear.
    return a.id == b.id && a.metadata == b.metadata && a.type == b.type && a.priority == b.priority && a.title == b.title
        && a.subtitle == b.subtitle && a.description == b.description && a.icon == b.icon && a.iconAsset == b.iconAsset
        && a.color == b.color && a.actionLabel == b.actionLabel && a.actionRoute == b.actionRoute
        && a.isDismissible == b.isDismissible && a.createdAt == b.createdAt && a.isFresh == b.isFresh;
}

} // namespace

RichTileModel::RichTileModel(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_rows(new PreviewRowsModel(this))
{
    // Plans the tile for an empty card, so the getters have a preview and a plan to read before
    // the first setWidget.
    rebuild();
}

RichTileModel::~RichTileModel() = default;

void RichTileModel::setWidget(const HomeWidget& widget)
{
    // m_hasWidget lets the first card through even if it equals the default one.
    if (m_hasWidget && richTileSameCard(widget, m_widget)) return;
    m_hasWidget = true;
    m_widget = widget;
    // Sent before the rebuild: a listener can read the new card here, but the plan is still that
    // of the old one until planChanged.
    Q_EMIT cardChanged();
    rebuild();
}

HomeReviewSection* RichTileModel::memoryReview()
{
    // Made at the first request, with the player and the card as they stand. Later changes reach
    // it through setAudio and feedParts, which both skip a section that has not been made.
    if (!m_memoryReview) {
        m_memoryReview = std::make_unique<HomeReviewSection>(m_services, HomeReview::MemoryReview);
        m_memoryReview->setAudio(m_audio);
        m_memoryReview->setWidget(m_widget);
    }
    return m_memoryReview.get();
}

HomeReviewSection* RichTileModel::trackingHealth()
{
    if (!m_trackingHealth) {
        m_trackingHealth = std::make_unique<HomeReviewSection>(m_services, HomeReview::TrackingHealth);
        m_trackingHealth->setAudio(m_audio);
        m_trackingHealth->setWidget(m_widget);
    }
    return m_trackingHealth.get();
}

ActionQueueCardModel* RichTileModel::actionQueueCard()
{
    if (!m_queueCard) {
        m_queueCard = std::make_unique<ActionQueueCardModel>(m_services);
        // A route the queue card wants opened leaves through the tile's own signal, so the host
        // listens in one place.
        connect(m_queueCard.get(), &ActionQueueCardModel::openRouteRequested, this, &RichTileModel::openRoute);
        // Remembered so that feedParts can tell whether a later card brings another queue.
        m_fedQueue = queueJson();
        m_queueCard->setWidgetId(m_widget.id);
        m_queueCard->setQueue(m_fedQueue);
    }
    return m_queueCard.get();
}

void RichTileModel::feedParts()
{
    if (m_memoryReview) m_memoryReview->setWidget(m_widget);
    if (m_trackingHealth) m_trackingHealth->setWidget(m_widget);
    if (m_queueCard) {
        // The card's own state lives on while its queue reads as before; a new key starts it afresh.
        Json queue = queueJson();
        // A card with a new title but the same id and queue leaves the queue card untouched. The
        // return ends the whole method, so a part added after this block would miss its update.
        if (queue == m_fedQueue && m_queueCard->widgetId() == m_widget.id) return;
        m_fedQueue = std::move(queue);
        m_queueCard->setWidgetId(m_widget.id);
        m_queueCard->setQueue(m_fedQueue);
    }
}

void RichTileModel::setRowCap(int cap)
{
    if (cap == m_rowCap) return;
    m_rowCap = cap;
    Q_EMIT inputsChanged();
    rebuild();
}

void RichTileModel::setShowVisual(bool show)
{
    if (show == m_showVisual) return;
    m_showVisual = show;
    Q_EMIT inputsChanged();
    rebuild();
}

void RichTileModel::setFillHeight(bool fill)
{
    if (fill == m_fillHeight) return;
    m_fillHeight = fill;
    Q_EMIT inputsChanged();
    rebuild();
}

void RichTileModel::setAudio(WidgetTileAudio* audio)
{
    if (audio == m_audio) return;
    // Drops the old player's reports first; otherwise both players would drive this tile after a
    // switch.
    QObject::disconnect(m_audioConnection);
    m_audio = audio;
    // A report only refreshes the audio view. The plan keeps the playing id it was given at the
    // last rebuild.
    if (audio) m_audioConnection = connect(audio, &WidgetTileAudio::changed, this, [this] { refreshAudio(false); });
    if (m_memoryReview) m_memoryReview->setAudio(audio);
    if (m_trackingHealth) m_trackingHealth->setAudio(audio);
    Q_EMIT inputsChanged();
    rebuild();
}

QDateTime RichTileModel::now() const { return m_services.clock().now(); }

// Without a player the state is a default one, so callers need no null test.
WidgetTileAudioState RichTileModel::audioState() const { return m_audio ? m_audio->state() : WidgetTileAudioState{}; }

void RichTileModel::rebuild()
{
    const WidgetTileAudioState audio = audioState();
    // The old key and section count are taken before m_plan is replaced, as both are compared with
    // the new plan below.
    const QString oldKey = m_plan.nextKey;
    const int oldSectionCount = int(m_plan.sections.size());
    m_preview = RichTilePreview::of(m_widget);
    RichTileInputs inputs;
    inputs.widgetId = m_widget.id;
    inputs.rowCap = m_rowCap;
    inputs.showVisual = m_showVisual;
    inputs.hasAudio = m_audio != nullptr;
    inputs.playingId = audio.playingId;
    inputs.fillHeight = m_fillHeight;
    m_plan = planRichTile(m_preview, inputs);
    m_rows->setItems(m_plan.rows.shown, now(), m_audio != nullptr, audio);
    // Unfolded suggestions belong to one next block; when its key changes the new block starts
    // folded.
    if (m_plan.nextKey != oldKey && m_suggestionsUnfolded) {
        m_suggestionsUnfolded = false;
        Q_EMIT suggestionsUnfoldedChanged();
    }
    const int open = accordionAfterChange(m_openSection, int(m_plan.sections.size()));
    // Also announced when the number of sections changes while the open index stays the same,
    // since that index then sits in another set.
    if (open != m_openSection || oldSectionCount != m_plan.sections.size()) {
        m_openSection = open;
        Q_EMIT openSectionChanged();
    }
    // Set before planChanged, so that a listener reading the playbar there does not get the
    // previous card's.
    m_playbar = m_preview.playbar ? playbarView(*m_preview.playbar, audio) : PlaybarView{};
    // Compared with what the last rebuild published (not read again from the old plan: the card
    // is already the new one here).
    ListsSnapshot lists = snapshot();
    // After the swap the local holds the previous lists and m_published the new ones, ready for
    // the next rebuild to compare with.
    std::swap(lists, m_published);
    Q_EMIT planChanged();
    // These three go out only on a real difference, so views built from the lists are not made
    // again when, say, just the row cap changed.
    if (lists.visual != m_published.visual) Q_EMIT visualDataChanged();
    if (lists.lists != m_published.lists) Q_EMIT listsChanged();
    if (lists.sections != m_published.sections) Q_EMIT sectionsChanged();
    // Forced, because the rows and the playbar were just replaced and a comparison with the stored
    // audio view could miss that.
    refreshAudio(true);
    // Comes after planning because queueJson reads m_plan.next.
    feedParts();
}

RichTileModel::ListsSnapshot RichTileModel::snapshot() const
{
    // The groups match the signals: visual, lists, sections. A list getter announced by one of
    // them must be in its group, or a change in it stays silent.
    return {{miniValues(), trendSeries(), xLabels(), stats(), posterUrl(), caption(), overlayMetrics()},
            {analysisBullets(), actionQueue(), suggestions()},
            sections()};
}

void RichTileModel::refreshAudio(bool force)
{
    const WidgetTileAudioState audio = audioState();
    // -1 stands for no active row. Only the shown rows are searched, so an item that plays but
    // lies beyond the row cap leaves it at -1.
    int active = -1;
    if (m_audio && audio.playingId) {
        for (qsizetype i = 0; i < m_plan.rows.shown.size(); ++i) {
            if (m_plan.rows.shown.at(i).id == *audio.playingId) {
                active = int(i);
                break;
            }
        }
    }
    // The new views are built beside the stored ones so that they can be compared first. Fraction
    // and times count only while the progress is shown.
    const PlaybarView playbar = m_preview.playbar ? playbarView(*m_preview.playbar, audio) : PlaybarView{};
    const AudioProgressView progress = active >= 0 ? audioProgressView(audio) : AudioProgressView{};
    // Only what this tile shows of the player counts: a report for another tile's item changes
    // nothing here and emits nothing.
    const bool playbarSame = !m_preview.playbar
        || (playbar.button == m_playbar.button && playbar.showProgress == m_playbar.showProgress
            && (!playbar.showProgress
                || (playbar.fraction == m_playbar.fraction && playbar.positionText == m_playbar.positionText
                    && playbar.durationText == m_playbar.durationText)));
    // When the player moves from row 1 to an item of another tile, the active row goes from 1 to
    // -1 and that is announced once; later reports compare -1 with -1 and stay silent.
    const bool progressSame = active == m_activeRow
        && (active < 0
            || (progress.timeText == m_progress.timeText && progress.enabled == m_progress.enabled && progress.to == m_progress.to
                && progress.value == m_progress.value));
    m_playbar = playbar;
    m_progress = progress;
    m_activeRow = active;
    // The rows announce their own button changes, so this does not depend on force or on the
    // comparisons above.
    m_rows->setAudio(audio);
    if (force || !playbarSame || !progressSame) Q_EMIT audioViewChanged();
}

int RichTileModel::visual() const
{
    // The plan may leave out a visual the preview has. This getter alone says so: the series,
    // stats and captions below are still filled from the preview.
    if (!m_plan.dataBlocks.contains(RichDataBlock::visual) || !m_preview.visual) return RichTile::NoVisual;
    return int(richVisualView(*m_preview.visual)); // RichVisualView follows RichTile::Visual
}

QVariantList RichTileModel::miniValues() const { return m_preview.visual ? numbers(m_preview.visual->series) : QVariantList(); }

QVariantList RichTileModel::trendSeries() const
{
    QVariantList out;
    if (!m_preview.visual) return out;
    for (const HomeWidgetMultiSeries& s : m_preview.visual->multiSeries)
        out.append(QVariantMap{{QStringLiteral("label"), s.label}, {QStringLiteral("points"), numbers(s.points)}});
    return out;
}

QStringList RichTileModel::xLabels() const
{
    return m_preview.visual ? m_preview.visual->xAxisLabels.value_or(QStringList()) : QStringList();
}

QVariantList RichTileModel::stats() const
{
    QVariantList out;
    if (!m_preview.visual) return out;
    for (const StatCell& cell : statGridCells(m_preview.visual->stats.size())) {
        // The cell carries the index of its stat along with its place in the grid, so stat and
        // position cannot drift apart.
        const HomeWidgetStat& stat = m_preview.visual->stats.at(cell.index);
        out.append(QVariantMap{{QStringLiteral("label"), stat.label},
                               {QStringLiteral("value"), stat.value},
                               {QStringLiteral("delta"), stat.delta.value_or(QString())},
                               {QStringLiteral("tone"), int(stat.tone.value())},
                               {QStringLiteral("row"), cell.row},
                               {QStringLiteral("column"), cell.column},
                               {QStringLiteral("span"), cell.columnSpan}});
    }
    return out;
}

int RichTileModel::statRows() const
{
    const QList<StatCell> cells = m_preview.visual ? statGridCells(m_preview.visual->stats.size()) : QList<StatCell>();
    // Takes the last cell as lying in the bottom row: if its row is 1, the grid has 2 rows. No
    // cells means 0.
    return cells.isEmpty() ? 0 : cells.last().row + 1;
}

QString RichTileModel::posterUrl() const
{
    return m_preview.visual ? m_preview.visual->posterUrl.value_or(QString()) : QString();
}

QString RichTileModel::caption() const { return m_preview.visual ? m_preview.visual->caption.value_or(QString()) : QString(); }

QVariantList RichTileModel::overlayMetrics() const
{
    QVariantList out;
    if (!m_preview.visual) return out;
    for (const HomeWidgetStreamOverlayMetric& m : m_preview.visual->overlayMetrics)
        out.append(QVariantMap{{QStringLiteral("text"), m.label + QStringLiteral(": ") + m.value},
                               {QStringLiteral("tone"), int(m.tone.value())}});
    return out;
}

QString RichTileModel::queueText() const
{
    if (m_plan.next != RichNextBlock::actionQueue || !m_preview.actionQueue) return {};
    const QString closing = m_preview.actionQueue->synthesisOnEmpty.trimmed();
    // The closing text wins over the count, and one of only spaces counts as none. Without it 3
    // items give "3 to review", and no items give an empty text.
    if (!closing.isEmpty()) return closing;
    const qsizetype count = m_preview.actionQueue->items.size();
    return count > 0 ? QStringLiteral("%1 to review").arg(count) : QString();
}

Json RichTileModel::queueJson() const
{
    // Reads the card's raw metadata rather than the parsed preview. Whatever does not fit yields
    // an empty object, so callers can compare and test it without a null case.
    if (m_plan.next != RichNextBlock::actionQueue || !m_widget.metadata || !m_widget.metadata->is_object()) return Json::object();
    const auto found = m_widget.metadata->find("actionQueue");
    if (found == m_widget.metadata->end() || !found->is_object()) return Json::object();
    return *found;
}

QVariant RichTileModel::actionQueue() const
{
    const Json queue = queueJson();
    if (queue.empty()) return {};
    // Goes through JSON text to get from the nlohmann value to the Qt types that QML can read. An
    // empty queue gives an invalid QVariant instead.
    return QJsonDocument::fromJson(QByteArray::fromStdString(queue.dump())).object().toVariantMap();
}

QVariantList RichTileModel::suggestions() const
{
    QVariantList out;
    // The order is that of the preview and the route is left out: the view passes an index back,
    // and openSuggestion looks the route up.
    for (const SuggestedAction& a : m_preview.suggestedActions)
        out.append(QVariantMap{{QStringLiteral("title"), a.title},
                               {QStringLiteral("description"), a.description.value_or(QString())},
                               {QStringLiteral("tone"), int(a.tone.value())},
                               {QStringLiteral("actionLabel"), a.actionLabel}});
    return out;
}

QVariantList RichTileModel::sections() const
{
    QVariantList out;
    for (const RichTileSection& s : m_plan.sections)
        out.append(QVariantMap{{QStringLiteral("kind"), int(s.kind)},
                               {QStringLiteral("title"), s.title},
                               {QStringLiteral("summary"), s.summary.trimmed()},
                               {QStringLiteral("tint"), s.tint ? QColor::fromRgba(*s.tint) : QColor(Qt::transparent)}});
    return out;
}

QString RichTileModel::progressTitle() const
{
    // With no active row the index is -1, for which the rows return null and the title is empty.
    const HomeWidgetPreviewItem* item = m_rows->item(m_activeRow);
    return item ? item->title : QString();
}

void RichTileModel::tapRow(int row)
{
    if (const HomeWidgetPreviewItem* item = m_rows->item(row)) Q_EMIT itemTapped(item->id, item->route.value_or(QString()));
}

void RichTileModel::toggleRowAudio(int row)
{
    // Changes nothing in the tile itself; the new button state arrives with the player's changed
    // signal.
    if (const HomeWidgetPreviewItem* item = m_rows->item(row); item && m_audio) m_audio->toggle(*item);
}

void RichTileModel::togglePlaybar()
{
    if (m_preview.playbar && m_audio) m_audio->toggle(playbarItem(*m_preview.playbar));
}

void RichTileModel::openDigest()
{
    if (m_preview.playbar) Q_EMIT openRoute(m_playbar.readRoute);
}

void RichTileModel::seek(double sliderValue)
{
    // The slider counts only while the progress view is enabled, so a late drag after playback has
    // left this tile does not move the player.
    if (m_audio && m_progress.enabled) m_audio->seek(seekTarget(sliderValue));
}

void RichTileModel::openStream()
{
    const QString url = m_preview.visual ? m_preview.visual->embedUrl.value_or(QString()) : QString();
    if (streamOpensOutside(url)) Q_EMIT openRoute(url.trimmed());
}

void RichTileModel::openSuggestion(int index)
{
    // The index comes from the view and may belong to an earlier list, so it is checked against
    // the current one.
    if (index >= 0 && index < m_preview.suggestedActions.size()) Q_EMIT openRoute(m_preview.suggestedActions.at(index).route);
}

void RichTileModel::toggleSuggestions()
{
    m_suggestionsUnfolded = !m_suggestionsUnfolded;
    Q_EMIT suggestionsUnfoldedChanged();
}

void RichTileModel::tapSection(int index)
{
    if (index < 0 || index >= m_plan.sections.size()) return;
    const int open = accordionAfterTap(m_openSection, index);
    // The accordion rule decides what a tap leads to; if the same section stays open, nothing is
    // announced.
    if (open == m_openSection) return;
    m_openSection = open;
    Q_EMIT openSectionChanged();
}

void RichTileModel::tapFooter() { Q_EMIT tapped(); }
