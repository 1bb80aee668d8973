/*
 * Answers a card's preview questions from a store of earlier reads, parsing a key on its first
 * use. A card-level call goes to the one PreviewReadCache, which finds the entry for the card's
 * metadata map, picks the key's slot and, if that is empty, runs the matching pure reader. The
 * pure readers let exceptions through; the cache turns them into the empty value plus a reason and
 * keeps that outcome too. The action queue has two slots, a full read and a cheaper glance, and
 * the full one takes precedence once filled.
 */
#include "models/widget_preview/home_widget_preview.h"

#include "models/widget_preview/preview_json_lists.h"
#include "utils/json.h"
#include "utils/json_read.h"

#include <QLoggingCategory>
#include <QMutex>

#include <cmath>
#include <limits>
#include <unordered_map>

namespace {

Q_LOGGING_CATEGORY(lcWidgetPreview, "morvane.dashboard.preview")

namespace ex = json::exact;

// No object under the key gives none without calling reader, while an exception from reader passes
// on, so absent and malformed stay apart. T occurs only in the return type, so the caller has to
// name it.
template<typename T, typename Reader>
std::optional<T> metadataObject(const Json& metadata, std::string_view key, Reader reader)
{
    const Json* obj = ex::objectIf(metadata, key);
    if (!obj) return std::nullopt;
    return reader(*obj);
}

// What has been read of one metadata map; each slot is filled on its first read.
struct ParsedPreview {
    // The outer optional tells whether the key has been read, failed reads included; the
    // PreviewRead inside tells what came of it. For visual, an empty slot means not asked yet,
    // while a filled one holding none and no error means the metadata has no such object.
    std::optional<PreviewRead<QList<HomeWidgetPreviewItem>>> items;
    std::optional<PreviewRead<QList<HomeWidgetPreviewItem>>> trackingHealth;
    std::optional<PreviewRead<QList<HomeWidgetPreviewItem>>> pendingMemoryCaptures;
    std::optional<PreviewRead<std::optional<HomeWidgetPreviewVisual>>> visual;
    std::optional<PreviewRead<std::optional<ActionQueue>>> actionQueue;
    std::optional<PreviewRead<HomeWidgetPreview::ActionQueueGlance>> queueGlance;
    std::optional<PreviewRead<std::optional<HomeWidgetAnalysis>>> analysis;
    std::optional<PreviewRead<std::optional<HomeWidgetPlaybar>>> playbar;
    std::optional<PreviewRead<QList<SuggestedAction>>> suggestedActions;
    std::optional<PreviewRead<QList<WidgetTileSize>>> sizes;
    std::optional<PreviewRead<qint64>> remainder;
};

// The reads kept per metadata map. An entry holds its map only weakly: once the last card
// sharing the map is gone the entry is stale (a new map at the same address is not taken for
// it) and the next sweep drops it.
class PreviewReadCache {
public:
    // The pointer to member picks the slot, so one body serves keys of different types. T is
    // deduced from both slot and empty, and the two must agree exactly or the call does not
    // compile.
    template<typename T, typename Read>
    PreviewRead<T> read(const HomeWidget& widget, std::optional<PreviewRead<T>> ParsedPreview::*slot, const char* key,
                        Read reader, const T& empty)
    {
        const std::shared_ptr<const Json>& metadata = widget.metadata;
        // Without metadata there is no address to file the read under, so the answer is the empty
        // value as a success and no entry is made.
        if (!metadata) return PreviewRead<T>{empty, QString()};
        QMutexLocker lock(&m_mutex);
        ParsedPreview& parsed = entryFor(metadata);
        std::optional<PreviewRead<T>>& kept = parsed.*slot;
        if (!kept) kept = readOnce<T>(widget, *metadata, key, reader, empty);
        // Returned as a copy made under the lock: once it is released, another thread's sweep may
        // erase the entry that kept refers to.
        return *kept;
    }

    // The glance from the full queue when that is kept, else read on its own.
    PreviewRead<HomeWidgetPreview::ActionQueueGlance> queueGlance(const HomeWidget& widget)
    {
        using Glance = HomeWidgetPreview::ActionQueueGlance;
        const std::shared_ptr<const Json>& metadata = widget.metadata;
        if (!metadata) return {Glance{}, QString()};
        QMutexLocker lock(&m_mutex);
        ParsedPreview& parsed = entryFor(metadata);
        // A filled slot counts even when the full read failed, so the two answers cannot disagree
        // from then on. With one good action followed by a malformed one, the glance read alone
        // gives count 2; after the full read has failed it gives count 0 and the error.
        if (parsed.actionQueue) {
            const PreviewRead<std::optional<ActionQueue>>& full = *parsed.actionQueue;
            Glance glance;
            if (full.value && !full.value->items.isEmpty()) {
                glance.count = int(full.value->items.size());
                glance.first = full.value->items.first();
            }
            return {glance, full.error};
        }
        if (!parsed.queueGlance)
            parsed.queueGlance = readOnce<Glance>(widget, *metadata, "actionQueue", &widget_preview_read::actionQueueGlance, Glance{});
        return *parsed.queueGlance;
    }

    // Sweeps first so that maps no card holds any more are not counted; calling it therefore
    // changes the cache, though not the threshold m_sweepAt.
    int size()
    {
        QMutexLocker lock(&m_mutex);
        sweep();
        return static_cast<int>(m_entries.size());
    }

private:
    struct Entry {
        std::weak_ptr<const Json> owner;
        ParsedPreview parsed;
    };

    // Both outcomes come back as a value for the caller to store, which is why a malformed key is
    // neither parsed nor logged again while its entry lives.
    template<typename T, typename Read>
    static PreviewRead<T> readOnce(const HomeWidget& widget, const Json& metadata, const char* key, Read reader,
                                   const T& empty)
    {
        try {
            return PreviewRead<T>{reader(metadata), QString()};
        } catch (const std::exception& e) {
            const QString reason = QString::fromUtf8(e.what());
            // The id logged is that of the card whose call came first; other cards sharing the map
            // receive the kept reason without a line of their own.
            qCWarning(lcWidgetPreview).noquote()
                << QStringLiteral("[HomeWidgetPreview] Unreadable \"%1\" of widget %2: %3").arg(QLatin1String(key), widget.id, reason);
            return PreviewRead<T>{empty, reason};
        }
    }

    // Neither pointer ordering before the other means both share one control block. The weak
    // pointer keeps the old control block allocated, so a new map placed at a freed map's address
    // still compares as different.
    static bool sameOwner(const std::weak_ptr<const Json>& kept, const std::shared_ptr<const Json>& metadata)
    {
        return !kept.expired() && !kept.owner_before(metadata) && !metadata.owner_before(kept);
    }

    // Needs m_mutex held and a non-null metadata. The reference stays good through later
    // insertions, since unordered_map does not move its elements on a rehash, but not through the
    // erasure of its entry.
    ParsedPreview& entryFor(const std::shared_ptr<const Json>& metadata)
    {
        auto it = m_entries.find(metadata.get());
        if (it != m_entries.end()) {
            if (sameOwner(it->second.owner, metadata)) return it->second.parsed;
            // The address has been reused by another map: the old reads describe data that is
            // gone, so the entry starts over with empty slots.
            it->second = Entry{metadata, ParsedPreview{}};
            return it->second.parsed;
        }
        // The threshold follows the number of survivors, so that many live maps do not cause a
        // full walk on every insertion. If 100 of 128 entries survive, the next sweep waits for
        // 200; if 40 survive, the minimum of 128 applies.
        if (m_entries.size() >= m_sweepAt) {
            sweep();
            m_sweepAt = std::max<std::size_t>(kMinSweep, m_entries.size() * 2);
        }
        return m_entries.emplace(metadata.get(), Entry{metadata, ParsedPreview{}}).first->second.parsed;
    }

    void sweep()
    {
        // erase already returns the following iterator, so the loop advances by itself only past
        // entries it keeps.
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (it->second.owner.expired()) it = m_entries.erase(it);
            else ++it;
        }
    }

    static constexpr std::size_t kMinSweep = 128;
    // Guards the entries and the threshold. It is held while a reader runs and is not recursive,
    // so a pure reader that called a card-level function would deadlock.
    QMutex m_mutex;
    std::unordered_map<const Json*, Entry> m_entries;
    std::size_t m_sweepAt = kMinSweep;
};

PreviewReadCache& previewCache()
{
    static PreviewReadCache cache;
    return cache;
}

const QList<HomeWidgetPreviewItem> kNoItems;
const QList<SuggestedAction> kNoActions;

} // namespace

namespace widget_preview_read {

QList<HomeWidgetPreviewItem> previewItems(const Json& metadata)
{
    return widget_preview_lists::mapList<HomeWidgetPreviewItem>(metadata, "previewItems", &HomeWidgetPreviewItem::fromJson);
}

qint64 previewRemainder(const Json& metadata)
{
    const Json* value = ex::at(metadata, "previewRemainder");
    if (!value || !value->is_number()) return 0;
    // Tested before is_number_integer, which accepts unsigned values too: 9223372036854775808
    // would otherwise reach the signed conversion and not fit. Here it becomes
    // 9223372036854775807.
    if (value->is_number_unsigned()) {
        const auto n = value->get<quint64>();
        return n > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(n);
    }
    if (value->is_number_integer()) return value->get<qint64>();
    const double number = std::trunc(value->get<double>());
    // Beyond 64 bits the count is clamped rather than overflowing.
    if (number >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
    // Both bounds must be tested before the cast, because converting a double outside the target's
    // range is undefined in C++. The upper test uses >= since the largest qint64 has no exact
    // double; the nearest one is already one too high.
    if (number <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(number);
}

QList<HomeWidgetPreviewItem> trackingHealth(const Json& metadata)
{
    return widget_preview_lists::mapList<HomeWidgetPreviewItem>(metadata, "trackingHealth", &HomeWidgetPreviewItem::fromJson);
}

QList<HomeWidgetPreviewItem> pendingMemoryCaptures(const Json& metadata)
{
    return widget_preview_lists::mapList<HomeWidgetPreviewItem>(metadata, "pendingMemoryCaptures", &HomeWidgetPreviewItem::fromJson);
}

std::optional<HomeWidgetPreviewVisual> previewVisual(const Json& metadata)
{
    return metadataObject<HomeWidgetPreviewVisual>(metadata, "previewVisual", &HomeWidgetPreviewVisual::fromJson);
}

std::optional<ActionQueue> actionQueue(const Json& metadata)
{
    return metadataObject<ActionQueue>(metadata, "actionQueue", [](const Json& queue) { return ActionQueue::fromJson(queue, QDateTime()); });
}

HomeWidgetPreview::ActionQueueGlance actionQueueGlance(const Json& metadata)
{
    HomeWidgetPreview::ActionQueueGlance glance;
    const Json* queue = ex::objectIf(metadata, "actionQueue");
    const Json* items = queue ? ex::listIf(*queue, "items") : nullptr;
    if (!items) return glance;
    for (const Json& entry : *items) {
        if (!entry.is_object()) continue;
        // Just the first map entry is parsed, so an error in it fails the glance. For the items
        // null, A, 7, B, with A and B maps, the result is first = A and count = 2.
        if (!glance.first) glance.first = ActionItem::fromJson(entry, QDateTime());
        ++glance.count;
    }
    return glance;
}

std::optional<HomeWidgetAnalysis> analysis(const Json& metadata)
{
    return metadataObject<HomeWidgetAnalysis>(metadata, "analysis", &HomeWidgetAnalysis::fromJson);
}

std::optional<HomeWidgetPlaybar> playbar(const Json& metadata)
{
    return metadataObject<HomeWidgetPlaybar>(metadata, "playbar", &HomeWidgetPlaybar::fromJson);
}

QList<SuggestedAction> suggestedActions(const Json& metadata)
{
    return widget_preview_lists::mapList<SuggestedAction>(metadata, "suggestedActions", &SuggestedAction::fromJson);
}

QList<WidgetTileSize> supportedSizes(const Json& metadata)
{
    const Json* list = ex::listIf(metadata, "supportedSizes");
    if (!list || list->empty()) return {WidgetTileSize::small};
    QList<WidgetTileSize> out;
    for (const QString& name : ex::textItems(list)) {
        // Repeats are looked for after the name has been mapped, so an unknown name can merge with
        // a real one: "large", "huge", "small" gives large, small.
        const WidgetTileSize size = WidgetTileSize::fromName(name);
        if (!out.contains(size)) out.append(size);
    }
    return out;
}

} // namespace widget_preview_read

namespace HomeWidgetPreview {

namespace rd = widget_preview_read;

PreviewRead<QList<HomeWidgetPreviewItem>> previewItems(const HomeWidget& widget)
{
    return previewCache().read(widget, &ParsedPreview::items, "previewItems", &rd::previewItems, kNoItems);
}

qint64 previewRemainder(const HomeWidget& widget)
{
    // The type of the zero matters: a plain 0 would make T an int and clash with the slot's
    // qint64.
    return previewCache().read(widget, &ParsedPreview::remainder, "previewRemainder", &rd::previewRemainder, qint64(0)).value;
}

PreviewRead<QList<HomeWidgetPreviewItem>> trackingHealth(const HomeWidget& widget)
{
    return previewCache().read(widget, &ParsedPreview::trackingHealth, "trackingHealth", &rd::trackingHealth, kNoItems);
}

PreviewRead<QList<HomeWidgetPreviewItem>> pendingMemoryCaptures(const HomeWidget& widget)
{
    return previewCache().read(widget, &ParsedPreview::pendingMemoryCaptures, "pendingMemoryCaptures",
                               &rd::pendingMemoryCaptures, kNoItems);
}

PreviewRead<std::optional<HomeWidgetPreviewVisual>> previewVisual(const HomeWidget& widget)
{
    return previewCache().read(widget, &ParsedPreview::visual, "previewVisual", &rd::previewVisual,
                               std::optional<HomeWidgetPreviewVisual>());
}

PreviewRead<std::optional<ActionQueue>> actionQueue(const HomeWidget& widget)
{
    return previewCache().read(widget, &ParsedPreview::actionQueue, "actionQueue", &rd::actionQueue,
                               std::optional<ActionQueue>());
}

PreviewRead<ActionQueueGlance> actionQueueGlance(const HomeWidget& widget) { return previewCache().queueGlance(widget); }

PreviewRead<std::optional<HomeWidgetAnalysis>> analysis(const HomeWidget& widget)
{
    return previewCache().read(widget, &ParsedPreview::analysis, "analysis", &rd::analysis,
                               std::optional<HomeWidgetAnalysis>());
}

PreviewRead<std::optional<HomeWidgetPlaybar>> playbar(const HomeWidget& widget)
{
    return previewCache().read(widget, &ParsedPreview::playbar, "playbar", &rd::playbar, std::optional<HomeWidgetPlaybar>());
}

PreviewRead<QList<SuggestedAction>> suggestedActions(const HomeWidget& widget)
{
    return previewCache().read(widget, &ParsedPreview::suggestedActions, "suggestedActions", &rd::suggestedActions,
                               kNoActions);
}

QList<WidgetTileSize> supportedSizes(const HomeWidget& widget)
{
    // Matches the reader's own default, so a card without metadata also offers the small size
    // rather than an empty list.
    static const QList<WidgetTileSize> smallOnly{WidgetTileSize::small};
    return previewCache().read(widget, &ParsedPreview::sizes, "supportedSizes", &rd::supportedSizes, smallOnly).value;
}

bool hasRenderableContent(const HomeWidget& widget)
{
    if (!previewItems(widget).value.isEmpty()) return true;
    // Uses the full read, not the glance, so one malformed action makes the queue count as empty.
    // A queue with just a sentence for the empty case does not count here, unlike in
    // ActionQueue::hasRenderableContent.
    if (const auto queue = actionQueue(widget).value; queue && !queue->items.isEmpty()) return true;
    const auto visual = previewVisual(widget).value;
    return visual && !visual->stats.isEmpty();
}

int cachedMetadataCount() { return previewCache().size(); }

} // namespace HomeWidgetPreview
