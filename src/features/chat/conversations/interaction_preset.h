#pragma once

// A suggested opening of a chat: the label shown and the prompt sent or put in the composer.

#include <QString>

struct InteractionPreset {
    QString id{};
    QString label{};
    QString prompt{};
    QString icon{};
    QString description{};
};
