#pragma once

#include <QString>

// The application's version and build number for display, read from the package information
// (the application object's version, "<version>+<build>" or "<version>") at each call: nothing
// is kept, so every reader sees the version the application has at that moment.
class AppVersion {
public:
    // The start-up step: says so in the log when the application has no version.
    static void initialize();
    static QString version();
    static QString buildNumber();
    // "v1.2.3 (45)", or empty while the application has no version.
    static QString displayString();
};
