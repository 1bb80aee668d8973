#pragma once

#include "support/json_literal.h"

#include <QDateTime>
#include <QString>
#include <QTest>

// The time a record read in these tests is given as its reader's now.
inline QDateTime readAt() { return QDateTime::fromString(QStringLiteral("2026-03-04T09:15:02.123"), Qt::ISODateWithMs); }
