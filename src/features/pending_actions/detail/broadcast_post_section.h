#pragma once

#include "features/pending_actions/detail/pending_action_post.h"

#include "features/pending_actions/detail/pending_outcome.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

// What the broadcast post content shows, read from the record each time it changes: the
// header lines, the preview, and which actions the user has (the server posts it, or the user
// posts by hand and marks it done). Server text is handed to the view as it is; the view shows
// it as plain text.
class BroadcastPostSection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the pending action detail controller")
    Q_PROPERTY(QString platformName READ platformName NOTIFY changed)
    Q_PROPERTY(QColor platformColor READ platformColor NOTIFY changed)
    Q_PROPERTY(QString platformIcon READ platformIcon NOTIFY changed)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY changed)
    Q_PROPERTY(QString metaLine READ metaLine NOTIFY changed)
    Q_PROPERTY(QString reasonText READ reasonText NOTIFY changed)
    Q_PROPERTY(QString expiresText READ expiresText NOTIFY changed)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY changed)
    Q_PROPERTY(QString contentText READ contentText NOTIFY changed)
    Q_PROPERTY(QVariantList images READ images NOTIFY changed)
    Q_PROPERTY(QVariantList videos READ videos NOTIFY changed)
    Q_PROPERTY(QVariantList documents READ documents NOTIFY changed)
    Q_PROPERTY(bool supportsApiPosting READ supportsApiPosting NOTIFY changed)
    Q_PROPERTY(bool processed READ processed NOTIFY changed)
    // Approved, Rejected or Expired while processed, else None.
    Q_PROPERTY(PendingOutcome::Value outcome READ outcome NOTIFY changed)
    Q_PROPERTY(QString processedText READ processedText NOTIFY changed)
    Q_PROPERTY(QString openLabel READ openLabel NOTIFY changed)
    Q_PROPERTY(QString postedHint READ postedHint NOTIFY changed)
public:
    explicit BroadcastPostSection(QObject* parent = nullptr);

    void setRecord(const Json& record);
    const pending_action::BroadcastPost& post() const { return m_post; }

    QString platformName() const { return m_post.platformName(); }
    QColor platformColor() const;
    QString platformIcon() const; // the provider's SVG asset, "" when the kit has none
    QString headerTitle() const { return m_post.headerTitle(); }
    QString metaLine() const { return m_post.metaLine(); }
    QString reasonText() const { return m_post.visibleReason(); }
    QString expiresText() const;
    bool hasPreview() const { return m_post.hasPreview(); }
    QString contentText() const { return m_post.contentText; }
    QVariantList images() const;
    QVariantList videos() const;
    QVariantList documents() const;
    bool supportsApiPosting() const { return m_post.supportsApiPosting; }
    bool processed() const;
    PendingOutcome::Value outcome() const { return PendingOutcome::fromStatus(m_post.status); }
    // The outcome's name ("approved", ...), for logs and tests.
    QString processedKind() const { return PendingOutcome::name(outcome()); }
    QString processedText() const;
    QString openLabel() const { return QStringLiteral("Open ") + platformName(); }
    QString postedHint() const;

    // The media of a download kind ("images", "videos", "documents").
    QList<pending_action::PostMedia> mediaOf(const QString& kind) const;

Q_SIGNALS:
    void changed();

private:
    pending_action::BroadcastPost m_post;
};
