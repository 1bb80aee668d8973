#pragma once

// The first rules of a leader's decisions as the profile pages preview them: id, status and
// priority labels ("Urgent" for a critical one), whether it is active, and its description,
// condition and action lines.

#include "models/decision.h"

#include <QList>
#include <QVariantList>

QVariantList decisionPreviewRows(const QList<Decision>& decisions, qsizetype count);
