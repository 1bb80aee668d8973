#pragma once

// The developer's local backend started in-process on free ports for a test, with the
// client's base URLs of the chosen services pointed at it. Tests that use it link the
// backend's endpoints themselves (LIBS local_backend_endpoints), since the endpoint files
// register by static objects a library would let the linker drop.

#include <QString>
#include <QStringList>

#include <memory>

class LocalBackend;
class TestEnv;

class DioClient;

class LocalBackendRig {
public:
    LocalBackendRig();
    ~LocalBackendRig();
    LocalBackendRig(const LocalBackendRig&) = delete;
    LocalBackendRig& operator=(const LocalBackendRig&) = delete;

    // Starts every service on a free port and points the client's base URLs of `services`
    // ("auth", "api", "sm", "ai") at them; false when a port could not be taken.
    [[nodiscard]] bool start(const QStringList& services);
    // The given HTTP client sent to the backend's base addresses without making it again: what a
    // test does whose feature's clients hold the client it was made over.
    void pointClient(DioClient& http);
    // A local access token, good for an hour on the test's clock, in the test's credentials:
    // what the backend's chat and review endpoints accept.
    void storeToken(TestEnv& env);
    // start, the root's client pointed at the backend and storeToken: what a test of a signed-in
    // client against the backend starts from.
    [[nodiscard]] bool startSignedIn(TestEnv& env, const QStringList& services);

    // "http://127.0.0.1:<port>" of a started service.
    QString origin(const QString& service) const;
    LocalBackend& backend() { return *m_backend; }

private:
    std::unique_ptr<LocalBackend> m_backend;
};
