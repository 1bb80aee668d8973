/*
 * Defines the logging category once for every includer of the header.
 */
#include "features/contacts/contacts_log.h"

Q_LOGGING_CATEGORY(lcContacts, "morvane.contacts")
