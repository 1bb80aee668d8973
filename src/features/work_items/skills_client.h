#pragma once

// The client of the assistant's skills catalogue: list the skills and switch one on or off.
// Both calls log one "[SkillsClient] " debug line for any failure and raise it again. Made once
// by the work items over the shared HTTP client.

#include "features/work_items/skill_catalog_item.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class DioClient;

class SkillsClient {
public:
    explicit SkillsClient(DioClient& http)
        : m_http(http)
    {
    }

    // GET "/skills". A reply counts when its "success" is true, its "status" "success" or "ok",
    // or it has a non-null "data"; the payload is "data" when present, else the whole body, and
    // a payload that is not a list gives none. The body must be a map (or empty), every element
    // a map and every field of its kind, else the call fails.
    QCoro::Task<QList<SkillCatalogItem>> list();
    // PATCH "/skills/<key>" with exactly {"isEnabled": enabled}: the skill of the reply's data
    // map, else the failure "Empty response from PATCH /skills/<key>".
    QCoro::Task<SkillCatalogItem> setEnabled(QString key, bool enabled);

private:
    DioClient& m_http;
};
