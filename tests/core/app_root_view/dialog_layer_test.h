#pragma once

#include <QObject>

// The window's dialog layer: requests from outside any page queue up, are shown one at a time
// with their own view, and each answer reaches its request.
class DialogLayerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void queueShowsOneAtATime();
    void viewAnswersItsRequest();
    void windowMakesTheLayerAtItsFirstRequest();
    void saveDialogWritesTheChosenFile();
};
