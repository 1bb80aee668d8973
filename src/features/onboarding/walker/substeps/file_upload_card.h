#pragma once

// The card of a "file-upload" substep: one file chosen through the picker (limited to the
// config's "acceptedFormats" when given), shown with its name and size; "Continue" uploads it
// through the upload service (its progress and its 25 MB cap) and then commits {"fileName",
// "size", "fileId", "fileUrl"} of the upload. The local path never leaves the machine, and a
// failed upload shows its reason and commits nothing.

#include "models/attachment.h"
#include "features/onboarding/walker/substeps/substep_cards.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class AppServices;

// The chosen file.
struct PickedFileHandle {
    QString fileName;
    QString filePath;
    qint64 size = 0;
    bool operator==(const PickedFileHandle&) const = default;
};

namespace onboarding_file_upload {
// Opens the picker for one file with the extensions (any file without them); none when it was
// closed without a choice; throws when it could not be opened.
using Picker = std::function<QCoro::Task<std::optional<PickedFileHandle>>(QStringList extensions)>;
using Uploader = std::function<QCoro::Task<Attachment>(Attachment, std::function<void(int)>)>;
// A root's seams of the card: empty ones give the window's open dialog and the root's uploader.
struct Seams {
    Picker picker;
    Uploader uploader;
};
Seams& of(AppServices& services);
// The handle of a local file (its name, path and length); none when it is no readable file.
std::optional<PickedFileHandle> handleOf(const QString& path);
} // namespace onboarding_file_upload

class FileUploadCardState : public SubstepCardState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the substep renderer registry")
    Q_PROPERTY(bool hasQuestion READ hasQuestion CONSTANT)
    // "Accepted formats: pdf, csv"; empty when there is no list or it is empty.
    Q_PROPERTY(QString formatsLine READ formatsLine CONSTANT)
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(bool uploading READ uploading NOTIFY changed)
    Q_PROPERTY(int progress READ progress NOTIFY changed)
public:
    enum class View { Empty, Picking, Chosen };
    Q_ENUM(View)

    static constexpr const char* kPickerFailed = "Could not open the file picker. Try again.";

    FileUploadCardState(SubstepDescriptor descriptor, SubstepCommit onCommit, AppServices* services,
                        QObject* parent = nullptr);

    bool hasQuestion() const { return m_hasQuestion; }
    QStringList acceptedFormats() const { return m_formats.value_or(QStringList()); }
    QString formatsLine() const;
    View view() const;
    QString fileName() const { return m_file ? m_file->fileName : QString(); }
    QString sizeText() const { return m_file ? humanSize(m_file->size) : QString(); }
    QString error() const { return m_error.value_or(QString()); }
    bool canContinue() const { return m_file.has_value() && !m_uploading; }
    bool uploading() const { return m_uploading; }
    int progress() const { return m_progress; }
    const std::optional<PickedFileHandle>& file() const { return m_file; }

    // "0 B", "1023 B", "1.0 KB", "1024.0 KB", "1.0 MB".
    static QString humanSize(qint64 bytes);

    Q_INVOKABLE void pick();
    // "Change": clears the choice without opening the picker.
    Q_INVOKABLE void clear();
    Q_INVOKABLE void proceed();
    void submit(const QVariantMap&) override { proceed(); }

Q_SIGNALS:
    void changed();

private:
    QPointer<AppServices> m_services;
    bool m_hasQuestion = false;
    std::optional<QStringList> m_formats;
    std::optional<PickedFileHandle> m_file;
    std::optional<QString> m_error;
    bool m_picking = false;
    bool m_uploading = false;
    int m_progress = 0;
};
