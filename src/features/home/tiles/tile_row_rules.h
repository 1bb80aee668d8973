#pragma once

// What a rich tile's preview row shows, as pure functions of the row's item: the leading element
// (tone dot, play button, source icon, date chip or file badge), the trailing icon and text, the
// blocks of its expansion, and the fold line of the suggested actions. The view draws what these
// give; nothing here reads the clock (the caller hands in "now").

#include "models/widget_preview/widget_preview_records.h"

#include <QDateTime>
#include <QString>

#include <optional>

enum class RowLeadingKind { dot, audio, sourceIcon, dateChip, fileBadge };

struct RowLeading {
    RowLeadingKind kind = RowLeadingKind::dot;
    // dot: its tone; a derived dot (not from a marker) in the neutral tone takes the row's accent.
    PreviewTone tone = PreviewTone::neutral;
    bool derived = false;
    QString iconPath;        // sourceIcon: "assets/icons/..."
    QString month;           // dateChip: "JAN" .. "DEC"
    int day = 0;             // dateChip: day of the month
    quint32 chipAccent = 0;  // dateChip: ARGB
    QString extension;       // fileBadge: in capitals

    bool usesAccent() const { return kind == RowLeadingKind::dot && derived && tone == PreviewTone::neutral; }
};

// The first rule that applies wins: a marker; a playable row when the host gives an audio state;
// a known "source"; a known "platform"; an event date on a time trailing; a processed file; else
// a dot in the priority's tone, else the trailing's tone, else neutral. Meta values of another
// type than the rule expects do not apply.
RowLeading resolveLeading(const HomeWidgetPreviewItem& item, bool hasAudioState);

// Platform, priority and event type are compared in capitals.
std::optional<QString> platformSvgPath(const QString& platform);
PreviewTone toneForPriority(const QString& priority);
quint32 dateChipAccent(const QString& eventType);
// The text after the last "." when it is 1 to 4 characters long, in its own case.
std::optional<QString> fileExtension(const QString& title);

// The date a chip shows for a sent moment, without conversion to local time: a moment with a UTC
// designator (or an offset) shows its UTC date; none when the text does not parse.
std::optional<QDate> chipDate(const QString& text);
// A date-time text as the server sends it (ISO-8601, "T" or a space, optional fraction and
// designator); none when it does not parse.
std::optional<QDateTime> parseMoment(const QString& text);

// The trailing icon, drawn only when the item has a marker and an icon.
struct TrailingGlyph {
    enum Kind { none, svg, glyph };
    Kind kind = none;
    QString source; // svg: the asset path; glyph: the kit's icon name
    int size = 15;
};
TrailingGlyph trailingGlyph(const HomeWidgetPreviewItem& item);

// The trailing text; empty draws nothing.
QString formatTrailing(const PreviewItemTrailing& trailing, const QDateTime& now);
// The moment against now in whole truncated units; months are 30 days.
QString relativeTime(const QDateTime& moment, const QDateTime& now);

// A meter's value clamped to 0..1, and the percentage it reads.
double meterFraction(double value);
QString meterPercent(double value);

// The leading element of a detail row: a marker's plain dot, an "svg:" icon, else a derived
// neutral dot (the row's accent).
struct DetailRowLeading {
    bool svg = false;
    QString iconPath;
    PreviewTone tone = PreviewTone::neutral;
    bool usesAccent = false;
};
DetailRowLeading detailRowLeading(const WidgetDetailRow& row);

// The fold line under the first suggested action: empty when there are no further actions.
QString moreSuggestionsText(int actionCount);
