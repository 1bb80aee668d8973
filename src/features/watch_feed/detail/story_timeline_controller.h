#pragma once

// The "How this developed" card of an update: its sibling developments newest first as received
// or oldest first as the plain reversal (never a date sort), ten rows until "Show all", each row
// loading its own update the first time it opens. The order is remembered on the device.

#include "features/watch_feed/clients/content_service.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class PreferenceStore;

#include <functional>
#include <memory>

// Where the order choice is kept; either call may throw, which the section ignores.
struct TimelineSortPreference {
    std::function<std::optional<bool>()> read;
    std::function<void(bool newestFirst)> write;

    static constexpr const char* key = "story_timeline_sort_newest_first";
    static TimelineSortPreference of(PreferenceStore& store);
};

class DevelopmentRow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its timeline")
    Q_PROPERTY(QString timeText READ timeText CONSTANT)
    Q_PROPERTY(QString platformLabel READ platformLabel CONSTANT)
    Q_PROPERTY(bool newer READ newer CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString tooltip READ tooltip CONSTANT)
    Q_PROPERTY(BodyState bodyState READ bodyState NOTIFY changed)
    Q_PROPERTY(QString bodyText READ bodyText NOTIFY changed)
    Q_PROPERTY(bool bodyIsPlaceholder READ bodyIsPlaceholder NOTIFY changed)
    Q_PROPERTY(QString sourceName READ sourceName NOTIFY changed)
public:
    enum class BodyState { Idle, Loading, Failed, Loaded };
    Q_ENUM(BodyState)

    DevelopmentRow(StoryDevelopment development, bool newer, ContentService& content, const Clock& clock, QObject* parent);

    const StoryDevelopment& development() const { return m_development; }
    QString timeText() const;
    QString platformLabel() const { return m_development.platformLabel(); }
    bool newer() const { return m_newer; }
    QString title() const { return m_development.displayTitle(); }
    QString tooltip() const;
    BodyState bodyState() const { return m_state; }
    QString bodyText() const;
    bool bodyIsPlaceholder() const;
    QString sourceName() const;

    // The accordion opened or closed: the first opening (and one after a failure) loads the
    // development's update; closing never stops a load.
    Q_INVOKABLE void setExpanded(bool expanded);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> load();

    StoryDevelopment m_development;
    bool m_newer = false;
    ContentService& m_content;
    const Clock& m_clock;
    BodyState m_state = BodyState::Idle;
    std::optional<SocialUpdate> m_loaded;
};

class StoryTimelineController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its update's page")
    Q_PROPERTY(TimelineState state READ state NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(bool newestFirst READ newestFirst NOTIFY changed)
    // The rows shown, each a DevelopmentRow.
    Q_PROPERTY(QVariantList rows READ rowObjects NOTIFY changed)
    Q_PROPERTY(bool showAllOffered READ showAllOffered NOTIFY changed)
    Q_PROPERTY(QString showAllText READ showAllText NOTIFY changed)
    Q_PROPERTY(QString notShownText READ notShownText NOTIFY changed)
public:
    enum class TimelineState { Skeleton, Unavailable, Nothing, Card };
    Q_ENUM(TimelineState)

    struct Viewed {
        QString id;
        QList<StoryDevelopment> siblings;
        int siblingCount = 0;
        int developmentCount = 1;
        QDateTime publishedAt;
    };

    StoryTimelineController(Viewed viewed, ContentService& content, const Clock& clock, TimelineSortPreference preference,
                            QObject* parent = nullptr);

    TimelineState state() const;
    QString countText() const;
    bool newestFirst() const { return m_newestFirst; }
    QList<QObject*> rows() const;
    QVariantList rowObjects() const;
    bool showAllOffered() const;
    QString showAllText() const;
    QString notShownText() const;
    const QList<StoryDevelopment>& siblings() const;
    int siblingCount() const;

    // Reads the order and, when the page gave no siblings of a developing story, fetches them.
    Q_INVOKABLE void start();
    Q_INVOKABLE void setNewestFirst(bool newestFirst);
    Q_INVOKABLE void showAll();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> fetchTimeline();
    void makeRows();
    QList<DevelopmentRow*> ordered() const;

    Viewed m_viewed;
    ContentService& m_content;
    const Clock& m_clock;
    TimelineSortPreference m_preference;
    bool m_started = false;
    bool m_newestFirst = true;
    bool m_showAll = false;
    bool m_loading = false;
    bool m_unavailable = false;
    std::optional<QList<StoryDevelopment>> m_fetched;
    int m_fetchedCount = 0;
    QList<DevelopmentRow*> m_rows; // in received order
};
