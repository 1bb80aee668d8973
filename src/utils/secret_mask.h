#pragma once

#include <QString>

namespace secret_mask {

// What the diagnostics pages show and copy of the access token: twelve bullets, then the
// token's last four characters, enough to tell two tokens apart and never enough to use one.
// A token of four characters or fewer gives the bullets alone, so that no token is ever given
// whole; an empty token gives an empty text.
QString maskedToken(const QString& token);

} // namespace secret_mask
