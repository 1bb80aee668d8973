#pragma once

// The constant records of the generic API-key wizard: its instruction rows and the one record
// that gives every text and request value of a connector that needs a single key.

#include <QList>
#include <QString>

// One numbered instruction row: its bold line and the smaller line under it.
struct ApiKeySetupStep {
    QString title;
    QString detail;
};

// The constant record of the generic API-key wizard (one key, saved on "/user-connections").
struct ApiKeyConnectorSpec {
    QString title;
    QString provider;
    QString purpose;
    QString instructionsTitle;
    QString instructionsIntro;
    QList<ApiKeySetupStep> steps;
    QString enterKeyTitle;
    QString enterKeySubtitle;
    QString keyLabel;
    QString keyHint;
    QString securityNote;
    QString doneTitle;
    QString doneMessage;
};
