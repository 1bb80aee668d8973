#pragma once

#include <QString>

// The application's version and build number for display, read once from the package
// information (the application object's version, "<version>+<build>" or "<version>").
class AppVersion {
public:
    static void initialize();
    static QString version();
    static QString buildNumber();
    // "v1.2.3 (45)", or empty before initialize.
    static QString displayString();
    static void resetForTests();
};
