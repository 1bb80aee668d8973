/*
 * Backs the three prerequisite cards: reads their payloads, tracks the user's choices or the
 * progress of a connection, and composes the payload that goes back. The two cards that connect an
 * account share prerequisiteConnect, which reports through a callback that sets the card's flags
 * and emits changed(). When no in-place target is found they push a route instead, and the
 * connection card first tries the payload's start address if the checks in prerequisite_links
 * accept it. Navigation, external opening and messages go to a hook when one is set, otherwise to
 * the app's own router, opener or toasts.
 */
#include "features/chat_cards/interrupt_card/prerequisite_card_states.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "config/env_config.h"
#include "services/connections/oauth_connect_launcher.h"
#include "utils/async.h"
#include "utils/json_read.h"
#include "utils/url_opener.h"
#include "widgets/router/router_bridge.h"

#include <QPointer>
#include <QVariantMap>

#include <algorithm>

namespace {

// Serves both as the fallback destination and as the prefix isConnectedAccountsRoute accepts, so a
// change here moves both.
const QString kAccountsRoute = QStringLiteral("/settings/accounts");
const QString kConnectFailed = QStringLiteral("Couldn't connect. Try again.");

// Text under key, trimmed; a value of another kind counts as absent.
QString prerequisiteText(const Json& payload, std::string_view key)
{
    // Text made only of spaces comes out empty, so callers need just isEmpty() to cover absent,
    // wrong-kind and blank values.
    return json::exact::textIf(payload, key).value_or(QString()).trimmed();
}

// Runs one in-place connection for a card. apply(connecting, connected) sets the card's flags;
// it is called only while the card exists, so a card that went away meanwhile is left alone.
QCoro::Task<void> prerequisiteConnect(QPointer<AppServices> services, QPointer<QObject> card, OAuthConnectTarget target,
                                      std::function<void(bool connecting, bool connected)> apply, QPointer<ToastQueue> toasts)
{
    // Set before the first suspension, so a second tap during the connection finds the connecting
    // flag and returns early.
    apply(true, false);
    // The parameters are taken by value and so live in the coroutine frame across this wait;
    // references to the caller's objects could dangle by the time it resumes.
    const InPlaceConnectResult result = co_await runInPlaceConnect(services, card, target);
    // The card can be destroyed during the wait, and apply holds a plain pointer to it, so this
    // check must come before the next apply. A card that is gone also gets no failure message.
    if (!card) co_return;
    // Every result but success leaves both flags false, which makes the row tappable again. Only
    // the failed result is announced; other outcomes reset the row silently.
    apply(false, result == InPlaceConnectResult::success);
    if (result == InPlaceConnectResult::failed) prerequisite_links::showMessage(services, toasts, kConnectFailed);
}

// Hosts whose sign-in pages a connection may open outside the app.
const char* const kSignInHosts[] = {
    "accounts.google.com", "www.facebook.com", "facebook.com",     "m.facebook.com",
    "www.linkedin.com",    "linkedin.com",     "twitter.com",      "api.twitter.com",
    "x.com",               "api.x.com",        "www.reddit.com",   "reddit.com",
    "accounts.snapchat.com", "login.microsoftonline.com",
};

} // namespace

namespace prerequisite_links {

bool isConnectedAccountsRoute(const QString& location)
{
    const QUrl url(location);
    // A location with a scheme or a host is refused. Text starting with "//" needs the extra care
    // because QUrl calls it relative, having no scheme, although what follows the slashes is a
    // host.
    if (!url.isRelative() || !url.host().isEmpty() || location.startsWith(QLatin1String("//"))) return false;
    const QString path = url.path();
    // The slash added to the prefix keeps out routes that merely begin alike:
    // "/settings/accounts/new" passes, "/settings/accounts2" does not. Only the path is compared,
    // so a query or fragment makes no difference.
    return path == kAccountsRoute || path.startsWith(kAccountsRoute + QLatin1Char('/'));
}

bool isSignInHost(const QUrl& url)
{
    // An address carrying user info is refused even when its host is listed. QUrl lower-cases the
    // scheme while parsing, so the comparison with "https" can be exact.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || !url.userInfo().isEmpty()) return false;
    const QString host = url.host().toLower();
    // Must come before the comparison below: if the configured base URL had no host, an address
    // without one would otherwise count as equal to it.
    if (host.isEmpty()) return false;
    if (host == QUrl(EnvConfig::authBaseUrl()).host().toLower()) return true;
    // Hosts are compared whole, not by suffix, so each subdomain that should pass needs its own
    // entry in the table.
    return std::any_of(std::begin(kSignInHosts), std::end(kSignInHosts),
                       [&host](const char* known) { return host == QLatin1String(known); });
}

StartAddressUse useOf(const QString& startAddress)
{
    // Everything starting with a slash is decided here, including "//" forms, which the route
    // check turns down.
    if (startAddress.startsWith(QLatin1Char('/'))) {
        return isConnectedAccountsRoute(startAddress) ? StartAddressUse::route : StartAddressUse::none;
    }
    // This prefix only picks the branch: a plain "http" address gets in and is then refused by
    // isSignInHost, which wants https. The test is case-sensitive, so an upper-case scheme ends as
    // none.
    if (startAddress.startsWith(QLatin1String("http"))) {
        // StrictMode makes malformed text an invalid QUrl instead of repairing it, and
        // isSignInHost refuses invalid ones.
        return isSignInHost(QUrl(startAddress, QUrl::StrictMode)) ? StartAddressUse::external : StartAddressUse::none;
    }
    return StartAddressUse::none;
}

Hooks& hooksOf(AppServices& services) { return services.made<Hooks>(); }

QString accountsRoute() { return kAccountsRoute; }

void pushRoute(AppServices* services, const QString& location)
{
    if (!services) return;
    // A set hook replaces the router; the location is not pushed twice.
    if (const Hooks& hooks = hooksOf(*services); hooks.pushRoute) {
        hooks.pushRoute(location);
        return;
    }
    RouterBridge::of(*services).push(location);
}

bool openExternal(AppServices* services, const QUrl& url)
{
    if (!services) return false;
    // The hook's answer is passed on unchanged, since runConnectFlow uses false to fall back to
    // the accounts page.
    if (const Hooks& hooks = hooksOf(*services); hooks.openExternal) return hooks.openExternal(url);
    return services->urls().openExternal(url);
}

void showMessage(AppServices* services, ToastQueue* toasts, const QString& message, MessageTone tone)
{
    // The hook is tried before the queue is looked at, so it gets the message even when toasts is
    // null; it is not told the tone. Without services the message still goes to the toast queue.
    if (services) {
        if (const Hooks& hooks = hooksOf(*services); hooks.showMessage) {
            hooks.showMessage(message);
            return;
        }
    }
    if (!toasts) return;
    const ToastVariant variant = tone == MessageTone::info ? ToastVariant::info : ToastVariant::error;
    toasts->show(message, {}, variant, {}, 4000);
}

} // namespace prerequisite_links

QString prerequisiteWordLabel(const QString& word)
{
    QStringList pieces = word.split(QLatin1Char('_'));
    for (QString& piece : pieces) {
        // Doubled or outer underscores produce empty pieces, which have no first character to
        // change; they stay in the list, so "a__b" gives "A  B" with two spaces. The rest of a
        // piece keeps its case: "my_CSV" gives "My CSV".
        if (!piece.isEmpty()) piece[0] = piece.at(0).toUpper();
    }
    return pieces.join(QLatin1Char(' '));
}

// --- Connection ---

void ConnectionPrerequisiteCardState::setToasts(ToastQueue* toasts) { m_toasts = toasts; }

ConnectionPrerequisiteCardState::ConnectionPrerequisiteCardState(Json payload, AppServices* services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_payload(std::move(payload))
{
}

QString ConnectionPrerequisiteCardState::provider() const { return prerequisiteText(m_payload, "provider"); }

// Blank and absent both become nullopt, so neither reaches the start-address check nor the
// composed payload.
std::optional<QString> ConnectionPrerequisiteCardState::oauthInitiateUrl() const
{
    const QString url = prerequisiteText(m_payload, "oauthInitiateUrl");
    return url.isEmpty() ? std::nullopt : std::optional<QString>(url);
}

QString ConnectionPrerequisiteCardState::reason() const { return prerequisiteText(m_payload, "reason"); }

QString ConnectionPrerequisiteCardState::providerLabelOf(const QString& provider)
{
    // Keys must be lower case, because the lookup lower-cases the provider. The empty key serves a
    // payload without a provider, whose row then reads "Connect this vendor".
    static const QHash<QString, QString> labels = {
        {QStringLiteral("twitter"), QStringLiteral("Twitter")},
        {QStringLiteral("youtube"), QStringLiteral("YouTube")},
        {QStringLiteral("linkedin"), QStringLiteral("LinkedIn")},
        {QStringLiteral("reddit"), QStringLiteral("Reddit")},
        {QStringLiteral("instagram"), QStringLiteral("Instagram")},
        {QStringLiteral("facebook"), QStringLiteral("Facebook")},
        {QStringLiteral("meta_ads"), QStringLiteral("Meta Ads")},
        {QStringLiteral("news"), QStringLiteral("News")},
        {QStringLiteral("rtsp_camera"), QStringLiteral("RTSP camera")},
        {QStringLiteral("email"), QStringLiteral("Email")},
        {QStringLiteral("connection"), QStringLiteral("this account")},
        {QStringLiteral("manual_csv"), QStringLiteral("CSV upload")},
        {QStringLiteral("webhook_generic"), QStringLiteral("Webhook")},
        {QString(), QStringLiteral("this vendor")},
    };
    const auto it = labels.constFind(provider.toLower());
    // An unknown provider is labelled from its original text, not the lower-cased one, so inner
    // capitals survive: "myCRM_data" gives "MyCRM Data".
    return it != labels.constEnd() ? *it : prerequisiteWordLabel(provider);
}

QString ConnectionPrerequisiteCardState::rowText() const
{
    const QString label = providerLabel();
    // The two flags are never true together: a connection sets connecting alone, then clears it as
    // it sets the outcome.
    if (m_connected) return label + QStringLiteral(" connected");
    if (m_connecting) return QStringLiteral("Connecting ") + label + QStringLiteral("…");
    return QStringLiteral("Connect ") + label;
}

QString ConnectionPrerequisiteCardState::note() const
{
    if (m_connected) return QStringLiteral("You're connected. \"Save for later\" locks this plan in.");
    return QStringLiteral("\"Save for later\" keeps this plan. It starts working once ") + providerLabel()
        + QStringLiteral(" is connected.");
}

void ConnectionPrerequisiteCardState::openConnectFlow()
{
    // The tap does not wait for the result, so the task is detached; the guard against repeated
    // taps sits inside runConnectFlow and also covers code that awaits it directly.
    detach(runConnectFlow(), QStringLiteral("[ConnectionPrerequisiteCard] connect"));
}

QCoro::Task<void> ConnectionPrerequisiteCardState::runConnectFlow()
{
    if (m_connecting || m_connected) co_return;
    const std::optional<OAuthConnectTarget> target = resolveOAuthConnectTarget(provider());
    // Without an in-place target the start address is tried, then the accounts page. These paths
    // leave both flags alone and emit nothing, so the row stays as it was and can be tapped again.
    if (!target) {
        const std::optional<QString> start = oauthInitiateUrl();
        const prerequisite_links::StartAddressUse use =
            start ? prerequisite_links::useOf(*start) : prerequisite_links::StartAddressUse::none;
        if (use == prerequisite_links::StartAddressUse::route) {
            prerequisite_links::pushRoute(m_services, *start);
            co_return;
        }
        // Only a successful opening ends the flow here. When the opener returns false, or the
        // address was judged none, control falls through to the accounts page, so the tap still
        // leads somewhere.
        if (use == prerequisite_links::StartAddressUse::external && prerequisite_links::openExternal(m_services, QUrl(*start)))
            co_return;
        prerequisite_links::pushRoute(m_services, kAccountsRoute);
        co_return;
    }
    // Captures this without owning it, which holds only because prerequisiteConnect checks its
    // QPointer before calling again after the wait. Both flags are set before the signal, so
    // bindings never read a half-updated pair.
    std::function<void(bool, bool)> apply = [this](bool connecting, bool connected) {
        m_connecting = connecting;
        m_connected = connected;
        Q_EMIT changed();
    };
    co_await prerequisiteConnect(m_services, QPointer<QObject>(this), *target, std::move(apply), m_toasts);
}

Json ConnectionPrerequisiteCardState::composeEditedPayload() const
{
    // Only the provider and the start address go back, in trimmed form; the reason and the
    // connection state are left out.
    Json out = Json::object();
    json::put(out, "provider", provider());
    json::putIf(out, "oauthInitiateUrl", oauthInitiateUrl());
    return out;
}

// --- Source adapter ---

void SourceAdapterPrerequisiteCardState::setToasts(ToastQueue* toasts) { m_toasts = toasts; }

SourceAdapterPrerequisiteCardState::SourceAdapterPrerequisiteCardState(Json payload, AppServices* services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_payload(std::move(payload))
{
    // Candidates come sorted, so the preselected one has the highest confidence. With no
    // candidates the selection stays unset and composeEditedPayload leaves its key out.
    const QList<Candidate> all = candidates();
    if (!all.isEmpty()) m_selectedId = all.first().id;
}

QString SourceAdapterPrerequisiteCardState::adapterKind() const { return prerequisiteText(m_payload, "adapterKind"); }
QString SourceAdapterPrerequisiteCardState::sourceIntent() const { return prerequisiteText(m_payload, "sourceIntent"); }
QString SourceAdapterPrerequisiteCardState::channelLabel() const { return prerequisiteText(m_payload, "channelLabel"); }

// Rebuilt from the payload on every call, so the constructor, the rows and the choice mode all see
// the same filter and order. The list is returned by value; keep a local copy when looping by
// index.
QList<SourceAdapterPrerequisiteCardState::Candidate> SourceAdapterPrerequisiteCardState::candidates() const
{
    QList<Candidate> out;
    const Json* list = json::exact::listIf(m_payload, "candidates");
    if (!list) return out;
    for (const Json& item : *list) {
        if (!item.is_object()) continue;
        Candidate candidate;
        candidate.id = json::exact::textIf(item, "id").value_or(QString());
        candidate.label = json::exact::textIf(item, "label").value_or(QString());
        const Json* confidence = json::exact::at(item, "confidence");
        // A confidence that is not a number counts as missing and does not drop the candidate.
        if (confidence && confidence->is_number()) candidate.confidence = confidence->get<double>();
        // Both texts are required, and neither is trimmed, so the id goes back exactly as it was
        // sent.
        if (!candidate.id.isEmpty() && !candidate.label.isEmpty()) out.append(candidate);
    }
    // Equal confidences keep the payload's order.
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        // Confidences of 0.4, none and 0.9 come out as 0.9, 0.4, none. A missing one ties with an
        // explicit 0 and ranks above a negative one.
        return a.confidence.value_or(0) > b.confidence.value_or(0);
    });
    return out;
}

QString SourceAdapterPrerequisiteCardState::adapterKindLabel(const QString& kind)
{
    const QString lower = kind.toLower();
    if (lower == QLatin1String("operator_csv")) return QStringLiteral("CSV upload");
    if (lower == QLatin1String("erp_query")) return QStringLiteral("ERP query");
    if (lower == QLatin1String("subject_metadata")) return QStringLiteral("Subject metadata");
    // Tested before the generic rule, which would turn an empty kind into an empty label. A kind
    // such as "rss_feed" goes on to become "Rss Feed".
    if (kind.isEmpty()) return QStringLiteral("Source");
    return prerequisiteWordLabel(kind);
}

QString SourceAdapterPrerequisiteCardState::displayLabel() const
{
    const QString channel = channelLabel();
    if (!channel.isEmpty()) return channel;
    // The empty result is meaningful: a connection without a channel has no name to show, and
    // rowText, note, chipLabel and composeWhySentence each switch to wording that does without
    // one.
    if (isConnectionKind()) return {};
    return adapterKindLabel(adapterKind());
}

QString SourceAdapterPrerequisiteCardState::chipLabel() const
{
    const QString label = displayLabel();
    if (!label.isEmpty()) return label;
    return isConnectionKind() ? QStringLiteral("Account") : QStringLiteral("Source");
}

QString SourceAdapterPrerequisiteCardState::composeWhySentence(const QString& label) const
{
    QString intent = sourceIntent();
    while (!intent.isEmpty() && QStringLiteral(".!?").contains(intent.back())) intent.chop(1);
    intent = intent.toLower();
    if (!intent.isEmpty()) {
        const QString account = label.isEmpty() ? QStringLiteral("your account")
                                                : QStringLiteral("your ") + label + QStringLiteral(" account");
        return QStringLiteral("To ") + intent + QStringLiteral(", I need ") + account + QStringLiteral(" connected.");
    }
    return label.isEmpty() ? QStringLiteral("I need a connected account to do this.")
                           : QStringLiteral("I need your ") + label + QStringLiteral(" account connected to do this.");
}

QString SourceAdapterPrerequisiteCardState::headerSentence() const
{
    return isConnectionKind() ? composeWhySentence(displayLabel()) : QStringLiteral("I need a source to feed this");
}

QString SourceAdapterPrerequisiteCardState::choiceMode() const
{
    // Counts only the candidates that survived the filter: two entries of which one lacks a label
    // give "single", and a list with no usable entry gives "connect".
    const qsizetype count = candidates().size();
    if (count == 1) return QStringLiteral("single");
    return count > 1 ? QStringLiteral("list") : QStringLiteral("connect");
}

QVariantList SourceAdapterPrerequisiteCardState::candidateRows() const
{
    QVariantList out;
    const QList<Candidate> all = candidates();
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Candidate& candidate = all.at(i);
        // An unset selection equals no id, so no row is marked selected then. Only the first row
        // can be the best match, and only if it carried a number; when no candidate has one, the
        // order is just the payload's and no row makes the claim.
        out << QVariantMap{{QStringLiteral("id"), candidate.id},
                           {QStringLiteral("label"), candidate.label},
                           {QStringLiteral("selected"), m_selectedId == candidate.id},
                           {QStringLiteral("bestMatch"), i == 0 && candidate.confidence.has_value()}};
    }
    return out;
}

QString SourceAdapterPrerequisiteCardState::rowText() const
{
    const QString label = displayLabel();
    if (m_connected) return label.isEmpty() ? QStringLiteral("Account connected") : label + QStringLiteral(" connected");
    if (m_connecting) {
        return label.isEmpty() ? QStringLiteral("Connecting…") : QStringLiteral("Connecting ") + label + QStringLiteral("…");
    }
    return label.isEmpty() ? QStringLiteral("Connect an account to enable this")
                           : QStringLiteral("Connect ") + label + QStringLiteral(" to enable this");
}

QString SourceAdapterPrerequisiteCardState::note() const
{
    if (m_connected) return QStringLiteral("You're connected. \"Save for later\" locks this plan in.");
    const QString label = displayLabel();
    if (label.isEmpty()) {
        return QStringLiteral("\"Save for later\" keeps this plan. It starts working once you connect the account.");
    }
    return QStringLiteral("\"Save for later\" keeps this plan. It starts working once ") + label
        + QStringLiteral(" is connected.");
}

void SourceAdapterPrerequisiteCardState::select(const QString& id)
{
    if (m_selectedId == id) return;
    // Only an id among the current candidates is accepted; an unknown one leaves the selection as
    // it was, without a signal. The selection therefore stays an id from the payload, and nothing
    // here can clear it.
    for (const Candidate& candidate : candidates()) {
        if (candidate.id == id) {
            m_selectedId = id;
            Q_EMIT changed();
            return;
        }
    }
}

void SourceAdapterPrerequisiteCardState::connectSource()
{
    detach(runConnect(), QStringLiteral("[SourceAdapterPrerequisiteCard] connect"));
}

QCoro::Task<void> SourceAdapterPrerequisiteCardState::runConnect()
{
    if (m_connecting || m_connected) co_return;
    // The target is looked up by the displayed label, so a channel label takes precedence over the
    // adapter kind.
    const std::optional<OAuthConnectTarget> target = resolveOAuthConnectTarget(displayLabel());
    if (!target) {
        // This card reads no start address from its payload, so the accounts page is the only
        // other way to connect.
        prerequisite_links::pushRoute(m_services, kAccountsRoute);
        co_return;
    }
    // Relies on the same QPointer check in prerequisiteConnect as the connection card's callback.
    std::function<void(bool, bool)> apply = [this](bool connecting, bool connected) {
        m_connecting = connecting;
        m_connected = connected;
        Q_EMIT changed();
    };
    co_await prerequisiteConnect(m_services, QPointer<QObject>(this), *target, std::move(apply), m_toasts);
}

Json SourceAdapterPrerequisiteCardState::composeEditedPayload() const
{
    Json out = Json::object();
    json::putIfNotEmpty(out, "adapterKind", adapterKind());
    json::putIfNotEmpty(out, "sourceIntent", sourceIntent());
    // Whether the account got connected is not part of the payload; only the chosen candidate is
    // added to the texts echoed back.
    if (m_selectedId) json::putIfNotEmpty(out, "selectedCandidateId", *m_selectedId);
    return out;
}

// --- Subject to create ---

const QStringList& SubjectCreatePrerequisiteCardState::categories()
{
    // Used for the options and to check each category coming in. An entry added here also needs
    // one in categoryLabelOf, or it would be shown as "Other".
    static const QStringList all = {
        QStringLiteral("PERSON"), QStringLiteral("ORGANIZATION"), QStringLiteral("PHENOMENON"),
        QStringLiteral("EVENT"),  QStringLiteral("REGION"),       QStringLiteral("TOPIC"),
        QStringLiteral("MEDIA_OUTLET"), QStringLiteral("SELF"),   QStringLiteral("COHORT"),
        QStringLiteral("WORKFLOW"), QStringLiteral("OTHER"),
    };
    return all;
}

QString SubjectCreatePrerequisiteCardState::categoryLabelOf(const QString& category)
{
    static const QHash<QString, QString> labels = {
        {QStringLiteral("PERSON"), QStringLiteral("Person")},
        {QStringLiteral("ORGANIZATION"), QStringLiteral("Organisation")},
        {QStringLiteral("PHENOMENON"), QStringLiteral("Phenomenon")},
        {QStringLiteral("EVENT"), QStringLiteral("Event")},
        {QStringLiteral("REGION"), QStringLiteral("Region")},
        {QStringLiteral("TOPIC"), QStringLiteral("Topic")},
        {QStringLiteral("MEDIA_OUTLET"), QStringLiteral("Media outlet")},
        {QStringLiteral("SELF"), QStringLiteral("You / your org")},
        {QStringLiteral("COHORT"), QStringLiteral("Cohort")},
        {QStringLiteral("WORKFLOW"), QStringLiteral("Workflow")},
        {QStringLiteral("OTHER"), QStringLiteral("Other")},
    };
    return labels.value(category.toUpper(), QStringLiteral("Other"));
}

// The name is read from the member m_payload, since the parameter has been moved from by then;
// this needs m_payload to stay declared before m_name in the class.
SubjectCreatePrerequisiteCardState::SubjectCreatePrerequisiteCardState(Json payload, QObject* parent)
    : QObject(parent)
    , m_payload(std::move(payload))
    , m_name(json::exact::textIf(m_payload, "proposedName").value_or(QString()))
{
    // The payload's category may be in any case: "person" becomes "PERSON". An unknown or missing
    // one becomes "OTHER", so m_category always holds an entry of categories().
    const QString category = json::exact::textIf(m_payload, "category").value_or(QString()).toUpper();
    m_category = categories().contains(category) ? category : QStringLiteral("OTHER");
}

QVariantList SubjectCreatePrerequisiteCardState::categoryOptions() const
{
    QVariantList out;
    for (const QString& category : categories()) {
        out << QVariantMap{{QStringLiteral("value"), category}, {QStringLiteral("label"), categoryLabelOf(category)}};
    }
    return out;
}

QString SubjectCreatePrerequisiteCardState::reason() const { return prerequisiteText(m_payload, "reason"); }

QVariantList SubjectCreatePrerequisiteCardState::hintRows() const
{
    QVariantList out;
    const Json* hints = json::exact::objectIf(m_payload, "hintFields");
    if (!hints) return out;
    for (auto it = hints->begin(); it != hints->end(); ++it) {
        const Json& value = it.value();
        QString shown;
        // Strings are shown without the quotes a JSON dump would add. Numbers, booleans, lists and
        // nested objects appear as JSON text, and null as a dash.
        if (value.is_null()) shown = QStringLiteral("—");
        else if (value.is_string()) shown = json::toQt(value.get<std::string>());
        else shown = json::dumpQ(value);
        out << QVariantMap{{QStringLiteral("label"), json::toQt(it.key())}, {QStringLiteral("value"), shown}};
    }
    return out;
}

void SubjectCreatePrerequisiteCardState::setName(const QString& text)
{
    // Writing the same text back emits nothing, so a field bound both ways does not set off
    // another round of updates.
    if (m_name == text) return;
    m_name = text;
    Q_EMIT changed();
}

void SubjectCreatePrerequisiteCardState::setCategory(const QString& category)
{
    // The match is case-sensitive here, unlike in the constructor: "person" is ignored and the
    // current category stays.
    if (category.isEmpty() || !categories().contains(category) || category == m_category) return;
    m_category = category;
    Q_EMIT changed();
}

Json SubjectCreatePrerequisiteCardState::composeEditedPayload() const
{
    Json out = Json::object();
    json::put(out, "category", m_category);
    // Trimmed only on the way out, so a space typed between words is not lost while editing. A
    // blank name is sent as an empty string rather than left out.
    json::put(out, "proposedName", m_name.trimmed());
    // The card only displays the hints, so the object is copied back as it came; a value of
    // another kind is dropped.
    if (const Json* hints = json::exact::objectIf(m_payload, "hintFields")) out["hintFields"] = *hints;
    return out;
}
