#pragma once

#include <QObject>

// The login page in the real window: it renders in both themes without a QML warning (the
// screenshots are saved next to the kit gallery's), and its fields and button follow the
// controller.
class LoginScreenshotTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rendersBothThemes_data();
    void rendersBothThemes();
    void typingEnablesTheButton();
    void collectEmailPageRenders();
};
