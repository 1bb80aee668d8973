/*
 * Turns accounts and conversations into the keys, labels, order, time texts and routes the inbox
 * works with. Accounts and conversations meet through string keys: accountKey and conversationKey
 * build the same form, "platform:id" in lower case or one shared key for WhatsApp, and the label
 * and filter functions take such keys apart again. Times go from text to an InboxInstant, which
 * sorting and the relative texts then share, with ParsedInboxTimes keeping the parsed results
 * between calls. Platform words are expected in upper case unless a function upper-cases them
 * itself.
 */
#include "features/messaging/inbox_rules.h"

#include "utils/path_segment.h"

#include <QTimeZone>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace inbox {

namespace {

QString upper(const QString& s) { return s.toUpper(); }

// Tries the form with milliseconds first, then plain ISO. A missing text becomes an empty one,
// which parses to an invalid time, so callers need only check isValid.
QDateTime parsedInboxTime(const std::optional<QString>& text)
{
    const QString t = text.value_or(QString());
    QDateTime parsed = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!parsed.isValid()) parsed = QDateTime::fromString(t, Qt::ISODate);
    return parsed;
}

// Account metadata is free-form, so another kind reads as empty here instead of throwing.
QString textOf(const Json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

QString nonEmpty(const std::optional<QString>& v) { return v && !v->isEmpty() ? *v : QString(); }

// The first WhatsApp account's first number, else its name, else "WhatsApp".
QString whatsappLabel(const QList<InboxAccount>& accounts, bool* found = nullptr)
{
    for (const InboxAccount& a : accounts) {
        if (upper(a.platform) != QLatin1String("WHATSAPP")) continue;
        // Set before a label is chosen, so a caller can tell an account that merely falls back to
        // "WhatsApp" from having no WhatsApp account.
        if (found) *found = true;
        if (const Json* numbers = a.metadataEntry("phoneNumbers"); numbers && numbers->is_array() && !numbers->empty()) {
            const Json& first = numbers->front();
            if (first.is_object()) {
                const auto it = first.find("displayPhoneNumber");
                if (it != first.end()) {
                    const QString shown = textOf(*it);
                    if (!shown.isEmpty()) return shown;
                }
            }
        }
        const QString name = nonEmpty(a.displayName);
        return name.isEmpty() ? QStringLiteral("WhatsApp") : name;
    }
    if (found) *found = false;
    return QStringLiteral("WhatsApp");
}

// A display name that is present but empty still wins over the username; only an absent one falls
// through.
std::optional<QString> nameOf(const InboxAccount& a)
{
    if (a.displayName) return a.displayName;
    return a.username;
}

} // namespace

// Holds more than isSupportedPlatform accepts: Twitter and Telegram are listed here but refused
// there, which is what onlyUnsupported and comingSoonText deal with.
const QStringList& platformWords()
{
    static const QStringList words{QStringLiteral("FACEBOOK"), QStringLiteral("INSTAGRAM"), QStringLiteral("TWITTER"),
                                   QStringLiteral("WHATSAPP"), QStringLiteral("TELEGRAM")};
    return words;
}

bool isSupportedPlatform(const QString& word)
{
    const QString w = upper(word);
    return w == QLatin1String("FACEBOOK") || w == QLatin1String("INSTAGRAM") || w == QLatin1String("WHATSAPP");
}

// Compares the case exactly: "FACEBOOK" gives "Messenger", while "facebook" comes back unchanged,
// as an unknown word does.
QString platformLabel(const QString& word)
{
    if (word == QLatin1String("FACEBOOK")) return QStringLiteral("Messenger");
    if (word == QLatin1String("INSTAGRAM")) return QStringLiteral("Instagram");
    if (word == QLatin1String("TWITTER")) return QStringLiteral("Twitter");
    if (word == QLatin1String("WHATSAPP")) return QStringLiteral("WhatsApp");
    if (word == QLatin1String("TELEGRAM")) return QStringLiteral("Telegram");
    return word;
}

QString platformIcon(const QString& word)
{
    if (word == QLatin1String("FACEBOOK")) return QStringLiteral("assets/icons/facebook.svg");
    if (word == QLatin1String("INSTAGRAM")) return QStringLiteral("assets/icons/instagram.svg");
    if (word == QLatin1String("TWITTER")) return QStringLiteral("assets/icons/x.svg");
    if (word == QLatin1String("WHATSAPP")) return QStringLiteral("assets/icons/whatsapp.svg");
    if (word == QLatin1String("TELEGRAM")) return QStringLiteral("assets/icons/telegram.svg");
    return {};
}

QList<InboxAccount> messagingAccounts(const QList<InboxAccount>& all)
{
    QList<InboxAccount> kept;
    for (const InboxAccount& a : all) {
        if (!isSupportedPlatform(a.platform)) continue;
        // The entry's presence alone decides: a Facebook account whose "pages" is an empty list is
        // left out too.
        if (upper(a.platform) == QLatin1String("FACEBOOK") && a.metadataEntry("pages")) continue;
        kept.append(a);
    }
    return kept;
}

// For example "[FACEBOOK(12), WHATSAPP(null)]", where null marks an account without a platform
// user id.
QString accountsText(const QList<InboxAccount>& accounts)
{
    QStringList parts;
    for (const InboxAccount& a : accounts)
        parts << a.platform + QLatin1Char('(') + a.platformUserId.value_or(QStringLiteral("null")) + QLatin1Char(')');
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Unlike accountKey this keeps the platform's case and gives WhatsApp accounts with different ids
// different keys, so the two kinds of key are not interchangeable.
QString cacheKey(const InboxAccount& account)
{
    return account.platform + QLatin1Char(':') + account.platformUserId.value_or(QString());
}

QString accountKey(const InboxAccount& account)
{
    if (upper(account.platform) == QLatin1String("WHATSAPP")) return whatsappKey();
    return account.platform.toLower() + QLatin1Char(':') + account.platformUserId.value_or(QString());
}

// Must stay in step with accountKey, or conversations stop matching their account. The Instagram
// account id goes before the page id: platform "INSTAGRAM" with source account "17" and page "9"
// gives "instagram:17".
QString conversationKey(const SocialConversation& c)
{
    if (upper(c.platform) == QLatin1String("WHATSAPP")) return whatsappKey();
    return c.platform.toLower() + QLatin1Char(':') + (c.sourceIgAccountId ? *c.sourceIgAccountId : c.pageId);
}

InboxInstant InboxInstant::of(const QDateTime& parsed)
{
    InboxInstant instant;
    if (!parsed.isValid()) return instant;
    instant.valid = true;
    instant.msecs = parsed.toMSecsSinceEpoch();
    // A text without a zone keeps its local date; one with a zone or offset takes the UTC date.
    // "2024-05-01T23:30:00-02:00" is 01:30 UTC the next day, so it later shows as "02 May".
    instant.ownDate = parsed.timeSpec() == Qt::LocalTime ? parsed.date() : parsed.toUTC().date();
    return instant;
}

InboxInstant ParsedInboxTimes::at(const std::optional<QString>& updatedTime)
{
    if (!updatedTime) return {};
    const auto known = m_parsed.constFind(*updatedTime);
    if (known != m_parsed.constEnd()) return *known;
    const InboxInstant instant = InboxInstant::of(parsedInboxTime(updatedTime));
    // Invalid results are stored as well, so a text that does not parse is tried only once per
    // cache.
    m_parsed.insert(*updatedTime, instant);
    return instant;
}

namespace {
// Conversations without a readable time sort as local midnight on 1 January 2000, which puts them
// below those with later times.
QDateTime unparsedSortTime() { return QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime); }
} // namespace

QDateTime sortTime(const std::optional<QString>& updatedTime)
{
    const QDateTime parsed = parsedInboxTime(updatedTime);
    return parsed.isValid() ? parsed : unparsedSortTime();
}

// The cache lasts for this one call; a caller that sorts repeatedly can pass its own to the other
// overload.
QList<SocialConversation> sortedNewestFirst(QList<SocialConversation> conversations)
{
    ParsedInboxTimes times;
    return sortedNewestFirst(std::move(conversations), times);
}

QList<SocialConversation> sortedNewestFirst(QList<SocialConversation> conversations, ParsedInboxTimes& times)
{
    const qint64 unparsed = unparsedSortTime().toMSecsSinceEpoch();
    // Sorts pairs of time and index rather than the conversations themselves, which are then moved
    // once each into place.
    QList<std::pair<qint64, qsizetype>> order;
    order.reserve(conversations.size());
    for (qsizetype i = 0; i < conversations.size(); ++i) {
        const InboxInstant at = times.at(conversations[i].updatedTime);
        order.append({at.valid ? at.msecs : unparsed, i});
    }
    // Stable, so conversations with equal times, including those without a readable one, keep
    // their incoming order.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<SocialConversation> sorted;
    sorted.reserve(conversations.size());
    for (const auto& [time, index] : order) sorted.append(std::move(conversations[index]));
    return sorted;
}

QString relativeTime(const std::optional<QString>& updatedTime, const QDateTime& now)
{
    if (!updatedTime) return {};
    return relativeTimeAt(InboxInstant::of(parsedInboxTime(updatedTime)), now);
}

// Divisions drop the remainder: 3599 seconds is "59m ago" and 3600 is "1h ago". A time ahead of
// now gives negative seconds and so reads "Just now". From seven days on the text is the date
// without a year.
QString relativeTimeAt(const InboxInstant& at, const QDateTime& now)
{
    if (!at.valid) return {};
    const qint64 seconds = (now.toMSecsSinceEpoch() - at.msecs) / 1000;
    if (seconds < 60) return QStringLiteral("Just now");
    if (seconds < 3600) return QString::number(seconds / 60) + QStringLiteral("m ago");
    if (seconds < 86400) return QString::number(seconds / 3600) + QStringLiteral("h ago");
    if (seconds < 7 * 86400) return QString::number(seconds / 86400) + QStringLiteral("d ago");
    const QDate& date = at.ownDate;
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int day = date.day();
    QString text;
    text.reserve(6);
    // Two digits by hand, so day 5 becomes "05".
    text += QChar(u'0' + day / 10);
    text += QChar(u'0' + day % 10);
    text += QLatin1Char(' ');
    text += QLatin1String(months[date.month() - 1]);
    return text;
}

// Gives the range of now, start included and end excluded, in which relativeTimeAt keeps the same
// text, so a caller can tell when a shown text goes stale. With the instant at 0 and now at
// 150,000 ms, the unit is 60,000 and n is 2: "2m ago" holds from 120,000 up to 180,000. The
// thresholds must match those of relativeTimeAt.
std::pair<qint64, qint64> relativeTimeSpan(const InboxInstant& at, const QDateTime& now)
{
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    // Without a valid instant the text is empty whatever the time, so the range is unbounded.
    if (!at.valid) return {lowest, highest};
    const qint64 elapsed = now.toMSecsSinceEpoch() - at.msecs;
    const qint64 seconds = elapsed / 1000; // toward zero, as relativeTimeAt counts
    if (seconds < 60) return {lowest, at.msecs + 60'000};
    qint64 unit = 0;
    if (seconds < 3600) unit = 60'000;
    else if (seconds < 86400) unit = 3'600'000;
    else if (seconds < 7 * 86400) unit = 86'400'000;
    else return {at.msecs + 7 * 86'400'000LL, highest};
    const qint64 n = elapsed / unit;
    return {at.msecs + n * unit, at.msecs + (n + 1) * unit};
}

qint64 newestFirstKey(const InboxInstant& at)
{
    return at.valid ? at.msecs : unparsedSortTime().toMSecsSinceEpoch();
}

QList<AccountOption> accountOptions(const QList<InboxAccount>& accounts, const QStringList& selectedPlatforms)
{
    // No selection means the three supported platforms, not every platform there is.
    const QStringList platforms = selectedPlatforms.isEmpty()
        ? QStringList{QStringLiteral("FACEBOOK"), QStringLiteral("INSTAGRAM"), QStringLiteral("WHATSAPP")}
        : selectedPlatforms;
    QList<AccountOption> options;
    auto hasWhatsapp = [&options] {
        return std::any_of(options.begin(), options.end(), [](const AccountOption& o) { return o.key == whatsappKey(); });
    };
    for (const InboxAccount& a : accounts) {
        const QString word = upper(a.platform);
        if (!platforms.contains(word) || !a.platformUserId) continue;
        if (word == QLatin1String("WHATSAPP")) {
            // WhatsApp accounts share one key, so only the first that has a platform user id makes
            // an option.
            if (hasWhatsapp()) continue;
            const QString name = nonEmpty(a.displayName).isEmpty() ? QStringLiteral("WhatsApp") : *a.displayName;
            QString label = name;
            if (const Json* numbers = a.metadataEntry("phoneNumbers"); numbers && numbers->is_array() && !numbers->empty()) {
                const Json& first = numbers->front();
                if (first.is_object()) {
                    const auto it = first.find("displayPhoneNumber");
                    if (it != first.end() && !textOf(*it).isEmpty()) label = textOf(*it);
                }
            }
            options.append({whatsappKey(), label, a.platform});
        } else {
            const QString label = nonEmpty(a.displayName).isEmpty() ? *a.platformUserId : *a.displayName;
            options.append({accountKey(a), label, a.platform});
        }
    }
    // Offers WhatsApp even when no account produced an option, for instance when the only one has
    // no platform user id.
    if (platforms.contains(QStringLiteral("WHATSAPP")) && !hasWhatsapp())
        options.append({whatsappKey(), QStringLiteral("WhatsApp"), QStringLiteral("WHATSAPP")});
    return options;
}

std::optional<QString> accountLabelForKey(const QList<InboxAccount>& accounts, const QString& key)
{
    if (key == whatsappKey()) return whatsappLabel(accounts);
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    if (colon < 0) return std::nullopt;
    const QString id = key.mid(colon + 1);
    for (const InboxAccount& a : accounts) {
        // Compares an optional with a plain string, so an account without an id matches nothing,
        // not even an empty id. The first match ends the search even if it has no name.
        if (a.platformUserId == id) return nameOf(a);
    }
    return std::nullopt;
}

std::optional<QString> accountLine(const QList<InboxAccount>& accounts, const SocialConversation& c)
{
    if (upper(c.platform) == QLatin1String("WHATSAPP")) {
        bool found = false;
        const QString label = whatsappLabel(accounts, &found);
        return found ? std::optional<QString>(label) : std::nullopt;
    }
    // The same choice of id as in conversationKey.
    const QString id = c.sourceIgAccountId ? *c.sourceIgAccountId : c.pageId;
    for (const InboxAccount& a : accounts) {
        if (a.platformUserId == id) return nameOf(a);
    }
    return std::nullopt;
}

QString platformButtonLabel(const QStringList& selectedPlatforms)
{
    if (selectedPlatforms.isEmpty()) return QStringLiteral("All platforms");
    if (selectedPlatforms.size() == 1) return platformLabel(selectedPlatforms.first());
    return QStringLiteral("%1 platforms").arg(selectedPlatforms.size());
}

QString accountButtonLabel(const QList<InboxAccount>& accounts, const QStringList& selectedKeys)
{
    if (selectedKeys.isEmpty()) return QStringLiteral("All accounts");
    if (selectedKeys.size() == 1) return accountLabelForKey(accounts, selectedKeys.first()).value_or(QStringLiteral("All accounts"));
    return QStringLiteral("%1 accounts").arg(selectedKeys.size());
}

// Drops the account keys that a changed platform selection no longer covers: with only "INSTAGRAM"
// selected, "facebook:12" goes and "instagram:17" stays.
QStringList keysFitting(const QStringList& keys, const QStringList& selectedPlatforms)
{
    if (selectedPlatforms.isEmpty()) return keys;
    QStringList kept;
    for (const QString& key : keys) {
        // Handled before the split, since the shared key stands for the platform rather than for
        // one account id.
        if (key == whatsappKey()) {
            if (selectedPlatforms.contains(QStringLiteral("WHATSAPP"))) kept << key;
            continue;
        }
        const qsizetype colon = key.indexOf(QLatin1Char(':'));
        if (colon < 0 || selectedPlatforms.contains(key.left(colon).toUpper())) kept << key;
    }
    return kept;
}

bool onlyUnsupported(const QStringList& selectedPlatforms)
{
    // An empty selection means all platforms and so is never unsupported; one supported word among
    // the others is enough for false.
    return !selectedPlatforms.isEmpty()
        && std::none_of(selectedPlatforms.begin(), selectedPlatforms.end(), [](const QString& w) { return isSupportedPlatform(w); });
}

QString comingSoonText(const QStringList& selectedPlatforms)
{
    QStringList labels;
    for (const QString& w : selectedPlatforms) labels << platformLabel(w);
    // TWITTER and TELEGRAM give "Twitter and Telegram messaging coming soon".
    return labels.join(QStringLiteral(" and ")) + QStringLiteral(" messaging coming soon");
}

QString threadRoute(const SocialConversation& c)
{
    // Escapes "&" and "=" too, so a name such as "A&B" becomes "A%26B" and cannot split the query.
    // The encoded bytes are plain ASCII, so reading them as Latin-1 loses nothing.
    auto enc = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    QString route = QStringLiteral("/messaging/") + pathSegment(c.id) + QStringLiteral("?platform=") + enc(c.platform)
        + QStringLiteral("&pageId=") + enc(c.pageId);
    if (const auto recipient = c.recipientId()) route += QStringLiteral("&recipientId=") + enc(*recipient);
    if (c.sourceIgAccountId) route += QStringLiteral("&igAccountId=") + enc(*c.sourceIgAccountId);
    route += QStringLiteral("&name=") + enc(c.displayName());
    return route;
}

Json snapshotItem(const SocialConversation& c)
{
    Json item = Json::object();
    item["id"] = c.id.toStdString();
    item["platform"] = c.platform.toStdString();
    if (!c.participants.isEmpty()) {
        Json names = Json::array();
        for (const SocialParticipant& p : c.participants) names.push_back(p.name.toStdString());
        item["with"] = names;
    }
    // Trimmed only for the test: a blank snippet is left out, any other goes in with its spaces.
    if (c.snippet && !c.snippet->trimmed().isEmpty()) item["lastMessage"] = c.snippet->toStdString();
    item["unread"] = c.unreadCount;
    return item;
}

// Unread messages are summed over the conversations given: three with 2, 0 and 1 unread read "3
// conversations, 3 unread". A sum of zero drops the second part.
QString snapshotSummary(const QList<SocialConversation>& conversations)
{
    qint64 unread = 0;
    for (const SocialConversation& c : conversations) unread += c.unreadCount;
    if (unread != 0) return QStringLiteral("%1 conversations, %2 unread").arg(conversations.size()).arg(unread);
    return QStringLiteral("%1 conversations").arg(conversations.size());
}

} // namespace inbox
