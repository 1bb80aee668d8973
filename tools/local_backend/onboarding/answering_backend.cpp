// The older areas of the local backend answer without a backend at hand, yet the onboarding walk
// they call into keeps its stores in one: the backend answering on this thread, else the
// process's own.

#include "onboarding/answering_backend.h"

#include "local_backend.h"

LocalBackend& local_onboarding::answeringBackend() { return LocalBackend::answering(); }
