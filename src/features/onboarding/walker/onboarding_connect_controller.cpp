/*
 * Drives the connect page from first read to commit: start() loads the persona's entries and the
 * user's connections, and readChanged() copies a good answer into members. What the user sees
 * about continuing is computed from facts(), a snapshot of those members that the pure
 * connect_page rules judge. User actions run as detached coroutines that hold the page through a
 * QPointer and test alive() after a wait before they touch it. Busy flags and m_connecting keep an
 * action from running twice at once. LinkedIn adds a side path, where fetched companies can block
 * continuing until one is confirmed.
 */
#include "features/onboarding/walker/onboarding_connect_controller.h"

#include "services/connections/oauth_connect_launcher.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/entry/persona_role.h"
#include "theme/app_theme.h"
#include "utils/async.h"

#include <QSet>

namespace connect_page {

// Matching is exact and case-sensitive. The table rows carry a logo; the two providers after the
// loop have only a name, with an invalid colour and an empty icon path, so a caller must look at
// glyphOnly before drawing a mark.
std::optional<ProviderChrome> providerChrome(const QString& provider)
{
    struct Row {
        const char* key;
        const char* name;
        const char* mark;
    };
    // The key picks the row and the colour, the mark only names the SVG file. That is why
    // "linkedin" and "linkedinCommunity" can share one drawing.
    static const Row rows[] = {
        {"twitter", "X", "x"},
        {"linkedin", "LinkedIn", "linkedin"},
        {"linkedinCommunity", "LinkedIn Community", "linkedin"},
        {"facebook", "Facebook", "facebook"},
        {"instagram", "Instagram", "instagram"},
        {"youtube", "YouTube", "youtube"},
        {"tiktok", "TikTok", "tiktok"},
        {"whatsapp", "WhatsApp", "whatsapp"},
        {"reddit", "Reddit", "reddit"},
        {"snapchat", "Snapchat", "snapchat"},
        {"google", "Google", "google"},
    };
    for (const Row& row : rows) {
        if (provider != QLatin1String(row.key)) continue;
        return ProviderChrome{QString::fromUtf8(row.name), AppTheme::providerLogoColor(provider),
                              QStringLiteral("assets/icons/marks/%1.svg").arg(QLatin1String(row.mark)), false};
    }
    if (provider == QLatin1String("google_workspace")) return ProviderChrome{QStringLiteral("Google Workspace"), {}, {}, true};
    if (provider == QLatin1String("microsoft")) return ProviderChrome{QStringLiteral("Microsoft"), {}, {}, true};
    return std::nullopt;
}

QString fallbackName(const QString& word)
{
    // Only the first character changes: "my_site" becomes "My_site", underscore kept.
    if (word.isEmpty()) return QStringLiteral("Account");
    return word.left(1).toUpper() + word.mid(1);
}

std::optional<QString> countedProduct(const QString& provider)
{
    if (provider == QLatin1String("whatsapp")) return QStringLiteral("meta_whatsapp");
    if (provider == QLatin1String("instagram")) return QStringLiteral("meta_instagram");
    if (provider == QLatin1String("youtube")) return QStringLiteral("google_youtube");
    return std::nullopt;
}

QHash<QString, bool> connectedMap(const QList<OAuthConnection>& connections)
{
    QHash<QString, bool> out;
    for (const OAuthConnection& connection : connections) out.insert(connection.provider, connection.connected);
    return out;
}

// For a counted provider the product list alone decides, and the connected map is not consulted.
// With connected["instagram"] true but no connected "meta_instagram" product, the answer is false.
// Other providers read the map, where a missing word counts as not connected.
bool Facts::isConnected(const QString& provider) const
{
    if (const std::optional<QString> product = countedProduct(provider)) {
        for (const ProductConnection& p : products)
            if (p.product == *product && p.connected) return true;
        return false;
    }
    return connected.value(provider, false);
}

namespace {

// Looks only at the persona's entries, so a connected account that the page does not list does not
// help the user to continue.
bool anyConnected(const Facts& facts)
{
    for (const PersonaConnectionEntry& entry : facts.entries)
        if (facts.isConnected(entry.provider)) return true;
    return false;
}

bool requiredMissing(const Facts& facts)
{
    for (const PersonaConnectionEntry& entry : facts.entries)
        if (entry.isRequired() && !facts.isConnected(entry.provider)) return true;
    return false;
}

// True while some group has no connected member. Satisfied groups are a subset of the groups seen,
// so the sets differ exactly when one is left over: entries in groups a, a and b with one "a"
// connected give {a, b} against {a}, so true. Without groups both sets are empty and nothing is
// missing.
bool groupMissing(const Facts& facts)
{
    QSet<QString> groups;
    QSet<QString> satisfied;
    for (const PersonaConnectionEntry& entry : facts.entries) {
        const std::optional<QString> group = entry.atLeastOneOfGroup();
        if (!group) continue;
        groups.insert(*group);
        if (facts.isConnected(entry.provider)) satisfied.insert(*group);
    }
    return groups != satisfied;
}

} // namespace

// Required entries and groups are not enough on their own: at least one listed entry must be
// connected, so a page without entries can be left only by skip() or back(). A company fetch in
// progress does not block, because companyPending() is false until it ends.
bool canContinue(const Facts& facts)
{
    if (facts.loading || facts.submitting) return false;
    if (!anyConnected(facts)) return false;
    if (requiredMissing(facts) || groupMissing(facts)) return false;
    return !facts.companyPending();
}

// The order decides which hint wins when several things are missing: the company choice comes
// before a required account, and that before a group. The last text is for a page where no entry
// is required or grouped and none is connected yet.
QString continueHint(const Facts& facts)
{
    if (facts.submitting || canContinue(facts)) return {};
    if (facts.companyPending()) return QStringLiteral("Choose which LinkedIn page I should read.");
    if (requiredMissing(facts)) return QStringLiteral("Connect the required account to continue.");
    if (groupMissing(facts)) return QStringLiteral("Connect at least one highlighted account to continue.");
    return QStringLiteral("Connect one account so we have somewhere to start.");
}

// Gives the persona's own words, "instagram" and not "meta_instagram", although the product
// decided that it is connected. Both the commit and the first scrape use this list.
QStringList selectedProviders(const Facts& facts)
{
    QStringList out;
    for (const PersonaConnectionEntry& entry : facts.entries)
        if (facts.isConnected(entry.provider)) out << entry.provider;
    return out;
}

} // namespace connect_page

namespace {

using ConnectSelf = QPointer<OnboardingConnectController>;

bool isLinkedInWord(const QString& provider)
{
    return provider == QLatin1String("linkedin") || provider == QLatin1String("linkedinCommunity");
}

// Nobody waits for the result, so the page neither shows nor stores whether the scrape worked.
void scrapeInBackground(const OnboardingWalkerApi& api)
{
    detach(api.triggerScrape(), QStringLiteral("[OnboardingConnect] scrape"));
}

// The three reads run side by side; the two connection lists never throw.
QCoro::Task<ClientReply<ConnectPageRead>> readConnectPage(OnboardingWalkerApi api, OAuthRoot root, QString professionType)
{
    // QCoro tasks start when called, so all three requests are under way before the first
    // co_await. Awaiting each call directly would run them one after the other.
    auto entriesRead = api.listPersonaConnections(professionType);
    auto connectionsRead = OAuthConnectionService::fetchConnections(root);
    auto productsRead = OAuthConnectionService::fetchProductConnections(root);
    ConnectPageRead read;
    read.connections = co_await std::move(connectionsRead);
    read.products = co_await std::move(productsRead);
    // Only the entries can fail the page. The connection lists are already in by then, and an
    // empty one merely shows accounts as not connected.
    try {
        read.entries = co_await std::move(entriesRead);
    } catch (const std::exception& e) {
        co_return onboardingReadFailure<ConnectPageRead>(e);
    }
    co_return ClientReply<ConnectPageRead>::success(std::move(read));
}

} // namespace

// The card is a QObject child of the controller, which deletes it; the raw pointer stays valid for
// the controller's lifetime. Nothing is read until start().
OnboardingConnectController::OnboardingConnectController(AppServices& services, QObject* parent)
    : OnboardingWalkerPageController(services, parent)
    , m_identityCard(new IdentityVerifyCardController(services, this))
{
}

OnboardingConnectController::~OnboardingConnectController() = default;

// Built anew on each call, so a rule judges one consistent state. A new input for the rules has to
// be filled in here as well as declared in Facts, or it keeps its default.
connect_page::Facts OnboardingConnectController::facts() const
{
    connect_page::Facts f;
    f.entries = m_entries;
    f.connected = m_connected;
    f.products = m_products;
    f.loading = reading();
    f.submitting = isBusy(Commit);
    f.companyChoiceNeeded = m_companyChoiceNeeded;
    f.companyConfirmed = m_companyConfirmed;
    f.companiesLoading = isBusy(Companies);
    return f;
}

// Error and Empty need an empty entry list. Once entries are held, a failed read or commit leaves
// the list on screen, so a failed commit has to be told in another way (see commit()).
OnboardingConnectController::View OnboardingConnectController::view() const
{
    if (reading()) return View::Loading;
    if (m_entries.isEmpty()) return m_read.failed() || m_commitError ? View::Error : View::Empty;
    return View::List;
}

QString OnboardingConnectController::professionType() const
{
    // Without a known persona role the server is asked for the "OTHER" profession, so the page
    // still gets a valid request.
    const std::optional<PersonaRole> role = personaRoleOf(services());
    return role ? role->professionType : QStringLiteral("OTHER");
}

void OnboardingConnectController::start()
{
    // The isOpen() test comes first, so a second start() neither opens the page again nor reloads
    // it.
    if (isOpen() || !open()) return;
    load();
}

void OnboardingConnectController::load()
{
    if (!isOpen()) return;
    // errorText() prefers the commit error, so it must go before the new read or it would hide
    // that read's own failure.
    m_commitError.reset();
    detach(m_read.load([api = api(), root = OAuthRoot::of(services()), profession = professionType()] { return readConnectPage(api, root, profession); }),
           QStringLiteral("[OnboardingConnect] load"));
}

// Runs for the start and the failure of a read too. Those only emit changed(), so the view can
// switch, and keep the members of the last good answer.
void OnboardingConnectController::readChanged()
{
    const bool answered = !m_read.loading() && !m_read.failed() && m_read.hasValue();
    if (answered) {
        const ConnectPageRead& read = *m_read.value();
        m_entries = read.entries;
        m_connected = connect_page::connectedMap(read.connections);
        m_products = read.products;
    }
    Q_EMIT changed();
    if (!answered) return;
    // Accounts connected before the page opened get one scrape per controller. The flag is not
    // reset, so a retry does not ask again; a fresh sign-in asks for its own scrape in
    // connectProvider().
    if (!m_scrapeRequested && !connect_page::selectedProviders(facts()).isEmpty()) {
        m_scrapeRequested = true;
        scrapeInBackground(api());
    }
    // Tests the whole connection map and not the entries, so companies are fetched even when the
    // persona lists no LinkedIn tile. pickerSplit() has to cope with that case.
    if (m_connected.value(QStringLiteral("linkedin")) || m_connected.value(QStringLiteral("linkedinCommunity"))) fetchCompanies();
}

namespace {

// Re-reads both connection lists side by side and hands them to the page while it is open and
// not loading; failures give empty lists, as the service does.
QCoro::Task<void> rereadConnections(ConnectSelf self, OAuthRoot root,
                                    std::function<void(QList<OAuthConnection>, QList<ProductConnection>)> apply)
{
    auto connectionsRead = OAuthConnectionService::fetchConnections(root);
    auto productsRead = OAuthConnectionService::fetchProductConnections(root);
    QList<OAuthConnection> connections = co_await std::move(connectionsRead);
    QList<ProductConnection> products = co_await std::move(productsRead);
    if (self) apply(std::move(connections), std::move(products));
}

} // namespace

// Replaces the connections and products but not the entries, so tiles keep their place while their
// state changes. A running read makes it return at once, since that read brings its own lists.
// After the wait only the QPointer is used, because the page may be gone by then.
QCoro::Task<void> OnboardingConnectController::refreshed()
{
    if (reading() || !isOpen()) co_return;
    ConnectSelf self(this);
    auto reread = rereadConnections(self, OAuthRoot::of(services()), [self](QList<OAuthConnection> connections, QList<ProductConnection> products) {
        if (!alive(self)) return;
        self->m_connected = connect_page::connectedMap(connections);
        self->m_products = std::move(products);
        Q_EMIT self->changed();
    });
    co_await std::move(reread);
}

void OnboardingConnectController::refreshConnections()
{
    // The same test as in refreshed(), made early so that a return to the foreground starts no
    // task when there is nothing to refresh.
    if (reading() || !isOpen()) return;
    detach(refreshed(), QStringLiteral("[OnboardingConnect] refresh"));
}

void OnboardingConnectController::connectProvider(const QString& provider)
{
    // One sign-in at a time for the whole page: while m_connecting is set, tiles() disables the
    // connect button of every tile.
    if (!isOpen() || m_connecting) return;
    m_connecting = provider;
    Q_EMIT changed();
    OAuthConnectTarget target{provider, std::nullopt};
    // Providers that count through a product may need another sign-in target than their own word.
    // When none is resolved, the plain provider word stays the target.
    if (connect_page::countedProduct(provider)) {
        if (const std::optional<OAuthConnectTarget> resolved = resolveOAuthConnectTarget(provider)) target = *resolved;
    }
    // The lambda captures nothing and takes its values as parameters, because parameters are
    // copied into the coroutine frame while captures would die with the temporary lambda at the
    // first suspension.
    detach(
        [](ConnectSelf self, OnboardingWalkerApi api, QString provider, OAuthConnectTarget target) -> QCoro::Task<void> {
            auto signing = signIn(OAuthRoot::of(self->services()), target);
            const SignInOutcome outcome = co_await std::move(signing);
            if (!alive(self)) co_return;
            // The connections are re-read before m_connecting is cleared, so the tile goes from
            // spinner to connected. The other way round it would show "Connect" again in between.
            if (outcome.result) {
                auto reread = self->refreshed();
                co_await std::move(reread);
                if (!alive(self)) co_return;
            }
            self->m_connecting.reset();
            Q_EMIT self->changed();
            // A sign-in that did not succeed ends here, with the spinner already gone. The picker
            // below dereferences outcome.result, so reportSignIn() must return true only when
            // there is one.
            if (!self->reportSignIn(outcome, QStringLiteral("[OnboardingConnect]"))) co_return;
            auto picking = maybePresentOAuthAssetPickerForResult(&self->services(), QPointer<QObject>(self.data()), *outcome.result);
            const OAuthAssetPickerResult picked = co_await std::move(picking);
            if (!alive(self)) co_return;
            // Attaching an asset can change which products are connected, so the lists are read
            // once more. With any other picker outcome the earlier re-read stands, and the scrape
            // and caption still follow.
            if (picked.outcome == OAuthAssetPickerOutcome::attached) {
                auto again = self->refreshed();
                co_await std::move(again);
                if (!alive(self)) co_return;
            }
            scrapeInBackground(api);
            self->showCaption(provider);
            if (isLinkedInWord(provider)) self->fetchCompanies();
        }(ConnectSelf(this), api(), provider, target),
        QStringLiteral("[OnboardingConnect] connect"));
}

void OnboardingConnectController::showCaption(const QString& provider)
{
    m_justConnected = provider;
    // A new caption replaces the running one: the older wait finds a newer generation and ends.
    const int generation = ++m_captionGeneration;
    Q_EMIT changed();
    detach(
        [](ConnectSelf self, int generation, Clock* clock) -> QCoro::Task<void> {
            co_await clock->delay(std::chrono::milliseconds(kCaptionMs), self.data());
            // With a caption at 0 s (generation 1) and another at 2 s (generation 2), the first
            // wait ends at 3.2 s, finds 1 against 2 and leaves the newer caption alone; the second
            // clears it at 5.2 s.
            if (!alive(self) || generation != self->m_captionGeneration) co_return;
            self->m_justConnected.reset();
            Q_EMIT self->changed();
        }(ConnectSelf(this), generation, &services().clock()),
        QStringLiteral("[OnboardingConnect] caption"));
}

// The busy flag lets one fetch run at a time, and a call during it is dropped. When the fetch
// throws or brings no anchor, the choice, options and selection stay as they were, so a failure
// alone never starts to block "Continue".
void OnboardingConnectController::fetchCompanies()
{
    if (!isOpen() || !beginBusy(Companies)) return;
    m_companyError.clear();
    Q_EMIT changed();
    detach(
        [](ConnectSelf self, OnboardingWalkerApi api) -> QCoro::Task<void> {
            std::optional<LinkedInCompanyAnchor> anchor;
            try {
                anchor = co_await api.getLinkedInCompanies();
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingConnect] companies unavailable: " + QString::fromUtf8(e.what());
            }
            if (!alive(self)) co_return;
            if (anchor && !anchor->needsSelection) {
                self->m_companyChoiceNeeded = false;
                self->m_companyOptions.clear();
            } else if (anchor) {
                self->m_companyChoiceNeeded = true;
                self->m_companyOptions = anchor->options;
                // A target already known to the server counts as confirmed if it is among the
                // options: with options "north" and "south" and target "south", "south" is
                // selected and the user may continue. With no target, or one not listed, nothing
                // is confirmed here and the user has to choose.
                for (const LinkedInCompanyOption& option : anchor->options) {
                    if (anchor->target && option.slug == *anchor->target) {
                        self->m_selectedSlug = option.slug;
                        self->m_companyConfirmed = true;
                    }
                }
            }
            // The flag falls after the fields are set, so whoever reacts to it reads the new
            // choice.
            self->endBusy(Companies);
        }(ConnectSelf(this), api()),
        QStringLiteral("[OnboardingConnect] companies"));
}

// Marks the option only; nothing is sent until confirmCompany(). An old save error goes away
// because it belonged to the earlier attempt.
void OnboardingConnectController::selectCompany(const QString& slug)
{
    m_selectedSlug = slug;
    m_companyError.clear();
    Q_EMIT changed();
}

void OnboardingConnectController::confirmCompany()
{
    // beginBusy() stands last because it sets the flag: tested earlier, a missing selection would
    // return with CompanySave still busy.
    if (!isOpen() || !m_selectedSlug || !beginBusy(CompanySave)) return;
    m_companyError.clear();
    Q_EMIT changed();
    detach(
        [](ConnectSelf self, OnboardingWalkerApi api, QString slug) -> QCoro::Task<void> {
            bool saved = false;
            try {
                co_await api.selectLinkedInCompany(slug);
                saved = true;
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingConnect] company choice failed: " + QString::fromUtf8(e.what());
            }
            if (!alive(self)) co_return;
            // The selection and the need for a choice survive a failed save, so the user can
            // confirm again at once.
            if (!saved) {
                self->m_companyError = QString::fromLatin1(kCompanySaveFailed);
                self->endBusy(CompanySave);
                co_return;
            }
            // Confirmed keeps the picker on screen although a choice is no longer needed, and the
            // options stay so that confirmedLine() can find the name.
            self->m_companyConfirmed = true;
            self->m_companyChoiceNeeded = false;
            self->endBusy(CompanySave);
            scrapeInBackground(api);
        }(ConnectSelf(this), api(), *m_selectedSlug),
        QStringLiteral("[OnboardingConnect] company choice"));
}

void OnboardingConnectController::continueOnboarding()
{
    if (!isOpen() || isBusy(Commit)) return;
    const QStringList providers = connect_page::selectedProviders(facts());
    // Leaving without any provider is the business of skip(), which tells the server so.
    if (providers.isEmpty()) return;
    commit(providers, false);
}

void OnboardingConnectController::skip()
{
    if (!isOpen() || isBusy(Commit) || reading()) return;
    // Sends no providers even when some are connected; the skipped flag carries the meaning.
    commit({}, true);
}

void OnboardingConnectController::commit(QStringList providers, bool skipped)
{
    if (!beginBusy(Commit)) return;
    detach(
        [](ConnectSelf self, OnboardingWalkerApi api, QStringList providers, bool skipped) -> QCoro::Task<void> {
            auto posting = api.commitConnect(std::move(providers), skipped);
            auto committing = commitThenWalker(QPointer<OnboardingWalkerPageController>(self.data()), std::move(posting),
                                               QStringLiteral("[OnboardingConnect]"));
            const CommitOutcome outcome = co_await std::move(committing);
            // Saved: submitting stays set, the page is on its way out.
            if (outcome.saved || !alive(self)) co_return;
            // With entries on screen the view stays List, so the failure is shown as a snack.
            // Without entries there is no list to return to: the stored error turns view() to
            // Error, where a retry loads the page anew.
            self->m_commitError = outcome.failure;
            self->endBusy(Commit);
            if (!self->m_entries.isEmpty()) self->showSnack(QString::fromLatin1(kCommitFailed));
        }(ConnectSelf(this), api(), std::move(providers), skipped),
        QStringLiteral("[OnboardingConnect] commit"));
}

void OnboardingConnectController::back()
{
    // Leaving is not ended in this function, since both outcomes replace the location; a second
    // tap on the arrow does nothing.
    if (!isOpen() || !beginBusy(Leaving)) return;
    detach(
        [](ConnectSelf self, OnboardingWalkerApi api) -> QCoro::Task<void> {
            bool stepped = false;
            try {
                // An exception leaves stepped false and so leads to the persona pick, the same as
                // a walker that could not step back.
                stepped = co_await api.goBack();
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingConnect] back failed: " + QString::fromUtf8(e.what());
            }
            if (!alive(self)) co_return;
            self->replaceLocation(stepped ? QString::fromLatin1(kWalkerRoute) : QStringLiteral("/onboarding/persona-pick"));
        }(ConnectSelf(this), api()),
        QStringLiteral("[OnboardingConnect] back"));
}

QVariantList OnboardingConnectController::tiles() const
{
    const connect_page::Facts f = facts();
    QVariantList out;
    for (const PersonaConnectionEntry& entry : m_entries) {
        const std::optional<connect_page::ProviderChrome> chrome = connect_page::providerChrome(entry.provider);
        // The strongest claim wins: an entry that is required, in a group and recommended shows
        // only the required badge.
        Badge badge = Badge::None;
        if (entry.isRequired()) badge = Badge::Required;
        else if (entry.atLeastOneOfGroup()) badge = Badge::Group;
        else if (entry.recommended) badge = Badge::Recommended;
        Trailing trailing = Trailing::Connect;
        // Connected is tested before the spinner, so a tile whose re-read has arrived shows its
        // new state even while m_connecting is still set.
        if (f.isConnected(entry.provider)) trailing = Trailing::Connected;
        else if (m_connecting == entry.provider) trailing = Trailing::Spinner;
        out << QVariantMap{{"provider", entry.provider},
                           {"name", chrome ? chrome->name : connect_page::fallbackName(entry.provider)},
                           {"colour", chrome ? chrome->colour : QColor()},
                           {"iconAsset", chrome ? chrome->iconAsset : QString()},
                           {"hasLogo", chrome && !chrome->glyphOnly},
                           {"badge", QVariant::fromValue(badge)},
                           {"rationale", entry.rationale.value_or(QString())},
                           {"trailing", QVariant::fromValue(trailing)},
                           {"connectEnabled", !m_connecting.has_value()},
                           {"caption", m_justConnected == entry.provider}};
    }
    return out;
}

bool OnboardingConnectController::pickerShown() const
{
    // A confirmed company keeps the picker visible, as the place where confirmedLine() is shown.
    return isBusy(Companies) || m_companyChoiceNeeded || m_companyConfirmed;
}

// Searches from the end, so the picker follows the last LinkedIn tile. For twitter, linkedin,
// facebook the match is at index 1 and the split is 2: two tiles above, one below. For twitter,
// facebook it is 2 as well, with none below.
int OnboardingConnectController::pickerSplit() const
{
    if (!pickerShown()) return -1;
    // Without a LinkedIn tile to follow, the picker comes after the list: hidden, the choice
    // it asks for would block "Continue" with nothing the user could do about it.
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i)
        if (isLinkedInWord(m_entries[i].provider)) return int(i) + 1;
    return int(m_entries.size());
}

QVariantList OnboardingConnectController::tilesAbovePicker() const
{
    const int split = pickerSplit();
    const QVariantList all = tiles();
    return split < 0 ? all : all.mid(0, split);
}

// Together with tilesAbovePicker() this gives each tile exactly once; a split equal to the number
// of tiles leaves this list empty.
QVariantList OnboardingConnectController::tilesBelowPicker() const
{
    const int split = pickerSplit();
    return split < 0 ? QVariantList() : tiles().mid(split);
}

// Confirmed comes first, so a company fetch started later does not replace the confirmed line with
// a loading state. Choosing is also the answer while the picker is hidden, so pickerShown() has to
// be asked as well.
OnboardingConnectController::PickerForm OnboardingConnectController::pickerForm() const
{
    if (m_companyConfirmed) return PickerForm::Confirmed;
    if (isBusy(Companies)) return PickerForm::Fetching;
    return PickerForm::Choosing;
}

QVariantList OnboardingConnectController::companyOptions() const
{
    QVariantList out;
    for (const LinkedInCompanyOption& option : m_companyOptions)
        out << QVariantMap{{"slug", option.slug},
                           {"displayName", option.displayName},
                           {"isCompany", option.isCompany},
                           {"selected", m_selectedSlug == option.slug}};
    return out;
}

QString OnboardingConnectController::confirmedLine() const
{
    QString name = QStringLiteral("your page");
    for (const LinkedInCompanyOption& option : m_companyOptions)
        if (m_selectedSlug == option.slug) name = option.displayName;
    return QStringLiteral("I'll read ") + name + QLatin1Char('.');
}
