#pragma once

// What the ingestion strip shows: the connectors the server reads in the background, polled
// every 4 s on the root's clock while any is "queued" or "learning". Polling stops for the
// strip's life once all have settled, or at an empty (or failed) reply; 10 s after all first
// settled the strip fades out over 600 ms and is gone. At most one poll is in flight: the next
// is armed only once the last has stored its result. Results and timers that come after the
// strip went are dropped.
//
// The view says whether the window is expanded (the dock, with its shimmer while a connector is
// active, and its close icon once all settled) or narrow (the inline card).

#include "features/onboarding/walker/onboarding_walker_api.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Clock;

class IngestionProgressStripState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page that hands the strip to the onboarding frame")
    // One map per connector, in reply order: {connector, text (the label, else the connector
    // key), mark (Mark), active (bool), done (bool)}.
    Q_PROPERTY(QVariantList connectors READ connectors NOTIFY changed)
    // Whether there is anything to draw: connectors, not closed, not faded out.
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool allSettled READ allSettled NOTIFY changed)
    // The 600 ms fade-out runs (or ran) from here on.
    Q_PROPERTY(bool fading READ fading NOTIFY changed)
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY changed)
    // The dock's shimmer: only while it can be seen.
    Q_PROPERTY(bool shimmering READ shimmering NOTIFY changed)
    Q_PROPERTY(bool closable READ closable NOTIFY changed)
public:
    enum class Mark { Spinner, Check, Blank };
    Q_ENUM(Mark)

    static constexpr int kPollMs = 4000;
    static constexpr int kLingerMs = 10000;
    static constexpr int kFadeMs = 600;

    IngestionProgressStripState(OnboardingWalkerApi api, Clock& clock, QObject* parent = nullptr);
    ~IngestionProgressStripState() override;

    QVariantList connectors() const;
    const QList<IngestionConnectorStatus>& statuses() const { return m_connectors; }
    bool shown() const { return !m_connectors.isEmpty() && !m_dismissed && !m_faded; }
    bool allSettled() const;
    bool fading() const { return m_fading; }
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    bool shimmering() const { return m_shimmering; }
    bool closable() const { return m_expanded && allSettled(); }
    // Whether a poll is armed or in flight.
    bool polling() const { return m_polling; }
    int polls() const { return m_polls; }
    // How many polls have stored their result.
    int replies() const { return m_replies; }

    static Mark markOf(const IngestionConnectorStatus& status);

    // The first poll; later calls do nothing.
    Q_INVOKABLE void start();
    // The dock's close icon: hides the strip at once.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void changed();

private:
    void poll();
    void received(QList<IngestionConnectorStatus> connectors);
    void syncShimmer();
    void fadeOut();

    OnboardingWalkerApi m_api;
    Clock& m_clock;
    QList<IngestionConnectorStatus> m_connectors;
    bool m_started = false;
    bool m_polling = false;
    bool m_settleRecorded = false;
    bool m_fading = false;
    bool m_faded = false;
    bool m_dismissed = false;
    bool m_expanded = false;
    bool m_shimmering = false;
    int m_polls = 0;
    int m_replies = 0;
};
