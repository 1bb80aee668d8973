#pragma once

#include <QObject>

// The login page in the real window: it renders in both themes (the pictures start-up reads
// ahead are the ones it shows), the whole provider row in
// view (the screenshots are saved next to the kit gallery's), and its fields and button
// follow the controller, its account dialogs open when the controller asks for them (each is made
// only then); no test prints a warning.
class LoginScreenshotTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void rendersBothThemes_data();
    void rendersBothThemes();
    void typingEnablesTheButton();
    void accountNotFoundDialogOpens();
    void accountSwitchDialogAnswers();
    void collectEmailPageRenders();
};
