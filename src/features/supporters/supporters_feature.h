#pragma once

// Supporters: the leader's card, the public join and link pages, and the leader's supporters.
// Makes the resource client once and gives the router the pages with their controllers.

#include "app/core.h"

#include <memory>

class SupporterRepository;
class SupporterService;
class MediaShareSink;

class SupportersFeature {
public:
    explicit SupportersFeature(Core& core);
    ~SupportersFeature();

    SupporterRepository& repository() const { return *m_repository; }
    // Where the card page shares its QR file (the save dialog of the window by default).
    void setShareSink(std::shared_ptr<MediaShareSink> sink) { m_share = std::move(sink); }
    // The private folder the QR file is written to.
    void setShareFolder(QString folder) { m_folder = std::move(folder); }

private:
    Core& m_core;
    std::unique_ptr<SupporterRepository> m_repository;
    std::unique_ptr<SupporterService> m_service;
    std::shared_ptr<MediaShareSink> m_share;
    QString m_folder;
};
