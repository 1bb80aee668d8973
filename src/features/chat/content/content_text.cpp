/*
 * Static helpers through which QML asks about assistant text and its messages; nothing here keeps
 * state. Both ways of reading text run a quick test for marks first and do the full parse only
 * when it passes, so plain text costs little. Results go out as maps, strings and dates, with an
 * empty list or an invalid date standing for no answer.
 */
#include "features/chat/content/content_text.h"

#include "features/chat/service/chat_service.h"
#include "features/chat/bubble_row.h"
#include "features/chat/content/content_card.h"
#include "features/chat/content/content_extraction.h"
#include "features/chat/content/link_cards.h"
#include "features/chat/markdown/special_sections.h"

#include <QJsonDocument>
#include <QJsonObject>

QVariantList ContentText::pieces(const QString& text, const QStringList& artifactUrls)
{
    QVariantList out;
    if (!mayHoldSpecialSections(text)) return out;
    const SpecialSections sections = processSpecialSections(text, QSet<QString>(artifactUrls.cbegin(), artifactUrls.cend()));
    if (!sections.hasSpecialSections) return out;
    // The kind reaches QML as a bare int, so both enums must number their values alike. Reordering
    // one alone stops the build here instead of drawing the wrong box.
    static_assert(int(SpecialSectionPiece::markdown) == SpecialPieceKind::Markdown
                  && int(SpecialSectionPiece::relevanceBox) == SpecialPieceKind::Relevance
                  && int(SpecialSectionPiece::whyThisMattersBox) == SpecialPieceKind::Why
                  && int(SpecialSectionPiece::urlBox) == SpecialPieceKind::Url
                  && int(SpecialSectionPiece::linkCard) == SpecialPieceKind::Link);
    for (const SpecialSectionPiece& p : sections.pieces) {
        out.append(QVariantMap{{QStringLiteral("kind"), int(p.kind)},
                               {QStringLiteral("text"), p.text},
                               {QStringLiteral("url"), p.url},
                               {QStringLiteral("label"), p.label},
                               {QStringLiteral("displayUrl"), specialSectionsDisplayUrl(p.url)}});
    }
    return out;
}

bool ContentText::hasCardData(const QString& content, const QString& metadataJson)
{
    const QVariantMap metadata = QJsonDocument::fromJson(metadataJson.toUtf8()).object().toVariantMap();
    // Metadata is asked even when the text has no labels. A string that is not a JSON object
    // parses to an empty map, not an error.
    return (mayHoldContentLabels(content) && contentCardInput(content, metadata).hasCardData) || bubbleHasCardData(metadata);
}

bool ContentText::textHasCardData(const QString& content)
{
    return mayHoldContentLabels(content) && contentCardInput(content, {}).hasCardData;
}

QString ContentText::glyph(int codePoint) { return LinkCardActions::glyph(char32_t(codePoint)); }

QDateTime ContentText::messageCreatedAt(QObject* chat, int row)
{
    auto* service = qobject_cast<ChatService*>(chat);
    if (!service) return {};
    const ChatTranscriptModel* transcript = service->transcriptModel();
    // The row comes from the caller and may lie outside the transcript, so it is checked before
    // at() is reached.
    if (!transcript || row < 0 || row >= transcript->count()) return {};
    return transcript->at(row).createdAt;
}
