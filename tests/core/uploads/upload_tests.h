/*
 * Declares two Qt Test classes, in which a slot ending in _data supplies the rows for the slot of
 * the same name.
 */
#pragma once

#include "support/test_env.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

class FileUploadServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    QTemporaryDir files;
private Q_SLOTS:
    /* Qt Test calls this before each test function and data row, and cleanup after it, while files
       lasts as long as the object. */
    void init();
    void cleanup();
    void refusedBeforeAnyRequest_data();
    void refusedBeforeAnyRequest();
    void formCarriesTheFileAndItsType();
    void replyShapes_data();
    void replyShapes();
    void progressPercent_data();
    void progressPercent();
};

class ImageCompressionTest : public QObject {
    Q_OBJECT
    QTemporaryDir files;
private Q_SLOTS:
    void compress_data();
    void compress();
    void storedOrientationIsBakedIn();
    void jpgFileName_data();
    void jpgFileName();
    void attachmentCopy_data();
    void attachmentCopy();
};
