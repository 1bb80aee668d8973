#pragma once

// The one-line bar an interrupt becomes once it is no longer pending: how it ended, and the
// details it opens into (who and when, the answer, the records it touched, its own text).

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class DioClient;

// A detail row's form, for the views ("form" of a row; its "kind" names it).
namespace ResolvedDetail {
Q_NAMESPACE
QML_ELEMENT
enum Value { Other, Expired, Resolver, Time, Summary, Gap, Entity, Studio, Quote };
Q_ENUM_NS(Value)
Value fromName(const QString& kind);
} // namespace ResolvedDetail

// How the interrupt ended, as its colour tells it.
namespace ResolvedTone {
Q_NAMESPACE
QML_ELEMENT
enum Value { Secondary, Success, Declined, Warning };
Q_ENUM_NS(Value)
} // namespace ResolvedTone

namespace resolved_interrupt {

struct Status {
    QString word;
    QString tone; // "secondary", "success", "declined" or "warning"
    QString glyph;
};
Status statusOf(const QString& resolutionKind);
// "5 Mar 2025 at 3:07 PM" in local time; empty for a text that is no time.
QString formatDate(const QString& iso);

// One detail row: kind "expired", "resolver", "time", "summary", "gap", "entity", "studio"
// or "quote" and its form (a ResolvedDetail), with text and, for records, linkLabel and route
// or tag, and projectId.
QVariantList details(const QString& metadataJson, const QString& content, const QString& statusText);

} // namespace resolved_interrupt

class Router;
class StudioOpenLink;

// What the bar shows, made for its row by the installed chat cards with the studio link of its
// records.
class ResolvedInterruptModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the installed chat cards for their row")
    Q_PROPERTY(QString metadataJson READ metadataJson WRITE setMetadataJson NOTIFY changed)
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY changed)
    Q_PROPERTY(QString word READ word NOTIFY changed)
    Q_PROPERTY(ResolvedTone::Value toneValue READ toneValue NOTIFY changed)
    Q_PROPERTY(QString glyph READ glyph NOTIFY changed)
    Q_PROPERTY(QVariantList details READ details NOTIFY changed)
    // Opens the story project of a "studio" detail row.
    Q_PROPERTY(StudioOpenLink* studio READ studio CONSTANT)
public:
    // router: the router of the root the bar is shown in, when it has one by then; http: that
    // root's client, which outlives the bar.
    ResolvedInterruptModel(DioClient& http, std::function<Router*()> router, QObject* parent = nullptr);
    QString metadataJson() const { return m_metadataJson; }
    void setMetadataJson(const QString& value);
    QString content() const { return m_content; }
    void setContent(const QString& value);
    QString word() const { return m_status.word; }
    // "secondary", "success", "declined" or "warning", for logs and tests.
    QString tone() const { return m_status.tone; }
    ResolvedTone::Value toneValue() const
    {
        if (m_status.tone == QLatin1String("success")) return ResolvedTone::Success;
        if (m_status.tone == QLatin1String("declined")) return ResolvedTone::Declined;
        return m_status.tone == QLatin1String("warning") ? ResolvedTone::Warning : ResolvedTone::Secondary;
    }
    QString glyph() const { return m_status.glyph; }
    QVariantList details() const { return m_details; }
    StudioOpenLink* studio() const { return m_studio; }
Q_SIGNALS:
    void changed();

private:
    void rebuild();
    QString m_metadataJson;
    QString m_content;
    resolved_interrupt::Status m_status;
    QVariantList m_details;
    StudioOpenLink* m_studio;
};

// The "Open studio" link of a story project: opens the project's manuscript editor above the
// chat, or the projects page when the project has no manuscript or cannot be fetched. One open at
// a time; openingId names the project on its way.
class StudioOpenLink : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with its resolved interrupt bar")
    Q_PROPERTY(bool opening READ opening NOTIFY openingChanged)
    Q_PROPERTY(QString openingId READ openingId NOTIFY openingChanged)
public:
    // The project is read through http, the root's client, which outlives the link.
    StudioOpenLink(DioClient& http, std::function<Router*()> router, QObject* parent = nullptr);
    bool opening() const { return !m_openingId.isEmpty(); }
    QString openingId() const { return m_openingId; }
    Q_INVOKABLE void open(const QString& projectId);
Q_SIGNALS:
    void openingChanged();

private:
    void setOpeningId(const QString& id);
    DioClient& m_http;
    std::function<Router*()> m_router;
    QString m_openingId;
};
