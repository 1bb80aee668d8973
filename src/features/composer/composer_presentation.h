#pragma once

// What the composer shows for a mode, the page's capabilities and the window width: which bar
// (or the assistant's status row in its place), where the mode toggle goes, and the hint and
// disclaimer worded for the mode. The composer keeps no state of its own; every host hands it
// these inputs and rebuilds it when one changes.

#include "state/composer_capabilities.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The assistant's status row shown in place of the bar when it drafts a reply.
enum class AiStatusRowState { idle, drafting };

struct ComposerInputs {
    double windowWidth = 0;
    ComposerMode mode = ComposerMode::youPlusAiRefine;
    ComposerCapabilitiesPtr capabilities{}; // none: no literal binding
    QString hintText{};
    bool showDisclaimer = true;
    bool embedModeToggle = false;
    AiStatusRowState aiStatus = AiStatusRowState::idle;
};

struct ComposerLayout {
    bool wide = false;
    bool statusRow = false;       // the status row stands in place of any bar
    bool homeBar = false;         // the narrow bar; else the wide bar (unless the status row)
    bool toggleInside = false;    // the mode toggle sits inside the narrow bar
    bool toggleBelow = false;     // the mode toggle sits below the bar
    bool composerDisclaimer = false; // the composer draws the disclaimer line itself
    bool barDisclaimer = false;   // the narrow bar draws it
    QString hint{};
    QString disclaimer{};
    QString statusText{};
    QString statusDetail{}; // recipient · channel

    static ComposerLayout decide(const ComposerInputs& inputs);
    static QString hintFor(ComposerMode mode, const ComposerCapabilities& capabilities, const QString& hostHint);
    static QString disclaimerFor(ComposerMode mode, const ComposerCapabilities& capabilities);
};

// The composer's inputs and layout for QML. The host sets the inputs; the view reads the rest.
class ComposerPresentation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composer's host")
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    Q_PROPERTY(int mode READ modeValue NOTIFY changed)
    Q_PROPERTY(bool wide READ wide NOTIFY changed)
    Q_PROPERTY(bool statusRow READ statusRow NOTIFY changed)
    Q_PROPERTY(bool homeBar READ homeBar NOTIFY changed)
    Q_PROPERTY(bool toggleInside READ toggleInside NOTIFY changed)
    Q_PROPERTY(bool toggleBelow READ toggleBelow NOTIFY changed)
    Q_PROPERTY(bool composerDisclaimer READ composerDisclaimer NOTIFY changed)
    Q_PROPERTY(bool barDisclaimer READ barDisclaimer NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString disclaimer READ disclaimer NOTIFY changed)
    Q_PROPERTY(bool drafting READ drafting NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString statusDetail READ statusDetail NOTIFY changed)
    // "You" with a literal binding: literal sends carry no attachments.
    Q_PROPERTY(bool literalYou READ literalYou NOTIFY changed)
public:
    explicit ComposerPresentation(QObject* parent = nullptr);

    void setInputs(ComposerInputs inputs);
    const ComposerInputs& inputs() const { return m_inputs; }
    const ComposerLayout& layout() const { return m_layout; }

    double windowWidth() const { return m_inputs.windowWidth; }
    void setWindowWidth(double width);
    int modeValue() const { return static_cast<int>(m_inputs.mode); }
    bool wide() const { return m_layout.wide; }
    bool statusRow() const { return m_layout.statusRow; }
    bool homeBar() const { return m_layout.homeBar; }
    bool toggleInside() const { return m_layout.toggleInside; }
    bool toggleBelow() const { return m_layout.toggleBelow; }
    bool composerDisclaimer() const { return m_layout.composerDisclaimer; }
    bool barDisclaimer() const { return m_layout.barDisclaimer; }
    QString hint() const { return m_layout.hint; }
    QString disclaimer() const { return m_layout.disclaimer; }
    bool drafting() const { return m_inputs.aiStatus == AiStatusRowState::drafting; }
    QString statusText() const { return m_layout.statusText; }
    QString statusDetail() const { return m_layout.statusDetail; }
    bool literalYou() const;

    // The toggle's labels in order: "You", "You + AI", "AI".
    Q_INVOKABLE static QStringList modeLabels();

Q_SIGNALS:
    void changed();

private:
    ComposerInputs m_inputs;
    ComposerLayout m_layout;
};
