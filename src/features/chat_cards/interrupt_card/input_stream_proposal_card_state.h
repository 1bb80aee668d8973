#pragma once

// What the person has done to one drafted input stream: name, source and, for polled streams,
// the cadence, and whether the card is in edit mode. Made once per card and kept for its life.
// The read view and the approval both come from editedSpec().

#include "models/proposals/input_stream_spec.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class InputStreamProposalCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the interrupt card")
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString source READ source NOTIFY changed)
    Q_PROPERTY(QString cadenceText READ cadenceText NOTIFY changed)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY changed)
    Q_PROPERTY(QString notice READ notice CONSTANT)
    Q_PROPERTY(QString providerLabel READ providerLabel CONSTANT)
    Q_PROPERTY(QString sourceNoun READ sourceNoun CONSTANT)
    Q_PROPERTY(QString kindText READ kindText NOTIFY changed)
    Q_PROPERTY(bool polled READ polled CONSTANT)
    Q_PROPERTY(bool webhook READ webhook CONSTANT)
    Q_PROPERTY(QString aggregationText READ aggregationText CONSTANT)
    Q_PROPERTY(bool showsSubject READ showsSubject CONSTANT)
    Q_PROPERTY(QString cadenceError READ cadenceError NOTIFY changed)
    Q_PROPERTY(bool valid READ valid NOTIFY changed)
public:
    InputStreamProposalCardState(InputStreamSpec spec, InputStreamProposalDisposition disposition,
                                 std::optional<QString> existingStreamName, QObject* parent = nullptr);

    bool editing() const { return m_editing; }
    QString name() const { return m_name; }
    QString source() const { return m_source; }
    QString cadenceText() const { return m_cadence; }
    QString heading() const;
    QString heroTitle() const { return m_name.trimmed(); }
    QString notice() const;
    QString providerLabel() const { return m_drafted.provider.label(); }
    QString sourceNoun() const { return m_drafted.provider.sourceNoun(); }
    // How the stream is read, with the cadence as it will be sent.
    QString kindText() const;
    bool polled() const { return m_drafted.kind == InputStreamKind::poll; }
    bool webhook() const { return m_drafted.kind == InputStreamKind::webhook; }
    QString aggregationText() const;
    // "What it tracks" shows only for a stream not yet tied to a subject.
    bool showsSubject() const { return !m_drafted.subjectId || m_drafted.subjectId->isEmpty(); }
    // Set while a polled stream's cadence field holds text that is no whole number.
    QString cadenceError() const;
    bool valid() const { return cadenceError().isEmpty(); }

    Q_INVOKABLE void toggleEditing();
    Q_INVOKABLE void setName(const QString& text);
    Q_INVOKABLE void setSource(const QString& text);
    Q_INVOKABLE void setCadenceText(const QString& text);

    // The stream as the person left it: name and source trimmed; for a polled stream the typed
    // cadence, none when the field was cleared, the draft's while the text is unreadable
    // (valid() is false then). Every other field as drafted.
    InputStreamSpec editedSpec() const;

Q_SIGNALS:
    void changed();

private:
    InputStreamSpec m_drafted;
    InputStreamProposalDisposition m_disposition;
    std::optional<QString> m_existingStreamName;
    bool m_editing = false;
    QString m_name;
    QString m_source;
    QString m_cadence;
};
