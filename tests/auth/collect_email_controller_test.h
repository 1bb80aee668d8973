#pragma once

#include <QObject>

// The e-mail collection page's controller against the loopback server: the validator, the
// send failures, the replaced verification key, the code checks and the hand-over.
class CollectEmailControllerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void validator_data();
    void validator();
    void sendFailures_data();
    void sendFailures();
    void sendsTrimmedEmailAndState();
    void resendReplacesVerificationKey();
    void codeChecks();
    void verify_data();
    void verify();
    void backToLoginWaitsForTheSend();
};
