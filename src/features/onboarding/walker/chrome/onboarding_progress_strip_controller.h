#pragma once

// Behind the onboarding frame's setup progress strip: what it shows (the greeting, the aside,
// the count and the fill) for the progress it was given, or else for the one it read itself.
//
// Given a progress it sends nothing. Otherwise, once started, it sends one GET
// "/onboarding/state" through the walker client it was given, or one made by the walker's rule
// (the simulated onboarding engine while one is installed, else the shared client's). The read
// runs once in its life and never retries: an answer that comes after the strip is gone is
// dropped, and a failure leaves it hidden for good. A progress given later replaces whatever
// the read brought.

#include "features/onboarding/walker/onboarding_walker_api.h"
#include "features/onboarding/walker/walker_records.h"
#include "app/app_services.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class OnboardingProgressStripController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the controller of the page whose frame shows it")
    // The page's progress: while `progressGiven` the strip shows these counts and reads nothing.
    Q_PROPERTY(bool progressGiven READ progressGiven WRITE setProgressGiven NOTIFY changed)
    Q_PROPERTY(int givenCompleted READ givenCompleted WRITE setGivenCompleted NOTIFY changed)
    Q_PROPERTY(int givenTotal READ givenTotal WRITE setGivenTotal NOTIFY changed)
    Q_PROPERTY(QString hint READ hint WRITE setHint NOTIFY changed)
    // Ready (given, or read to its end) with a total other than 0.
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(int completed READ completed NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    // "<completed> of <total>", both as they are.
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString greeting READ greeting NOTIFY changed)
    // "And btw, " and the trimmed hint; empty when the hint is blank.
    Q_PROPERTY(QString aside READ aside NOTIFY changed)
public:
    static constexpr const char* kSentence = "Let's get you set up quickly.";

    explicit OnboardingProgressStripController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingProgressStripController() override;

    // The client to read with; taken when the read starts.
    void setApi(OnboardingWalkerApi api) { m_api = std::make_unique<OnboardingWalkerApi>(std::move(api)); }
    void setProgress(WalkerProgress progress);

    bool progressGiven() const { return m_given.has_value(); }
    void setProgressGiven(bool given);
    int givenCompleted() const { return m_givenCompleted; }
    void setGivenCompleted(int completed);
    int givenTotal() const { return m_givenTotal; }
    void setGivenTotal(int total);
    QString hint() const { return m_hint; }
    void setHint(const QString& hint);

    bool loaded() const { return m_loaded; }
    bool ready() const { return m_given || m_loaded; }
    bool shown() const { return ready() && total() != 0; }
    int completed() const { return m_given ? m_given->completed : m_read.completed; }
    int total() const { return m_given ? m_given->total : m_read.total; }
    double fraction() const;
    QString countText() const;
    QString greeting() const;
    QString aside() const;

    // The strip is shown: its read starts (once, and only without a progress).
    Q_INVOKABLE void start();

Q_SIGNALS:
    void changed();

private:
    void readDone(std::optional<WalkerProgress> progress);

    AppServices& m_services;
    std::unique_ptr<OnboardingWalkerApi> m_api;
    std::optional<WalkerProgress> m_given;
    int m_givenCompleted = 0;
    int m_givenTotal = 0;
    QString m_hint;
    WalkerProgress m_read;
    bool m_loaded = false;
    bool m_started = false;
};
