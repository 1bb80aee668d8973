#pragma once
// A link to an app record in assistant text, shown as a card with the record's name and a
// one-line summary. The card fetches its record once, when first shown; while it loads it
// shows a skeleton, and when the record cannot be had it falls back to the plain link.
#include "models/contact.h"
#include "models/decision.h"
#include "models/goal.h"
#include "models/reports/report_detail.h"
#include "models/strategy.h"
#include "models/task.h"
#include "utils/link_classifier.h"
#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

struct EntityDisplay {
    QString title;
    QString subtitle;
    QString taskStatus{}; // a task's status word, drawn as its pill; empty for other records
};

// "4 Jul", with the year when it is not the current one; from the time's own calendar fields.
QString entityShortDate(const QDateTime& at, int currentYear);
// A task's line under its status pill: the shared due-date label ("Tomorrow", "4 Jul"), or
// "No due date".
QString describeTask(const Task& task, const QDate& today);
QString describeGoal(const Goal& goal, int currentYear);
QString describeDecision(const Decision& decision);
QString describeStrategy(const Strategy& strategy);
QString describeReport(const ReportDetail& report);
QString describeContact(const Contact& contact);

// The record behind one link, as its card shows it; none when the kind has no fetch or the
// record cannot be had. Report and contact failures arrive as exceptions. now: the caller's time,
// what a record read without its times gets, whose local day the dates are told from (its year
// is shown without a year). The records are read through
// http, the root's client, and a report's defaults of "now" are of clock, the root's; without
// the client no link has a record, without the clock no report link.
using EntityFetcher = std::function<QCoro::Task<std::optional<EntityDisplay>>(LinkKind kind, QString id, QString label)>;
class Clock;
class DioClient;
QCoro::Task<std::optional<EntityDisplay>> fetchEntityDisplay(LinkKind kind, QString id, QString label, QDateTime now,
                                                             DioClient* http = nullptr, const Clock* clock = nullptr);

// How the entity cards of a composition root fetch their records: the fetcher when one is set
// (a test's), else the one a feature gave for the link's kind (the notes give the note links'),
// else the services' (fetchEntityDisplay). One per root (AppServices::made<>()).
struct EntityLinkFetch {
    EntityFetcher fetcher;
    std::map<LinkKind, EntityFetcher> byKind;
};

class AppServices;
class QJSEngine;
class QQmlEngine;
template <class T>
struct RootMade;

// One card's record: made with the fetch and the clock of a composition root (its maker's,
// EntityLinkCards), or, made alone, fetched through the services on the system's time.
class EntityLinkCardController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by EntityLinkCards")
    Q_PROPERTY(QString url READ url NOTIFY fieldsChanged)
    Q_PROPERTY(QString label READ label NOTIFY fieldsChanged)
    Q_PROPERTY(QString kind READ kindName NOTIFY fieldsChanged)
    Q_PROPERTY(QString entityId READ entityId NOTIFY fieldsChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY fieldsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY stateChanged)
    Q_PROPERTY(QString taskStatus READ taskStatus NOTIFY stateChanged)
public:
    explicit EntityLinkCardController(QObject* parent = nullptr);
    // Over a root's entity fetch (AppServices::made<EntityLinkFetch>()), clock and HTTP client.
    EntityLinkCardController(AppServices& services, QObject* parent);
    ~EntityLinkCardController() override;

    QString url() const { return m_url; }
    void setUrl(const QString& url);
    QString label() const { return m_label; }
    void setLabel(const QString& label);
    QString kindName() const;
    QString entityId() const { return m_entityId; }
    QString icon() const;
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QString title() const { return m_title.isEmpty() ? m_label : m_title; }
    QString subtitle() const { return m_subtitle; }
    QString taskStatus() const { return m_taskStatus; }

    // Fetches the record the first time it is called; later calls (and later changes of the
    // link) do nothing.
    Q_INVOKABLE void start();

Q_SIGNALS:
    void fieldsChanged();
    void stateChanged();

private:
    QCoro::Task<void> fetch(LinkKind kind, QString id, QString label);

    EntityFetcher m_fetcher;
    std::map<LinkKind, EntityFetcher> m_byKind;
    Clock* m_clock = nullptr;
    DioClient* m_http = nullptr;
    QString m_url;
    QString m_label;
    LinkKind m_kind = LinkKind::external;
    QString m_entityId;
    bool m_started = false;
    bool m_loading = true;
    bool m_failed = false;
    QString m_title;
    QString m_subtitle;
    QString m_taskStatus;
};

// Makes the entity cards of one composition root, each over the root's fetch and clock; QML's is
// its engine's root's (a singleton), kept by the root.
class EntityLinkCards : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static EntityLinkCards& of(AppServices& services);
    static EntityLinkCards* create(QQmlEngine* engine, QJSEngine*);

    // The controller of a card showing this link, owned by `owner` (the card) and gone with it.
    Q_INVOKABLE EntityLinkCardController* make(const QString& url, const QString& label, QObject* owner) const;

private:
    friend struct RootMade<EntityLinkCards>;
    EntityLinkCards() = default;
    QPointer<AppServices> m_services;
};

