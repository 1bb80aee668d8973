/*
 * Declares the object a detail page binds to, with two small value types for its transcript rows.
 * The view holds its own copy of the record and answers nearly every property from it, so those
 * are constant; just the open flags and the text depending on them notify. Push and Opener are
 * supplied by the creator, which keeps navigation and the leaving of the app outside this class.
 */
#pragma once

// Everything the detail of one update shows, prepared from the record: which of the nine cards
// show, their texts, the three expanding cards' flags, and where a tap goes. Links leave the app
// only as http or https addresses; a prompt opens a new conversation that asks it.

#include "features/watch_feed/detail/story_timeline_controller.h"
#include "features/watch_feed/records/social_update.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

// A value copied into a QVariant for the page to read. It keeps no link to the KeyMoment it was
// filled from.
struct MomentRowView {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString titleLine MEMBER titleLine CONSTANT)
    Q_PROPERTY(QString summary MEMBER summary CONSTANT)
public:
    QString label;
    QString titleLine; // empty: no title line
    QString summary;
};

// One spoken claim as plain text, with the styled form built on request from the same two fields.
struct ClaimRowView {
    Q_GADGET
    Q_PROPERTY(QString speaker MEMBER speaker CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString styledLine READ styledLine CONSTANT)
public:
    QString speaker;
    QString text;
    // The speaker in bold, then the claim: both escaped, for a Text in StyledText.
    QString styledLine() const
    {
        // Escaping comes before the bold tags are joined on, so an ampersand or angle bracket in
        // either field shows as a character and cannot add formatting of its own.
        return QStringLiteral("<b>") + speaker.toHtmlEscaped() + QStringLiteral(":</b> ") + text.toHtmlEscaped();
    }
};

// Constant properties are right here because m_update is not changed after construction. A new
// property that depends on an open flag must notify with expandedChanged, or bindings to it keep
// their old value.
class UpdateDetailView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
    Q_PROPERTY(QString frameTitle READ frameTitle CONSTANT)
    Q_PROPERTY(bool hasUrl READ hasUrl CONSTANT)
    Q_PROPERTY(QString url READ url CONSTANT)
    Q_PROPERTY(QString iconPath READ iconPath CONSTANT)
    Q_PROPERTY(QString namesLine READ namesLine CONSTANT)
    Q_PROPERTY(QString dateText READ dateText CONSTANT)
    Q_PROPERTY(QString displayTitle READ displayTitle CONSTANT)
    Q_PROPERTY(bool showSeeing READ showSeeing CONSTANT)
    Q_PROPERTY(QString seeingLead READ seeingLead CONSTANT)
    Q_PROPERTY(bool seeingHasMore READ seeingHasMore CONSTANT)
    Q_PROPERTY(QString seeingMore READ seeingMore CONSTANT)
    Q_PROPERTY(bool seeingExpanded READ seeingExpanded NOTIFY expandedChanged)
    Q_PROPERTY(QStringList prompts READ prompts CONSTANT)
    Q_PROPERTY(bool showTimeline READ showTimeline CONSTANT)
    Q_PROPERTY(StoryTimelineController* timeline READ timeline CONSTANT)
    Q_PROPERTY(QString imageUrl READ imageUrl CONSTANT)
    Q_PROPERTY(bool showQuoted READ showQuoted CONSTANT)
    Q_PROPERTY(QString quotedHeader READ quotedHeader CONSTANT)
    Q_PROPERTY(QString quotedBody READ quotedBody CONSTANT)
    Q_PROPERTY(bool quotedMissing READ quotedMissing CONSTANT)
    Q_PROPERTY(bool quotedExpanded READ quotedExpanded NOTIFY expandedChanged)
    Q_PROPERTY(bool showTranscript READ showTranscript CONSTANT)
    Q_PROPERTY(QVariantList moments READ moments CONSTANT)
    Q_PROPERTY(QVariantList claims READ claims CONSTANT)
    Q_PROPERTY(bool momentsTappable READ momentsTappable CONSTANT)
    Q_PROPERTY(bool showSaid READ showSaid CONSTANT)
    Q_PROPERTY(bool showTranscriptNote READ showTranscriptNote CONSTANT)
    Q_PROPERTY(QString saidText READ saidText NOTIFY expandedChanged)
    Q_PROPERTY(bool saidIsLong READ saidIsLong CONSTANT)
    Q_PROPERTY(bool saidExpanded READ saidExpanded NOTIFY expandedChanged)
    Q_PROPERTY(QStringList engagementChips READ engagementChips CONSTANT)
    Q_PROPERTY(QString transcriptNoteText READ transcriptNoteText CONSTANT)
    Q_PROPERTY(QString quotedMissingText READ quotedMissingText CONSTANT)
public:
    using Push = std::function<void(const QString& location)>;
    using Opener = std::function<bool(const QUrl& url)>;

    // Both notes are stored as UTF-8 bytes and have to be read with fromUtf8, as their getters do;
    // the second contains a dash outside ASCII.
    static constexpr const char* transcriptNote =
        "I could not get a transcript for this video, so I have not heard it. Below is the description the channel wrote, not what was said.";
    static constexpr const char* quotedMissingNote = "I couldn't load the original post — it may have been deleted or made private.";

    // Takes the record and callbacks by value. Either callback may be empty: openPrompt() and
    // openOutside() test theirs before calling. The timeline may be null; otherwise this view
    // becomes its parent.
    UpdateDetailView(SocialUpdate update, Push push, Opener opener, StoryTimelineController* timeline, QObject* parent = nullptr);

    // The reference is good only as long as the view lives.
    const SocialUpdate& update() const { return m_update; }
    QString frameTitle() const { return m_update.platformDisplayName(); }
    // Tests only that there is an address, not that it can be opened. An address with another
    // scheme gives true here and is still refused by openOutside().
    bool hasUrl() const { return !m_update.url.isEmpty(); }
    QString url() const { return m_update.url; }
    QString iconPath() const;
    QString namesLine() const;
    QString dateText() const { return m_update.formattedDate(); }
    QString displayTitle() const { return m_update.displayTitle(); }
    bool showSeeing() const;
    QString seeingLead() const;
    bool seeingHasMore() const;
    QString seeingMore() const;
    bool seeingExpanded() const { return m_seeingOpen; }
    // openPrompt() takes an index into this list, so a page has to keep its order and not filter
    // it.
    QStringList prompts() const { return m_update.cardSuggestedPrompts(); }
    // Either sign is enough. A record with no siblings but a developmentCount of 3 still shows the
    // card, while no siblings and a count of 1 hides it.
    bool showTimeline() const { return !m_update.siblings.isEmpty() || m_update.developmentCount > 1; }
    StoryTimelineController* timeline() const { return m_timeline; }
    // Empty when the record has no image, so the page can test the string itself.
    QString imageUrl() const { return m_update.imageUrl.value_or(QString()); }
    bool showQuoted() const { return m_update.hasQuotedContext(); }
    QString quotedHeader() const;
    QString quotedBody() const;
    // Also true for an update that quotes nothing, so it has meaning only together with
    // showQuoted().
    bool quotedMissing() const { return quotedBody().isEmpty(); }
    bool quotedExpanded() const { return m_quotedOpen; }
    bool showTranscript() const;
    QVariantList moments() const;
    QVariantList claims() const;
    // One answer for all rows, since a moment's link is built from the update's own address.
    bool momentsTappable() const { return hasUrl(); }
    bool showSaid() const;
    bool showTranscriptNote() const;
    QString saidText() const;
    bool saidIsLong() const;
    bool saidExpanded() const { return m_saidOpen; }
    QStringList engagementChips() const;
    QString transcriptNoteText() const { return QString::fromUtf8(transcriptNote); }
    QString quotedMissingText() const { return QString::fromUtf8(quotedMissingNote); }

    // The part of a long story shown while its card is closed.
    static QString storyLead(const QString& story);

    // The toggles are independent: opening one card leaves the others as they are.
    Q_INVOKABLE void toggleSeeing();
    Q_INVOKABLE void toggleQuoted();
    Q_INVOKABLE void toggleSaid();
    // The outcome of the opening is not reported, so a refused address looks to the page like a
    // tap that did nothing.
    Q_INVOKABLE void openSource();
    // Does nothing for an index outside the moments or when the update has no address.
    Q_INVOKABLE void openMoment(int index);
    Q_INVOKABLE void openPrompt(int index);
    // Opens an address outside the app when it is http or https; false otherwise.
    bool openOutside(const QString& address) const;

Q_SIGNALS:
    // Shared by the three cards, so one toggle makes bindings of all of them re-read, including
    // saidText.
    void expandedChanged();

private:
    SocialUpdate m_update;
    Push m_push;
    Opener m_opener;
    // Owned through the QObject parent set in the constructor, so it must not be deleted by hand
    // here.
    StoryTimelineController* m_timeline = nullptr;
    // The open flags start closed and live in this object alone, so a newly made view has its
    // cards closed again.
    bool m_seeingOpen = false;
    bool m_quotedOpen = false;
    bool m_saidOpen = false;
};
