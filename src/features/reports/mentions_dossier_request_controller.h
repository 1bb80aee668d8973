#pragma once

// Behind "/mentions", the ad-hoc dossier request page: administrators (role "ADMIN" or "DEBUG",
// any case, re-read whenever the signed-in user changes) get the form, everyone else a notice.
// The form is validated on submit only; one request at a time; after success the subject,
// recipient, aliases and handles are emptied while regions, languages and the period stay. The
// "mentions.dossier" snapshot describes the form for administrators and others alike.

#include "features/reports/mentions_dossier_service.h"
#include "state/screen_context_mixins.h"
#include "app/app_services.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class ToastQueue;

class MentionsDossierRequestController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY roleChanged)
    Q_PROPERTY(QString subject MEMBER m_subject NOTIFY formChanged)
    Q_PROPERTY(QString recipient MEMBER m_recipient NOTIFY formChanged)
    Q_PROPERTY(QString aliases MEMBER m_aliases NOTIFY formChanged)
    Q_PROPERTY(QString twitter MEMBER m_twitter NOTIFY formChanged)
    Q_PROPERTY(QString linkedin MEMBER m_linkedin NOTIFY formChanged)
    Q_PROPERTY(QString regions MEMBER m_regions NOTIFY formChanged)
    Q_PROPERTY(QString languages MEMBER m_languages NOTIFY formChanged)
    Q_PROPERTY(QString period MEMBER m_period NOTIFY formChanged)
    Q_PROPERTY(QString subjectError READ subjectError NOTIFY validationChanged)
    Q_PROPERTY(QString recipientError READ recipientError NOTIFY validationChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    Q_PROPERTY(QString explanation READ explanation CONSTANT)
    // [{value, label}]
    Q_PROPERTY(QVariantList periods READ periods CONSTANT)
public:
    using RoleReader = std::function<std::optional<QString>()>;

    explicit MentionsDossierRequestController(AppServices& services, QObject* parent = nullptr);
    ~MentionsDossierRequestController() override;

    bool isAdmin() const { return isAdminRole(m_roleReader ? m_roleReader() : std::nullopt); }
    QString subjectError() const { return m_subjectError; }
    QString recipientError() const { return m_recipientError; }
    bool submitting() const { return m_submitting; }
    static QString explanation();
    static QVariantList periods();

    static bool isAdminRole(const std::optional<QString>& role);
    // Split at ",", pieces trimmed, empty ones dropped, order kept.
    static QStringList splitCsv(const QString& text);
    // The three rules of the form, on submit: "" when the field passes.
    static QString subjectErrorOf(const QString& subject);
    static QString recipientErrorOf(const QString& recipient);

    std::optional<ScreenSnapshot> buildSnapshot() const;
    void setScreenEnvironment(ScreenContextPublisher::Environment environment);
    // Where the role is read (the signed-in user's, unless a test gives its own); call
    // roleMayHaveChanged() when it changes.
    void setRoleReader(RoleReader reader);
    void roleMayHaveChanged() { Q_EMIT roleChanged(); }

    Q_INVOKABLE void start();
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void roleChanged();
    void formChanged();
    void validationChanged();
    void submittingChanged();

private:
    QCoro::Task<void> runSubmit(AdHocDossierRequest request);
    void attach();

    // The root the page was made over; it outlives the page.
    QPointer<AppServices> m_services;
    ToastQueue& m_toasts;
    MentionsDossierService m_service;
    std::unique_ptr<ScreenContextRegistrar> m_screenContext;
    ScreenContextPublisher::Environment m_screenEnvironment;
    bool m_screenEnvironmentSet = false;
    RoleReader m_roleReader;
    bool m_roleReaderSet = false;
    QString m_subject;
    QString m_recipient;
    QString m_aliases;
    QString m_twitter;
    QString m_linkedin;
    QString m_regions = QStringLiteral("IN, US");
    QString m_languages = QStringLiteral("en");
    QString m_period = QStringLiteral("7d");
    QString m_subjectError;
    QString m_recipientError;
    bool m_submitting = false;
    bool m_started = false;
};
