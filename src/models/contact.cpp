#include "models/contact.h"

#include "utils/json_read.h"

Contact Contact::fromJson(const Json& json)
{
    namespace jx = json::exact;
    Contact c;
    if (const Json* id = jx::at(json, "id")) c.id = json::toText(*id);
    c.name = jx::requiredText(json, "name");
    c.description = jx::text(json, "description");
    c.email = jx::optText(json, "email");
    c.phone = jx::optText(json, "phone");
    c.organization = jx::optText(json, "organization");
    c.title = jx::optText(json, "title");
    return c;
}
