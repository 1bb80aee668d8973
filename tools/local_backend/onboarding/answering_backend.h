#pragma once

class LocalBackend;

namespace local_onboarding {
// The backend answering the request on this thread, or the process's shared one for a caller
// outside any: where the walk's functions that the older areas call find its stores.
LocalBackend& answeringBackend();
} // namespace local_onboarding
