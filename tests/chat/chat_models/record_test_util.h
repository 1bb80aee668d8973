#pragma once

#include "support/json_literal.h"

#include <QString>
#include <QTest>
