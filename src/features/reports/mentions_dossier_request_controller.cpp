#include "features/reports/mentions_dossier_request_controller.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "config/dossier_config.h"
#include "routing/router.h"
#include "services/auth_service.h"
#include "services/request_failure.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "theme/screen_environment.h"

#include <QPointer>
#include <QRegularExpression>

MentionsDossierRequestController::MentionsDossierRequestController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(&services)
    , m_toasts(services.toasts())
    , m_service(services.http())
{
    attach();
}

MentionsDossierRequestController::~MentionsDossierRequestController() { m_screenContext.reset(); }

void MentionsDossierRequestController::attach()
{
    if (!m_services || m_roleReaderSet) return;
    AuthService* auth = &m_services->auth();
    m_roleReader = [auth = QPointer<AuthService>(auth)]() -> std::optional<QString> {
        if (!auth || !auth->currentUser()) return std::nullopt;
        return auth->currentUser()->role;
    };
    connect(auth, &AuthService::currentUserChanged, this, &MentionsDossierRequestController::roleChanged);
}

void MentionsDossierRequestController::setRoleReader(RoleReader reader)
{
    m_roleReader = std::move(reader);
    m_roleReaderSet = true;
    Q_EMIT roleChanged();
}

bool MentionsDossierRequestController::isAdminRole(const std::optional<QString>& role)
{
    const QString upper = role.value_or(QString()).toUpper();
    return upper == QLatin1String("ADMIN") || upper == QLatin1String("DEBUG");
}

QStringList MentionsDossierRequestController::splitCsv(const QString& text)
{
    QStringList out;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QString item = piece.trimmed();
        if (!item.isEmpty()) out << item;
    }
    return out;
}

QString MentionsDossierRequestController::subjectErrorOf(const QString& subject)
{
    return subject.trimmed().size() < 2 ? QStringLiteral("Enter at least 2 characters") : QString();
}

QString MentionsDossierRequestController::recipientErrorOf(const QString& recipient)
{
    static const QRegularExpression email(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    const QString trimmed = recipient.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("Enter a recipient email");
    return email.match(trimmed).hasMatch() ? QString() : QStringLiteral("Enter a valid email address");
}

QString MentionsDossierRequestController::explanation()
{
    return QStringLiteral("Admin tool. We'll search news and social platforms for the subject across the chosen regions and languages, "
                          "then email the PDF to the recipient (cc: ")
        + dossierCopyAddress() + QStringLiteral("). Manual dossiers stay outside the recipient\u2019s dashboard.");
}

QVariantList MentionsDossierRequestController::periods()
{
    return {QVariantMap{{"value", "1d"}, {"label", "Last 24 hours"}}, QVariantMap{{"value", "7d"}, {"label", "Last 7 days"}},
            QVariantMap{{"value", "30d"}, {"label", "Last 30 days"}}};
}

std::optional<ScreenSnapshot> MentionsDossierRequestController::buildSnapshot() const
{
    const auto putText = [](Json& obj, const char* key, const QString& value) {
        if (!value.trimmed().isEmpty()) json::put(obj, key, value.trimmed());
    };
    Json envelope = Json::object();
    json::put(envelope, "period", m_period);
    putText(envelope, "subject", m_subject);
    putText(envelope, "recipient", m_recipient);
    envelope["aliases"] = json::fromStringList(splitCsv(m_aliases));
    putText(envelope, "twitter", m_twitter);
    putText(envelope, "linkedin", m_linkedin);
    envelope["regions"] = json::fromStringList(splitCsv(m_regions));
    envelope["languages"] = json::fromStringList(splitCsv(m_languages));
    ScreenSnapshotModule module;
    module.moduleId = QStringLiteral("mentions.dossier");
    module.title = QStringLiteral("Mentions dossier request");
    module.itemCount = 1;
    if (!m_subject.trimmed().isEmpty()) module.summary = QStringLiteral("Drafting a dossier on ") + m_subject.trimmed();
    module.envelope = std::move(envelope);
    ScreenSnapshot snapshot;
    snapshot.source = QStringLiteral("mentions.dossier");
    // Without its root (gone) the page has no clock and the snapshot no time.
    snapshot.capturedAt = ScreenSnapshot::utcIso(m_services ? m_services->clock().now() : QDateTime());
    snapshot.modules << module;
    return snapshot;
}

void MentionsDossierRequestController::setScreenEnvironment(ScreenContextPublisher::Environment environment)
{
    m_screenEnvironment = std::move(environment);
    m_screenEnvironmentSet = true;
}

void MentionsDossierRequestController::start()
{
    if (m_started) return;
    m_started = true;
    if (!m_screenEnvironmentSet && m_services) {
        m_screenEnvironment = routedScreenEnvironment(*m_services);
    }
    m_screenContext = std::make_unique<ScreenContextRegistrar>(m_screenEnvironment, [this] { return buildSnapshot(); });
    m_screenContext->start();
}

void MentionsDossierRequestController::submit()
{
    if (m_submitting || !isAdmin()) return;
    m_subjectError = subjectErrorOf(m_subject);
    m_recipientError = recipientErrorOf(m_recipient);
    Q_EMIT validationChanged();
    if (!m_subjectError.isEmpty() || !m_recipientError.isEmpty()) return;
    AdHocDossierRequest request;
    request.subjectName = m_subject.trimmed();
    request.recipientEmail = m_recipient.trimmed();
    request.aliases = splitCsv(m_aliases);
    if (!m_twitter.trimmed().isEmpty()) request.twitterHandle = m_twitter.trimmed();
    if (!m_linkedin.trimmed().isEmpty()) request.linkedinHandle = m_linkedin.trimmed();
    request.regions = splitCsv(m_regions);
    request.languages = splitCsv(m_languages);
    request.period = m_period;
    detach(runSubmit(std::move(request)), QStringLiteral("[MentionsDossierPage] request"));
}

QCoro::Task<void> MentionsDossierRequestController::runSubmit(AdHocDossierRequest request)
{
    QPointer<MentionsDossierRequestController> self(this);
    m_submitting = true;
    Q_EMIT submittingChanged();
    const QString recipient = request.recipientEmail;
    try {
        auto task = m_service.requestDossier(std::move(request));
        co_await std::move(task);
        if (!self) co_return;
        m_toasts.show(QStringLiteral("Dossier requested"),
                    QStringLiteral("PDF will be emailed to ") + recipient + QStringLiteral(" (cc: ") + dossierCopyAddress() + QStringLiteral(")."), ToastVariant::success);
        m_subject.clear();
        m_recipient.clear();
        m_aliases.clear();
        m_twitter.clear();
        m_linkedin.clear();
        Q_EMIT formChanged();
    } catch (const std::exception&) {
        if (!self) co_return;
        m_toasts.show(QStringLiteral("Failed to dispatch dossier"), friendlyFailureText(std::current_exception()), ToastVariant::error);
    }
    m_submitting = false;
    Q_EMIT submittingChanged();
}
