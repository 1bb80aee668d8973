#pragma once

#include "app/core.h"

#include <QMetaObject>

#include <memory>

class AdsViewModel;

// The ads area: the one ads view model that every ads page and dialog reads, kept for the
// application's life and emptied on sign-out and team switch, and the ads pages.
class AdsFeature {
public:
    explicit AdsFeature(Core& core);
    ~AdsFeature();
    AdsFeature(const AdsFeature&) = delete;
    AdsFeature& operator=(const AdsFeature&) = delete;

    AdsViewModel& ads() { return *m_ads; }

private:
    std::unique_ptr<AdsViewModel> m_ads;
    QList<QMetaObject::Connection> m_connections;
};
