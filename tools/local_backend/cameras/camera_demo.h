#pragma once

// The camera demo's switches of the local backend: a demo user whose own workspace has the
// poultry layout (and whose teams' leaders have the restaurant and retail layouts), and a
// retail camera that answers too late rather than with a 503.

namespace local_cameras {
bool poultryWorkspace();
void setPoultryWorkspace(bool on);
bool slowRetailCamera();
void setSlowRetailCamera(bool on);
} // namespace local_cameras
