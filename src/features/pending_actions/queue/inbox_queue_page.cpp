/*
 * Defines the views of the two inbox pages and keeps the page's queue in step with the chosen one.
 * The current view is held by name in m_lens and looked up in the list for the current page; its
 * types, status and empty texts come from the entry found. Changes go through signals: lensChanged
 * rescopes the queue and searchTextChanged passes it the new search. Code that changes m_lens must
 * therefore emit lensChanged, or the queue goes on listing the former view.
 */
#include "features/pending_actions/queue/inbox_queue_page.h"

#include "features/pending_actions/queue/pending_queue.h"
#include "routing/app_router.h"
#include "routing/router.h"

namespace inbox {

namespace {

// Divides the two pages: every approvals view excludes this type, and both amplify views ask for
// nothing else.
const QString kBroadcast = QStringLiteral("BROADCAST_POST");
const QString kOpen = QStringLiteral("PENDING");
// One string naming three statuses, handed to the queue as it is. approvalLens also compares
// against the whole string to pick the empty texts.
const QString kHandled = QStringLiteral("APPROVED,REJECTED,EXPIRED");

InboxLens approvalLens(const char* name, const char* label, QStringList types, const QString& status)
{
    // Only the status decides the wording, so the open approvals views share one pair of empty
    // texts and "done" gets the other.
    const bool done = status == kHandled;
    return {QString::fromLatin1(name),
            QString::fromLatin1(label),
            std::move(types),
            {kBroadcast},
            status,
            done ? QStringLiteral("You haven't handled anything yet") : QStringLiteral("Nothing is waiting on you"),
            done ? QStringLiteral("Approved, rejected and expired items collect here once you start working through the queue.")
                 : QStringLiteral("You're all caught up. I'll put anything that needs your call right here.")};
}

} // namespace

const QList<InboxLens>& approvalLenses()
{
    // Built on the first call and kept for the rest of the run, which is what lets currentLens()
    // return references into it. "all" must stay first, as currentLens() falls back to the front
    // entry. Its empty type list names no type, leaving the broadcast exclusion as its only type
    // condition.
    static const QList<InboxLens> lenses{
        approvalLens("all", "All", {}, kOpen),
        approvalLens("comments", "Comment replies", {QStringLiteral("COMMENT_REPLY")}, kOpen),
        approvalLens("messages", "Messages", {QStringLiteral("DM_REPLY")}, kOpen),
        approvalLens("calendar", "Calendar",
                     {QStringLiteral("CALENDAR_RSVP"), QStringLiteral("CALENDAR_CONFLICT"), QStringLiteral("CALENDAR_PROPOSE_NEW_TIME"),
                      QStringLiteral("CALENDAR_CREATE"), QStringLiteral("CALENDAR_UPDATE"), QStringLiteral("CALENDAR_DELETE")},
                     kOpen),
        approvalLens("email", "Email", {QStringLiteral("EMAIL_REPLY"), QStringLiteral("SEQUENCE_STEP")}, kOpen),
        approvalLens("done", "Done", {}, kHandled),
    };
    return lenses;
}

const QList<InboxLens>& amplifyLenses()
{
    static const QList<InboxLens> lenses{
        {QStringLiteral("open"), QStringLiteral("Open"), {kBroadcast}, {}, kOpen,
         QStringLiteral("No one has asked you to amplify anything"),
         QStringLiteral("When a teammate wants a post shared from your accounts, I'll bring it here for your call.")},
        {QStringLiteral("handled"), QStringLiteral("Handled"), {kBroadcast}, {}, kHandled,
         QStringLiteral("You haven't answered any requests yet"), QStringLiteral("Requests you approve or decline collect here.")},
    };
    return lenses;
}

QString parseLens(const QString& query)
{
    // Older and newer spellings alike lead to view names from approvalLenses(): "Engagement" is
    // lowered to "engagement" and gives "comments". The values must match those names exactly.
    // "all" needs no entry because it is the default.
    static const QHash<QString, QString> views{
        {QStringLiteral("engagement"), QStringLiteral("comments")}, {QStringLiteral("comments"), QStringLiteral("comments")},
        {QStringLiteral("messaging"), QStringLiteral("messages")},  {QStringLiteral("messages"), QStringLiteral("messages")},
        {QStringLiteral("calendar"), QStringLiteral("calendar")},   {QStringLiteral("email"), QStringLiteral("email")},
        {QStringLiteral("done"), QStringLiteral("done")},
    };
    return views.value(query.toLower(), QStringLiteral("all"));
}

} // namespace inbox

InboxQueuePage::InboxQueuePage(QObject* parent)
    : QObject(parent)
    , m_queue(new PendingQueueController(this))
{
    followInQueue();
}

InboxQueuePage::InboxQueuePage(Page page, AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_queue(new PendingQueueController(services, this))
{
    // The connections must exist before setPage, whose lensChanged moves the queue to the amplify
    // scope. For Approvals, already the default page, setPage returns early and the scope set in
    // followInQueue stands.
    followInQueue();
    setPage(page);
}

InboxQueuePage::~InboxQueuePage() = default;

void InboxQueuePage::followInQueue()
{
    connect(this, &InboxQueuePage::lensChanged, this, &InboxQueuePage::scopeQueue);
    connect(this, &InboxQueuePage::searchTextChanged, this, [this] { m_queue->setQuery(m_searchText); });
    // No signal has fired yet at this point, so the first scope is applied by hand.
    scopeQueue();
}

void InboxQueuePage::scopeQueue()
{
    const inbox::InboxLens& lens = currentLens();
    // The fields go in by position: wanted types, excluded types, status. The empty texts are
    // replaced along with the scope so that an empty list is explained in the words of its own
    // view.
    m_queue->setScope({lens.actionTypes, lens.excludeActionTypes, lens.status});
    m_queue->setEmptyTitle(lens.emptyTitle);
    m_queue->setEmptyBody(lens.emptyBody);
}

void InboxQueuePage::setPage(Page page)
{
    if (m_page == page) return;
    m_page = page;
    // View names belong to one page, so the old one can't be carried over. Page and view are both
    // set before either signal, because the receivers read them back at once. lensChanged is
    // needed too, since properties such as lensItems depend on the page but notify through it.
    m_lens = isAmplify() ? QStringLiteral("open") : QStringLiteral("all");
    Q_EMIT pageChanged();
    Q_EMIT lensChanged();
}

void InboxQueuePage::setRouteArguments(const QVariantMap& arguments)
{
    m_routeArguments = arguments;
    Q_EMIT pageChanged();
    // The view comes from the route once, when the page opens; later query changes are not followed.
    if (m_lensFromRoute || isAmplify()) return;
    // Set even when the route names no view: a missing "lens" becomes an empty string, parses to
    // "all", and still uses up the single reading.
    m_lensFromRoute = true;
    const QString lens = inbox::parseLens(arguments.value(QStringLiteral("lens")).toString());
    if (lens != m_lens) {
        m_lens = lens;
        Q_EMIT lensChanged();
    }
}

const QList<inbox::InboxLens>& InboxQueuePage::lenses() const
{
    return isAmplify() ? inbox::amplifyLenses() : inbox::approvalLenses();
}

const inbox::InboxLens& InboxQueuePage::currentLens() const
{
    for (const inbox::InboxLens& lens : lenses()) {
        if (lens.name == m_lens) return lens;
    }
    // Reached only if m_lens names no view of this page. Both lists have fixed entries, so there
    // is a first one to return.
    return lenses().front();
}

QString InboxQueuePage::title() const
{
    return isAmplify() ? QStringLiteral("Requests to amplify") : QStringLiteral("Awaiting your approval");
}

QString InboxQueuePage::introKey() const { return isAmplify() ? QStringLiteral("inbox.amplify") : QStringLiteral("inbox.approvals"); }

QString InboxQueuePage::introEyebrow() const { return isAmplify() ? QStringLiteral("Who wants") : QStringLiteral("What needs"); }

QString InboxQueuePage::introTitle() const { return isAmplify() ? QStringLiteral("your reach") : QStringLiteral("your yes or no"); }

QString InboxQueuePage::introText() const
{
    return isAmplify() ? QStringLiteral("When someone you work with wants their post shared from your accounts, the request "
                                        "lands here. Nothing posts under your name until you approve it.")
                       : QStringLiteral("Drafts and actions I have ready but will not send until you say so. Approve, edit, "
                                        "or reject — nothing here goes out on its own.");
}

QString InboxQueuePage::searchHint() const
{
    return isAmplify() ? QStringLiteral("Search requests") : QStringLiteral("Search approvals");
}

// The kit names its glyphs; "folder" is the view glyph of the approvals page.
QString InboxQueuePage::dropdownIcon() const { return isAmplify() ? QString() : QStringLiteral("folder"); }

QVariantList InboxQueuePage::lensItems() const
{
    QVariantList items;
    for (const inbox::InboxLens& lens : lenses()) {
        // The amplify page marks no item as chosen.
        items.append(QVariantMap{{QStringLiteral("value"), lens.name},
                                 {QStringLiteral("label"), lens.label},
                                 {QStringLiteral("selected"), !isAmplify() && lens.name == m_lens}});
    }
    return items;
}

void InboxQueuePage::setSearchText(const QString& text)
{
    // Unchanged text stops here, so the queue isn't given the same search twice. The text is
    // independent of the view and stays when another is chosen.
    if (m_searchText == text) return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
}

void InboxQueuePage::chooseLens(const QString& name)
{
    if (name == m_lens) return;
    // Only names from the current page's list are accepted; "done" on the amplify page, for
    // example, leaves the view as it was and emits nothing.
    const bool known = std::any_of(lenses().cbegin(), lenses().cend(), [&name](const inbox::InboxLens& l) { return l.name == name; });
    if (!known) return;
    m_lens = name;
    Q_EMIT lensChanged();
}

void InboxQueuePage::openAutomaticReplies()
{
    const QString target = QStringLiteral("/automatic-replies");
    // A navigator that was set takes the target alone, and the router isn't consulted.
    if (m_go) {
        m_go(target);
        return;
    }
    // With no services, or none holding a router, the call does nothing.
    if (Router* router = m_services ? m_services->held<Router>() : nullptr) router->go(target);
}
