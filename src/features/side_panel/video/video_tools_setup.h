#pragma once

// One run of the video-tools setup dialog: it installs the tool set through the manager (at once
// when it is installed), reports the download's size and progress, and ends exactly once, with
// true when the tools are in place and false when the user cancelled. A failure leaves it open
// with its message, to try again or cancel. Cancelling ends it at once; the download then stops
// with a cancelled error that changes nothing.

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class CancelToken;
struct VideoTools;

class VideoToolsSetup : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool working READ working NOTIFY changed)
    Q_PROPERTY(bool hasProgress READ hasProgress NOTIFY changed)
    Q_PROPERTY(double progress READ progressValue NOTIFY changed)
    Q_PROPERTY(QString bodyText READ bodyText NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorTextValue NOTIFY changed)
    Q_PROPERTY(bool closed READ closed NOTIFY changed)
public:
    static constexpr const char* kOneTime = "I need to download video tools first. It's a one-time download.";
    static constexpr const char* kUnfinished = "That didn't finish. Please try again.";

    explicit VideoToolsSetup(VideoTools& tools, QObject* parent = nullptr);
    ~VideoToolsSetup() override;

    bool working() const { return !m_closed && !m_error; }
    bool hasProgress() const { return m_progress.has_value(); }
    double progressValue() const { return m_progress.value_or(0.0); }
    const std::optional<QString>& sizeText() const { return m_sizeText; }
    QString bodyText() const;
    QString errorTextValue() const { return m_error.value_or(QString()); }
    bool closed() const { return m_closed; }

    // "about N MB" of a byte count, halves away from zero.
    static QString sizeTextOf(qint64 bytes);

    // Starts (or, after a failure, retries) the installation.
    Q_INVOKABLE void start();
    // Ends with false unless it ended already.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void changed();
    // Once per run of the dialog.
    void finished(bool installed);

private:
    void close(bool installed);

    VideoTools& m_tools;
    std::shared_ptr<CancelToken> m_token;
    std::optional<double> m_progress;
    std::optional<QString> m_sizeText;
    std::optional<QString> m_error;
    bool m_closed = false;
    quint64 m_run = 0;
};
