#pragma once

// What the home's review sheets, the catalogue, the reorder sheet, the add-widget chat and the
// narrow home's carousel show, as pure functions of their inputs. The controllers only hold
// state and run requests; every "what does this show" rule is here.

#include "models/widget_preview/widget_preview_records.h"
#include "features/dashboard/data/dashboard_config_service.h"
#include "features/home/tiles/tracking_health_api.h"

#include <QList>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

// --- Memory review ---

struct MemoryReviewSubject {
    QString id;
    QString title;
    QString memoryText;                 // the meta's "content" text, else the subtitle, else the title
    std::optional<QString> subjectName; // the meta's "subjectName" when it is a text
};
MemoryReviewSubject memoryReviewOf(const HomeWidgetPreviewItem& item);
// "<subject> · From our chats"; "From our chats" alone when the subject is absent or blank.
QString memoryProvenance(const std::optional<QString>& subjectName);
// What a keep sends as the edited memory: while editing, the field's text trimmed, unless that
// equals the memory trimmed; none otherwise.
std::optional<QString> memoryEditedText(bool editing, const QString& fieldText, const QString& memoryText);

// --- Tracking health ---

struct TrackingCheckIn {
    QString id;
    QString title;
    QString subtitle;               // empty when absent
    QString severity;               // the meta's "severity" when it is a text, else "quiet"
    std::optional<QString> lastError; // the meta's "lastError" when it is a text
};
TrackingCheckIn trackingCheckInOf(const HomeWidgetPreviewItem& item);

enum class TrackingActionStyle { primary, text, secondaryText };
struct TrackingSheetAction {
    QString label;
    TrackingHealthDecision decision;
    TrackingActionStyle style;
};
struct TrackingSheetView {
    bool broken = false; // the severity is exactly "broken"
    QString verdict;
    QString explanation;
    std::optional<QString> errorBox; // "Last error: …" when the last error is not blank
    QList<TrackingSheetAction> actions; // three, stacked
};
TrackingSheetView trackingSheetView(const QString& severity, const std::optional<QString>& lastError);

// --- Widget catalogue ---

// The entries whose module has a registered provider, in the server's order; entries without a
// module id are dropped. A match that is a key (the entry's shape id or a registered module's
// id) or blank is dropped from the entry's matches: the rows show what a card draws on in words.
QList<CatalogEntry> filterCatalog(const QList<CatalogEntry>& entries, const QSet<QString>& registeredModuleIds);

struct CatalogRowView {
    QString shapeId;
    QString title;
    QString matches; // joined by " · "
};
struct CatalogGroupView {
    CatalogGroup group;
    QString heading;
    QList<CatalogRowView> rows;
};
struct CatalogBodyPlan {
    QList<CatalogRowView> onDashboard; // the shapes on the dashboard that have an entry, in order
    QList<CatalogGroupView> groups;    // operating, watching, general; empty groups left out
    bool addable = false;              // "Add to your dashboard" and its groups are shown
    // The gaps above the headings: the one that opens the list 8, one after a section 24.
    double onDashboardGap = 8;
    double addGap = 8;
    static constexpr double groupGap = 20;
};
// onDashboard: the shapes on the dashboard in the order shown (the arrangement's visible
// shapes, then the shown ones it does not arrange: DashboardConfigViewModel::onDashboard).
CatalogBodyPlan planCatalogBody(const QList<CatalogEntry>& entries, const QStringList& onDashboard);
QString catalogGroupHeading(CatalogGroup group);

// A row dragged from a to b (b counted before the row is taken out): the id goes to b − 1 when
// a < b, else to b. Positions out of range leave the list as it is.
QStringList movedIds(QStringList ids, int from, int to);

enum class CatalogPresentation { sideDrawer, bottomSheet };
CatalogPresentation catalogPresentationFor(double windowWidth); // the side drawer from 840
double catalogDrawerWidth(double windowWidth);                 // 380 from 720, else 92 %

// --- Add-widget chat ---

// 720 × 640 from 900 × 800, else 94 % of the width and 86 % of the height.
QSizeF addWidgetSheetSize(double windowWidth, double windowHeight);

// --- Narrow home carousel ---

struct CarouselHeaderView {
    QString text;
    bool compiling = false;  // compiling and no card: the monogram and the text only
    bool refreshing = false; // refreshing with cards
    int current = 0;         // 1-based; 0 without cards
    bool previousEnabled = false;
    bool nextEnabled = false;
};
CarouselHeaderView carouselHeader(int count, int currentIndex, bool compiling, bool refreshing);

// The number of preview rows a page of that height has room for, 2 to 8.
int carouselRowCap(double height, bool hasVisual, bool hasSuggestions);
