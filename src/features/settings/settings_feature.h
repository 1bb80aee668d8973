#pragma once

#include "app/core.h"

// Whom the user works for and the account's settings: the team selector after sign-in, and the
// settings pages.
class SettingsFeature {
public:
    explicit SettingsFeature(Core& core);
};
