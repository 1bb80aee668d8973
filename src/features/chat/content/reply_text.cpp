/*
 * Keeps a reply's markdown text, content-card flag and pieces in step with their inputs. The
 * setters and the transcript model's signals all end in refresh(), which picks the text, works out
 * the flag and pieces, and hands the text to the base class last. Setters return early on an
 * unchanged value, so bindings that write the same value again cost nothing.
 */
#include "features/chat/content/reply_text.h"

#include "features/chat/service/chat_service.h"
#include "features/chat/service/chat_transcript_model.h"
#include "features/chat/content/content_text.h"

namespace {
ChatTranscriptModel* transcriptOf(QObject* chat)
{
    auto* service = qobject_cast<ChatService*>(chat);
    return service ? service->transcriptModel() : nullptr;
}
} // namespace

ReplyText::ReplyText(QObject* parent)
    : MarkdownTextSource(parent)
{
}

ReplyText::ReplyText(FrameSchedulerSource frames, QObject* parent)
    : MarkdownTextSource(parent)
{
    setFrames(std::move(frames));
}

bool ReplyText::readsTranscript() const { return transcriptOf(m_chat.data()) != nullptr; }

void ReplyText::setChat(QObject* chat)
{
    if (chat == m_chat) return;
    // The old model's connections go first; otherwise a chat left behind would still trigger
    // refreshes here.
    for (const auto& c : std::as_const(m_connections)) disconnect(c);
    m_connections.clear();
    m_chat = chat;
    if (ChatTranscriptModel* model = transcriptOf(chat)) {
        // A streamed token changes the row's content; anything that moves rows may change
        // which message the row is until the view hands over the new row.
        m_connections << connect(model, &QAbstractItemModel::dataChanged, this,
                                 [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                                     // The changed range is inclusive: for rows 2 to 4, a reply at
                                     // row 3 goes on and one at row 5 stops here. An empty role
                                     // list means any role may have changed, so it counts as a
                                     // content change.
                                     if (m_row < from.row() || m_row > to.row()) return;
                                     if (roles.isEmpty() || roles.contains(ChatTranscriptModel::ContentRole)) refresh();
                                 });
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
            m_connections << connect(model, signal, this, &ReplyText::refresh);
        }
        m_connections << connect(model, &QAbstractItemModel::modelReset, this, &ReplyText::refresh);
    }
    Q_EMIT inputChanged();
    Q_EMIT readsTranscriptChanged();
    refresh();
}

void ReplyText::setRow(int row)
{
    if (row == m_row) return;
    m_row = row;
    Q_EMIT inputChanged();
    refresh();
}

void ReplyText::setContent(const QString& content)
{
    if (content == m_content) return;
    m_content = content;
    Q_EMIT inputChanged();
    refresh();
}

void ReplyText::setArtifactUrls(const QStringList& urls)
{
    if (urls == m_artifactUrls) return;
    m_artifactUrls = urls;
    Q_EMIT inputChanged();
    // The pieces depend on these URLs while the text may be unchanged, so the flag is cleared to
    // get past the early return in refresh().
    m_read = false;
    refresh();
}

void ReplyText::refresh()
{
    QString text;
    if (ChatTranscriptModel* model = transcriptOf(m_chat.data())) {
        // A row outside the transcript, such as the initial -1, gives empty text and does not fall
        // back to m_content.
        if (m_row >= 0 && m_row < model->count()) text = model->at(m_row).content;
    } else {
        text = m_content;
    }
    // Without m_read, a first read of empty text would look unchanged and be skipped.
    if (m_read && text == markdownText()) return;
    m_read = true;
    // Card and pieces first: the body picks the item that shows the text before it changes.
    // Read once a frame while a reply streams: no metadata to parse each time.
    const bool card = ContentText::textHasCardData(text);
    QVariantList pieces = card ? QVariantList() : ContentText::pieces(text, m_artifactUrls);
    if (card != m_asContentCard) {
        m_asContentCard = card;
        Q_EMIT asContentCardChanged();
    }
    if (pieces != m_pieces) {
        m_pieces = std::move(pieces);
        Q_EMIT piecesChanged();
    }
    setMarkdownText(text);
}
