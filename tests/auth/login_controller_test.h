#pragma once

#include <QObject>

// The login page's controller against the loopback server: button enablement, what is sent,
// the failure texts, the post-sign-in hand-over and its retry, the outside-account roads,
// the account-switch prompt and the small actions.
class LoginControllerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enablement_data();
    void enablement();
    void sendsTrimmedEmailAndPasswordAsTyped();
    void emptyFieldsChecked();
    void emailFailures_data();
    void emailFailures();
    void exceptionText_data();
    void exceptionText();
    void handOverRaisesFlagBeforeSignedIn();
    void sessionUnavailable_data();
    void sessionUnavailable();
    void providerRoads_data();
    void providerRoads();
    void xAccountSwitch();
    void tapsIgnoredWhileBusy();
    void forgotPasswordKeepsFields();
    void privacyLink();
};
