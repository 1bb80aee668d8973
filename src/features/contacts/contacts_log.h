#pragma once

#include <QLoggingCategory>

// The contacts pages' debug lines.
Q_DECLARE_LOGGING_CATEGORY(lcContacts)
