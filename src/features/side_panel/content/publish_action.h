#pragma once

// "Publish": asks the assistant, in the artifact's conversation, to draft social posts of the
// open artifact for the platforms the user ticks. Nothing is posted from here: one chat message
// goes through the chat the floating composer is bound to, with the artifact's backend id and
// its fingerprint at the moment of sending; the drafts come back in the conversation.
//
// PublishSheetModel is the sheet (the platforms of the artifact's kind, which of them are
// connected, the ticks in the order they were made, the note); PublishHeaderAction the button's
// enabled rule and the sending.

#include "services/connections/oauth_connection_service.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class Artifact;
class FloatingComposerSession;
class ToastQueue;

namespace publish_rules {
// The kinds of artifact drafts are made for, in the header's order.
enum class Kind { deck, image, video, markdown };
// The platform keys offered for a kind, in the order shown.
QStringList platformsFor(Kind kind);
// "LinkedIn" for "linkedin"; a key without a label is shown as itself.
QString platformLabel(const QString& key);
// "", "A", "A and B", "A, B, and C".
QString joinWithAnd(const QStringList& labels);
// "Publish this to <labels>." and, when the trimmed note is not empty, " Note: <note>".
QString composeMessage(const QStringList& keys, const QString& note);
} // namespace publish_rules

class PublishSheetModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // { key, label, connected, selected, striped, hint, icon } per offered platform, in order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // One placeholder row per offered platform while loading.
    Q_PROPERTY(int placeholderCount READ placeholderCount CONSTANT)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY changed)
    Q_PROPERTY(bool canPublish READ canPublish NOTIFY changed)
    Q_PROPERTY(QStringList selected READ selected NOTIFY changed)
public:
    using Fetcher = std::function<QCoro::Task<QVariantMap>()>;
    // Fetches the connected accounts at once (the default asks the auth service).
    explicit PublishSheetModel(publish_rules::Kind kind, Fetcher fetcher = {}, QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    QVariantList rows() const;
    int placeholderCount() const { return m_platforms.size(); }
    const QString& note() const { return m_note; }
    void setNote(const QString& note);
    bool canPublish() const { return !m_selected.isEmpty(); }
    const QStringList& selected() const { return m_selected; }
    // Ticks or unticks a connected platform; a platform not connected (or not offered) is ignored.
    Q_INVOKABLE void toggle(const QString& key);

    // The connections as a map of lower-case provider to connected.
    void setConnected(const QVariantMap& connected);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> load(Fetcher fetcher);
    bool isConnected(const QString& key) const { return m_connected.value(key).toBool(); }

    QStringList m_platforms;
    bool m_loading = true;
    QVariantMap m_connected;
    QStringList m_selected;
    QString m_note;
};

class PublishHeaderAction : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString backendArtifactId READ backendArtifactId WRITE setBackendArtifactId NOTIFY changed)
    Q_PROPERTY(QString conversationId READ conversationId WRITE setConversationId NOTIFY changed)
    // A publish_rules::Kind.
    Q_PROPERTY(int kind READ kindValue WRITE setKindValue NOTIFY changed)
    // Whose fingerprint goes with the message.
    Q_PROPERTY(QObject* artifact READ artifactObject WRITE setArtifactObject NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(PublishSheetModel* sheet READ sheet NOTIFY sheetChanged)
public:
    using Sender = std::function<QCoro::Task<bool>(QObject* chat, QString text, QString artifactId, QString fingerprint)>;

    // The sheet's accounts are read through oauth (what the calls take of the root).
    PublishHeaderAction(ToastQueue& toasts, FloatingComposerSession* session, Sender sender, OAuthRoot oauth,
                        QObject* parent = nullptr);

    QString backendArtifactId() const { return m_backendArtifactId; }
    void setBackendArtifactId(const QString& id);
    QString conversationId() const { return m_conversationId; }
    void setConversationId(const QString& id);
    int kindValue() const { return int(m_kind); }
    void setKindValue(int kind);
    QObject* artifactObject() const;
    void setArtifactObject(QObject* artifact);
    void setSession(FloatingComposerSession* session);
    void setFetcher(PublishSheetModel::Fetcher fetcher) { m_fetcher = std::move(fetcher); }

    // A backend id, a conversation and a chat bound to the composer.
    bool enabled() const;
    PublishSheetModel* sheet() const { return m_sheet; }

    Q_INVOKABLE void open();
    Q_INVOKABLE void dismiss();
    // "Publish": sends the sheet's choice (nothing without a ticked platform) and closes it.
    Q_INVOKABLE void publish();
    QCoro::Task<bool> submit(QStringList keys, QString note);

Q_SIGNALS:
    void changed();
    void sheetChanged();

private:
    QPointer<FloatingComposerSession> m_session;
    ToastQueue& m_toasts;
    Sender m_sender;
    PublishSheetModel::Fetcher m_fetcher;
    QString m_backendArtifactId;
    QString m_conversationId;
    publish_rules::Kind m_kind = publish_rules::Kind::markdown;
    QPointer<Artifact> m_artifact;
    QPointer<PublishSheetModel> m_sheet;
    QMetaObject::Connection m_sessionChanged;
};
