#include "features/onboarding/walker/onboarding_conditional_connect_controller.h"

#include "features/onboarding/walker/onboarding_connect_controller.h"
#include "services/connections/oauth_connection_service.h"
#include "features/onboarding/onboarding_log.h"
#include "utils/async.h"

namespace conditional_connect {

QString humanize(const QString& word)
{
    QString out = word;
    out.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    if (!out.isEmpty()) out[0] = out[0].toUpper();
    return out;
}

QList<ConditionalConnectionGap> gapsOf(const WalkerState& state)
{
    QList<ConditionalConnectionGap> out;
    if (!state.currentSubstep) return out;
    const Json& config = state.currentSubstep->config;
    const auto list = config.find("gaps");
    if (list == config.end() || !list->is_array()) return out;
    for (const Json& item : *list)
        if (item.is_object()) out << ConditionalConnectionGap::fromJson(item);
    return out;
}

QSet<QString> satisfiedGroups(const QList<ConditionalConnectionGap>& gaps, const QHash<QString, bool>& connected)
{
    QSet<QString> out;
    for (const ConditionalConnectionGap& gap : gaps)
        if (!gap.isAssisted() && gap.satisfyGroup && connected.value(gap.provider, false)) out.insert(*gap.satisfyGroup);
    return out;
}

bool allSatisfied(const QList<ConditionalConnectionGap>& gaps, const QHash<QString, bool>& connected)
{
    if (gaps.isEmpty()) return false;
    const QSet<QString> groups = satisfiedGroups(gaps, connected);
    for (const ConditionalConnectionGap& gap : gaps) {
        if (gap.isAssisted()) continue;
        const bool satisfied = gap.satisfyGroup ? groups.contains(*gap.satisfyGroup) : connected.value(gap.provider, false);
        if (!satisfied) return false;
    }
    return true;
}

QStringList selectedProviders(const QList<ConditionalConnectionGap>& gaps, const QHash<QString, bool>& connected)
{
    QStringList out;
    for (const ConditionalConnectionGap& gap : gaps)
        if (!gap.isAssisted() && connected.value(gap.provider, false)) out << gap.provider;
    return out;
}

} // namespace conditional_connect

namespace {

using GapsSelf = QPointer<OnboardingConditionalConnectController>;

QCoro::Task<ClientReply<ConditionalConnectRead>> readConditionalGaps(OnboardingWalkerApi api, OAuthRoot root)
{
    ConditionalConnectRead read;
    try {
        const WalkerState state = co_await api.getState();
        read.gaps = conditional_connect::gapsOf(state);
        read.connections = co_await OAuthConnectionService::fetchConnections(root);
    } catch (const std::exception& e) {
        co_return onboardingReadFailure<ConditionalConnectRead>(e);
    }
    co_return ClientReply<ConditionalConnectRead>::success(std::move(read));
}

QString gapCategoryIcon(const QString& category)
{
    if (category == QLatin1String("erp")) return QStringLiteral("factory");
    if (category == QLatin1String("crm")) return QStringLiteral("users");
    if (category == QLatin1String("pos")) return QStringLiteral("store");
    if (category == QLatin1String("camera_iot")) return QStringLiteral("camera");
    return QStringLiteral("workflow");
}

} // namespace

OnboardingConditionalConnectController::OnboardingConditionalConnectController(AppServices& services, QObject* parent)
    : OnboardingWalkerPageController(services, parent)
{
}

OnboardingConditionalConnectController::~OnboardingConditionalConnectController() = default;

OnboardingConditionalConnectController::View OnboardingConditionalConnectController::view() const
{
    if (m_read.loading() || (!m_read.hasValue() && !m_read.failed())) return View::Skeleton;
    if (m_gaps.isEmpty()) return m_read.failed() || m_commitError ? View::Error : View::Skeleton;
    return View::List;
}

void OnboardingConditionalConnectController::start()
{
    if (isOpen() || !open()) return;
    load();
}

void OnboardingConditionalConnectController::load()
{
    if (!isOpen()) return;
    m_commitError.reset();
    detach(m_read.load([api = api(), root = OAuthRoot::of(services())] { return readConditionalGaps(api, root); }), QStringLiteral("[OnboardingConditionalConnect] load"));
}

void OnboardingConditionalConnectController::readChanged()
{
    const bool answered = !m_read.loading() && !m_read.failed() && m_read.hasValue();
    if (answered) {
        const ConditionalConnectRead& read = *m_read.value();
        QSet<QString> requested;
        for (const ConditionalConnectionGap& gap : read.gaps)
            if (gap.isAssisted() && gap.requested && gap.category) requested.insert(*gap.category);
        m_gaps = read.gaps;
        m_connected = connect_page::connectedMap(read.connections);
        m_requested = std::move(requested);
    }
    Q_EMIT changed();
    if (answered && m_gaps.isEmpty()) commitEmpty();
}

void OnboardingConditionalConnectController::commitEmpty()
{
    if (!beginBusy(Commit)) return;
    detach(
        [](GapsSelf self, OnboardingWalkerApi api) -> QCoro::Task<void> {
            auto posting = api.commitConditionalConnect({}, false);
            auto committing = commitThenWalker(QPointer<OnboardingWalkerPageController>(self.data()), std::move(posting),
                                               QStringLiteral("[OnboardingConditionalConnect]"));
            const CommitOutcome outcome = co_await std::move(committing);
            if (outcome.saved || !alive(self)) co_return;
            // Back to the walker would open this page again, to fail again: the error view
            // offers "Retry" instead.
            self->m_commitError = outcome.failure.isEmpty() ? QString::fromLatin1(kCommitFailed) : outcome.failure;
            self->endBusy(Commit);
        }(GapsSelf(this), api()),
        QStringLiteral("[OnboardingConditionalConnect] empty commit"));
}

QCoro::Task<void> OnboardingConditionalConnectController::refreshed()
{
    if (m_read.loading() || !isOpen()) co_return;
    GapsSelf self(this);
    auto read = OAuthConnectionService::fetchConnections(OAuthRoot::of(services()));
    const QList<OAuthConnection> connections = co_await std::move(read);
    if (!alive(self)) co_return;
    self->m_connected = connect_page::connectedMap(connections);
    Q_EMIT self->changed();
}

void OnboardingConditionalConnectController::refreshConnections()
{
    if (m_read.loading() || !isOpen()) return;
    detach(refreshed(), QStringLiteral("[OnboardingConditionalConnect] refresh"));
}

void OnboardingConditionalConnectController::connectProvider(const QString& provider)
{
    if (!isOpen() || m_connecting) return;
    m_connecting = provider;
    Q_EMIT changed();
    detach(
        [](GapsSelf self, QString provider) -> QCoro::Task<void> {
            auto signing = signIn(OAuthRoot::of(self->services()), OAuthConnectTarget{provider, std::nullopt});
            const SignInOutcome outcome = co_await std::move(signing);
            if (!alive(self)) co_return;
            if (outcome.result) {
                auto reread = self->refreshed();
                co_await std::move(reread);
                if (!alive(self)) co_return;
            }
            self->m_connecting.reset();
            Q_EMIT self->changed();
            self->reportSignIn(outcome, QStringLiteral("[OnboardingConditionalConnect]"));
        }(GapsSelf(this), provider),
        QStringLiteral("[OnboardingConditionalConnect] connect"));
}

void OnboardingConditionalConnectController::askAssisted(const QString& category)
{
    if (!isOpen() || m_requesting || m_asking) return;
    m_asking = category;
    Q_EMIT assistedConfirmRequested();
}

void OnboardingConditionalConnectController::answerAssisted(bool confirmed)
{
    const std::optional<QString> category = std::exchange(m_asking, std::nullopt);
    if (!confirmed || !category || !isOpen() || m_requesting) return;
    m_requesting = *category;
    Q_EMIT changed();
    detach(
        [](GapsSelf self, OnboardingWalkerApi api, QString category) -> QCoro::Task<void> {
            bool sent = false;
            try {
                co_await api.requestAssistedConnect(category);
                sent = true;
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingConditionalConnect] assisted request failed: "
                                                       + QString::fromUtf8(e.what());
            }
            if (!alive(self)) co_return;
            self->m_requesting.reset();
            if (sent) self->m_requested.insert(category);
            Q_EMIT self->changed();
            if (!sent) self->showSnack(QString::fromLatin1(kRequestFailed));
        }(GapsSelf(this), api(), *category),
        QStringLiteral("[OnboardingConditionalConnect] assisted request"));
}

void OnboardingConditionalConnectController::continueOnboarding()
{
    if (!isOpen() || isBusy(Commit) || !conditional_connect::allSatisfied(m_gaps, m_connected)) return;
    commit(false);
}

void OnboardingConditionalConnectController::skip()
{
    if (!isOpen() || isBusy(Commit)) return;
    commit(true);
}

void OnboardingConditionalConnectController::commit(bool skipped)
{
    if (!beginBusy(Commit)) return;
    detach(
        [](GapsSelf self, OnboardingWalkerApi api, QStringList providers, bool skipped) -> QCoro::Task<void> {
            auto posting = api.commitConditionalConnect(std::move(providers), skipped);
            auto committing = commitThenWalker(QPointer<OnboardingWalkerPageController>(self.data()), std::move(posting),
                                               QStringLiteral("[OnboardingConditionalConnect]"));
            const CommitOutcome outcome = co_await std::move(committing);
            if (outcome.saved || !alive(self)) co_return;
            self->m_commitError = outcome.failure;
            self->endBusy(Commit);
            if (!self->m_gaps.isEmpty()) self->showSnack(QString::fromLatin1(kCommitFailed));
        }(GapsSelf(this), api(), conditional_connect::selectedProviders(m_gaps, m_connected), skipped),
        QStringLiteral("[OnboardingConditionalConnect] commit"));
}

QVariantList OnboardingConditionalConnectController::tiles() const
{
    const bool busy = m_connecting.has_value() || m_requesting.has_value();
    const QSet<QString> groups = conditional_connect::satisfiedGroups(m_gaps, m_connected);
    QVariantList out;
    for (const ConditionalConnectionGap& gap : m_gaps) {
        QStringList neededFor;
        for (const QString& type : gap.achievementTypes.mid(0, 2)) neededFor << conditional_connect::humanize(type);
        QVariantMap tile{{"assisted", gap.isAssisted()},
                         {"provider", gap.provider},
                         {"rationale", gap.rationale},
                         {"neededFor", neededFor},
                         {"actionEnabled", !busy}};
        if (gap.isAssisted()) {
            const QString category = gap.category.value_or(QString());
            const bool requested = m_requested.contains(category) || gap.requested;
            Status status = Status::RequestSetup;
            if (requested) status = Status::OnIt;
            else if (m_requesting == category) status = Status::Spinner;
            tile.insert("category", category);
            QString title = gap.displayName.value_or(QString());
            if (title.isEmpty()) title = connect_page::fallbackName(gap.category ? category : gap.provider);
            tile.insert("title", title);
            tile.insert("glyph", QVariant::fromValue(Glyph::Neutral));
            tile.insert("glyphIcon", gapCategoryIcon(category));
            tile.insert("status", QVariant::fromValue(status));
            tile.insert("statusLine", QString::fromLatin1(requested ? kRequestedLine : kAssistedLine));
        } else {
            const std::optional<connect_page::ProviderChrome> chrome = connect_page::providerChrome(gap.provider);
            const bool connected = m_connected.value(gap.provider, false);
            const bool covered = !connected && gap.satisfyGroup && groups.contains(*gap.satisfyGroup);
            Status status = Status::Connect;
            if (connected) status = Status::Connected;
            else if (covered) status = Status::Covered;
            else if (m_connecting == gap.provider) status = Status::Spinner;
            QString title = gap.displayName.value_or(QString());
            if (title.isEmpty()) title = chrome ? chrome->name : connect_page::fallbackName(gap.provider);
            Glyph glyph = Glyph::Empty;
            if (chrome) glyph = chrome->glyphOnly ? Glyph::Neutral : Glyph::Logo;
            tile.insert("category", QString());
            tile.insert("title", title);
            tile.insert("glyph", QVariant::fromValue(glyph));
            tile.insert("glyphIcon", QStringLiteral("building"));
            tile.insert("colour", chrome ? chrome->colour : QColor());
            tile.insert("iconAsset", chrome ? chrome->iconAsset : QString());
            tile.insert("status", QVariant::fromValue(status));
            tile.insert("statusLine", QString());
        }
        out << tile;
    }
    return out;
}
