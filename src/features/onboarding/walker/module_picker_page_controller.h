#pragma once

// Behind the module picker page ("/onboarding/module-picker"): holds the picker card over the
// fixed descriptor and posts what it commits to the same walker the card was loaded from (the
// simulated one while the onboarding lab runs one, so a simulated walk moves on and no real
// account is changed). While the post runs the card takes no input and a second commit does
// nothing; success replaces the page by the walker, failure keeps the user's ticks and says so.

#include "features/onboarding/walker/onboarding_walker_api.h"
#include "features/onboarding/walker/chrome/onboarding_progress_strip_controller.h"
#include "features/onboarding/walker/chrome/onboarding_skip_controller.h"
#include "app/app_services.h"
#include "features/onboarding/walker/substeps/module_picker_card.h"

#include <QObject>

#include <memory>

class ModulePickerPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // The setup progress strip under the frame's top bar.
    Q_PROPERTY(OnboardingProgressStripController* progressStrip READ progressStrip CONSTANT)
    // The frame's options menu (skip, don't show again, finished).
    Q_PROPERTY(OnboardingSkipController* skipOptions READ skipOptions CONSTANT)
    Q_PROPERTY(ModulePickerCardState* card READ card CONSTANT)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
public:
    static constexpr const char* kSaveFailed = "Couldn't save your selections. Please try again.";

    explicit ModulePickerPageController(AppServices& services, QObject* parent = nullptr);
    ~ModulePickerPageController() override;


    ModulePickerCardState* card() const { return m_card.get(); }
    bool submitting() const { return m_submitting; }

    // The card's load; the page calls it once it is shown.
    Q_INVOKABLE void start();
    // What the card commits.
    void commit(SubstepResult result);

    static SubstepDescriptor descriptor();

Q_SIGNALS:
    void submittingChanged();

private:
    AppServices& m_services;
    std::unique_ptr<OnboardingWalkerApi> m_api;
    std::unique_ptr<ModulePickerCardState> m_card;
    bool m_submitting = false;

public:
    OnboardingSkipController* skipOptions() const { return m_skipOptions; }
    OnboardingProgressStripController* progressStrip() const { return m_progressStrip; }

private:
    OnboardingSkipController* m_skipOptions = nullptr;
    OnboardingProgressStripController* m_progressStrip = nullptr;
};
