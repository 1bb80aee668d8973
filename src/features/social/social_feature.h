#pragma once

// The user's connected social accounts: the account page with its profile and posts, whose
// comments are moderated in place.

#include "app/core.h"

#include <QString>
#include <QVariantMap>

#include <memory>

class Router;
class SMAccountService;

class SocialFeature {
public:
    explicit SocialFeature(Core& core);
    ~SocialFeature();
    SocialFeature(const SocialFeature&) = delete;
    SocialFeature& operator=(const SocialFeature&) = delete;

    SMAccountService& accounts() { return *m_accounts; }
    // Pushes the tracked page of a Facebook or Instagram tracker ("facebook", "instagram") over
    // the shell, with its record as the tracking service sent it.
    static void openTrackedPage(Router& router, const QString& type, const QVariantMap& record);

private:
    std::unique_ptr<SMAccountService> m_accounts;
};
