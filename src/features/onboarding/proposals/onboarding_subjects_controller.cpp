/*
 * Drives the onboarding page where the user ticks proposed subjects, adds subjects of their own
 * and connects the tools a subject needs. The functions in subjects_page parse the page config,
 * map a connector slug to a way of connecting it and build the commit body; the controller holds
 * the state and runs the coroutines. Loading is a chain: load() reads the walker state,
 * stateRead() parses its config into m_read, and listsRead() publishes that once the connection
 * lists are in too. User actions then edit the pick, custom, need and connected-provider lists,
 * which continueOnboarding() posts in one body. State changes are announced through changed(), and
 * cardsOf() works the cards out anew from the current state.
 */
#include "features/onboarding/proposals/onboarding_subjects_controller.h"

#include "features/onboarding/walker/onboarding_connect_controller.h"
#include "routing/router.h"
#include "features/onboarding/onboarding_log.h"
#include "theme/app_theme.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/json_read.h"

namespace ex = json::exact;

namespace subjects_page {

namespace {

// Folds absent and whitespace-only text into one case, so callers need no blank check of their
// own: "  " gives none, " a " gives "a".
std::optional<QString> trimmedOrNone(const std::optional<QString>& text)
{
    if (!text) return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

} // namespace

// An absent "integrated" reads as false, which makes connectorAction() offer set-up by the team
// even for a slug that could sign in by itself.
Connector Connector::fromJson(const Json& obj)
{
    Connector c;
    c.slug = ex::text(obj, "slug");
    c.label = ex::text(obj, "label");
    c.rationale = ex::text(obj, "rationale");
    c.integrated = ex::optBool(obj, "integrated").value_or(false);
    // Read for their kind and dropped: the connected state comes from the user's connections.
    (void)ex::optBool(obj, "connected");
    (void)ex::optBool(obj, "perLocationCapable");
    return c;
}

// Blank descriptions and notes become none here, so cardsOf() can fall back with value_or() alone.
Proposal Proposal::fromJson(const Json& obj)
{
    Proposal p;
    p.id = ex::text(obj, "id");
    p.label = ex::text(obj, "label");
    p.category = ex::text(obj, "category");
    p.connectors = ex::recordList<Connector>(obj, "connectors", &Connector::fromJson);
    p.description = trimmedOrNone(ex::optText(obj, "description"));
    p.watchNote = trimmedOrNone(ex::optText(obj, "watchNote"));
    return p;
}

QList<Proposal> proposalsOf(const Json& config, const char* key)
{
    return ex::recordList<Proposal>(config, key, &Proposal::fromJson);
}

// Maps a slug to the provider to sign in with, the product to ask for and, where it differs from
// the slug, the product whose state tells whether it is connected. None means the slug has no
// sign-in, and connectSlug() then turns to the team. "instagram" signs in with facebook for
// meta_facebook, but its state is read from meta_instagram.
std::optional<OAuthCall> resolveOAuthCall(const QString& slug)
{
    const auto call = [](const QString& provider, std::optional<QString> product = std::nullopt,
                         std::optional<QString> status = std::nullopt) {
        return OAuthCall{provider, std::move(product), std::move(status)};
    };
    // These three need a status product, because their connection is listed under a name other
    // than the slug; isConnected() would otherwise look for "whatsapp" and not find meta_whatsapp.
    if (slug == QLatin1String("whatsapp")) return call("facebook", QStringLiteral("meta_whatsapp"), QStringLiteral("meta_whatsapp"));
    if (slug == QLatin1String("instagram")) return call("facebook", QStringLiteral("meta_facebook"), QStringLiteral("meta_instagram"));
    if (slug == QLatin1String("youtube")) return call("google", QStringLiteral("google_youtube"), QStringLiteral("google_youtube"));
    // Here the slug is itself the provider and no product is asked for.
    for (const char* plain : {"twitter", "linkedin", "facebook", "google", "reddit", "snapchat"})
        if (slug == QLatin1String(plain)) return call(slug);
    // A family member passes its whole slug as the product: "zoho_books" gives provider zoho with
    // product zoho_books. The trailing underscore in the prefix keeps a bare family name out of
    // this case.
    if (slug.startsWith(QLatin1String("zoho_"))) return call("zoho", slug);
    if (slug == QLatin1String("microsoft")) return call("microsoft");
    if (slug.startsWith(QLatin1String("microsoft_"))) return call("microsoft", slug);
    // The bare slug has no product of its own and asks for the Gmail one; longer workspace slugs
    // are their own product, as in the line that follows.
    if (slug == QLatin1String("google_workspace")) return call("google_workspace", QStringLiteral("google_workspace_gmail"));
    if (slug.startsWith(QLatin1String("google_workspace_"))) return call("google_workspace", slug);
    if (slug == QLatin1String("google_business_profile"))
        return call("google_business_profile", QStringLiteral("google_business_profile"));
    if (slug == QLatin1String("google_ads")) return call("google", QStringLiteral("google_ads"));
    return std::nullopt;
}

// Slugs connected through a page of their own rather than a sign-in. connectSlug() asks this
// first, so a slug added both here and in resolveOAuthCall() would open the page.
SetupPage setupPageOf(const QString& slug)
{
    if (slug == QLatin1String("razorpay")) return SetupPage::Razorpay;
    if (slug == QLatin1String("app_store_connect")) return SetupPage::AppStoreConnect;
    if (slug == QLatin1String("google_play_console")) return SetupPage::GooglePlayConsole;
    return SetupPage::None;
}

// The names are handed as they are to Router::pushPageForResult(), so they have to agree with the
// router's page names.
QString setupPageName(SetupPage page)
{
    switch (page) {
    case SetupPage::Razorpay: return QStringLiteral("RazorpayByokSetupPage");
    case SetupPage::AppStoreConnect: return QStringLiteral("AppStoreConnectSetupPage");
    case SetupPage::GooglePlayConsole: return QStringLiteral("GooglePlayConsoleSetupPage");
    // Listed by name in place of a default label, so that a compiler with switch warnings on can
    // point out a newly added page. launchSetupPage() is not called with None, so the empty name
    // does not reach the router.
    case SetupPage::None: break;
    }
    return {};
}

// Asks the same two lookups that connectSlug() acts on. Keep them in step: a third way to launch
// added there but not here would never be offered as Connect.
bool slugHasNativeLaunch(const QString& slug)
{
    return setupPageOf(slug) != SetupPage::None || resolveOAuthCall(slug).has_value();
}

// With a status product, that product alone decides and the connection map is ignored: "instagram"
// marked true in the map is still unconnected until meta_instagram is. For other slugs a connected
// product or a true map entry is enough, and a slug missing from both counts as unconnected.
bool isConnected(const QString& slug, const QHash<QString, bool>& connectionMap, const QList<ProductConnection>& products)
{
    const auto productConnected = [&products](const QString& product) {
        for (const ProductConnection& p : products)
            if (p.product == product && p.connected) return true;
        return false;
    };
    const std::optional<OAuthCall> call = resolveOAuthCall(slug);
    if (call && call->statusProduct) return productConnected(*call->statusProduct);
    return productConnected(slug) || connectionMap.value(slug, false);
}

// The order of the tests is the priority. A connected tool shows as such even while its sign-in is
// finishing, and Connect needs both the integrated flag and a native launch. An integrated slug
// without a launch falls through to SetUp, or to OnIt once the team has been asked.
Action connectorAction(bool connected, bool busy, bool integrated, bool nativeLaunch, bool setUpRequested)
{
    if (connected) return Action::Connected;
    if (busy) return Action::Spinner;
    if (integrated && nativeLaunch) return Action::Connect;
    return setUpRequested ? Action::OnIt : Action::SetUp;
}

// Gives the label and icon for known slugs; none leaves the caller to its own fallbacks. A row has
// either a mark or a glyph, with glyph 0 meaning that the mark stands alone.
std::optional<Chrome> chromeOf(const QString& slug)
{
    struct Row {
        const char* slug;
        const char* label;
        const char* mark; // white mark under assets/icons/marks/
        char16_t glyph;
    };
    static const Row rows[] = {
        {"twitter", "X", "x", 0},
        {"linkedin", "LinkedIn", "linkedin", 0},
        {"facebook", "Facebook", "facebook", 0},
        {"instagram", "Instagram", "instagram", 0},
        {"youtube", "YouTube", "youtube", 0},
        {"whatsapp", "WhatsApp", "whatsapp", 0},
        {"razorpay", "Razorpay", nullptr, 0xE0AA},
        {"zoho_books", "Zoho Books", nullptr, kGenericGlyph},
        {"zoho_crm", "Zoho CRM", nullptr, 0xE1A4},
        {"google_workspace", "Google Workspace", nullptr, 0xE10F},
        {"microsoft", "Microsoft", nullptr, 0xE10F},
    };
    for (const Row& row : rows) {
        if (slug != QLatin1String(row.slug)) continue;
        Chrome chrome;
        chrome.label = QString::fromUtf8(row.label);
        // A null mark must not reach the path template. Such rows keep the default asset and
        // colour of Chrome and are drawn by their glyph.
        if (row.mark) {
            chrome.svgAsset = QStringLiteral("assets/icons/marks/%1.svg").arg(QLatin1String(row.mark));
            chrome.colour = AppTheme::providerLogoColor(slug);
        }
        chrome.glyph = row.glyph;
        return chrome;
    }
    return std::nullopt;
}

// Prefers the configured label, then the built-in one, then the slug with its first letter raised:
// "snapchat" becomes "Snapchat", while "google_ads" becomes "Google_ads".
QString displayName(const Connector& connector)
{
    if (!connector.label.isEmpty()) return connector.label;
    if (const std::optional<Chrome> chrome = chromeOf(connector.slug)) return chrome->label;
    QString name = connector.slug;
    // Indexing an empty string is out of range, so an empty slug stays an empty name.
    if (!name.isEmpty()) name[0] = name[0].toUpper();
    return name;
}

// An unknown tool or category is left out of the object rather than sent as an empty string.
Json FdeNeed::toJson() const
{
    Json out = Json::object();
    json::put(out, "subjectLabel", subjectLabel);
    if (toolName && !toolName->isEmpty()) json::put(out, "toolName", *toolName);
    if (category && !category->isEmpty()) json::put(out, "category", *category);
    return out;
}

Json ConnectedProvider::toJson() const
{
    Json out = Json::object();
    json::put(out, "seedId", seedId);
    json::put(out, "provider", provider);
    return out;
}

// "picks" and "custom" are written even when empty, while "fdeNeeds" and "connectedProviders"
// appear only when they have entries.
Json commitBody(const QStringList& picks, const QStringList& custom, const QList<FdeNeed>& needs,
                const QList<ConnectedProvider>& connected)
{
    Json body = Json::object();
    body["picks"] = json::fromStringList(picks);
    body["custom"] = json::fromStringList(custom);
    if (!needs.isEmpty()) {
        Json list = Json::array();
        for (const FdeNeed& need : needs) list.push_back(need.toJson());
        body["fdeNeeds"] = std::move(list);
    }
    if (!connected.isEmpty()) {
        Json list = Json::array();
        for (const ConnectedProvider& c : connected) list.push_back(c.toJson());
        body["connectedProviders"] = std::move(list);
    }
    return body;
}

// Absent settings mean a closed catalogue, custom subjects allowed and the caller's title. An
// exception from a reader passes through to stateRead(), which turns it into a failed load.
PageConfig PageConfig::fromJson(const Json& config, const QString& defaultTitle)
{
    PageConfig read;
    read.proposals = proposalsOf(config, "subjectProposals");
    read.catalogue = proposalsOf(config, "catalogOptions");
    read.expandCatalogue = ex::optBool(config, "expandCatalog").value_or(false);
    read.allowCustom = ex::optBool(config, "allowCustom").value_or(true);
    read.title = ex::optText(config, "title").value_or(defaultTitle);
    return read;
}

// Expects text that is already trimmed. Labels are compared in lower case, so "payroll" is a
// duplicate of a proposal or own entry named "Payroll".
CustomCheck checkCustom(const QString& trimmed, const QList<Proposal>& proposals, const QStringList& custom)
{
    if (trimmed.isEmpty()) return CustomCheck::Empty;
    const QString lower = trimmed.toLower();
    for (const Proposal& p : proposals)
        if (p.label.toLower() == lower) return CustomCheck::Duplicate;
    for (const QString& own : custom)
        if (own.toLower() == lower) return CustomCheck::Duplicate;
    return CustomCheck::Accepted;
}

} // namespace subjects_page

namespace {

using SubjectsSelf = QPointer<OnboardingSubjectsController>;
namespace sp = subjects_page;

// cardsOf() converts between the two enums by number, so their values have to match. A new action
// needs a line here as well.
static_assert(int(sp::Action::Connected) == int(OnboardingSubjectsController::Action::Connected)
              && int(sp::Action::Spinner) == int(OnboardingSubjectsController::Action::Spinner)
              && int(sp::Action::Connect) == int(OnboardingSubjectsController::Action::Connect)
              && int(sp::Action::SetUp) == int(OnboardingSubjectsController::Action::SetUp)
              && int(sp::Action::OnIt) == int(OnboardingSubjectsController::Action::OnIt));

// Both connection lists, both requests started before either is awaited. Neither read fails (a
// failed one gives the empty list).
QCoro::Task<sp::ConnectionLists> fetchSubjectConnections(OAuthRoot root)
{
    // QCoro tasks start running when they are called, so the second request is already out when
    // the first co_await suspends.
    auto oauth = OAuthConnectionService::fetchConnections(root);
    auto products = OAuthConnectionService::fetchProductConnections(root);
    sp::ConnectionLists out;
    out.map = connect_page::connectedMap(co_await std::move(oauth));
    out.products = co_await std::move(products);
    co_return out;
}

// Turns an exception into a failed reply, so m_lists can hold the failure and listsRead() can show
// it through loadFailed().
QCoro::Task<ClientReply<sp::ConnectionLists>> readSubjectConnections(OAuthRoot root)
{
    try {
        auto reading = fetchSubjectConnections(root);
        sp::ConnectionLists lists = co_await std::move(reading);
        co_return ClientReply<sp::ConnectionLists>::success(std::move(lists));
    } catch (const std::exception& e) {
        co_return onboardingReadFailure<sp::ConnectionLists>(e);
    }
}

} // namespace

// The two holders report back through stateRead() and listsRead(). Those calls can also come when
// a load begins or is cleared, which is why both methods start with guards.
OnboardingSubjectsController::OnboardingSubjectsController(AppServices& services, QObject* parent)
    : OnboardingWalkerPageController(services, parent)
    , m_customField(new FormTextHolder(this))
    , m_state(this, QStringLiteral("OnboardingSubjects"), [this] { stateRead(); })
    , m_lists(this, QStringLiteral("OnboardingSubjects"), [this] { listsRead(); })
{
    connect(m_customField, &FormTextHolder::textChanged, this, &OnboardingSubjectsController::customTextChanged);
}

OnboardingSubjectsController::~OnboardingSubjectsController()
{
    // Deleted here rather than left to QObject, which removes children only after the members of
    // this class are gone. The null pointer makes a later setCustomText() do nothing.
    delete m_customField;
    m_customField = nullptr;
    stopHearingLifecycle();
}

// The error view is for a page with nothing to show. If a reload fails after proposals were read
// once, the old list stays up.
OnboardingSubjectsController::View OnboardingSubjectsController::view() const
{
    if (m_loading) return View::Skeleton;
    if (m_loadError && m_proposals.isEmpty()) return View::Error;
    return View::List;
}

void OnboardingSubjectsController::setCustomText(const QString& text)
{
    if (m_customField) m_customField->setText(text);
}

// Needs at least one ticked or custom subject; skip() is the way on with neither.
bool OnboardingSubjectsController::canContinue() const
{
    return !busy() && !m_loading && (!m_picks.isEmpty() || !m_custom.isEmpty());
}

bool OnboardingSubjectsController::isSlugConnected(const QString& slug) const
{
    return sp::isConnected(slug, m_connectionMap, m_products);
}

// A second call finds the page open and does nothing, so this does not start a second load.
void OnboardingSubjectsController::start()
{
    if (isOpen() || !open()) return;
    load();
}

void OnboardingSubjectsController::load()
{
    if (!isOpen()) return;
    m_loading = true;
    m_loadError.reset();
    // Emptied before m_lists is cleared: clearing can call listsRead(), which stops when there is
    // no config waiting.
    m_read.reset();
    // Connection lists of an earlier load still on their way are not taken.
    m_lists.clear();
    Q_EMIT changed();
    // The lambda holds its own copy of the api and not the controller, so the read does not lean
    // on this object staying alive.
    detach(m_state.load([api = api()] { return readWalkerState(api); }), QStringLiteral("[OnboardingSubjects] load"));
}

// Second step of a load. m_loading stays on through here and is turned off only by listsRead() or
// loadFailed().
void OnboardingSubjectsController::stateRead()
{
    // A load on its way (the view was told when it began), or a page that has closed.
    if (m_state.loading() || !isOpen()) return;
    if (m_state.failed()) {
        loadFailed(m_state.error());
        return;
    }
    const WalkerState& state = *m_state.value();
    // Loading stays on: the skeleton shows until the walker takes over.
    if (leaveUnlessCurrent(state, QString::fromLatin1(kModule))) return;
    // A config that cannot be parsed ends the load with the error's text, just as a failed request
    // does, instead of throwing out of the holder's callback.
    try {
        m_read = sp::PageConfig::fromJson(state.currentSubstep ? state.currentSubstep->config : Json::object(),
                                          QString::fromLatin1(kDefaultTitle));
    } catch (const std::exception& e) {
        const QString failure = QString::fromUtf8(e.what());
        qCDebug(lcOnboarding).noquote() << "[OnboardingSubjects] load failed: " + failure;
        loadFailed(failure);
        return;
    }
    // Requested last, when m_read is already set, because listsRead() ignores lists that arrive
    // without a config.
    detach(m_lists.load([root = OAuthRoot::of(services())] { return readSubjectConnections(root); }), QStringLiteral("[OnboardingSubjects] connections"));
}

// Last step of a load: config and connections reach the page together under one changed(), so the
// view does not see proposals without their connection state. Custom entries, needs and recorded
// providers are left as they were by a reload.
void OnboardingSubjectsController::listsRead()
{
    // A read on its way, the lists cleared by a new load, or a page that has closed.
    if (m_lists.loading() || !m_read || !isOpen()) return;
    if (m_lists.failed()) {
        loadFailed(m_lists.error());
        return;
    }
    if (!m_lists.hasValue()) return;
    sp::PageConfig read = std::move(*m_read);
    // With the config taken, a further callback stops at the guard above and cannot reset the
    // user's ticks.
    m_read.reset();
    m_loading = false;
    m_title = std::move(read.title);
    m_proposals = std::move(read.proposals);
    m_catalogue = std::move(read.catalogue);
    m_catalogueOpen = read.expandCatalogue;
    m_allowCustom = read.allowCustom;
    m_connectionMap = m_lists.value()->map;
    m_products = m_lists.value()->products;
    m_picks.clear();
    m_opened.clear();
    // Proposals start ticked and catalogue entries do not. A repeated id is picked once: a, b, a
    // gives a, b.
    for (const sp::Proposal& p : m_proposals)
        if (!m_picks.contains(p.id)) m_picks << p.id;
    Q_EMIT changed();
}

// Dropping the waiting config keeps connection lists that arrive afterwards from being applied.
// m_proposals is kept, and view() relies on that.
void OnboardingSubjectsController::loadFailed(const QString& failure)
{
    m_read.reset();
    m_loading = false;
    m_loadError = failure;
    Q_EMIT changed();
}

// Reads the connection lists again without touching picks or opened cards. The connect flows await
// it so that they judge by fresh lists, while refreshConnections() lets it run by itself.
QCoro::Task<void> OnboardingSubjectsController::refreshed()
{
    if (m_loading || !isOpen()) co_return;
    SubjectsSelf self(this);
    auto reading = fetchSubjectConnections(OAuthRoot::of(services()));
    sp::ConnectionLists connections = co_await std::move(reading);
    // The controller may have been destroyed during the await, so members are reached through
    // self, and only after this check.
    if (!alive(self)) co_return;
    self->m_connectionMap = std::move(connections.map);
    self->m_products = std::move(connections.products);
    Q_EMIT self->changed();
}

void OnboardingSubjectsController::refreshConnections()
{
    if (m_loading || !isOpen()) return;
    detach(refreshed(), QStringLiteral("[OnboardingSubjects] refresh"));
}

// Proposals win over catalogue entries with the same id. The pointer leads into the member lists
// and dies when a load replaces them, so copy what is needed before any co_await.
const sp::Proposal* OnboardingSubjectsController::findProposal(const QString& id) const
{
    for (const auto* list : {&m_proposals, &m_catalogue})
        for (const sp::Proposal& p : *list)
            if (p.id == id) return &p;
    return nullptr;
}

// Matches by label because a need carries no id; two cards with the same label therefore share
// their set-up state.
bool OnboardingSubjectsController::hasNeedFor(const QString& label) const
{
    for (const sp::FdeNeed& need : m_needs)
        if (need.subjectLabel == label) return true;
    return false;
}

// Ticking also opens the card to show its connectors, and unticking closes it. New picks go to the
// end, so the commit body lists them in the order they were ticked.
void OnboardingSubjectsController::toggleProposal(const QString& id)
{
    if (!isOpen()) return;
    if (m_picks.contains(id)) {
        m_picks.removeAll(id);
        m_opened.removeAll(id);
    } else {
        m_picks << id;
        if (!m_opened.contains(id)) m_opened << id;
    }
    Q_EMIT changed();
}

void OnboardingSubjectsController::toggleExpanded(const QString& id)
{
    if (!isOpen()) return;
    if (m_opened.contains(id)) m_opened.removeAll(id);
    else m_opened << id;
    Q_EMIT changed();
}

void OnboardingSubjectsController::toggleCatalogue()
{
    if (!isOpen()) return;
    m_catalogueOpen = !m_catalogueOpen;
    Q_EMIT changed();
}

// Keeps each proposal and slug pair once, however often the user reconnects. It does not announce
// the change; callers emit changed() themselves.
void OnboardingSubjectsController::recordConnected(const QString& proposalId, const QString& slug)
{
    const sp::ConnectedProvider pair{proposalId, slug};
    if (!m_connectedProviders.contains(pair)) m_connectedProviders << pair;
}

// Takes the set-up page if the slug has one, else a sign-in, else the question to the team. One
// connection runs at a time: while m_connecting is set, further calls are dropped. An unknown
// proposal id still connects, with empty label and category.
void OnboardingSubjectsController::connectSlug(const QString& slug, const QString& proposalId)
{
    if (!isOpen() || m_connecting) return;
    const sp::Proposal* proposal = findProposal(proposalId);
    const QString label = proposal ? proposal->label : QString();
    const QString category = proposal ? proposal->category : QString();
    if (const sp::SetupPage page = sp::setupPageOf(slug); page != sp::SetupPage::None) {
        launchSetupPage(page, slug, proposalId);
        return;
    }
    const std::optional<sp::OAuthCall> call = sp::resolveOAuthCall(slug);
    if (!call) {
        handleFde(label, category);
        return;
    }
    m_connecting = slug;
    Q_EMIT changed();
    // The coroutine takes its values as parameters, which are copied into its frame. Captures
    // would live in the temporary lambda, which is gone once this statement ends, while the
    // coroutine may still be suspended.
    detach(
        [](SubjectsSelf self, sp::OAuthCall call, QString slug, QString proposalId) -> QCoro::Task<void> {
            auto signing = signIn(OAuthRoot::of(self->services()), OAuthConnectTarget{call.provider, call.product});
            const SignInOutcome outcome = co_await std::move(signing);
            if (!alive(self)) co_return;
            // m_connecting is held during the re-read, so no other connection can start until the
            // lists are up to date.
            if (outcome.result) {
                auto reread = self->refreshed();
                co_await std::move(reread);
                if (!alive(self)) co_return;
            }
            self->m_connecting.reset();
            if (outcome.succeeded()) self->recordConnected(proposalId, slug);
            Q_EMIT self->changed();
            self->reportSignIn(outcome, QStringLiteral("[OnboardingSubjects]"));
        }(SubjectsSelf(this), *call, slug, proposalId),
        QStringLiteral("[OnboardingSubjects] connect"));
}

// Without a router nothing is marked as connecting, so the page stays usable. The mark is set
// before the page is pushed and held until it has closed and the lists are read again.
void OnboardingSubjectsController::launchSetupPage(sp::SetupPage page, QString slug, QString proposalId)
{
    Router* router = services().held<Router>();
    if (!router) return;
    m_connecting = slug;
    Q_EMIT changed();
    detach(
        [](SubjectsSelf self, QPointer<Router> router, sp::SetupPage page, QString slug, QString proposalId) -> QCoro::Task<void> {
            auto pushed = router->pushPageForResult(sp::setupPageName(page));
            const QVariant closedWith = co_await std::move(pushed);
            if (!alive(self)) co_return;
            // Has to finish before the check below, since isSlugConnected() answers from the
            // stored lists and would otherwise miss a connection just made on a store page.
            auto reread = self->refreshed();
            co_await std::move(reread);
            if (!alive(self)) co_return;
            self->m_connecting.reset();
            // The payment page says itself whether it connected; the store pages are taken at
            // the connection lists' word.
            const bool connected = page == sp::SetupPage::Razorpay
                                       ? closedWith.metaType().id() == QMetaType::Bool && closedWith.toBool()
                                       : self->isSlugConnected(slug);
            if (connected) self->recordConnected(proposalId, slug);
            Q_EMIT self->changed();
        }(SubjectsSelf(this), QPointer<Router>(router), page, slug, proposalId),
        QStringLiteral("[OnboardingSubjects] set-up page"));
}

void OnboardingSubjectsController::requestSetUp(const QString& slug, const QString& proposalId)
{
    Q_UNUSED(slug) // the team is asked about the subject, not the connector
    if (!isOpen() || m_connecting) return;
    const sp::Proposal* proposal = findProposal(proposalId);
    // The question is about a subject's label, so there is nothing to ask for an unknown id.
    if (!proposal) return;
    handleFde(proposal->label, proposal->category);
}

// m_fde holds the one open question, and further ones are ignored until answerFde() takes it. It
// is filled before fdeRequested() goes out, so a listener can answer at once.
void OnboardingSubjectsController::handleFde(const QString& label, const QString& category)
{
    if (!isOpen() || m_fde) return;
    m_fde = FdeAsk{label, category};
    Q_EMIT changed();
    Q_EMIT fdeRequested();
}

// Taking the question out first means it is answered once: a second call finds none and returns.
// Declining clears it as well, so the team can be asked again later.
void OnboardingSubjectsController::answerFde(bool confirmed, const QString& toolName)
{
    const std::optional<FdeAsk> ask = std::exchange(m_fde, std::nullopt);
    if (!ask) return;
    if (confirmed && isOpen() && !hasNeedFor(ask->label)) {
        // Blank input is recorded as no tool name: "  " gives none, " ledger " gives "ledger".
        const QString tool = toolName.trimmed();
        m_needs << sp::FdeNeed{ask->label, tool.isEmpty() ? std::nullopt : std::optional<QString>(tool),
                               ask->category.isEmpty() ? std::nullopt : std::optional<QString>(ask->category)};
    }
    Q_EMIT changed();
}

// A duplicate leaves the typed text in the field for the user to change; the field is cleared only
// when the entry is taken.
void OnboardingSubjectsController::addCustomItem()
{
    if (!isOpen()) return;
    const QString text = customText().trimmed();
    switch (sp::checkCustom(text, m_proposals, m_custom)) {
    case sp::CustomCheck::Empty: return;
    case sp::CustomCheck::Duplicate: showSnack(QString::fromLatin1(kDuplicate)); return;
    case sp::CustomCheck::Accepted: break;
    }
    m_custom << text;
    setCustomText(QString());
    Q_EMIT changed();
}

void OnboardingSubjectsController::removeCustomItem(int index)
{
    if (!isOpen() || index < 0 || index >= m_custom.size()) return;
    m_custom.removeAt(index);
    Q_EMIT changed();
}

void OnboardingSubjectsController::continueOnboarding()
{
    // beginBusy() comes last because it changes state: a refusal by an earlier test must not leave
    // the page marked busy.
    if (!isOpen() || !canContinue() || !beginBusy(Commit)) return;
    // The body is built as an argument, before the coroutine runs, so it is a snapshot and later
    // edits to the lists do not alter the request.
    detach(
        [](SubjectsSelf self, OnboardingWalkerApi api, Json body) -> QCoro::Task<void> {
            auto posting = [](OnboardingWalkerApi api, Json body) -> QCoro::Task<void> {
                co_await api.commitSubstep(std::move(body), QString::fromLatin1(kModule), QString::fromLatin1(kSubstep));
            }(api, std::move(body));
            auto committing = commitThenWalker(QPointer<OnboardingWalkerPageController>(self.data()), std::move(posting),
                                               QStringLiteral("[OnboardingSubjects]"));
            const CommitOutcome outcome = co_await std::move(committing);
            // After a save the busy mark is kept on purpose while the walker takes over. Only a
            // failure frees the page for another try.
            if (outcome.saved || !alive(self)) co_return;
            self->endBusy(Commit);
            self->showSnack(QString::fromLatin1(kCommitFailed));
        }(SubjectsSelf(this), api(), sp::commitBody(m_picks, m_custom, m_needs, m_connectedProviders)),
        QStringLiteral("[OnboardingSubjects] commit"));
}

// Posts only the skipped flag, so ticks and custom entries are not sent. It does not ask
// canContinue() and so works with nothing chosen, but it shares the Commit busy mark with
// continueOnboarding().
void OnboardingSubjectsController::skip()
{
    if (!isOpen() || !beginBusy(Commit)) return;
    detach(
        [](SubjectsSelf self, OnboardingWalkerApi api) -> QCoro::Task<void> {
            auto posting = [](OnboardingWalkerApi api) -> QCoro::Task<void> {
                Json body = Json::object();
                body["skipped"] = true;
                co_await api.commitSubstep(std::move(body), QString::fromLatin1(kModule), QString::fromLatin1(kSubstep));
            }(api);
            auto committing = commitThenWalker(QPointer<OnboardingWalkerPageController>(self.data()), std::move(posting),
                                               QStringLiteral("[OnboardingSubjects]"));
            const CommitOutcome outcome = co_await std::move(committing);
            if (outcome.saved || !alive(self)) co_return;
            self->endBusy(Commit);
            self->showSnack(QString::fromLatin1(kSkipFailed));
        }(SubjectsSelf(this), api()),
        QStringLiteral("[OnboardingSubjects] skip"));
}

// Builds the view's rows for either list from current state and stores nothing, so the view has to
// read again after changed().
QVariantList OnboardingSubjectsController::cardsOf(const QList<sp::Proposal>& list) const
{
    QVariantList out;
    const bool anyBusy = m_connecting.has_value();
    for (int i = 0; i < list.size(); ++i) {
        const sp::Proposal& p = list.at(i);
        const bool setUpRequested = hasNeedFor(p.label);
        QVariantList rows;
        for (int r = 0; r < p.connectors.size(); ++r) {
            const sp::Connector& c = p.connectors.at(r);
            // An empty optional equals no slug, so nothing is busy when no connection runs. The
            // match is by slug alone: a connector listed under two subjects shows the spinner in
            // both.
            const bool busy = m_connecting == c.slug;
            const sp::Action action = sp::connectorAction(isSlugConnected(c.slug), busy, c.integrated,
                                                          sp::slugHasNativeLaunch(c.slug), setUpRequested);
            const std::optional<sp::Chrome> chrome = sp::chromeOf(c.slug);
            // An unknown slug gets the generic glyph. A known one with glyph 0 has a mark, and its
            // glyph is sent as an empty string.
            const char16_t glyph = chrome ? chrome->glyph : sp::kGenericGlyph;
            // While one connector is in flight the others are disabled: with "twitter" connecting,
            // "linkedin" has actionEnabled false and "twitter" keeps true. The team note appears
            // on connectors that are not integrated once set-up was requested for the subject.
            rows << QVariantMap{{"slug", c.slug},
                                {"name", sp::displayName(c)},
                                {"rationale", c.rationale},
                                {"teamNote", !c.integrated && setUpRequested},
                                {"action", QVariant::fromValue(Action(int(action)))},
                                {"actionEnabled", !(anyBusy && !busy)},
                                {"glyphAsset", chrome ? chrome->svgAsset : QString()},
                                {"glyphColour", chrome ? chrome->colour : QColor()},
                                {"glyph", glyph ? QString(QChar(glyph)) : QString()},
                                {"last", r == p.connectors.size() - 1}};
        }
        // The watch note is sent only for a subject without connectors. Stripes fall on odd
        // positions, so the second and fourth cards have them.
        out << QVariantMap{{"id", p.id},
                           {"label", p.label},
                           {"description", p.description.value_or(QString())},
                           {"ticked", m_picks.contains(p.id)},
                           {"opened", m_opened.contains(p.id)},
                           {"hasDetail", p.hasDetail()},
                           {"watchNote", p.connectors.isEmpty() ? p.watchNote.value_or(QString()) : QString()},
                           {"striped", i % 2 == 1},
                           {"setUpRequested", setUpRequested},
                           {"rows", rows}};
    }
    return out;
}

QVariantList OnboardingSubjectsController::proposals() const { return cardsOf(m_proposals); }

QVariantList OnboardingSubjectsController::catalogue() const { return cardsOf(m_catalogue); }
