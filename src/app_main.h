#pragma once

#include "app/app_services.h"

#include <memory>

class CredentialStore;
class PreferenceStore;
class QQuickWindow;

// The client inside an application object that already exists: the composition root, the
// router, the QML engine and the start-up sequence that shows the window first and then
// restores the session. The outside world (credentials, preferences, the browser sign-in) is
// the caller's, handed in as the root's seams.
class ClientApp {
public:
    // Builds the composition root over the seams.
    explicit ClientApp(AppServices::Seams seams = {});
    // Runs over a root that the caller built and keeps (a test's).
    explicit ClientApp(AppServices& services);
    ~ClientApp();
    ClientApp(const ClientApp&) = delete;
    ClientApp& operator=(const ClientApp&) = delete;

    // Sends the process's credential store its first call: the keyring's probe and, when a
    // kept session is to be restored, the read-ahead of its entries. start() does it too; a
    // caller may do it before making the client, so that the keyring works meanwhile.
    static void prepareCredentials(CredentialStore& store, const PreferenceStore& preferences);
    // Keeps the characters the home's first frame drew in this file, from which the next start
    // that restores a session makes those glyphs ready while it waits (without one, nothing is
    // kept or read). Before start().
    void keepShownTextIn(const QString& path);
    // Runs the start-up sequence from the next turn of the event loop.
    void start();
    // The main window once the window step made it; null before, or when it failed.
    QQuickWindow* window() const;
    // The start-up sequence has run the root component.
    bool running() const;
    AppServices& services() const;

private:
    void setUp();
    struct Parts;
    std::unique_ptr<Parts> m;
};

// The common start-up of every branded entry.
int morvaneMain(int argc, char** argv);
