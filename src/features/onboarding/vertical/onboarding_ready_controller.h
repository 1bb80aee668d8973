#pragma once

// Behind the ready page at "/onboarding/vertical/ready": the hand-off the provider's state asks
// for (the walker for an individual politician, the stub landing otherwise), its texts, the
// button (complete, then for the walker the introduction marked complete, a failure of which is
// ignored, then the hand-off's route while the page still shows) and the back arrow (one answer
// back, then the flow).

#include "features/onboarding/vertical/vertical_flow_page_controller.h"

#include <QQmlEngine>

class OnboardingReadyController : public VerticalFlowPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool walkerHandoff READ walkerHandoff NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY changed)
    // While the button's step runs; the button is disabled then.
    Q_PROPERTY(bool starting READ starting NOTIFY changed)
public:
    explicit OnboardingReadyController(AppServices& services, QObject* parent = nullptr);

    bool walkerHandoff() const;
    QString title() const;
    QString body() const;
    QString buttonLabel() const;
    bool starting() const { return m_starting; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void back();

private:
    bool m_starting = false;
};
