/*
 * Finishes at once with no token, without contacting any service.
 */
#include "services/push_token_source.h"

QCoro::Task<std::optional<QString>> DesktopPushTokenSource::token() { co_return std::nullopt; }
