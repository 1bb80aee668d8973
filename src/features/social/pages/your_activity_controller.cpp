/*
 * Lists the connected social accounts, filtered by the platforms the user has toggled. load
 * fetches the full list into m_all, and reshow filters it by m_selected into the row model and
 * then emits changed, so toggling needs no new request. The free functions hold the rules for
 * labels, icons, filtering and routes, and keep no state of their own beyond constant tables.
 * Opening a row builds its route and passes it to the callback given at construction.
 */
#include "features/social/pages/your_activity_controller.h"

#include "utils/async.h"
#include "utils/path_segment.h"

#include <QPointer>

namespace your_activity {

// The lookup is case-sensitive and expects upper-case words; a word outside the table comes back
// unchanged.
QString platformLabel(const QString& word)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("ALL"), QStringLiteral("All")},           {QStringLiteral("FACEBOOK"), QStringLiteral("Facebook")},
        {QStringLiteral("INSTAGRAM"), QStringLiteral("Instagram")}, {QStringLiteral("TWITTER"), QStringLiteral("Twitter / X")},
        {QStringLiteral("YOUTUBE"), QStringLiteral("YouTube")},   {QStringLiteral("LINKEDIN"), QStringLiteral("LinkedIn")},
        {QStringLiteral("MESSENGER"), QStringLiteral("Messenger")}, {QStringLiteral("WHATSAPP"), QStringLiteral("WhatsApp")},
        {QStringLiteral("SNAPCHAT"), QStringLiteral("Snapchat")}, {QStringLiteral("TIKTOK"), QStringLiteral("TikTok")},
        {QStringLiteral("TELEGRAM"), QStringLiteral("Telegram")},
    };
    return labels.value(word, word);
}

QString platformIcon(const QString& word)
{
    if (word == QLatin1String("TWITTER")) return QStringLiteral("x");
    // Getting the same word back means the table does not know it. This works because each listed
    // label differs from its upper-case key, which a new entry must respect too.
    if (word == QLatin1String("ALL") || platformLabel(word) == word) return QStringLiteral("activity");
    return word.toLower();
}

// Falls back from display name to username to the platform text, so a card has a name even if the
// account carries neither.
QString accountName(const SMAccount& a)
{
    if (a.displayName) return *a.displayName;
    if (a.username) return *a.username;
    return a.platform;
}

QString cardIcon(const QString& platform)
{
    const QString key = platform.toUpper();
    if (key == QLatin1String("TWITTER")) return QStringLiteral("x");
    for (const char* five : {"FACEBOOK", "INSTAGRAM", "YOUTUBE", "LINKEDIN"}) {
        if (key == QLatin1String(five)) return key.toLower();
    }
    // Also serves as a marker: the row model compares against this word to recognise a platform
    // outside the five, so both places must change together.
    return QStringLiteral("account");
}

QStringList platformChoices(const QList<SMAccount>& accounts)
{
    static const QStringList order{QStringLiteral("FACEBOOK"), QStringLiteral("INSTAGRAM"), QStringLiteral("LINKEDIN"),
                                   QStringLiteral("YOUTUBE"), QStringLiteral("TWITTER")};
    QSet<QString> present;
    for (const SMAccount& a : accounts) present.insert(a.platformKey());
    QStringList first, rest;
    // Platforms with an account come first, and both halves keep the fixed order. Accounts on
    // YOUTUBE and INSTAGRAM give INSTAGRAM, YOUTUBE, FACEBOOK, LINKEDIN, TWITTER.
    for (const QString& word : order) (present.contains(word) ? first : rest) << word;
    return first + rest;
}

QList<SMAccount> filtered(const QList<SMAccount>& accounts, const QStringList& selected)
{
    // No selection means no filter, not an empty result.
    if (selected.isEmpty()) return accounts;
    QList<SMAccount> out;
    for (const SMAccount& a : accounts) {
        if (selected.contains(a.platformKey())) out << a;
    }
    return out;
}

QString filterLabel(const QStringList& selected)
{
    if (selected.isEmpty()) return QStringLiteral("All platforms");
    if (selected.size() == 1) return platformLabel(selected.first());
    return QString::number(selected.size()) + QStringLiteral(" platforms");
}

// For 3 rows the text is "3 connected accounts" without a filter, "3 Facebook accounts" with
// FACEBOOK alone, and "3 accounts" with two or more platforms.
QString subtitle(int shown, const QStringList& selected)
{
    const QString n = QString::number(shown) + QLatin1Char(' ');
    if (selected.isEmpty()) return n + QStringLiteral("connected accounts");
    if (selected.size() == 1) return n + platformLabel(selected.first()) + QStringLiteral(" accounts");
    return n + QStringLiteral("accounts");
}

// The limits are exclusive: a width of exactly 900 gives two columns and exactly 500 gives one.
int columns(double width) { return width > 900 ? 3 : width > 500 ? 2 : 1; }

QString accountRoute(const SMAccount& a)
{
    // The account's own id stands in when it has no platform user id. Each part goes through
    // pathSegment on its own, before the slashes are added.
    const QString id = a.platformUserId ? *a.platformUserId : a.id;
    return QStringLiteral("/your-activity/") + pathSegment(a.platform.toLower()) + QLatin1Char('/') + pathSegment(id);
}

} // namespace your_activity

QHash<int, QByteArray> YourActivityAccounts::roleNames() const
{
    return {{NameRole, "name"}, {PlatformLabelRole, "platformLabel"}, {IconSourceRole, "iconSource"}, {StatusRole, "status"}, {ActiveRole, "active"}};
}

QVariant YourActivityAccounts::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_accounts.size()) return {};
    const SMAccount& a = m_accounts.at(index.row());
    switch (role) {
    case NameRole: return your_activity::accountName(a);
    case PlatformLabelRole: {
        const QString label = your_activity::platformLabel(a.platformKey());
        // Only the five platforms with a card icon use the table's label. A WHATSAPP account shows
        // its platform text as stored, although the table has a label for it.
        const bool five = your_activity::cardIcon(a.platform) != QLatin1String("account");
        return five ? label : a.platform;
    }
    case IconSourceRole: {
        // The generic account has no picture asset: the card draws the kit's person glyph.
        const QString key = your_activity::cardIcon(a.platform);
        return key == QLatin1String("account") ? QString() : QStringLiteral("qrc:/assets/icons/") + key + QStringLiteral(".svg");
    }
    case StatusRole: return a.accountStatus.value_or(QStringLiteral("UNKNOWN"));
    case ActiveRole: return a.isActive();
    default: return {};
    }
}

void YourActivityAccounts::reset(QList<SMAccount> accounts)
{
    // The list may change only between these two calls, which tell attached views to drop their
    // indexes and read the rows again.
    beginResetModel();
    m_accounts = std::move(accounts);
    endResetModel();
}

YourActivityController::YourActivityController(SMAccountService& service, Opener open, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_open(std::move(open))
{
    detach(load(), QStringLiteral("your activity"));
}

YourActivityController::ViewState YourActivityController::view() const
{
    if (m_loading) return ViewState::Loading;
    if (m_error) return ViewState::Error;
    // Judged by the full list, so a filter that matches no account still counts as Content.
    return m_all.isEmpty() ? ViewState::Empty : ViewState::Content;
}

// Counts the filtered rows, so the number follows the selection.
QString YourActivityController::subtitle() const { return your_activity::subtitle(m_shown.rowCount(), m_selected); }

QVariantList YourActivityController::choices() const
{
    QVariantList out;
    for (const QString& word : your_activity::platformChoices(m_all)) {
        out << QVariantMap{{QStringLiteral("value"), word},
                           {QStringLiteral("label"), your_activity::platformLabel(word)},
                           {QStringLiteral("svgIcon"), QStringLiteral("qrc:/assets/icons/") + your_activity::platformIcon(word) + QStringLiteral(".svg")},
                           {QStringLiteral("selected"), m_selected.contains(word)}};
    }
    return out;
}

void YourActivityController::refresh()
{
    // The accounts and the selection are kept, so the filter still applies when the reply arrives.
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();
    detach(load(), QStringLiteral("your activity"));
}

QCoro::Task<void> YourActivityController::load()
{
    const QPointer<YourActivityController> self(this);
    const quint64 mine = ++m_generation;
    const ClientReply<QList<SMAccount>> reply = co_await m_service.getAccounts(QStringLiteral("SOCIAL"));
    // The controller may be gone, or a later refresh may have raised the counter, by the time the
    // reply arrives. The pointer is tested first because the counter lives in the controller.
    if (!self || mine != m_generation) co_return;
    m_loading = false;
    if (reply.ok()) {
        m_all = *reply.value;
        m_error.reset();
    } else {
        // m_all keeps the accounts of the last successful load; view reports the error ahead of
        // them.
        m_error = QStringLiteral("Failed to load accounts");
    }
    reshow();
}

void YourActivityController::reshow()
{
    // The model is reset before the signal because subtitle, read again on changed, takes its
    // count from the model.
    m_shown.reset(your_activity::filtered(m_all, m_selected));
    Q_EMIT changed();
}

void YourActivityController::toggle(const QString& word)
{
    // A second toggle of the same word removes it, and removing the last one brings all accounts
    // back.
    if (m_selected.contains(word)) m_selected.removeAll(word);
    else m_selected << word;
    reshow();
}

void YourActivityController::open(int row)
{
    // The row counts within the filtered list, not m_all. A row outside it, or a controller made
    // without a callback, does nothing.
    if (row < 0 || row >= m_shown.rowCount() || !m_open) return;
    m_open(your_activity::accountRoute(m_shown.accounts().at(row)));
}
