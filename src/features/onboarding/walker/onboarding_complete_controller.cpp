#include "features/onboarding/walker/onboarding_complete_controller.h"

#include "routing/role_based_navigation.h"
#include "routing/router.h"
#include "services/auth_service.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"
#include "utils/clock.h"

#include <QLocale>

namespace onboarding_complete {

std::optional<QString> firstBriefingLabel(const QString& iso, const QDateTime& now)
{
    QDateTime at = QDateTime::fromString(iso.trimmed(), Qt::ISODateWithMs);
    if (!at.isValid()) at = QDateTime::fromString(iso.trimmed(), Qt::ISODate);
    if (!at.isValid()) return std::nullopt;
    at = at.toLocalTime();
    const QLocale c = QLocale::c();
    const QString time = c.toString(at.time(), QStringLiteral("h:mm AP"));
    const QDate today = now.toLocalTime().date();
    const QDate day = at.date();
    if (day == today) return QStringLiteral("today at ") + time;
    if (day == today.addDays(1)) return QStringLiteral("tomorrow at ") + time;
    return c.dayName(day.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(" at ") + time;
}

QString heroLine(const std::optional<WalkerCompletion>& completion, const QDateTime& now)
{
    if (!completion)
        return QStringLiteral(
            "Here's what we'll be doing for you. Numbers will firm up as the engine finishes setting things up.");
    if (completion->firstBriefingAt) {
        if (const auto label = firstBriefingLabel(*completion->firstBriefingAt, now))
            return QStringLiteral("Your first morning report is set for ") + *label + QLatin1Char('.');
    }
    if (completion->streamsCount > 0 || completion->connectionsCount > 0)
        return QStringLiteral("First signals usually land within a day.");
    return QStringLiteral("I'll get to work as soon as you connect an account.");
}

QVariantList summaryRows(const WalkerCompletion& completion)
{
    const auto row = [](const char* label, int value, const QString& detail) {
        return QVariantMap{{"label", QString::fromUtf8(label)}, {"value", QString::number(value)}, {"detail", detail}};
    };
    QVariantList out;
    if (!completion.modulesActivated.isEmpty())
        out << row("Ways we're working for you", int(completion.modulesActivated.size()),
                   completion.modulesActivated.join(QStringLiteral(" · ")));
    out << row("Calls we'll make on your behalf", completion.mandatesCount,
               QStringLiteral("Judgement calls we'll make so you don't have to think about them"));
    out << row("What we're watching for you", completion.subjectsCount,
               QStringLiteral("People, organisations, places, and topics on your radar"));
    out << row("Signals streaming in", completion.streamsCount,
               QStringLiteral("Sources we listen to around the clock so nothing slips past"));
    out << row("Accounts feeding the engine", completion.connectionsCount,
               QStringLiteral("Accounts we'll post from, reply on, and read signal out of"));
    return out;
}

} // namespace onboarding_complete

OnboardingCompleteController::OnboardingCompleteController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    m_skipOptions = new OnboardingSkipController(services, this);
}

void OnboardingCompleteController::setRouteArguments(const QVariantMap& arguments)
{
    m_arguments = arguments;
    const QVariant completion = arguments.value(QStringLiteral("completion"));
    setCompletion(completion.canConvert<WalkerCompletion>() && completion.metaType() == QMetaType::fromType<WalkerCompletion>()
                      ? std::optional<WalkerCompletion>(completion.value<WalkerCompletion>())
                      : std::nullopt);
}

void OnboardingCompleteController::setCompletion(std::optional<WalkerCompletion> completion)
{
    m_completion = std::move(completion);
    Q_EMIT changed();
}

QString OnboardingCompleteController::heroLine() const
{
    const QDateTime now = m_services.clock().now();
    return onboarding_complete::heroLine(m_completion, now);
}

void OnboardingCompleteController::openDashboard()
{
    m_services.made<SimulatedOnboardingDio>().active.reset();
    m_services.auth().clearSessionContext();
    if (Router* router = m_services.held<Router>()) router->go(RoleBasedNavigation::homeForBreakpoint(m_services));
}
