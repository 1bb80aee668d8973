#pragma once

// The user's connected social accounts: the account page with its profile and posts, whose
// comments are moderated in place.

#include "app/core.h"

#include <memory>

class SMAccountService;

class SocialFeature {
public:
    explicit SocialFeature(Core& core);
    ~SocialFeature();
    SocialFeature(const SocialFeature&) = delete;
    SocialFeature& operator=(const SocialFeature&) = delete;

    SMAccountService& accounts() { return *m_accounts; }

private:
    std::unique_ptr<SMAccountService> m_accounts;
};
