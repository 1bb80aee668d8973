/*
 * Works out the texts, row lists and visibility flags of an update's detail from the stored
 * record, computing them anew on each call. The record is only read here; what changes is three
 * independent open flags, announced through one shared signal. Taps on the source or on a moment
 * go through openOutside(), which decides whether an address reaches the opener, while prompts go
 * to the push callback as an in-app location.
 */
#include "features/watch_feed/detail/update_detail_view.h"

#include "utils/provider_icons.h"


UpdateDetailView::UpdateDetailView(SocialUpdate update, Push push, Opener opener, StoryTimelineController* timeline, QObject* parent)
    : QObject(parent)
    , m_update(std::move(update))
    , m_push(std::move(push))
    , m_opener(std::move(opener))
    , m_timeline(timeline)
{
    // Reparenting makes the view the timeline's owner, so the two are destroyed together. A null
    // timeline is accepted.
    if (m_timeline) m_timeline->setParent(this);
}

QString UpdateDetailView::iconPath() const
{
    const QString fallback = QStringLiteral("assets/icons/article.svg");
    const std::optional<QString> slug = m_update.platformIconSlug();
    return slug ? providerIconAsset(*slug, fallback).value_or(fallback) : fallback;
}

QString UpdateDetailView::namesLine() const
{
    QStringList parts;
    // The source label stands in only when there is no author name. The handle is added unless it
    // equals that first part exactly: author "Ann" with handle "ann1" gives both and then the
    // platform, while handle "Ann" is not repeated.
    const std::optional<QString> first = m_update.authorName() ? m_update.authorName() : m_update.sourceLabel();
    if (first) parts << *first;
    if (const std::optional<QString> handle = m_update.authorHandle(); handle && handle != first) parts << *handle;
    parts << m_update.platformDisplayName();
    return parts.join(QStringLiteral(" · "));
}

bool UpdateDetailView::showSeeing() const { return m_update.cardPersonalSummary() || m_update.cardBriefSummary(); }

QString UpdateDetailView::seeingLead() const
{
    // The personal summary leads; the brief one takes its place only when there is no personal
    // one.
    return m_update.cardPersonalSummary().value_or(m_update.cardBriefSummary().value_or(QString()));
}

// Needs both summaries, because a brief summary on its own is already the lead and would otherwise
// appear twice. seeingMore() relies on this test before it dereferences the brief one.
bool UpdateDetailView::seeingHasMore() const { return m_update.cardPersonalSummary() && m_update.cardBriefSummary(); }

QString UpdateDetailView::seeingMore() const { return seeingHasMore() ? *m_update.cardBriefSummary() : QString(); }

QString UpdateDetailView::quotedHeader() const
{
    QString author;
    // A name or username of only spaces counts as missing and falls through to the next choice.
    if (m_update.quotedAuthorName && !m_update.quotedAuthorName->trimmed().isEmpty()) {
        author = m_update.quotedAuthorName->trimmed();
    } else if (m_update.quotedAuthorUsername && !m_update.quotedAuthorUsername->trimmed().isEmpty()) {
        author = QLatin1Char('@') + *m_update.quotedAuthorUsername;
    } else {
        author = QStringLiteral("the original post");
    }
    return QStringLiteral("Quoting ") + author;
}

QString UpdateDetailView::quotedBody() const
{
    // Trimming is only for the test; the text itself is returned as received. Blank text comes
    // back empty, which is what turns quotedMissing() on.
    return m_update.quotedText && !m_update.quotedText->trimmed().isEmpty() ? *m_update.quotedText : QString();
}

bool UpdateDetailView::showTranscript() const { return !m_update.cardKeyMoments().isEmpty() || !m_update.cardSpokenClaims().isEmpty(); }

QVariantList UpdateDetailView::moments() const
{
    QVariantList out;
    for (const KeyMoment& m : m_update.cardKeyMoments()) {
        MomentRowView row;
        row.label = m.timestampLabel();
        // Without a title the line stays empty even if the speaker is known. Speaker "Ann" and
        // title "Opening" give "Ann — Opening".
        if (!m.title.isEmpty()) row.titleLine = m.speaker ? *m.speaker + QStringLiteral(" — ") + m.title : m.title;
        row.summary = m.summary;
        out.append(QVariant::fromValue(row));
    }
    return out;
}

QVariantList UpdateDetailView::claims() const
{
    QVariantList out;
    // Moments take the card when there are any.
    if (!m_update.cardKeyMoments().isEmpty()) return out;
    for (const SpokenClaim& c : m_update.cardSpokenClaims()) out.append(QVariant::fromValue(ClaimRowView{c.speaker, c.text}));
    return out;
}

// Gives way to the transcript card, so the two never show together.
bool UpdateDetailView::showSaid() const { return !showTranscript() && !m_update.story.trimmed().isEmpty(); }

bool UpdateDetailView::showTranscriptNote() const { return m_update.isVideo() && m_update.cardHasTranscript() == false; }

// Counts UTF-16 units after trimming. Exactly 600 is still short and shown whole; 601 is long.
bool UpdateDetailView::saidIsLong() const { return m_update.story.trimmed().size() > 600; }

QString UpdateDetailView::saidText() const
{
    const QString story = m_update.story.trimmed();
    return saidIsLong() && !m_saidOpen ? storyLead(story) : story;
}

QString UpdateDetailView::storyLead(const QString& story)
{
    // Searches run backwards from this index, so a break standing right at 600 still counts and
    // leaves 600 units before it.
    const qsizetype limit = std::min<qsizetype>(600, story.size());
    qsizetype cut = -1;
    const qsizetype lineBreak = story.lastIndexOf(QLatin1Char('\n'), limit);
    // A line break is preferred to a space, but only past 300, so that an early one does not leave
    // a tiny lead. With a break at 120 and the last space at 597 the cut is 597; with a break at
    // 450 it is 450, whatever the spaces.
    if (lineBreak > 300) {
        cut = lineBreak;
    } else {
        const qsizetype space = story.lastIndexOf(QLatin1Char(' '), limit);
        cut = space > 300 ? space : limit;
        // A cut at the bare limit can fall inside a surrogate pair; stepping back one unit drops
        // the whole character instead of keeping half of it. The cut > 0 test covers an empty
        // story.
        if (cut > 0 && story.at(cut - 1).isHighSurrogate()) --cut;
    }
    QString lead = story.left(cut);
    while (!lead.isEmpty() && lead.back().isSpace()) lead.chop(1);
    // The ellipsis is added whatever the length, so callers pass only stories that need
    // shortening, as saidText() does.
    return lead + QStringLiteral("…");
}

QStringList UpdateDetailView::engagementChips() const
{
    QStringList out;
    if (!m_update.engagement) return out;
    for (auto it = m_update.engagement->begin(); it != m_update.engagement->end(); ++it)
        out << json::toQt(it.key()) + QStringLiteral(": ") + json::toText(it.value());
    return out;
}

void UpdateDetailView::toggleSeeing()
{
    m_seeingOpen = !m_seeingOpen;
    Q_EMIT expandedChanged();
}

void UpdateDetailView::toggleQuoted()
{
    m_quotedOpen = !m_quotedOpen;
    Q_EMIT expandedChanged();
}

void UpdateDetailView::toggleSaid()
{
    // This flag also switches saidText() between the lead and the full story, so that property
    // listens to the same signal.
    m_saidOpen = !m_saidOpen;
    Q_EMIT expandedChanged();
}

bool UpdateDetailView::openOutside(const QString& address) const
{
    if (address.isEmpty() || !m_opener) return false;
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The address comes from collected outside content: only the web leaves the app.
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) return false;
    return m_opener(url);
}

void UpdateDetailView::openSource() { openOutside(m_update.url); }

void UpdateDetailView::openMoment(int index)
{
    if (!momentsTappable()) return;
    // The index comes from the caller and is checked against the list read now. The link built
    // from the moment passes the same address test as the source link.
    const QList<KeyMoment> list = m_update.cardKeyMoments();
    if (index < 0 || index >= list.size()) return;
    openOutside(list.at(index).deepLink(m_update.url));
}

void UpdateDetailView::openPrompt(int index)
{
    const QStringList list = prompts();
    if (index < 0 || index >= list.size() || !m_push) return;
    // Encoding turns a typed plus into %2B first, so the pluses put in for spaces afterwards
    // cannot be confused with it: "a+b c" becomes "a%2Bb+c".
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(list.at(index)));
    encoded.replace(QStringLiteral("%20"), QStringLiteral("+"));
    m_push(QStringLiteral("/conversation/new?query=") + encoded);
}
