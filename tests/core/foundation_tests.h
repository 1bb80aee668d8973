/*
 * Declares six Qt Test classes, each a QObject whose private slots are its test cases. Qt Test
 * finds the slots through the meta-object and runs them in the order declared here. A slot whose
 * name ends in _data is no case of its own: it runs first and fills a table, and the slot of the
 * same name without the suffix then runs once per row.
 */
#pragma once

// Declared apart from their bodies: the bodies hold JSON literals that the meta-object compiler
// would misread.

#include <QObject>

class PreferenceAndCredentialTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedRoundTrips();
    void credentialFailures();
};

class DataCacheTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void freshnessAtTheBoundary_data();
    void freshnessAtTheBoundary();
    void forceRefreshAndFailures();
    void clearing();
    void refreshStartedBeforeAClearWritesNothing();
    void listItemByItem_data();
    void listItemByItem();
};

class FileLoggerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linesInCallOrder();
    void nestedRootKeepsItsOwnLog();
    void nestedEnvPutsBackTheOuterBaseUrls();
    void uploadPaths();
    void uploadFailureKeepsEveryLine();
};

class PaginationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void replyShapes_data();
    void replyShapes();
    void wrongKindsFail();
    void writesHasNext();
};

class ErrorTranslationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void table_data();
    void table();
    void notAnHttpFailure();
};

class ConfigAndEnumsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void environments();
    void brand();
    void wireEnums();
    void connectivityStates();
};
