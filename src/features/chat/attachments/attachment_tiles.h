#pragma once
// The files a user attached to a message, as drawn inside the user's bubble: one picture or
// one document chip alone, or a wrap of 80 by 80 thumbnails; the colour and icon of each file,
// and what a tap does (the side panel on a wide window for a format it reads, else the
// system's application for the link).
#include "models/attachment.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppServices;
class AbstractArtifactPanel;

namespace attachment_tiles {
// The file's colour; invalid for the muted text colour of the theme (a document of another
// extension, or none).
QColor documentColor(const Attachment& attachment);
char32_t documentIcon(const Attachment& attachment);
// The picture to show: the local file when it still exists, else the uploaded URL; empty
// when there is neither.
QString imageSource(const Attachment& attachment);
} // namespace attachment_tiles

// Made for each message's attachments by the root's row parts (ChatRowParts).
class AttachmentTileActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by ChatRowParts")
    Q_PROPERTY(QObject* panel READ panelObject WRITE setPanelObject NOTIFY panelChanged)
    // The conversation the transcript shows: the panel records it as where a file came from.
    Q_PROPERTY(QString conversationId READ conversationId WRITE setConversationId NOTIFY panelChanged)
public:
    // Over a root: files open outside through its URL opener.
    explicit AttachmentTileActions(AppServices& root, QObject* parent = nullptr);

    QObject* panelObject() const;
    void setPanelObject(QObject* panel);
    QString conversationId() const { return m_conversationId; }
    void setConversationId(const QString& id);

    // The attachments of the message at the row of the chat controller's transcript, one map
    // each: "id", "url", "fileName", "sizeText", "extension" (upper case), "isImage",
    // "color" (invalid: the muted text colour), "icon", "imageSource", "fallbackSource".
    Q_INVOKABLE QVariantList tiles(QObject* chat, int row, const QString& messageId) const;
    // The tap: "panel", "external" or "" (nothing opened).
    Q_INVOKABLE QString open(const QVariantMap& tile, int windowWidth);

    static QVariantList tilesOf(const QList<Attachment>& attachments);

Q_SIGNALS:
    void panelChanged();

private:
    bool tryOpenInPanel(const QString& id, const QString& fileName, const QString& url, int windowWidth);

    QPointer<AbstractArtifactPanel> m_panel;
    QPointer<AppServices> m_root;
    QString m_conversationId;
};
