/*
 * Declares the Qt Test slots for the input bar; a slot ending in _data supplies the rows for the
 * slot of the same name without it.
 */
#pragma once

#include <QObject>

class InputBarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void sendRules_data();
    void sendRules();
    void sendButton_data();
    void sendButton();
    void keys_data();
    void keys();
    void paste_data();
    void paste();
    void fileSizeLimit_data();
    void fileSizeLimit();
    void uploadsUpdateByIdOnly();
    void madeOverItsRoot();
    void dictationThroughTheBar();
    void meterDrawsTheBarsService();
};
