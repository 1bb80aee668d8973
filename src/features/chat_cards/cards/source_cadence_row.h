#pragma once

// One committed source of a strategy draft and how often it is checked. A pick is saved on the
// server at once (PATCH of the input stream); the cadence the server applied replaces the pick,
// with its note when it changed it. A failed save puts the earlier cadence back and says so.
//
// The row saves through the input-stream repository over the shared client and tells of a failure
// through the toast queue, both handed in by the strategy draft card that makes it.

#include "features/chat_cards/cards/input_stream_repository.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ToastQueue;

class SourceCadenceRowState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its strategy draft card")
    Q_PROPERTY(QString streamId READ streamId WRITE setStreamId NOTIFY streamIdChanged)
    // The stream's own cadence; set once, when the row is made.
    Q_PROPERTY(int initialMinutes READ cadenceMinutes WRITE setInitialMinutes NOTIFY changed)
    Q_PROPERTY(int cadenceMinutes READ cadenceMinutes NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    // The server's note on the last change; empty when none.
    Q_PROPERTY(QString adjustmentMessage READ adjustmentMessage NOTIFY changed)
    // The picker's rows: { value (minutes), label, selected }.
    Q_PROPERTY(QVariantList presets READ presets NOTIFY changed)
public:
    SourceCadenceRowState(InputStreamRepository streams, ToastQueue& toasts, QObject* parent = nullptr);
    ~SourceCadenceRowState() override;

    QString streamId() const { return m_streamId; }
    void setStreamId(const QString& id);
    void setInitialMinutes(int minutes);
    int cadenceMinutes() const { return m_minutes; }
    QString label() const;
    bool saving() const { return m_saving; }
    QString adjustmentMessage() const { return m_adjustment.value_or(QString()); }
    QVariantList presets() const;

    Q_INVOKABLE void pick(int minutes);

Q_SIGNALS:
    void streamIdChanged();
    void changed();

private:
    InputStreamRepository m_streams;
    QPointer<ToastQueue> m_toasts;
    QString m_streamId;
    int m_minutes;
    bool m_initialSet = false;
    bool m_saving = false;
    std::optional<QString> m_adjustment;
};
