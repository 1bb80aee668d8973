#pragma once
// The text of an assistant reply as its body shows it: read from the chat's transcript in C++
// (or given, where there is no chat), with what the body decides from it, whether its
// labelled lines make it a content card and the pieces it is cut into. The markdown item
// takes the text from here; QML reads `text` only where it needs it (the content card), so a
// streamed token does not copy the whole reply into the script engine at every property it
// passed on its way to the item. Made by ChatRowParts over the root of the view that shows it,
// whose frames its growth is rendered at.
#include "features/chat/markdown/markdown_text_source.h"

#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

class ReplyText : public MarkdownTextSource {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by ChatRowParts")
    // The chat controller and the message's row in its transcript.
    Q_PROPERTY(QObject* chat READ chat WRITE setChat NOTIFY inputChanged)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY inputChanged)
    // The text itself, for a body shown without a chat.
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY inputChanged)
    // The chat is a controller whose transcript holds the text: `content` is not read.
    Q_PROPERTY(bool readsTranscript READ readsTranscript NOTIFY readsTranscriptChanged)
    Q_PROPERTY(QStringList artifactUrls READ artifactUrls WRITE setArtifactUrls NOTIFY inputChanged)
    Q_PROPERTY(QString text READ markdownText NOTIFY markdownTextChanged)
    Q_PROPERTY(bool asContentCard READ asContentCard NOTIFY asContentCardChanged)
    // As ContentText::pieces gives them; empty when the text is a content card.
    Q_PROPERTY(QVariantList pieces READ pieces NOTIFY piecesChanged)
public:
    explicit ReplyText(QObject* parent = nullptr);
    // Renders at the frames `frames` gives at the time an item takes the text.
    explicit ReplyText(FrameSchedulerSource frames, QObject* parent = nullptr);

    QObject* chat() const { return m_chat.data(); }
    void setChat(QObject* chat);
    int row() const { return m_row; }
    void setRow(int row);
    QString content() const { return m_content; }
    void setContent(const QString& content);
    QStringList artifactUrls() const { return m_artifactUrls; }
    void setArtifactUrls(const QStringList& urls);
    bool readsTranscript() const;
    bool asContentCard() const { return m_asContentCard; }
    QVariantList pieces() const { return m_pieces; }

Q_SIGNALS:
    void inputChanged();
    void readsTranscriptChanged();
    void asContentCardChanged();
    void piecesChanged();

private:
    void refresh();

    QPointer<QObject> m_chat;
    QList<QMetaObject::Connection> m_connections;
    int m_row = -1;
    QString m_content;
    QStringList m_artifactUrls;
    bool m_asContentCard = false;
    QVariantList m_pieces;
    bool m_read = false;
};
