#pragma once

// The server's two push checks of the developer diagnostics page: "/push-notification/send-test"
// and "/push-notification/verify-credentials" answer success with a small body, or a 500 when the
// backend was started with `--push-checks-fail`, so a developer sees both outcomes by hand.

class LocalBackend;

namespace local_push_checks {
// Every backend made from now on starts failing the checks (the command-line switch).
void failFromStart(bool fail);
// This backend's switch, for a test that wants the failure without a process-wide flag.
void setFailing(LocalBackend& backend, bool fail);
} // namespace local_push_checks
