#pragma once

// What the four reply contents of the detail page show, read from the record each time it
// changes: the e-mail and review replies, and the direct-message and comment replies. The
// editable drafts themselves live with the page's controller, so that a new record never loses
// what the user typed; these sections only derive the lines around them. Server text is handed
// on as it came; the views show it as plain text.

#include "utils/json.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

// The parts every content reads: the status as received, and whether it was decided or lapsed
// (APPROVED, REJECTED or EXPIRED in any case).
class PendingContentSection : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool processed READ processed NOTIFY changed)
public:
    using QObject::QObject;
    QString status() const { return m_status; }
    bool processed() const;

Q_SIGNALS:
    void changed();

protected:
    // Keeps the status and the payload (an empty map when it is not one).
    Json readRecord(const Json& record);
    QString m_status;
};

class EmailReplySection : public PendingContentSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the pending action detail controller")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString platform READ platform NOTIFY changed)
    Q_PROPERTY(QString senderLine READ senderLine NOTIFY changed)
    Q_PROPERTY(QString senderTitle READ senderTitle NOTIFY changed)
    Q_PROPERTY(QString fromAddress READ fromAddress NOTIFY changed)
    Q_PROPERTY(QString receivedText READ receivedText NOTIFY changed)
    Q_PROPERTY(QString snippet READ snippet NOTIFY changed)
    Q_PROPERTY(QString threadLine READ threadLine NOTIFY changed)
    Q_PROPERTY(QString reasoning READ reasoning NOTIFY changed)
    Q_PROPERTY(bool reasoningIsFallback READ reasoningIsFallback NOTIFY changed)
    Q_PROPERTY(QString classificationLabel READ classificationLabel NOTIFY changed)
    Q_PROPERTY(QString confidenceLabel READ confidenceLabel NOTIFY changed)
    // Processed with a sent text: what went out replaces the editor.
    Q_PROPERTY(bool showsSentReply READ showsSentReply NOTIFY changed)
    Q_PROPERTY(QString responseText READ responseText NOTIFY changed)
    Q_PROPERTY(QString sentLine READ sentLine NOTIFY changed)
public:
    using PendingContentSection::PendingContentSection;
    void setRecord(const Json& record, const QDateTime& now);

    QString title() const { return m_title; }
    QString platform() const { return m_platform; }
    QString senderLine() const { return m_senderLine; }
    QString senderTitle() const { return m_senderTitle; }
    QString fromAddress() const { return m_fromAddress; }
    QString receivedText() const { return m_receivedText; }
    QString snippet() const { return m_snippet; }
    QString threadLine() const { return m_threadLine; }
    QString reasoning() const { return m_reasoning; }
    bool reasoningIsFallback() const { return m_reasoningIsFallback; }
    QString classificationLabel() const { return m_classification; }
    QString confidenceLabel() const { return m_confidence; }
    bool showsSentReply() const { return processed() && !m_responseText.isEmpty(); }
    QString responseText() const { return m_responseText; }
    QString sentLine() const { return m_sentLine; }
    // The drafted reply that seeds the page's e-mail editor.
    QString draftReplyText() const { return m_draft; }

private:
    QString m_title, m_platform, m_senderLine, m_senderTitle, m_fromAddress, m_receivedText, m_snippet, m_threadLine;
    QString m_reasoning, m_classification, m_confidence, m_responseText, m_sentLine, m_draft;
    bool m_reasoningIsFallback = true;
};

class ReviewReplySection : public PendingContentSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the pending action detail controller")
    Q_PROPERTY(QString providerLabel READ providerLabel NOTIFY changed)
    Q_PROPERTY(QString stars READ stars NOTIFY changed)
    Q_PROPERTY(QString subjectName READ subjectName NOTIFY changed)
    Q_PROPERTY(QString author READ author NOTIFY changed)
    Q_PROPERTY(QStringList chips READ chips NOTIFY changed)
    Q_PROPERTY(QString reviewText READ reviewText NOTIFY changed)
    Q_PROPERTY(bool reviewTextMissing READ reviewTextMissing NOTIFY changed)
    Q_PROPERTY(QString vendorUrl READ vendorUrl NOTIFY changed)
    Q_PROPERTY(QString draftText READ draftText NOTIFY changed)
    Q_PROPERTY(bool draftMissing READ draftMissing NOTIFY changed)
public:
    using PendingContentSection::PendingContentSection;
    void setRecord(const Json& record, const QDateTime& now);

    QString providerLabel() const { return m_provider; }
    QString stars() const { return m_stars; }
    QString subjectName() const { return m_subject; }
    QString author() const { return m_author; }
    QStringList chips() const { return m_chips; }
    QString reviewText() const;
    bool reviewTextMissing() const { return m_review.isEmpty(); }
    QString vendorUrl() const { return m_vendorUrl; }
    QString draftText() const;
    bool draftMissing() const { return m_draft.isEmpty(); }

    // "—" without a rating; n full stars and (5 − n) empty ones, a count at or below 0 giving none.
    static QString starsFor(const Json* rating);

private:
    QString m_provider, m_stars, m_subject, m_author, m_review, m_vendorUrl, m_draft;
    QStringList m_chips;
};

// The shared facts of the two message replies: the "What I am seeing" card.
class MessageReplySection : public PendingContentSection {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString platform READ platform NOTIFY changed)
    Q_PROPERTY(bool timeSensitive READ timeSensitive NOTIFY changed)
    Q_PROPERTY(QString criticalityReason READ criticalityReason NOTIFY changed)
    Q_PROPERTY(bool showsSeeing READ showsSeeing NOTIFY changed)
public:
    using PendingContentSection::PendingContentSection;
    QString platform() const { return m_platform; }
    bool timeSensitive() const { return m_timeSensitive; }
    QString criticalityReason() const { return m_reason; }
    bool showsSeeing() const { return m_timeSensitive || !m_reason.isEmpty(); }

protected:
    Json readMessageRecord(const Json& record);

private:
    QString m_platform, m_reason;
    bool m_timeSensitive = false;
};

class DmReplySection : public MessageReplySection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the pending action detail controller")
    Q_PROPERTY(QString contactName READ contactName NOTIFY changed)
    Q_PROPERTY(bool contactMissing READ contactMissing NOTIFY changed)
    Q_PROPERTY(QString sendModeLabel READ sendModeLabel NOTIFY changed)
    // What the other side said, one map a row: who ("You" or "Them"), outbound, at, text.
    Q_PROPERTY(QVariantList windowRows READ windowRows NOTIFY changed)
    Q_PROPERTY(QString inboundPreview READ inboundPreview NOTIFY changed)
    // WhatsApp outside its reply window: a template must be chosen, no free text may go.
    Q_PROPERTY(bool templateNeeded READ templateNeeded NOTIFY changed)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY changed)
public:
    using MessageReplySection::MessageReplySection;
    void setRecord(const Json& record, const QDateTime& now);

    QString contactName() const;
    bool contactMissing() const { return m_contact.isEmpty(); }
    QString sendModeLabel() const { return m_sendMode; }
    QVariantList windowRows() const { return m_rows; }
    QString inboundPreview() const { return m_preview; }
    bool templateNeeded() const { return m_templateNeeded; }
    QString primaryLabel() const;

    static QString humanizeMessageMode(const QString& mode);
    // The platform is WhatsApp (any case) and the mode exactly "template-required".
    static bool needsTemplate(const Json& payload);

private:
    QString m_contact, m_sendMode, m_preview;
    QVariantList m_rows;
    bool m_templateNeeded = false;
};

class CommentReplySection : public MessageReplySection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the pending action detail controller")
    Q_PROPERTY(QString authorLine READ authorLine NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString commentText READ commentText NOTIFY changed)
    Q_PROPERTY(bool commentMissing READ commentMissing NOTIFY changed)
    Q_PROPERTY(QString parentPostText READ parentPostText NOTIFY changed)
    // No post text but an address: "View the original post".
    Q_PROPERTY(bool showsPostLink READ showsPostLink NOTIFY changed)
    Q_PROPERTY(bool postMissing READ postMissing NOTIFY changed)
public:
    using MessageReplySection::MessageReplySection;
    void setRecord(const Json& record);

    QString authorLine() const { return m_authorLine; }
    QString headline() const { return m_headline; }
    QString commentText() const;
    bool commentMissing() const { return m_comment.isEmpty(); }
    QString parentPostText() const { return m_postText; }
    QString parentPostUrl() const { return m_postUrl; }
    bool showsPostLink() const { return m_postText.isEmpty() && !m_postUrl.isEmpty(); }
    bool postMissing() const { return m_postText.isEmpty() && m_postUrl.isEmpty(); }

    // "Ana · @ana", "@ana" or "Ana"; an all-digit handle or one equal to the name is left out.
    static QString authorLineFor(const QString& name, const QString& handle);

private:
    QString m_authorLine, m_headline, m_comment, m_postText, m_postUrl;
};
