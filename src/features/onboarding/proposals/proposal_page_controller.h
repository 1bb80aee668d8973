#pragma once

// What the proposal pages the walker opens share beyond the walker page base: the load of the
// walker's state (its read a Loaded<WalkerState>, which drops an answer a newer load overtook;
// then the move to the walker when another module is current, during which the page stays
// loading, and the page's own reading of the state, whose failure is a load error too), the
// progress handed to the strip, and the commit that returns to the walker or hands its failure
// back.

#include "features/onboarding/walker/onboarding_walker_page_controller.h"
#include "view_models/loaded.h"

#include <functional>

class ProposalPageController : public OnboardingWalkerPageController {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // The walker's progress once a load ended; before that the strip reads its own.
    Q_PROPERTY(bool progressKnown READ progressKnown NOTIFY changed)
    Q_PROPERTY(int progressCompleted READ progressCompleted NOTIFY changed)
    Q_PROPERTY(int progressTotal READ progressTotal NOTIFY changed)
public:
    ~ProposalPageController() override;

    bool loading() const { return m_loading; }
    bool hasLoadError() const { return m_loadError.has_value(); }
    QString errorText() const { return m_loadError.value_or(QString()); }
    bool busy() const { return isBusy(Commit); }
    bool progressKnown() const { return m_handsProgress && m_progress.has_value(); }
    int progressCompleted() const { return progressKnown() ? m_progress->completed : 0; }
    int progressTotal() const { return progressKnown() ? m_progress->total : 0; }

    // Opens the page (its walker client) and loads; once.
    Q_INVOKABLE void start();
    Q_INVOKABLE void retry() { load(); }

protected:
    struct Page {
        const char* moduleId;
        const char* tag; // the log tag, "[OnboardingCompetitors]"
        // Whether a current substep of another module sends the page to the walker.
        bool leavesForOtherModules = true;
        // Whether the page hands the walker's progress to the strip.
        bool handsProgress = true;
    };
    ProposalPageController(Page page, AppServices& services, QObject* parent);

    // Reads the page's part of the state into the page, all or nothing: a failure throws before
    // anything changes and becomes the load error.
    virtual void apply(const WalkerState& state) = 0;
    // After a load that applied, once the view has been told.
    virtual void loaded() { }

    // The config of the state's current substep; an empty map when there is none.
    static Json configOf(const WalkerState& state);

    // Commits the answer to the page's module and the substep, then replaces the location with
    // the walker. Busy stays on after a success; after a failure it ends and `failed` runs
    // (while the page is open). Refused while busy: false.
    bool commit(Json answer, QString substepId, std::function<void()> failed);
    // The same with a posting of the page's own.
    bool commitWith(QCoro::Task<void> posting, std::function<void()> failed);

    enum Op { Commit };

private:
    void load();
    // Each change of the read: a load began, failed, or brought the state.
    void stateRead();

    Page m_page;
    bool m_handsProgress = true;
    bool m_loading = true;
    std::optional<QString> m_loadError;
    std::optional<WalkerProgress> m_progress;
    Loaded<WalkerState> m_state;
};
