/*
 * Turns raw competitor data into what the pages show: short texts, accent colours and a profile
 * address. The functions keep no state between calls and pass results straight back, so call order
 * doesn't matter. Unknown keys fall through to a default, such as the key itself, a blue accent or
 * no address. The time texts work in whole units, and the counted texts share one helper for the
 * plural.
 */
#include "features/subjects/competitor_rules.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cmath>

namespace {
// Only n == 1 takes the bare word, so 0 gives "0 channels". The word is read as Latin-1 and gets a
// plain "s", which rules out nouns with an irregular plural.
QString rulesCountedNoun(int n, const char* word)
{
    return QString::number(n) + u' ' + QString::fromLatin1(word) + (n == 1 ? QString() : QStringLiteral("s"));
}
} // namespace

namespace competitor_rules {

QString initials(const QString& name)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // Splitting on runs of whitespace keeps double spaces or tabs from producing empty words.
    // "jane van doe" gives "JD" because middle words are skipped, while the single word "jane"
    // gives "J" and not the same letter twice.
    const QStringList parts = name.trimmed().split(spaces, Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.first().isEmpty()) return QStringLiteral("?");
    QString out = parts.first().left(1);
    if (parts.size() >= 2) out += parts.last().left(1);
    return out.toUpper();
}

// The cut lengths 3 and 8 are those of the two prefixes and must change with them. One prefix at
// most is removed, and the comparison is case-sensitive: "company/acme" becomes "acme".
QString displayHandle(const QString& handle)
{
    if (handle.startsWith(QLatin1String("in/"))) return handle.mid(3);
    if (handle.startsWith(QLatin1String("company/"))) return handle.mid(8);
    return handle;
}

QString platformLabel(const QString& key)
{
    const QString k = key.toUpper();
    if (k == u"TWITTER") return QStringLiteral("X");
    if (k == u"LINKEDIN") return QStringLiteral("LinkedIn");
    if (k == u"FACEBOOK") return QStringLiteral("Facebook");
    if (k == u"INSTAGRAM") return QStringLiteral("Instagram");
    if (k == u"YOUTUBE") return QStringLiteral("YouTube");
    if (k == u"TIKTOK") return QStringLiteral("TikTok");
    if (k == u"REDDIT") return QStringLiteral("Reddit");
    // Returns the key and not the upper-cased k, so an unknown platform keeps its own spelling.
    return key;
}

// The colours are written as 0xAARRGGBB. The leading FF is the alpha, and without it fromRgba
// would give a fully transparent colour.
QColor cardPlatformAccent(const QString& key)
{
    const QString k = key.toUpper();
    if (k == u"TWITTER") return QColor::fromRgba(0xFF1DA1F2u);
    if (k == u"LINKEDIN") return QColor::fromRgba(0xFF0077B5u);
    if (k == u"FACEBOOK") return QColor::fromRgba(0xFF4267B2u);
    if (k == u"INSTAGRAM") return QColor::fromRgba(0xFFE1306Cu);
    if (k == u"YOUTUBE") return QColor::fromRgba(0xFFFF0000u);
    if (k == u"TIKTOK") return QColor::fromRgba(0xFF010101u);
    if (k == u"REDDIT") return QColor::fromRgba(0xFFFF4500u);
    return QColor::fromRgba(0xFF0078D4u);
}

QColor platformAccent(const QString& key)
{
    // NEWS is handled before the shared table, which would otherwise give it the default blue.
    if (key.toUpper() == u"NEWS") return QColor::fromRgba(0xFF5F6368u);
    return cardPlatformAccent(key);
}

// Picks host and path prefix by platform, then assembles the address from parts. YOUTUBE with
// "janedoe" gets the path "/@janedoe"; LINKEDIN keeps the plain "/" because its stored handles can
// already carry "in/" or "company/".
std::optional<QUrl> externalUrl(const QString& platform, const QString& handle)
{
    if (handle.isEmpty()) return std::nullopt;
    const QString k = platform.toUpper();
    QString host;
    QString prefix = QStringLiteral("/");
    if (k == u"TWITTER") {
        host = QStringLiteral("x.com");
    } else if (k == u"LINKEDIN") {
        host = QStringLiteral("www.linkedin.com");
    } else if (k == u"INSTAGRAM") {
        host = QStringLiteral("www.instagram.com");
    } else if (k == u"YOUTUBE") {
        host = QStringLiteral("www.youtube.com");
        prefix = QStringLiteral("/@");
    } else if (k == u"TIKTOK") {
        host = QStringLiteral("www.tiktok.com");
        prefix = QStringLiteral("/@");
    } else if (k == u"REDDIT") {
        host = QStringLiteral("www.reddit.com");
        prefix = QStringLiteral("/user/");
    } else {
        return std::nullopt;
    }
    // The host is fixed; the handle only ever lands in the path.
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    // setPath takes decoded text by default, so a "?" or "#" in the handle is encoded as part of
    // the path and can't begin a query or fragment. Joining the address as one string would lose
    // that.
    url.setPath(prefix + handle);
    if (!url.isValid() || url.host() != host) return std::nullopt;
    return url;
}

// Each unit is derived from the one before by integer division, so remainders are dropped: 119
// minutes is "1h ago". A createdAt later than now gives negative minutes and reads "just now".
QString relativeTime(const QDateTime& createdAt, const QDateTime& now)
{
    const qint64 seconds = createdAt.secsTo(now);
    const qint64 minutes = seconds / 60;
    if (minutes < 1) return QStringLiteral("just now");
    if (minutes < 60) return QString::number(minutes) + QStringLiteral("m ago");
    const qint64 hours = minutes / 60;
    if (hours < 24) return QString::number(hours) + QStringLiteral("h ago");
    const qint64 days = hours / 24;
    if (days < 7) return QString::number(days) + QStringLiteral("d ago");
    const qint64 weeks = days / 7;
    // Weeks run up to 34 days ("4w ago"). Months therefore start at 35 days, where 35 / 30 is 1,
    // so "0mo ago" can't appear.
    if (weeks < 5) return QString::number(weeks) + QStringLiteral("w ago");
    return QString::number(days / 30) + QStringLiteral("mo ago");
}

QString sourceLabel(const QString& source)
{
    const QString s = source.toUpper();
    if (s == u"NEW_TWEET") return QStringLiteral("Tweet");
    if (s == u"NEW_NEWS") return QStringLiteral("News mention");
    if (s == u"NEW_YOUTUBE_VIDEO") return QStringLiteral("YouTube video");
    return QStringLiteral("Post");
}

// The division must be done in floating point: 36 / 24.0 is 1.5 and rounds to 2, while integer
// division would already have cut it to 1.
int windowDays(int hours) { return static_cast<int>(std::lround(hours / 24.0)); }

QString windowText(int hours)
{
    const int days = windowDays(hours);
    return QStringLiteral("\u00b7 last ") + QString::number(days) + (days == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

QString emptyActivityText(int totalCount, int days)
{
    if (totalCount != 0) return QStringLiteral("No activity matches the current filter.");
    return QStringLiteral("No activity from this competitor in the last ") + QString::number(days) + QStringLiteral(" days.");
}

QString channelsTracked(int accounts) { return rulesCountedNoun(accounts, "channel") + QStringLiteral(" tracked"); }

QString channelsAcross(const CompetitorPerson& person)
{
    QSet<QString> platforms;
    // Upper-casing makes "twitter" and "TWITTER" one platform. Accounts on TWITTER, twitter and
    // YOUTUBE read "3 channels tracked across 2 platforms".
    for (const CompetitorAccount& a : person.accounts) platforms.insert(a.platform.toUpper());
    return rulesCountedNoun(static_cast<int>(person.accounts.size()), "channel") + QStringLiteral(" tracked across ")
        + rulesCountedNoun(static_cast<int>(platforms.size()), "platform");
}

QString firstLabel(const QList<CompetitorAccount>& accounts)
{
    for (const CompetitorAccount& a : accounts) {
        // Presence is tested before the text is read, as the label is optional. An empty label
        // doesn't end the search; a later account can still supply one.
        if (a.label && !a.label->isEmpty()) return *a.label;
    }
    return {};
}

QString accountTitle(const CompetitorAccount& account)
{
    if (account.displayName) return *account.displayName;
    if (account.platformUsername) return *account.platformUsername;
    return account.platformHandle;
}

QString filterLabel(const QString& key)
{
    if (key == u"ALL") return QStringLiteral("All");
    if (key == u"TWITTER") return QStringLiteral("X");
    if (key == u"YOUTUBE") return QStringLiteral("YouTube");
    if (key == u"NEWS") return QStringLiteral("News");
    return key;
}

} // namespace competitor_rules
