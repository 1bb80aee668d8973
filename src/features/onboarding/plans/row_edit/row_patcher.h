#pragma once

// The row patch client a page lends to the row editors on it, made on the engine the page chose
// when it opened (so a simulated session's rewrites go to the simulator, never to the signed-in
// account).

#include "features/onboarding/walker/onboarding_row_patch_api.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class RowPatcher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A page makes its row patcher on its engine.")
public:
    explicit RowPatcher(std::shared_ptr<HttpEngine> engine, QObject* parent = nullptr)
        : QObject(parent)
        , m_api(std::move(engine))
    {
    }
    const OnboardingRowPatchApi& api() const { return m_api; }

private:
    OnboardingRowPatchApi m_api;
};
