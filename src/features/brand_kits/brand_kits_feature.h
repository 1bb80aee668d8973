#pragma once

// Brand kits: the page that lists, edits, uploads to, sets as default and removes the user's
// kits. Makes the kit client once and gives the router the page with its controller.

#include "app/core.h"

#include <QCoroTask>
#include <QStringList>

#include <functional>
#include <memory>

class BrandKitRepository;

class BrandKitsFeature {
public:
    explicit BrandKitsFeature(Core& core);
    ~BrandKitsFeature();

    BrandKitRepository& repository() const { return *m_repository; }
    // The file picker the editors use (the window's open dialog by default).
    void setPicker(std::function<QCoro::Task<QStringList>(QStringList, bool)> pick) { m_pick = std::move(pick); }

private:
    std::unique_ptr<BrandKitRepository> m_repository;
    std::function<QCoro::Task<QStringList>(QStringList, bool)> m_pick;
};
