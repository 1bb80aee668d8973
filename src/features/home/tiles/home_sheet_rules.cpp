/*
 * Derives what the home's sheets, catalogue and carousel display from plain values, without
 * keeping state or making requests. For a review, a preview item is first reduced to a subject or
 * check-in with its fallbacks filled in, and the texts and actions are then chosen from that. For
 * the catalogue, filterCatalog yields entries in the form planCatalogBody can lay out as rows and
 * groups. The remaining functions do list moves, window sizes and carousel limits, with
 * out-of-range input either ignored or clamped.
 */
#include "features/home/tiles/home_sheet_rules.h"

#include "utils/json_read.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

std::optional<QString> reviewMetaText(const HomeWidgetPreviewItem& item, std::string_view key)
{
    if (!item.meta) return std::nullopt;
    return json::exact::textIf(*item.meta, key);
}

} // namespace

MemoryReviewSubject memoryReviewOf(const HomeWidgetPreviewItem& item)
{
    MemoryReviewSubject s;
    s.id = item.id;
    s.title = item.title;
    // The fallback goes by presence, not by blankness: content that is present is used as it
    // stands, and the title is the last resort because an item always has that field.
    if (auto content = reviewMetaText(item, "content")) s.memoryText = *content;
    else if (item.subtitle) s.memoryText = *item.subtitle;
    else s.memoryText = item.title;
    s.subjectName = reviewMetaText(item, "subjectName");
    return s;
}

QString memoryProvenance(const std::optional<QString>& subjectName)
{
    const QString chats = QStringLiteral("From our chats");
    // Trimming serves only this test; a subject that is not blank is shown with its own spacing.
    if (!subjectName || subjectName->trimmed().isEmpty()) return chats;
    return *subjectName + QStringLiteral(" · ") + chats;
}

std::optional<QString> memoryEditedText(bool editing, const QString& fieldText, const QString& memoryText)
{
    if (!editing) return std::nullopt;
    const QString edited = fieldText.trimmed();
    // With the memory "Tea", a field holding "Tea " counts as unedited and gives none. A field
    // cleared while editing gives an empty text instead, which MemoryReviewApi::approveBody treats
    // like no edit, so the memory is approved as it was.
    if (edited == memoryText.trimmed()) return std::nullopt;
    return edited;
}

TrackingCheckIn trackingCheckInOf(const HomeWidgetPreviewItem& item)
{
    TrackingCheckIn c;
    c.id = item.id;
    c.title = item.title;
    c.subtitle = item.subtitle.value_or(QString());
    c.severity = reviewMetaText(item, "severity").value_or(QStringLiteral("quiet"));
    c.lastError = reviewMetaText(item, "lastError");
    return c;
}

TrackingSheetView trackingSheetView(const QString& severity, const std::optional<QString>& lastError)
{
    using D = TrackingHealthDecision;
    using S = TrackingActionStyle;
    TrackingSheetView v;
    // The match is exact and case-sensitive, so an unknown severity gets the quiet wording. The
    // order of the actions matters too, as act() picks by position: index 0 reports a broken
    // tracker but acknowledges a quiet one.
    v.broken = severity == QLatin1String("broken");
    if (v.broken) {
        v.verdict = QStringLiteral("This one looks broken.");
        v.explanation = QStringLiteral("I've been getting errors when I try to pull from it. Want me to flag it for someone to look at?");
        v.actions = {{QStringLiteral("Looks broken — fix it"), D::reportedBroken, S::primary},
                     {QStringLiteral("Pause this tracker"), D::paused, S::text},
                     {QStringLiteral("Dismiss for now"), D::acknowledged, S::secondaryText}};
    } else {
        v.verdict = QStringLiteral("This tracker has gone quiet.");
        v.explanation = QStringLiteral("Sometimes that's fine — nothing happened in your business that needs tracking. "
                                       "Other times it's broken and you don't know yet.");
        v.actions = {{QStringLiteral("Yes, expected"), D::acknowledged, S::primary},
                     {QStringLiteral("Looks broken — fix it"), D::reportedBroken, S::text},
                     {QStringLiteral("Pause this tracker"), D::paused, S::secondaryText}};
    }
    if (lastError && !lastError->trimmed().isEmpty()) v.errorBox = QStringLiteral("Last error: ") + *lastError;
    return v;
}

QList<CatalogEntry> filterCatalog(const QList<CatalogEntry>& entries, const QSet<QString>& registeredModuleIds)
{
    QList<CatalogEntry> kept;
    for (const CatalogEntry& e : entries) {
        if (!e.moduleId || !registeredModuleIds.contains(*e.moduleId)) continue;
        CatalogEntry entry = e;
        // What a card draws on is for people: a module's or a shape's key is not.
        entry.matches.removeIf([&](const QString& match) {
            // The trimmed form is used only to compare, so " sales " is still recognised as the
            // module id "sales", while a match that is kept stays unchanged.
            const QString key = match.trimmed();
            return key.isEmpty() || key == e.shapeId || registeredModuleIds.contains(key);
        });
        kept << entry;
    }
    return kept;
}

QString catalogGroupHeading(CatalogGroup group)
{
    switch (group) {
    case CatalogGroup::operating: return QStringLiteral("Suggested for your business");
    case CatalogGroup::watching: return QStringLiteral("Suggested for who you follow");
    case CatalogGroup::general: break;
    }
    return QStringLiteral("General");
}

CatalogBodyPlan planCatalogBody(const QList<CatalogEntry>& entries, const QStringList& onDashboard)
{
    auto rowOf = [](const CatalogEntry& e) {
        return CatalogRowView{e.shapeId, e.title, e.matches.join(QStringLiteral(" · "))};
    };
    QHash<QString, const CatalogEntry*> byShape; // the later entry of a shape wins
    // The map points into entries, which stays unchanged for the whole call.
    for (const CatalogEntry& e : entries) byShape.insert(e.shapeId, &e);
    QSet<QString> shown;
    CatalogBodyPlan plan;
    for (const QString& shape : onDashboard) {
        // Shapes already listed here are skipped in the groups below, so a shape is not offered
        // for adding while it is on the dashboard.
        shown.insert(shape);
        if (const CatalogEntry* e = byShape.value(shape)) plan.onDashboard << rowOf(*e);
    }
    for (CatalogGroup group : {CatalogGroup::operating, CatalogGroup::watching, CatalogGroup::general}) {
        CatalogGroupView view{group, catalogGroupHeading(group), {}};
        for (const CatalogEntry& e : entries) {
            if (e.group == group && !shown.contains(e.shapeId)) view.rows << rowOf(e);
        }
        if (!view.rows.isEmpty()) plan.groups << view;
    }
    plan.addable = !plan.groups.isEmpty();
    plan.addGap = plan.onDashboard.isEmpty() ? 8 : 24;
    return plan;
}

QStringList movedIds(QStringList ids, int from, int to)
{
    // to may equal the size, meaning a drop after the last row, but from must name an existing
    // row.
    if (from < 0 || from >= ids.size() || to < 0 || to > ids.size()) return ids;
    const QString id = ids.takeAt(from);
    // Taking the row out shifts those after it down by one. In [a, b, c, d], moving 0 to 3 inserts
    // a at 2 and gives [b, c, a, d]; moving 3 to 1 needs no correction and gives [a, d, b, c].
    ids.insert(from < to ? to - 1 : to, id);
    return ids;
}

CatalogPresentation catalogPresentationFor(double windowWidth)
{
    return windowWidth >= 840 ? CatalogPresentation::sideDrawer : CatalogPresentation::bottomSheet;
}

double catalogDrawerWidth(double windowWidth) { return windowWidth >= 720 ? 380 : 0.92 * windowWidth; }

QSizeF addWidgetSheetSize(double windowWidth, double windowHeight)
{
    // Width and height are decided separately: a window of 1000 × 700 gives 720 × 602.
    return {windowWidth >= 900 ? 720 : 0.94 * windowWidth, windowHeight >= 800 ? 640 : 0.86 * windowHeight};
}

CarouselHeaderView carouselHeader(int count, int currentIndex, bool compiling, bool refreshing)
{
    CarouselHeaderView v;
    // A stale index is pulled into range: with 5 cards, index 7 shows 5 and index -1 shows 1. Zero
    // cards are handled apart because clamp needs its lower bound not to exceed the upper.
    v.current = count > 0 ? std::clamp(currentIndex + 1, 1, count) : 0;
    v.compiling = compiling && count == 0;
    v.refreshing = refreshing && count > 0;
    const QString counter = QString::number(v.current) + QStringLiteral(" / ") + QString::number(count);
    if (v.compiling) v.text = QStringLiteral("COMPILING INSIGHTS  …");
    else if (v.refreshing) v.text = QStringLiteral("REFRESHING  ·  ") + counter;
    else v.text = QStringLiteral("INSIGHTS  ·  ") + counter;
    // Both limits use the clamped position, so the first card has no previous and the last no
    // next. With 3 cards and index 0, the counter is "1 / 3" and only next is enabled.
    v.previousEnabled = count >= 2 && v.current >= 2;
    v.nextEnabled = count >= 2 && v.current < count;
    return v;
}

int carouselRowCap(double height, bool hasVisual, bool hasSuggestions)
{
    const double reserve = 100 + (hasVisual ? 240 : 0) + (hasSuggestions ? 116 : 0) + 44;
    const double rest = height - reserve;
    if (rest <= 0) return 2;
    // Whole rows only: a height of 900 with a visual and no suggestions reserves 384, leaving 516,
    // and 516 / 76 is about 6.8, so 6 rows. The lower bound of 2 holds even when fewer would fit.
    return std::clamp(int(std::floor(rest / 76)), 2, 8);
}
