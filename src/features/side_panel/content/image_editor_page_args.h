#pragma once

// What the image editor opens with: the image's backend document id, the address of its bytes
// (the panel's image link), its title, and the conversation it was opened from ("" when none).
// The image's header actions build it as the editor route's extra.

#include <QMetaType>
#include <QObject>
#include <QString>

struct ImageEditorPageArgs {
    Q_GADGET
    Q_PROPERTY(QString documentId MEMBER documentId)
    Q_PROPERTY(QString imageSource MEMBER imageSource)
    Q_PROPERTY(QString fileName MEMBER fileName)
    Q_PROPERTY(QString conversationId MEMBER conversationId)
public:
    QString documentId;
    QString imageSource;
    QString fileName;
    QString conversationId; // "" when none
};
Q_DECLARE_METATYPE(ImageEditorPageArgs)
