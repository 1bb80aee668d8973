#pragma once
// Everything the content card shows, worked out from its text, its metadata and the message's
// creation time: the header (platform, source, score, date, matched rules), the body or the
// source material, and the summaries. Pure; the QML card binds to ContentCardModel.
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The source zone a content card shows: none, a post, a news headline, a video or the
// fallback line.
namespace ContentSourceBlock {
Q_NAMESPACE
QML_ELEMENT
enum Value { None, Tweet, News, Youtube, Fallback };
Q_ENUM_NS(Value)
} // namespace ContentSourceBlock

struct ContentMandateRow {
    QString text;
    std::optional<QString> reasoning;
    bool operator==(const ContentMandateRow&) const = default;
};

struct ContentCardData {
    QString content;
    std::optional<QString> platform;
    std::optional<QString> effectivePlatform;
    bool storyUpdate = false;
    QString platformIcon;  // resource path, empty for none
    std::optional<QString> sourceName;
    std::optional<QString> sourceUrl;
    std::optional<double> score;
    QString dateText;
    std::optional<QString> principalSummary;
    std::optional<QString> brevitySummary;
    std::optional<QString> personalSynthesis;
    QList<ContentMandateRow> mandates;
    // Source material.
    std::optional<QString> postText;
    std::optional<QString> postAuthor;
    std::optional<QString> replyAuthor;  // "@handle", none when absent or empty
    std::optional<QString> replyText;    // trimmed; none when the reply block shows nothing
    QStringList pictures;                // picture URLs of the media items
    std::optional<QString> headline;
    std::optional<QString> videoTitle;
    std::optional<QString> videoThumbnailUrl;
    std::optional<QString> fallbackLine;

    bool showMetaRow() const { return sourceName || score || !dateText.isEmpty(); }
    bool showHeader() const { return showMetaRow() || !mandates.isEmpty(); }
    std::optional<QString> principalText() const
    {
        return principalSummary ? principalSummary : brevitySummary ? brevitySummary : personalSynthesis;
    }
    bool showExtended() const { return principalSummary && brevitySummary; }
    bool showWhy() const { return personalSynthesis && (principalSummary || brevitySummary); }
    // "tweet", "news", "youtube", "fallback" (the fallback line) or "" (nothing).
    ContentSourceBlock::Value sourceBlock() const;
};

// The text and metadata a content card gets for one message: the labelled lines read out of
// the text, the message's own metadata on top; the extracted body when a source or a reason
// was found, else the whole text.
struct ContentCardInput {
    QString content;
    QVariantMap metadata;
    bool hasCardData = false;  // found a source or a reason
};
ContentCardInput contentCardInput(const QString& messageText, const QVariantMap& messageMetadata);

ContentCardData computeContentCard(const QString& content, const QVariantMap& metadata, const QDateTime& createdAt);

// "Jan 5, 2025, 3:07 PM" from ISO-8601 text, in the text's own zone; empty when it does not read.
QString contentCardDate(const QString& iso);
// "7 / 10", "6.8 / 10".
QString contentScoreText(double score);
// 2 red (8 and more), 1 amber (5 to under 8), 0 green (under 5, or no number).
int contentScoreBand(std::optional<double> score);
QColor contentScoreTextColor(int band, bool dark);
QColor contentScoreFillColor(int band, bool dark);

class UrlOpener;

// Made for each card by its root's row parts (ChatRowParts), which give it the root's URL opener;
// the card binds its message into it.
class ContentCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by ChatRowParts")
    Q_PROPERTY(QString messageText READ messageText WRITE setMessageText NOTIFY changed)
    Q_PROPERTY(QString metadataJson READ metadataJson WRITE setMetadataJson NOTIFY changed)
    Q_PROPERTY(QDateTime createdAt READ createdAt WRITE setCreatedAt NOTIFY changed)
    Q_PROPERTY(QString cardText READ cardText NOTIFY changed)
    Q_PROPERTY(bool storyUpdate READ storyUpdate NOTIFY changed)
    Q_PROPERTY(QString platformIcon READ platformIcon NOTIFY changed)
    Q_PROPERTY(QString sourceName READ sourceName NOTIFY changed)
    Q_PROPERTY(QString sourceUrl READ sourceUrl NOTIFY changed)
    Q_PROPERTY(bool hasScore READ hasScore NOTIFY changed)
    Q_PROPERTY(QString scoreText READ scoreText NOTIFY changed)
    Q_PROPERTY(int scoreBand READ scoreBand NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(bool showMetaRow READ showMetaRow NOTIFY changed)
    Q_PROPERTY(bool showHeader READ showHeader NOTIFY changed)
    Q_PROPERTY(QVariantList mandates READ mandates NOTIFY changed)
    Q_PROPERTY(QString principalText READ principalText NOTIFY changed)
    Q_PROPERTY(bool showExtended READ showExtended NOTIFY changed)
    Q_PROPERTY(QString brevitySummary READ brevitySummary NOTIFY changed)
    Q_PROPERTY(bool showWhy READ showWhy NOTIFY changed)
    Q_PROPERTY(QString personalSynthesis READ personalSynthesis NOTIFY changed)
    Q_PROPERTY(int sourceBlock READ sourceBlock NOTIFY changed)
    Q_PROPERTY(QString postText READ postText NOTIFY changed)
    Q_PROPERTY(QString postAuthor READ postAuthor NOTIFY changed)
    Q_PROPERTY(QString replyAuthor READ replyAuthor NOTIFY changed)
    Q_PROPERTY(QString replyText READ replyText NOTIFY changed)
    Q_PROPERTY(QStringList pictures READ pictures NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString videoTitle READ videoTitle NOTIFY changed)
    Q_PROPERTY(QString videoThumbnailUrl READ videoThumbnailUrl NOTIFY changed)
    Q_PROPERTY(QString fallbackLine READ fallbackLine NOTIFY changed)
public:
    // urls: what opens the card's links outside the app; none: they open nowhere.
    explicit ContentCardModel(UrlOpener* urls = nullptr, QObject* parent = nullptr);

    QString messageText() const { return m_messageText; }
    void setMessageText(const QString& text);
    QString metadataJson() const { return m_metadataJson; }
    void setMetadataJson(const QString& json);
    QDateTime createdAt() const { return m_createdAt; }
    void setCreatedAt(const QDateTime& at);

    QString cardText() const { return m_data.content; }
    bool storyUpdate() const { return m_data.storyUpdate; }
    QString platformIcon() const { return m_data.platformIcon; }
    QString sourceName() const { return m_data.sourceName.value_or(QString()); }
    QString sourceUrl() const { return m_data.sourceUrl.value_or(QString()); }
    bool hasScore() const { return m_data.score.has_value(); }
    QString scoreText() const { return m_data.score ? contentScoreText(*m_data.score) : QString(); }
    int scoreBand() const { return contentScoreBand(m_data.score); }
    QString dateText() const { return m_data.dateText; }
    bool showMetaRow() const { return m_data.showMetaRow(); }
    bool showHeader() const { return m_data.showHeader(); }
    QVariantList mandates() const;
    QString principalText() const { return m_data.principalText().value_or(QString()); }
    bool showExtended() const { return m_data.showExtended(); }
    QString brevitySummary() const { return m_data.brevitySummary.value_or(QString()); }
    bool showWhy() const { return m_data.showWhy(); }
    QString personalSynthesis() const { return m_data.personalSynthesis.value_or(QString()); }
    int sourceBlock() const { return m_data.sourceBlock(); }
    QString postText() const { return m_data.postText.value_or(QString()); }
    QString postAuthor() const { return m_data.postAuthor.value_or(QString()); }
    QString replyAuthor() const { return m_data.replyAuthor.value_or(QString()); }
    QString replyText() const { return m_data.replyText.value_or(QString()); }
    QStringList pictures() const { return m_data.pictures; }
    QString headline() const { return m_data.headline.value_or(QString()); }
    QString videoTitle() const { return m_data.videoTitle.value_or(QString()); }
    QString videoThumbnailUrl() const { return m_data.videoThumbnailUrl.value_or(QString()); }
    QString fallbackLine() const { return m_data.fallbackLine.value_or(QString()); }

    Q_INVOKABLE static QColor scoreTextColor(int band, bool dark) { return contentScoreTextColor(band, dark); }
    Q_INVOKABLE static QColor scoreFillColor(int band, bool dark) { return contentScoreFillColor(band, dark); }
    // Opens an http(s) link in the browser; anything else is ignored without a message.
    Q_INVOKABLE void launch(const QString& url) const;

Q_SIGNALS:
    void changed();

private:
    void recompute();

    UrlOpener* m_urls = nullptr;
    QString m_messageText;
    QString m_metadataJson;
    QDateTime m_createdAt;
    ContentCardData m_data;
};
