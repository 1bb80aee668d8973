#pragma once

// The input streams behind the demo user's connections, as the connections area keeps them: the
// one PATCH of a stream (the input streams area's) hands the connection settings page's save here.

#include "backend_area.h"

#include <optional>

// The reply to a PATCH whose body holds the five settings keys; none for any other body.
std::optional<loopback::Reply> patchConnectionStreamSettings(const BackendArea::Call& call);
