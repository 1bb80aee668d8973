/*
 * Turns the fetched connection plan into row maps for QML and runs the connects, team requests and
 * final acknowledgement that those rows lead to. The connection_plan functions compute from their
 * arguments alone, while the controller keeps the plan and the in-progress markers and rebuilds
 * the rows from them on each read, so a change of that state has to be followed by changed().
 * start() comes first, because it opens the page and creates m_api before bootstrap() does the
 * first load. Longer work runs in detached coroutines that check alive(self) after a wait before
 * they touch the controller again. A finished sign-in or wizard does not edit the plan:
 * refreshed() reads it again, and only the newest read is applied.
 */
#include "features/onboarding/plans/onboarding_connection_plan_controller.h"

#include "app/app_services.h"
#include "routing/router.h"
#include "features/onboarding/onboarding_log.h"
#include "utils/async.h"

#include <QSet>

namespace connection_plan {

namespace {
constexpr const char* kAssistedProviderPrefix = "assisted:";
}

bool isBillingProvider(const QString& provider)
{
    return provider == QLatin1String("zoho_books") || provider == QLatin1String("razorpay");
}

// Takes one section at a time, so the folding never crosses sections. [razorpay, shopify,
// zoho_books] gives shopify, then one combo of razorpay and zoho_books; with razorpay needed and
// zoho_books optional, each section shows a plain row instead.
QList<DisplayRow> displayRows(const QList<ConnectionPlanRow>& rows)
{
    QList<DisplayRow> out;
    QList<ConnectionPlanRow> billing;
    for (const ConnectionPlanRow& row : rows) {
        if (isBillingProvider(row.provider)) billing.append(row);
        else out.append(DisplayRow{row, {}});
    }
    // The nullopt row is what makes isCombo() true, so a combo is built only with two or more
    // billing rows. comboRow() relies on that when it calls rows.first(). Without billing rows
    // nothing is added.
    if (billing.size() == 1) out.append(DisplayRow{billing.first(), {}});
    else if (billing.size() > 1) out.append(DisplayRow{std::nullopt, billing});
    return out;
}

// Collects ids in a set because one goal can appear on several rows and in several buckets.
// Connected rows for g1 and g2, a needed row for g2 and a no-connection entry for g3 count as 3.
int goalCount(const ConnectionPlanResponse& plan)
{
    QSet<QString> ids;
    for (const auto* bucket : {&plan.connected, &plan.needed, &plan.optional}) {
        for (const ConnectionPlanRow& row : *bucket)
            for (const QString& id : row.forGoalIds) ids.insert(id);
    }
    for (const NoConnectionNeededEntry& entry : plan.noConnectionNeeded) ids.insert(entry.goalId);
    // An empty id is no goal; removing it once is enough, since the set holds it at most once.
    ids.remove(QString());
    return int(ids.size());
}

QString headerLine(int goalCount)
{
    const QString picked = goalCount == 1 ? QStringLiteral("You picked 1 goal.")
                                          : QStringLiteral("You picked %1 goals.").arg(goalCount);
    return picked + QStringLiteral(" Here's what I need to work on them.");
}

// The row's own category wins even when it is an empty string, because only its presence is
// tested. Otherwise "assisted:payroll" gives "payroll", and a bare "assisted:" gives an empty
// category, which is still a value and not nullopt.
std::optional<QString> assistedCategory(const ConnectionPlanRow& row)
{
    if (row.assistedCategory) return row.assistedCategory;
    if (row.provider.startsWith(QLatin1String(kAssistedProviderPrefix))) return row.provider.mid(int(qstrlen(kAssistedProviderPrefix)));
    return std::nullopt;
}

OAuthConnectTarget connectTarget(const ConnectionPlanRow& row)
{
    if (row.connectVia) return OAuthConnectTarget{row.connectVia->provider, row.connectVia->product};
    return OAuthConnectTarget{row.provider, std::nullopt};
}

// The match is exact and case-sensitive, unlike glyphOf(). connectRow() asks for a page only when
// the row has a setupRoute, and gives up with false when there is none here, so a new provider set
// up by hand needs an entry in this list.
std::optional<QString> wizardPage(const ConnectionPlanRow& row)
{
    if (row.provider == QLatin1String("app_store_connect")) return QStringLiteral("AppStoreConnectSetupPage");
    if (row.provider == QLatin1String("google_play_console")) return QStringLiteral("GooglePlayConsoleSetupPage");
    return std::nullopt;
}

// Works on the plan as last read. With razorpay connected, zoho_books needed and shopify optional,
// the skipped list is zoho_books, shopify. The billing choice is sent separately from that list,
// so a choice of "none" leaves the unconnected billing providers among the skipped ones.
ConnectionPlanAck acknowledgement(const ConnectionPlanResponse& plan, const std::optional<QString>& billingChoice)
{
    // A provider can be listed as connected and still appear in another bucket; the set keeps such
    // a provider from being reported as skipped.
    QSet<QString> connected;
    for (const ConnectionPlanRow& row : plan.connected) connected.insert(row.provider);
    ConnectionPlanAck ack;
    for (const auto* bucket : {&plan.needed, &plan.optional}) {
        for (const ConnectionPlanRow& row : *bucket)
            if (!connected.contains(row.provider)) ack.skippedProviders.append(row.provider);
    }
    if (billingChoice) ack.choices.insert(QStringLiteral("billing"), *billingChoice);
    return ack;
}

QStringList goalChipNames(const QStringList& ids, const QHash<QString, QString>& names)
{
    QStringList out;
    for (const QString& id : ids) {
        const auto it = names.constFind(id);
        // An id without a name, or with an empty one, gives no chip, so the result can be shorter
        // than ids and its positions must not be matched against them.
        if (it != names.constEnd() && !it->isEmpty()) out.append(*it);
    }
    return out;
}

// A list with a contains() check is used here because a QSet would lose the order. Rows for [g2,
// g1] and [g1, g3] give g2, g1, g3.
QStringList goalIdUnion(const QList<ConnectionPlanRow>& rows)
{
    QStringList out;
    for (const ConnectionPlanRow& row : rows)
        for (const QString& id : row.forGoalIds)
            if (!out.contains(id)) out.append(id);
    return out;
}

// Looks the provider up without regard to case, first among the logos and then among the line
// icons, so a key present in both tables would get its logo. An unknown provider gets a default
// Glyph, whose colour is invalid and whose strings are empty.
Glyph glyphOf(const QString& provider)
{
    struct Logo {
        const char* key;
        quint32 rgb;
        const char* mark;
    };
    static const Logo logos[] = {
        {"twitter", 0x000000, "x"},          {"linkedin", 0x0A66C2, "linkedin"}, {"linkedincommunity", 0x0A66C2, "linkedin"},
        {"facebook", 0x0866FF, "facebook"},  {"instagram", 0xE1306C, "instagram"}, {"youtube", 0xFF0000, "youtube"},
        {"whatsapp", 0x25D366, "whatsapp"},  {"reddit", 0xFF4500, "reddit"},     {"tiktok", 0x000000, "tiktok"},
    };
    struct Line {
        const char* key;
        const char* icon;
    };
    static const Line lines[] = {
        {"google_workspace", "mail"},       {"microsoft", "mail"},
        {"app_store_connect", "monitor"},   {"google_play_console", "monitor"},
        {"razorpay", "wallet"},             {"zoho_books", "fileSpreadsheet"},
        {"zoho_crm", "users"},              {"google_business_profile", "store"},
        {"amazon_seller_central", "briefcase"}, {"google_calendar", "calendar"},
        {"google_analytics", "chartColumn"}, {"shopify", "store"},
    };
    const QString key = provider.toLower();
    for (const Logo& logo : logos) {
        // The table values carry no alpha byte. QColor::fromRgb ignores alpha and makes the colour
        // opaque, so 0x000000 is a valid solid black and not a transparent or missing colour.
        if (key == QLatin1String(logo.key))
            return Glyph{QColor::fromRgb(logo.rgb), QStringLiteral("assets/icons/marks/%1.svg").arg(QLatin1String(logo.mark)), {}};
    }
    for (const Line& line : lines) {
        if (key == QLatin1String(line.key)) return Glyph{{}, {}, QString::fromLatin1(line.icon)};
    }
    return {};
}

} // namespace connection_plan

namespace {

using ConnectionPlanSelf = QPointer<OnboardingConnectionPlanController>;
using ConnectionPlanPage = OnboardingConnectionPlanController;

constexpr const char* kConnectionPlanTag = "[ConnectionPlan]";
constexpr const char* kBillingComboKey = "billing";
constexpr const char* kBillingNoneLine = "No problem. I will keep a simple list with you instead.";
constexpr const char* kBillingNeither = "Neither, keep a simple list with you";

// QML gets a valid colour in every case: the invalid one of a line icon or an unknown provider
// becomes transparent here.
QVariantMap providerGlyphMap(const QString& provider)
{
    const connection_plan::Glyph glyph = connection_plan::glyphOf(provider);
    return QVariantMap{{"colour", glyph.colour.isValid() ? glyph.colour : QColor(Qt::transparent)},
                       {"logo", glyph.logo},
                       {"icon", glyph.icon},
                       {"hasLogo", !glyph.logo.isEmpty()}};
}

// Fills in the keys that only some rows change, so plain and combo rows offer QML the same set.
// plainRow() and comboRow() then insert over these defaults, and a key left alone keeps its
// neutral value, such as an empty chooser or an enabled action.
QVariantMap displayRowMap(ConnectionPlanPage::RowKind kind, const QString& key, bool dimmed)
{
    return QVariantMap{{"kind", QVariant::fromValue(kind)},
                       {"key", key},
                       {"dimmed", dimmed},
                       {"note", QString()},
                       {"secondGlyph", QVariant()},
                       {"chosenLabel", QString()},
                       {"chooser", QVariantList()},
                       {"actionEnabled", true}};
}

} // namespace

OnboardingConnectionPlanController::OnboardingConnectionPlanController(AppServices& services, QObject* parent)
    : PlanPageController(services, parent)
{
}

OnboardingConnectionPlanController::~OnboardingConnectionPlanController() = default;

// The order of the tests decides which state shows when several hold. Loading hides the rest
// during a retry, and a failed load reaches the error card only when there is no earlier plan to
// show.
OnboardingConnectionPlanController::Body OnboardingConnectionPlanController::body() const
{
    if (m_loading) return Body::Loading;
    if (m_noGoals) return Body::NoGoals;
    if (m_loadFailed && !m_plan) return Body::LoadError;
    if (m_confirmed) return Body::Confirmed;
    return Body::Content;
}

QString OnboardingConnectionPlanController::headerLine() const
{
    return connection_plan::headerLine(m_plan ? connection_plan::goalCount(*m_plan) : 0);
}

QStringList OnboardingConnectionPlanController::connectedLabels() const
{
    QStringList out;
    if (m_plan)
        for (const ConnectionPlanRow& row : m_plan->connected) out.append(row.displayName);
    return out;
}

QVariantList OnboardingConnectionPlanController::nothingNeeded() const
{
    QVariantList out;
    if (!m_plan) return out;
    for (const NoConnectionNeededEntry& entry : m_plan->noConnectionNeeded)
        out.append(QVariantMap{{"goalName", m_goalNames.value(entry.goalId)}, {"note", entry.note}});
    return out;
}

// Needs a loaded plan and refuses while an acknowledgement is being sent, after one was saved, and
// while m_connecting is set. The last matters because the provider being signed in would still be
// listed as needed or optional and would go out as skipped.
bool OnboardingConnectionPlanController::canContinue() const
{
    return m_plan && !m_confirmed && !isBusy(Submit) && !m_connecting;
}

// The answer comes from the plan or from this page's own memory. m_requestedCategories is kept
// apart from m_plan, so a request made here still counts after a refresh replaces the plan with
// one that does not show it yet.
bool OnboardingConnectionPlanController::isRequested(const ConnectionPlanRow& row) const
{
    if (row.requested) return true;
    const std::optional<QString> category = connection_plan::assistedCategory(row);
    return category && m_requestedCategories.contains(*category);
}

// Builds the maps anew on each call. Only the section decides dimming, so a folded billing row is
// dimmed together with the other optional ones.
QVariantList OnboardingConnectionPlanController::rowsOf(Section section) const
{
    QVariantList out;
    if (!m_plan) return out;
    const bool dimmed = section == Section::Optional;
    const QList<ConnectionPlanRow>& rows = dimmed ? m_plan->optional : m_plan->needed;
    for (const connection_plan::DisplayRow& display : connection_plan::displayRows(rows))
        out.append(display.isCombo() ? comboRow(display.comboRows, dimmed) : plainRow(*display.row, dimmed));
    return out;
}

QVariantMap OnboardingConnectionPlanController::plainRow(const ConnectionPlanRow& row, bool dimmed) const
{
    QVariantMap map = displayRowMap(RowKind::Plain, row.provider, dimmed);
    map.insert("title", row.displayName);
    map.insert("why", row.why);
    map.insert("goalNames", connection_plan::goalChipNames(row.forGoalIds, m_goalNames));
    map.insert("glyph", providerGlyphMap(row.provider));
    Action action = Action::Connect;
    if (row.assisted) {
        // A category that is both requested and being asked for shows as done, because the
        // finished state is tested first. The sets hold categories and not providers, so two rows
        // with the same category change together.
        const std::optional<QString> category = connection_plan::assistedCategory(row);
        if (isRequested(row)) action = Action::OnIt;
        else if (category && m_askingCategories.contains(*category)) action = Action::Asking;
        else action = Action::AskTeam;
    } else if (m_connecting == row.provider) {
        // An empty m_connecting never equals a provider, even an empty one, so this branch needs a
        // connect that is really running.
        action = Action::Connecting;
    } else {
        // One connect runs at a time: while another row is signing in, this one still shows
        // Connect but is disabled. activate() refuses in the same case, so the rule does not
        // depend on the QML side.
        map.insert("actionEnabled", !m_connecting.has_value());
    }
    map.insert("action", QVariant::fromValue(action));
    return map;
}

// Needs at least one row, and gets two or more from displayRows(). Title, goals and chooser
// combine the rows, while the reason shown is the first one that is not empty. The chooser ends
// with the entry for neither tool, whose value is kBillingNone and not a provider.
QVariantMap OnboardingConnectionPlanController::comboRow(const QList<ConnectionPlanRow>& rows, bool dimmed) const
{
    QVariantMap map = displayRowMap(RowKind::Combo, QString::fromLatin1(kBillingComboKey), dimmed);
    QStringList names;
    QString why;
    QVariantList chooser;
    bool connectingHere = false;
    for (const ConnectionPlanRow& row : rows) {
        names.append(row.displayName);
        if (why.isEmpty()) why = row.why;
        if (m_connecting == row.provider) connectingHere = true;
        chooser.append(QVariantMap{{"value", row.provider}, {"label", row.displayName}, {"icon", "wallet"}, {"enabled", true}});
    }
    chooser.append(QVariantMap{{"value", QString::fromLatin1(kBillingNone)}, {"label", QString::fromLatin1(kBillingNeither)},
                               {"icon", "list"}, {"enabled", true}});
    map.insert("title", names.join(QStringLiteral(" or ")));
    map.insert("why", why);
    map.insert("goalNames", connection_plan::goalChipNames(connection_plan::goalIdUnion(rows), m_goalNames));
    map.insert("glyph", providerGlyphMap(rows.first().provider));
    // value(1) gives a default row when there is no second one, where an index access would be out
    // of range.
    map.insert("secondGlyph", providerGlyphMap(rows.value(1).provider));
    map.insert("chooser", chooser);
    const bool none = m_billingChoice == QLatin1String(kBillingNone);
    if (none) map.insert("note", QString::fromLatin1(kBillingNoneLine));
    Action action = Action::Chosen;
    // A running connect is tested before the choice, because chooseBilling() stores the choice
    // before the sign-in starts. Tested the other way round, the row would show the tool as chosen
    // while the sign-in is still open.
    if (connectingHere) {
        action = Action::Connecting;
    } else if (none) {
        action = Action::Skipped;
    } else if (!m_billingChoice) {
        action = Action::Choose;
        map.insert("actionEnabled", !m_connecting.has_value());
    } else {
        QString label = rows.first().displayName;
        for (const ConnectionPlanRow& row : rows)
            if (row.provider == *m_billingChoice) label = row.displayName;
        map.insert("chosenLabel", label);
    }
    map.insert("action", QVariant::fromValue(action));
    return map;
}

// Connected rows are not searched, so a key left over from before a refresh finds nothing once its
// provider has moved there. The combo's key "billing" is not a billing provider's name either;
// that row is handled through chooseBilling(). The row is returned as a copy and stays valid when
// m_plan is replaced.
std::optional<ConnectionPlanRow> OnboardingConnectionPlanController::rowForKey(const QString& key) const
{
    if (!m_plan) return std::nullopt;
    for (const auto* bucket : {&m_plan->needed, &m_plan->optional}) {
        for (const ConnectionPlanRow& row : *bucket)
            if (row.provider == key) return row;
    }
    return std::nullopt;
}

void OnboardingConnectionPlanController::start()
{
    // A second call does nothing once the page is open. The order matters: m_api is built from
    // engine() after openPlan() has succeeded, and bootstrap() dereferences m_api.
    if (isOpen() || !openPlan()) return;
    m_api = std::make_unique<OnboardingConnectionPlanApi>(engine());
    bootstrap();
}

// Serves both the first load and a retry. An earlier m_plan is kept, so a failed retry leaves it
// available, and a retry during a running load makes that older load's answer stale.
void OnboardingConnectionPlanController::bootstrap()
{
    if (!isOpen()) return;
    m_loading = true;
    m_noGoals = false;
    m_loadFailed = false;
    const int generation = beginRead();
    Q_EMIT changed();
    detach(
        [](ConnectionPlanSelf self, int generation, OnboardingConnectionPlanApi api) -> QCoro::Task<void> {
            // The two reads run side by side; the goal names never fail.
            auto planRead = api.getConnectionPlan();
            auto namesRead = self->readGoalNames();
            // This wait stands outside the try block, so it relies on the names read not throwing.
            // An error of the plan read, already under way, surfaces only when that task is
            // awaited inside the try.
            QHash<QString, QString> names = co_await std::move(namesRead);
            std::optional<ConnectionPlanResponse> plan;
            bool noGoals = false;
            try {
                plan = co_await std::move(planRead);
            } catch (const ConnectionPlanNoGoalsException&) {
                noGoals = true;
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << QLatin1String(kConnectionPlanTag) + QStringLiteral(" load failed: ") + QString::fromUtf8(e.what());
            }
            // An older load stops here without clearing m_loading, since the newer load that
            // replaced it will do so.
            if (!alive(self) || !self->isNewest(generation)) co_return;
            self->m_loading = false;
            self->m_goalNames = std::move(names);
            if (plan) self->m_plan = std::move(plan);
            else if (noGoals) self->m_noGoals = true;
            else self->m_loadFailed = true;
            Q_EMIT self->changed();
        }(ConnectionPlanSelf(this), generation, *m_api),
        QStringLiteral("[ConnectionPlan] load"));
}

void OnboardingConnectionPlanController::refreshPlan()
{
    if (m_loading || !isOpen()) return;
    detach(refreshed(), QStringLiteral("[ConnectionPlan] refresh"));
}

// Reads the plan again without showing the loading state. It completes without a result, so a
// caller that needs the outcome looks at m_plan afterwards, as connectRow() does after a wizard.
QCoro::Task<void> OnboardingConnectionPlanController::refreshed()
{
    // Starting a read during bootstrap() would make the load's generation stale; the load would
    // then return before clearing m_loading, and the page would stay on Loading.
    if (m_loading || !isOpen()) co_return;
    ConnectionPlanSelf self(this);
    const int generation = beginRead();
    try {
        auto reading = m_api->getConnectionPlan();
        ConnectionPlanResponse plan = co_await std::move(reading);
        if (!alive(self) || !self->isNewest(generation)) co_return;
        self->m_plan = std::move(plan);
        Q_EMIT self->changed();
    } catch (const ConnectionPlanNoGoalsException&) {
        if (!alive(self) || !self->isNewest(generation)) co_return;
        self->m_noGoals = true;
        Q_EMIT self->changed();
    } catch (const std::exception&) {
        // A quiet refresh that fails leaves the plan on screen.
    }
}

// Sends assisted rows to requestAssisted() and the others to connectRow(). The key is looked up in
// the current plan, and an unknown one is ignored. The row is copied into the coroutine because a
// refresh may replace m_plan while the connect runs.
void OnboardingConnectionPlanController::activate(const QString& key)
{
    if (!isOpen() || m_connecting) return;
    const std::optional<ConnectionPlanRow> row = rowForKey(key);
    if (!row) return;
    if (row->assisted) {
        requestAssisted(*row);
        return;
    }
    detach(
        [](ConnectionPlanSelf self, ConnectionPlanRow row) -> QCoro::Task<void> {
            auto connecting = self->connectRow(std::move(row));
            co_await std::move(connecting);
        }(ConnectionPlanSelf(this), *row),
        QStringLiteral("[ConnectionPlan] connect"));
}

// Completes with true only when the connect is known to have worked, which chooseBilling() uses to
// keep or drop the choice. A row with a setupRoute goes through a wizard page, any other through a
// sign-in.
QCoro::Task<bool> OnboardingConnectionPlanController::connectRow(ConnectionPlanRow row)
{
    if (m_connecting || !isOpen()) co_return false;
    ConnectionPlanSelf self(this);
    if (row.setupRoute) {
        const std::optional<QString> page = connection_plan::wizardPage(row);
        if (!page) co_return false;
        auto opening = openOnTop(*page);
        const bool opened = co_await std::move(opening);
        if (!opened || !alive(self)) co_return false;
        auto refreshing = self->refreshed();
        // The wizard's closing says nothing about success, so the provider must appear under
        // connected in the plan read afterwards. If that refresh fails, the old plan is searched
        // and the answer is normally false.
        co_await std::move(refreshing);
        if (!alive(self) || !self->m_plan) co_return false;
        for (const ConnectionPlanRow& connected : self->m_plan->connected)
            if (connected.provider == row.provider) co_return true;
        co_return false;
    }
    // Set before changed() so that the rows rebuilt by that signal already show Connecting and the
    // other connect buttons are disabled.
    m_connecting = row.provider;
    Q_EMIT changed();
    auto signing = signIn(OAuthRoot::of(services()), connection_plan::connectTarget(row));
    const SignInOutcome outcome = co_await std::move(signing);
    if (!alive(self)) co_return false;
    // Cleared before the outcome is reported and before the refresh, so a slow plan read does not
    // keep the other rows disabled.
    self->m_connecting.reset();
    Q_EMIT self->changed();
    const bool succeeded = self->reportSignIn(outcome, QLatin1String(kConnectionPlanTag));
    // Whatever the status, a sign-in that came back may have changed what is connected.
    if (outcome.result) {
        auto refreshing = self->refreshed();
        co_await std::move(refreshing);
    }
    co_return succeeded;
}

QCoro::Task<bool> OnboardingConnectionPlanController::openOnTop(QString pageName)
{
    Router* router = isOpen() ? services().held<Router>() : nullptr;
    if (!router) co_return false;
    ConnectionPlanSelf self(this);
    // What the wizard closes with is not read: the plan says what is connected now.
    auto waiting = router->pushPageForResult(std::move(pageName));
    co_await std::move(waiting);
    co_return alive(self);
}

// Accepts one choice at a time: while m_billingChoice is set, further values are ignored. "none"
// is final at once and connects nothing. A provider has to be in the needed or optional rows; it
// is stored first and taken back if its connect fails.
void OnboardingConnectionPlanController::chooseBilling(const QString& value)
{
    if (!isOpen() || m_billingChoice || m_connecting || !m_plan) return;
    if (value == QLatin1String(kBillingNone)) {
        m_billingChoice = value;
        Q_EMIT changed();
        return;
    }
    const std::optional<ConnectionPlanRow> row = rowForKey(value);
    if (!row) return;
    m_billingChoice = value;
    Q_EMIT changed();
    detach(
        [](ConnectionPlanSelf self, ConnectionPlanRow row) -> QCoro::Task<void> {
            auto connecting = self->connectRow(row);
            const bool connected = co_await std::move(connecting);
            // A tool that did not get connected is not named as chosen: the chooser comes back.
            if (connected || !alive(self) || self->m_billingChoice != row.provider) co_return;
            self->m_billingChoice.reset();
            Q_EMIT self->changed();
        }(ConnectionPlanSelf(this), *row),
        QStringLiteral("[ConnectionPlan] billing"));
}

// Asks once per category: a request already made or still running is not repeated. Unlike a
// connect it does not set m_connecting, so requests for different categories can run side by side.
void OnboardingConnectionPlanController::requestAssisted(const ConnectionPlanRow& row)
{
    const std::optional<QString> category = connection_plan::assistedCategory(row);
    if (!category || isRequested(row) || m_askingCategories.contains(*category)) return;
    m_askingCategories.insert(*category);
    Q_EMIT changed();
    detach(
        [](ConnectionPlanSelf self, OnboardingConnectionPlanApi api, QString category) -> QCoro::Task<void> {
            // Stays false both when the call throws and when it answers false, so the two cases
            // end alike: the category leaves the asking set, the row can be used again and the
            // snack is shown.
            bool requested = false;
            try {
                auto asking = api.requestAssisted(category);
                requested = co_await std::move(asking);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << QLatin1String(kConnectionPlanTag) + QStringLiteral(" assisted request failed: ")
                                                       + QString::fromUtf8(e.what());
            }
            if (!alive(self)) co_return;
            self->m_askingCategories.remove(category);
            if (requested) self->m_requestedCategories.insert(category);
            Q_EMIT self->changed();
            if (!requested) self->showSnack(QString::fromLatin1(kAssistFailed));
        }(ConnectionPlanSelf(this), *m_api, *category),
        QStringLiteral("[ConnectionPlan] assisted"));
}

// Builds the acknowledgement from the plan and choice at the moment of the press, so a refresh
// that arrives while it is being sent does not alter what is sent.
void OnboardingConnectionPlanController::continueOnboarding()
{
    if (!isOpen() || !canContinue()) return;
    const ConnectionPlanAck ack = connection_plan::acknowledgement(*m_plan, m_billingChoice);
    if (!beginBusy(Submit)) return;
    detach(
        [](ConnectionPlanSelf self, OnboardingConnectionPlanApi api, ConnectionPlanAck ack) -> QCoro::Task<void> {
            bool saved = false;
            try {
                auto sending = api.ackConnectionPlan(std::move(ack));
                co_await std::move(sending);
                saved = true;
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << QLatin1String(kConnectionPlanTag) + QStringLiteral(" acknowledgement failed: ")
                                                       + QString::fromUtf8(e.what());
            }
            if (!alive(self)) co_return;
            // Set before endBusy() so that canContinue() does not turn true between the two steps
            // and allow a second acknowledgement. After a failure it stays false, and the user can
            // press Continue again.
            if (saved) self->m_confirmed = true;
            self->endBusy(Submit);
            if (!saved) {
                self->showSnack(QString::fromLatin1(kAckFailed));
                co_return;
            }
            self->handOffToWalker();
        }(ConnectionPlanSelf(this), *m_api, ack),
        QStringLiteral("[ConnectionPlan] acknowledgement"));
}
