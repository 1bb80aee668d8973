#pragma once

// Behind the flow choice at "/post-auth-choice": "Try the new flow" forgets the vertical
// onboarding's saved answers and opens the welcome page; "Use the existing flow" opens the
// route the query's "intended" names, when that is an in-app route the router knows and the
// user may open, and "/dashboard" otherwise.

#include "features/onboarding/vertical/vertical_flow_page_controller.h"

#include <QQmlEngine>
#include <QVariantMap>

class FlowChoiceController : public VerticalFlowPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // "intended": the query's value, text.
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY changed)
public:
    explicit FlowChoiceController(AppServices& services, QObject* parent = nullptr);

    QVariantMap routeArguments() const { return m_arguments; }
    void setRouteArguments(const QVariantMap& arguments);

    // Where "Use the existing flow" goes now.
    QString existingFlowRoute() const;

    Q_INVOKABLE void tryNewFlow();
    Q_INVOKABLE void useExistingFlow();

private:
    QVariantMap m_arguments;
};
