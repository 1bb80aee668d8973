#pragma once

// How the competitor pages present a person, its accounts and its activity: pure rules, each
// comparing platform keys upper-cased.

#include "services/competitor_service.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace competitor_rules {
// At most two letters: the first of the first word and of the last; "?" for a blank name.
QString initials(const QString& name);
// A stored handle without a leading "in/" or else "company/".
QString displayHandle(const QString& handle);
// "X", "LinkedIn", ...; any other key as given.
QString platformLabel(const QString& key);
// The detail page's accents (NEWS in grey) and the competitors page's copy without NEWS.
QColor platformAccent(const QString& key);
QColor cardPlatformAccent(const QString& key);
// The public profile on the platform's own https host, with the stored handle unchanged; none
// for Facebook, news and unknown platforms, and for an empty handle.
std::optional<QUrl> externalUrl(const QString& platform, const QString& handle);
// "just now", "5m ago", "3h ago", "2d ago", "1w ago", "1mo ago": whole units cut toward zero.
QString relativeTime(const QDateTime& createdAt, const QDateTime& now);
// "Tweet", "News mention", "YouTube video", else "Post".
QString sourceLabel(const QString& source);
// The window's days, rounded half away from zero: 720 h is 30, 36 h is 2, 12 h is 1, 11 h is 0.
int windowDays(int hours);
// "· last 30 days", "· last 1 day".
QString windowText(int hours);
// "No activity matches the current filter." when there is activity at all, else "No activity
// from this competitor in the last <days> days."
QString emptyActivityText(int totalCount, int days);
// "n channel(s) tracked" on a card; "n channel(s) tracked across m platform(s)" in the header.
QString channelsTracked(int accounts);
QString channelsAcross(const CompetitorPerson& person);
// The first label, in account order, that is present and not empty.
QString firstLabel(const QList<CompetitorAccount>& accounts);
// An account row's title: displayName, else platformUsername, else the handle (a present but
// empty text is taken as it is).
QString accountTitle(const CompetitorAccount& account);
// The filter chip's word: "All", "X", "YouTube", "News", else the key.
QString filterLabel(const QString& key);
} // namespace competitor_rules
