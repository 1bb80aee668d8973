#pragma once

// One ready-made follow-up plan of the library as its list shows it. Texts take the text form
// of any present value; "stepCount" must be a number or null (cut toward zero; a number written
// as text throws json::TypeError); "imported" is true only for the boolean true.

#include "utils/json_fwd.h"

#include <QMetaType>
#include <QString>

struct FollowUpPlanLibraryEntry {
    QString tag; // the plan's key; its page's route and the import request carry it
    QString title;
    QString summary;
    QString category;
    int stepCount = 0;
    bool imported = false;

    static FollowUpPlanLibraryEntry fromJson(const Json& json);
    // The same entry marked imported.
    FollowUpPlanLibraryEntry copyWith() const;
    bool operator==(const FollowUpPlanLibraryEntry&) const = default;
};

// The library read page takes the entry its card was opened from as the route's extra.
Q_DECLARE_METATYPE(FollowUpPlanLibraryEntry)
