#pragma once

// Behind the stub landing at "/landing/stub": what the user picked in the vertical onboarding,
// read from the provider on each change, and "Reset and start over", which forgets it and opens
// the flow choice.

#include "features/onboarding/vertical/vertical_flow_page_controller.h"

#include <QQmlEngine>
#include <QVariantList>

class StubLandingController : public VerticalFlowPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // One map per row: caption, value. Empty: "No selections recorded.".
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    static constexpr const char* kNothingPicked = "No selections recorded.";
    explicit StubLandingController(AppServices& services, QObject* parent = nullptr);

    QVariantList rows() const;

    Q_INVOKABLE void resetAndStartOver();
};
