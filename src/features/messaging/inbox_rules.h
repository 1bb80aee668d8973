#pragma once

// The inbox's rules as pure functions of the accounts, the filters, the conversations and the
// time: which accounts count, the keys of the cache and of the account filter, the merged order,
// the labels of the menus and rows, the thread route a row opens and what the assistant is told.
// The controller only calls them.

#include "features/messaging/inbox_account.h"
#include "models/social_messaging.h"
#include "utils/json.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace inbox {

// "FACEBOOK", "INSTAGRAM", "TWITTER", "WHATSAPP", "TELEGRAM": the platform menu's words in order.
const QStringList& platformWords();
// Of the three the inbox can read.
bool isSupportedPlatform(const QString& word);
// "Messenger", "Instagram", "Twitter", "WhatsApp", "Telegram"; another word as it is.
QString platformLabel(const QString& word);
// The platform's icon asset ("assets/icons/facebook.svg", ...); empty when it has none.
QString platformIcon(const QString& word);

// The accounts the inbox reads: supported platforms only, and no Facebook profile that carries
// its "pages" (its pages come as accounts of their own).
QList<InboxAccount> messagingAccounts(const QList<InboxAccount>& all);
// "[FACEBOOK(123), WHATSAPP(9)]": the console's account list.
QString accountsText(const QList<InboxAccount>& accounts);

// "<platform as recorded>:<platformUserId>": where an account's conversation list is cached.
QString cacheKey(const InboxAccount& account);
inline const QString whatsappKey() { return QStringLiteral("whatsapp:user"); }
// The account filter's key: "facebook:<id>", "instagram:<id>", or "whatsapp:user".
QString accountKey(const InboxAccount& account);
// The key of the account a conversation belongs to.
QString conversationKey(const SocialConversation& conversation);

// An updated_time text read once: its instant and the date a row shows for it.
struct InboxInstant {
    bool valid = false;  // false when the text is missing or does not parse
    qint64 msecs = 0;    // since the epoch
    QDate ownDate;       // the text's own date: UTC for a zoned text, as written for a bare one
    static InboxInstant of(const QDateTime& parsed);
};

// The instants of updated_time texts, each text parsed once: a load sorts and dates every shown
// thread again at each account's answer, and parsing a time costs far more than looking it up.
class ParsedInboxTimes {
public:
    InboxInstant at(const std::optional<QString>& updatedTime);
    void clear() { m_parsed.clear(); }

private:
    QHash<QString, InboxInstant> m_parsed;
};

// updated_time as an instant; 1 January 2000 local time when missing or unparsable.
QDateTime sortTime(const std::optional<QString>& updatedTime);
// Newest first (a stable sort: equal times keep the order they came in).
QList<SocialConversation> sortedNewestFirst(QList<SocialConversation> conversations);
QList<SocialConversation> sortedNewestFirst(QList<SocialConversation> conversations, ParsedInboxTimes& times);
// "Just now", "<m>m ago", "<h>h ago", "<d>d ago", else "05 Mar" of the time's own (UTC for a
// zoned text) date; empty when the time is missing or does not parse.
QString relativeTime(const std::optional<QString>& updatedTime, const QDateTime& now);
// The same of a text read once (ParsedInboxTimes::at); empty for an invalid one.
QString relativeTimeAt(const InboxInstant& at, const QDateTime& now);
// The instants (msecs since the epoch) between which relativeTimeAt(at, ·) gives the text it
// gives at now: [first, second). Unbounded ends are the limits of qint64.
std::pair<qint64, qint64> relativeTimeSpan(const InboxInstant& at, const QDateTime& now);
// The key sortedNewestFirst orders by: the instant, or 1 January 2000 local time without one.
qint64 newestFirstKey(const InboxInstant& at);

struct AccountOption {
    QString key;
    QString label;
    QString platform;
    bool operator==(const AccountOption&) const = default;
};
// The account menu's rows for the selected platforms (all three supported ones when none).
QList<AccountOption> accountOptions(const QList<InboxAccount>& accounts, const QStringList& selectedPlatforms);
// The name of a key's account; none when no account matches ("WhatsApp" for the WhatsApp key).
std::optional<QString> accountLabelForKey(const QList<InboxAccount>& accounts, const QString& key);
// The row's account line ("on <this>"); none without a matching account.
std::optional<QString> accountLine(const QList<InboxAccount>& accounts, const SocialConversation& conversation);

QString platformButtonLabel(const QStringList& selectedPlatforms);
QString accountButtonLabel(const QList<InboxAccount>& accounts, const QStringList& selectedKeys);

// The account keys that still fit a new platform selection (all of them when it is empty).
QStringList keysFitting(const QStringList& keys, const QStringList& selectedPlatforms);
// A selection of platforms none of which the inbox reads.
bool onlyUnsupported(const QStringList& selectedPlatforms);
// "Twitter and Telegram messaging coming soon".
QString comingSoonText(const QStringList& selectedPlatforms);

// "/messaging/<id>?platform=…&pageId=…[&recipientId=…][&igAccountId=…]&name=…", every value
// encoded as a URL component.
QString threadRoute(const SocialConversation& conversation);

// One conversation as the assistant reads the inbox.
Json snapshotItem(const SocialConversation& conversation);
// "<n> conversations, <u> unread" or "<n> conversations".
QString snapshotSummary(const QList<SocialConversation>& conversations);

} // namespace inbox
