#include "services/team_context_access.h"

namespace {
TeamContextAccess* g_current = nullptr;
}

TeamContextAccess* TeamContextAccess::current() { return g_current; }

void TeamContextAccess::setCurrent(TeamContextAccess* context) { g_current = context; }
