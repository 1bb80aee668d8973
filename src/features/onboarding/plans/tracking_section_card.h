#pragma once

// What the tracking plan's cards show: pure rules from a section draft (and the card's own view
// state, which the page keeps per section key so it outlives every rebuild) to the maps the
// section card draws, and from a catalog entry to its row. The cards hold no data and decide
// nothing; they report taps back to the page.

#include "features/onboarding/plans/onboarding_tracking_plan_api.h"

#include <QDate>
#include <QLocale>
#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <optional>

class TrackingCardLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("enumerations only")
public:
    // The section header's connect affordance.
    enum class Connect { NoConnect, ConnectChoice, ConnectSingle };
    Q_ENUM(Connect)
    // A provider's control: its button or chip, a spinner while it connects, "Connected".
    enum class ConnectState { ConnectOffered, ConnectRunning, ConnectDone };
    Q_ENUM(ConnectState)
    // Where a row's cadence would be: the word "automatic", the plain "as it happens", a chip.
    enum class Cadence { CadenceAutomatic, CadencePlain, CadenceChip };
    Q_ENUM(Cadence)
    // The part of a section card that one entry of the page's list draws.
    enum class Part { CardHead, CardRow, CardFoot };
    Q_ENUM(Part)
    // A catalog row's control.
    enum class Request { RequestOffered, RequestRunning, RequestDone };
    Q_ENUM(Request)
};

// The part of a section card that is the card's own: it follows the section key.
struct TrackingCardView {
    bool showAll = false;
    bool addDateOpen = false;
    QString addText;
    QString dateTitle;
    std::optional<QDate> pickedDate;
};

namespace tracking_card {

constexpr int kShownRows = 10;

// A date the server wrote, for the date column: empty for none; a calendar date ("2026-03-05")
// as that very day in every time zone; a date with a time as its day in local time; any other
// text unchanged.
QString formatTrackingDate(const std::optional<QString>& text, const QLocale& locale = QLocale());
// A day in the locale's abbreviated month, day and year: "Mar 5, 2026" in English.
QString formatTrackingDay(const QDate& day, const QLocale& locale = QLocale());
// The add-row field's hint by section key.
QString addHintForSection(const QString& key);
// "1 more row", "2 more rows"; empty when nothing is hidden.
QString moreRowsLabel(int hidden);
// "as it happens" for no cadence, the matching choice's label, else the minutes and "m".
QString cadenceLabel(const TrackingRow& row);

// The map the section card draws (its keys are read by TrackingSectionCard.qml, each row's by
// TrackingPlanRow.qml): key, title, line, isDates, connect (Connect), chips (provider,
// displayName, state, tappable), single (provider, state, enabled), rows (the shown ones, each
// an entry of the page's list: index, text, why, ticked, automatic, striped, isDate, dateLabel,
// cadence (Cadence), cadenceLabel, choices), moreLabel, empty, addHint, addText, addDateOpen,
// dateTitle, pickedLabel, pickInitial. While busy (a connect or
// a catalog request runs on the page) no connect control takes a tap.
QVariantMap sectionView(const TrackingSectionDraft& section, const TrackingCardView& view,
                        const std::optional<QString>& connectingProvider, bool busy, const QDate& today);

// One catalog row: key, title, line, state (Request), label (of the button or the chip), enabled
// (not while busy or while a request runs).
QVariantMap catalogRow(const TrackingCatalogEntry& entry, const std::optional<QString>& requestingKey, bool busy,
                       const QSet<QString>& requestedKeys);

} // namespace tracking_card
