#pragma once

// The subjects the assistant watches: the page "/subjects", reached from a strategy's scope rows
// and from links in the assistant's replies.

#include "app/core.h"

#include <QString>
#include <QUrl>

class SubjectsFeature {
public:
    explicit SubjectsFeature(Core& core);
    SubjectsFeature(const SubjectsFeature&) = delete;
    SubjectsFeature& operator=(const SubjectsFeature&) = delete;

    // qrc:/qt/qml/Morvane/Subjects/<file>
    static QUrl page(const QString& file);
};
