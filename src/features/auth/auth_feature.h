#pragma once

// The sign-in and session pages: the login page with its forgot-password view, the page that
// completes an outside sign-in with an e-mail code, the reset link's page, the contact page (its
// form is the settings' contact page too), the team selector gate and the workspace switch.
// Gives the router the pages with their controllers; the session itself (the sign-in service,
// its state and the stored tokens) is the core's.

#include "app/core.h"

#include <QUrl>

class AuthFeature {
public:
    explicit AuthFeature(Core& core);

private:
    static QUrl page(const char* file);
};
