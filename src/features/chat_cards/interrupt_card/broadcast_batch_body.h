#pragma once

// The body of a broadcast batch waiting for release: its title and review state, what it holds
// per channel and, for a batch of one post, that post with its media. It holds no edits; it is
// rebuilt from the payload and only leads to the batch's review.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

// Declared only: the payload header must stay out of the QML module's generated sources, where
// the kit's question card names clash with the payload's.
struct BroadcastBatchApprovalPayloadV1;
struct BroadcastSingleItemMedia;

class BroadcastBatchApprovalBodyState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the interrupt card")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString chipLabel READ chipLabel CONSTANT)
    Q_PROPERTY(int chipTone READ chipTone CONSTANT)
    Q_PROPERTY(QString summaryLine READ summaryLine CONSTANT)
    Q_PROPERTY(bool showsPreview READ showsPreview CONSTANT)
    Q_PROPERTY(QString reviewButtonText READ reviewButtonText CONSTANT)
    Q_PROPERTY(QString channelLine READ channelLine CONSTANT)
    Q_PROPERTY(QString channelIcon READ channelIcon CONSTANT)
    Q_PROPERTY(QString previewText READ previewText CONSTANT)
    // { pictureUrl, isVideo, placeholderIcon ("video", "audio", "document" or "file"),
    // placeholderIconName (the kit icon drawn for it) } per media item.
    Q_PROPERTY(QVariantList media READ media CONSTANT)
    Q_PROPERTY(bool valid READ valid CONSTANT)
public:
    // Opens a batch's review grid (conversation id, proposal id, saga id, title).
    using ReviewOpener = std::function<void(const QString&, const QString&, const QString&, const QString&)>;
    // reviewOpener: what opens the batch's review grid (the root's side panel); none: nothing.
    BroadcastBatchApprovalBodyState(const BroadcastBatchApprovalPayloadV1& payload, QString conversationId,
                                    QString proposalId, ReviewOpener reviewOpener = {}, QObject* parent = nullptr);

    QString title() const;
    QString chipLabel() const;
    int chipTone() const; // an ElegantTone value
    QString summaryLine() const;
    // A batch of one post with its preview shows the post; any other a review button.
    bool showsPreview() const;
    QString reviewButtonText() const;
    QString channelLine() const;
    QString channelIcon() const;
    QString previewText() const;
    QVariantList media() const;
    bool valid() const { return true; }

    Q_INVOKABLE void openSagaReview() const;

    // A batch of one post, nothing flagged, with its preview: the card answers it in place.
    static bool isSingleClean(const BroadcastBatchApprovalPayloadV1& payload);
    static QString unitFor(const QString& platform);
    static QString platformLabel(const QString& platform);
    // Only an https picture is loaded; anything else gives the empty text (the placeholder).
    static QString pictureUrl(const BroadcastSingleItemMedia& media);
    static QString placeholderIcon(const QString& type);
    // The kit icon of a placeholder: "video", "music", "fileText" or "file".
    static QString placeholderIconName(const QString& placeholder);


Q_SIGNALS:
    // Never sent: the body holds nothing that changes; the interrupt card listens to every body.
    void changed();

private:
    std::shared_ptr<const BroadcastBatchApprovalPayloadV1> m_batch;
    QString m_conversationId;
    QString m_proposalId;
    // What opens the batch's review grid: the composition root's, taken when the body is made.
    ReviewOpener m_reviewOpener;
};
