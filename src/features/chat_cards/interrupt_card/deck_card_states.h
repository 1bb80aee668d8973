#pragma once

// The states of the three document cards: a new slide deck (theme, watermark and shape are
// chosen live), one change to an existing deck (its slide position can be corrected) and a
// set of chapter changes to a manuscript (read only).

#include "features/chat/chat_payloads/presentation_manuscript_payloads.h"
#include "utils/json.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class PresentationProposalCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the interrupt card")
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY changed)
    Q_PROPERTY(QStringList slideLines READ slideLines NOTIFY changed)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(QVariantList themeOptions READ themeOptions CONSTANT)
    Q_PROPERTY(bool watermark READ watermark NOTIFY changed)
    Q_PROPERTY(QString watermarkLabel READ watermarkLabel NOTIFY changed)
    Q_PROPERTY(bool usesPreset READ usesPreset NOTIFY changed)
    Q_PROPERTY(QString shapeHelpLine READ shapeHelpLine NOTIFY changed)
    Q_PROPERTY(QString aspectRatio READ aspectRatio NOTIFY changed)
    Q_PROPERTY(QVariantList aspectRatioOptions READ aspectRatioOptions CONSTANT)
    Q_PROPERTY(QString presetId READ presetId NOTIFY changed)
    Q_PROPERTY(QVariantList presetOptions READ presetOptions CONSTANT)
    Q_PROPERTY(bool valid READ valid CONSTANT)
public:
    PresentationProposalCardState(PresentationProposalSpecV1 spec, QString heading, QObject* parent = nullptr);

    QString heading() const { return m_heading; }
    QString heroTitle() const { return m_edited.title; }
    QStringList slideLines() const;
    QString theme() const { return m_edited.theme.wire(); }
    QVariantList themeOptions() const;
    bool watermark() const { return m_edited.watermark; }
    QString watermarkLabel() const;
    bool usesPreset() const { return m_edited.placementPreset.has_value(); }
    QString shapeHelpLine() const;
    QString aspectRatio() const { return m_edited.aspectRatio.wire(); }
    QVariantList aspectRatioOptions() const;
    // The current preset's id; empty for one outside the table, so the select shows "Select".
    QString presetId() const;
    QVariantList presetOptions() const;
    bool valid() const { return true; }

    Q_INVOKABLE void setTheme(const QString& wire);
    Q_INVOKABLE void setWatermark(bool on);
    Q_INVOKABLE void setAspectRatio(const QString& wire);
    Q_INVOKABLE void setPreset(const QString& id);

    PresentationProposalSpecV1 composeEditedSpec() const { return m_edited; }

    // "Slide 3 — Why now": the heading (or "Slide N + 1"), then the first bullet or the subheading.
    static QString summaryLine(int position, const PresentationProposalSlideV1& slide);

Q_SIGNALS:
    void changed();

private:
    void replace(PresentationProposalSpecV1 spec);
    PresentationProposalSpecV1 m_edited;
    QString m_heading;
};

class PresentationEditProposalCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the interrupt card")
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString heroTitle READ heroTitle CONSTANT)
    Q_PROPERTY(QString changeDescription READ changeDescription NOTIFY changed)
    Q_PROPERTY(QString positionKey READ positionKey CONSTANT)
    Q_PROPERTY(QString positionLabel READ positionLabel CONSTANT)
    Q_PROPERTY(QString positionHelpLine READ positionHelpLine CONSTANT)
    Q_PROPERTY(QString positionHint READ positionHint CONSTANT)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(QString positionError READ positionError NOTIFY changed)
    Q_PROPERTY(bool valid READ valid NOTIFY changed)
public:
    // raw: the payload object as it came, every field of which Approve sends back.
    PresentationEditProposalCardState(PresentationEditProposalPayloadV1 payload, Json raw, QString heading,
                                      QObject* parent = nullptr);

    QString heading() const { return m_heading; }
    QString heroTitle() const;
    QString changeDescription() const;
    QString positionKey() const;
    QString positionLabel() const;
    QString positionHelpLine() const;
    QString positionHint() const;
    QString positionText() const;
    // Set while a replace or a remove names no slide: there is nothing it could act on.
    QString positionError() const;
    bool valid() const { return positionError().isEmpty(); }

    Q_INVOKABLE void setPositionText(const QString& text);

    PresentationEditProposalPayloadV1 composeEditedSpec() const;
    // "artifactId", "operation" and the person's slide positions (an absent one as null), then
    // every other field of the payload as it came.
    Json composeEditedJson() const;

    // One-based text to zero-based index: blank, 0 or no number gives nothing.
    static std::optional<int> parsePosition(const QString& text);

Q_SIGNALS:
    void changed();

private:
    bool editsTarget() const { return m_payload.operation == PresentationEditOperation::reorder; }
    PresentationEditProposalPayloadV1 m_payload;
    Json m_raw;
    QString m_heading;
    std::optional<int> m_slideIndex;
    std::optional<int> m_toIndex;
    QString m_slideIndexText;
    QString m_toIndexText;
};

class ManuscriptEditProposalCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the interrupt card")
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString reasoning READ reasoning CONSTANT)
    Q_PROPERTY(QString changesLabel READ changesLabel CONSTANT)
    // { operation, icon, summary, body, hasPreview } per change, in payload order (icon: the
    // kit icon for its operation).
    Q_PROPERTY(QVariantList changes READ changes CONSTANT)
    Q_PROPERTY(bool valid READ valid CONSTANT)
public:
    ManuscriptEditProposalCardState(ManuscriptEditProposalPayloadV1 payload, Json raw, QObject* parent = nullptr);

    QString heading() const;
    QString reasoning() const { return m_payload.summary.value_or(QString()).trimmed(); }
    QString changesLabel() const;
    QVariantList changes() const;
    bool valid() const { return true; }
    const Json& raw() const { return m_raw; }

Q_SIGNALS:
    void changed();

private:
    ManuscriptEditProposalPayloadV1 m_payload;
    Json m_raw;
};
