#pragma once

// Behind the two mentions report pages. Each loads its reply at start and on its refresh
// controls, keeps the view model it built from the last reply it kept (a later load's answer
// wins), and publishes it through a MentionsReportContent. A row that asks for its conversation is
// pushed on the router.
//
// MentionsCurrentController: "/mentions/current", the live mentions of the day.
// MentionsDossierReportController: "/mentions/reports/:reportId", one stored dossier, with its
// title rule, "Download PDF" (when the reply names a PDF file), the pending and error states.

#include "features/reports/mentions_dossier_service.h"
#include "app/app_services.h"
#include "utils/json.h"
#include "features/reports/mentions_report_content.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ToastQueue;

class MentionsCurrentController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(Body body READ body NOTIFY stateChanged)
    Q_PROPERTY(MentionsReportContent* report READ report CONSTANT)
public:
    enum class Body { Loading, Error, Report };
    Q_ENUM(Body)

    explicit MentionsCurrentController(AppServices& services, QObject* parent = nullptr);

    Body body() const;
    MentionsReportContent* report() { return &m_report; }
    QString errorText() const { return m_error.value_or(QString()); }

    Q_INVOKABLE void start();
    // Pull-to-refresh and "Try again".
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void stateChanged();

private:
    QCoro::Task<void> fetch();

    // The root the page was made over; it outlives the page.
    QPointer<AppServices> m_services;
    ToastQueue& m_toasts;
    MentionsDossierService m_service;
    MentionsReportContent m_report;
    std::optional<QString> m_error;
    bool m_loading = true;
    bool m_started = false;
    int m_generation = 0;
};

class MentionsDossierReportController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY routeChanged)
    Q_PROPERTY(Body body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(bool showsDownload READ showsDownload NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(QString pendingText READ pendingText NOTIFY stateChanged)
    Q_PROPERTY(MentionsReportContent* report READ report CONSTANT)
public:
    enum class Body { Loading, Error, Pending, Report };
    Q_ENUM(Body)

    explicit MentionsDossierReportController(AppServices& services, QObject* parent = nullptr);

    QVariantMap routeArguments() const { return m_routeArguments; }
    void setRouteArguments(const QVariantMap& arguments);
    Body body() const;
    // "Mentions of <subject>", else "Mentions Dossier".
    QString title() const;
    bool showsDownload() const;
    // The failure's whole text ("Exception: Unknown error"), or "No data".
    QString errorText() const;
    // "Dossier PROCESSING".
    QString pendingText() const;
    MentionsReportContent* report() { return &m_report; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void downloadPdf();

Q_SIGNALS:
    void routeChanged();
    void stateChanged();

private:
    QCoro::Task<void> fetch();
    QCoro::Task<void> runDownload();
    QString upperStatus() const;

    // The root the page was made over; it outlives the page.
    QPointer<AppServices> m_services;
    ToastQueue& m_toasts;
    MentionsDossierService m_service;
    MentionsReportContent m_report;
    QVariantMap m_routeArguments;
    QString m_id;
    std::optional<Json> m_data;
    std::optional<QString> m_error;
    bool m_loading = true;
    bool m_started = false;
    int m_generation = 0;
};
