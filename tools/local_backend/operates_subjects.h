#pragma once

#include <QStringList>

// The subjects the demo user operates (operates_subjects_endpoints.cpp).
namespace local_operates {
// Each subject added since the backend started (or the last reset), as its stored JSON, in order.
QStringList added();
// The compact body of every addition asked for, refused ones too, in arrival order.
QStringList additionBodies();
// Removes a subject the user operates; false when there is none of the id.
bool remove(const QString& id);
void reset();
} // namespace local_operates
