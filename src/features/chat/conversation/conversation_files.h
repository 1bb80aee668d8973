#pragma once

// The files bound to one conversation, for its files button: the list with a count that does
// not drop while it reloads, reloads when the conversation changes or the artifact panel says
// this conversation's files changed, and opening one of them in the panel. Made in C++ by the
// conversation's page controller, or by the root's ConversationFilesMaking for the shell's top
// bar, and handed to its icon. The list is read through the client of the root that made it.

#include "models/bound_artifact.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AbstractArtifactPanel;
class Clock;
class DioClient;

class ConversationFilesState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the conversation's controller or its root's files maker")
    Q_PROPERTY(QString conversationId READ conversationId WRITE setConversationId NOTIFY conversationIdChanged)
    // The side panel whose refresh counter is followed and that opens a file.
    Q_PROPERTY(QObject* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY filesChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY filesChanged)
    Q_PROPERTY(int count READ count NOTIFY filesChanged)
    // Rows of {artifactId, fileName, icon, boundText}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY filesChanged)
public:
    // The files are read through http, its maker's root's client; none once that client has gone.
    explicit ConversationFilesState(DioClient& http, QObject* parent = nullptr);

    QString conversationId() const { return m_conversationId; }
    void setConversationId(const QString& id);
    QObject* panel() const;
    void setPanel(QObject* panel);
    bool loading() const { return m_loading; }
    bool hasError() const { return m_hasError; }
    int count() const { return int(m_files.size()); }
    const QList<BoundArtifact>& files() const { return m_files; }
    QVariantList rows() const;

    Q_INVOKABLE void reload();
    // Opens the file in the artifact panel, remembering this conversation.
    Q_INVOKABLE void open(const QString& artifactId);

Q_SIGNALS:
    void conversationIdChanged();
    void panelChanged();
    void filesChanged();

private:
    void onRefreshTick();

    DioClient* m_http;
    std::weak_ptr<bool> m_httpAlive;
    // Its client's (its root's) clock, for how long ago each file was bound; shared, so the rows
    // still read once the client has gone.
    std::shared_ptr<Clock> m_clock;
    QString m_conversationId;
    QPointer<AbstractArtifactPanel> m_panel;
    QMetaObject::Connection m_tick;
    QList<BoundArtifact> m_files;
    bool m_loading = true;
    bool m_hasError = false;
    quint64 m_generation = 0;
};
