#pragma once

// The side panel's frame as its view reads it: made by its panel controller, it listens to it
// and, after the frame of each notification, syncs the view mode and publishes what the frame
// draws (state, banners, placeholder, the body's component, the header's items). The header
// and the body share its view mode.
//
// The body of each artifact kind and the kind's own header actions come from the tables in
// artifact_panel_views.cpp: a new view is one row there.
//
// The frame makes the models the views act through: the header's controls (for as long as the
// frame lives, told after each rebuild which record they stand for), and the model of each body
// and kind action it has the view load (deleted once that view has gone).

#include "features/side_panel/content/panel_frame_rules.h"
#include "features/side_panel/content/publish_action.h"
#include "features/side_panel/grids/convert_action.h"
#include "features/side_panel/panel/artifact_view_mode.h"
#include "features/side_panel/panel/panel_copy_action.h"
#include "features/side_panel/panel/panel_header_actions.h"
#include "features/side_panel/panel/panel_header_bar.h"
#include "features/side_panel/panel/panel_view_deps.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <QtQml/qqmlregistration.h>

class ArtifactPanelController;
class FrameScheduler;

class ArtifactPanelFrame : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its panel controller")
    Q_PROPERTY(QObject* panel READ panelObject CONSTANT)
    Q_PROPERTY(ArtifactViewMode::Value viewMode READ viewMode WRITE setViewMode NOTIFY viewModeChanged)
    // The mode's holder, shared by the header's toggle and the body.
    Q_PROPERTY(ArtifactViewModeController* viewModeController READ viewModeController CONSTANT)
    // Which header items show and which are enabled.
    Q_PROPERTY(ArtifactPanelHeaderBar* header READ header CONSTANT)
    Q_PROPERTY(State state READ state NOTIFY rebuilt)
    Q_PROPERTY(Banner banner READ banner NOTIFY rebuilt)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY rebuilt)
    Q_PROPERTY(QString errorBanner READ errorBanner NOTIFY rebuilt)
    Q_PROPERTY(QString placeholderText READ placeholderText NOTIFY rebuilt)
    // The placeholder bar's title while loading or failed.
    Q_PROPERTY(QString placeholderTitle READ placeholderTitle NOTIFY rebuilt)
    // Of the open artifact.
    Q_PROPERTY(QObject* artifact READ artifact NOTIFY rebuilt)
    Q_PROPERTY(QString openId READ openId NOTIFY rebuilt)
    Q_PROPERTY(QString title READ title NOTIFY rebuilt)
    Q_PROPERTY(QString kind READ kind NOTIFY rebuilt)
    Q_PROPERTY(QString formatIcon READ formatIcon NOTIFY rebuilt)
    Q_PROPERTY(QString backendArtifactId READ backendArtifactId NOTIFY rebuilt)
    // The conversation it was opened from, else the one on screen.
    Q_PROPERTY(QString conversationId READ conversationId NOTIFY rebuilt)
    Q_PROPERTY(QString sourceUrl READ sourceUrl NOTIFY rebuilt)
    Q_PROPERTY(bool editable READ editable NOTIFY rebuilt)
    Q_PROPERTY(bool dirty READ dirty NOTIFY rebuilt)
    Q_PROPERTY(bool isMarkdown READ isMarkdown NOTIFY rebuilt)
    Q_PROPERTY(bool showVersions READ showVersions NOTIFY rebuilt)
    Q_PROPERTY(bool saving READ saving NOTIFY rebuilt)
    Q_PROPERTY(bool exporting READ exporting NOTIFY rebuilt)
    Q_PROPERTY(QString saveTooltip READ saveTooltip NOTIFY rebuilt)
    Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY rebuilt)
    Q_PROPERTY(QUrl bodyUrl READ bodyUrl NOTIFY rebuilt)
    Q_PROPERTY(QStringList headerActions READ headerActions NOTIFY rebuilt)
    Q_PROPERTY(int revision READ revision NOTIFY rebuilt)
    // The header's controls.
    Q_PROPERTY(PanelGlyphIdentity* glyph READ glyph CONSTANT)
    Q_PROPERTY(PanelCopyAction* copyAction READ copyAction CONSTANT)
    Q_PROPERTY(PanelSaveAction* saveAction READ saveAction CONSTANT)
    Q_PROPERTY(PanelDownloadAction* downloadAction READ downloadAction CONSTANT)
    Q_PROPERTY(PanelKebabAction* kebab READ kebab CONSTANT)
    Q_PROPERTY(PreviousVersionsModel* versions READ versions CONSTANT)
    Q_PROPERTY(OpenStudioStamp* studioStamp READ studioStamp CONSTANT)
    Q_PROPERTY(ConvertHeaderAction* convert READ convert CONSTANT)
    Q_PROPERTY(PublishHeaderAction* publish READ publish CONSTANT)
    // The model of the body at bodyUrl (none for a body that takes none), and one per entry of
    // headerActions.
    Q_PROPERTY(QObject* bodyModel READ bodyModel NOTIFY rebuilt)
    Q_PROPERTY(QVariantList headerActionModels READ headerActionModelList NOTIFY rebuilt)
public:
    enum class State { Empty, Loading, Failed, Open };
    Q_ENUM(State)
    enum class Banner { None, LeaseLocked, ReadOnlySource };
    Q_ENUM(Banner)

    // The scheduler of the moment (a window's replaces the start's own once it shows), asked at
    // each notification; none: the frame rebuilds at once, as where no window draws frames.
    using Frames = std::function<std::shared_ptr<FrameScheduler>()>;

    // Shows the given panel from now on (it outlives its frame: it is the frame's owner); the
    // views' models are made over deps.
    ArtifactPanelFrame(ArtifactPanelController& panel, Frames frames, PanelViewDeps deps, QObject* parent = nullptr);
    // What the panel's options take to make its frame.
    static std::function<std::unique_ptr<QObject>(ArtifactPanelController&)> maker(Frames frames, PanelViewDeps deps);
    ~ArtifactPanelFrame() override;

    QObject* panelObject() const;
    ArtifactPanelController* panel() const { return m_panel; }

    ArtifactViewMode::Value viewMode() const { return m_viewMode.mode(); }
    void setViewMode(ArtifactViewMode::Value mode) { m_viewMode.setMode(mode); }
    ArtifactViewModeController* viewModeController() { return &m_viewMode; }
    ArtifactPanelHeaderBar* header() { return &m_header; }

    State state() const { return m_state; }
    Banner banner() const { return m_banner; }
    const QString& bannerText() const { return m_bannerText; }
    const QString& errorBanner() const { return m_errorBanner; }
    const QString& placeholderText() const { return m_placeholderText; }
    const QString& placeholderTitle() const { return m_placeholderTitle; }
    QObject* artifact() const;
    QString openId() const;
    QString title() const;
    QString kind() const;
    QString formatIcon() const;
    QString backendArtifactId() const;
    QString conversationId() const;
    QString sourceUrl() const;
    bool editable() const;
    bool dirty() const;
    bool isMarkdown() const;
    bool showVersions() const;
    bool saving() const;
    bool exporting() const;
    QString saveTooltip() const { return m_save.tooltip; }
    bool saveEnabled() const { return m_save.enabled; }
    QUrl bodyUrl() const;
    QStringList headerActions() const;
    int revision() const { return m_revision; }
    PanelGlyphIdentity* glyph() const { return m_glyph; }
    PanelCopyAction* copyAction() const { return m_copyAction; }
    PanelSaveAction* saveAction() const { return m_saveAction; }
    PanelDownloadAction* downloadAction() const { return m_downloadAction; }
    PanelKebabAction* kebab() const { return m_kebab; }
    PreviousVersionsModel* versions() const { return m_versions; }
    OpenStudioStamp* studioStamp() const { return m_studioStamp; }
    ConvertHeaderAction* convert() const { return m_convert; }
    PublishHeaderAction* publish() const { return m_publish; }
    QObject* bodyModel() const { return m_bodyModel.get(); }
    QList<QObject*> headerActionModels() const;
    QVariantList headerActionModelList() const;

    // Syncs and rebuilds now (what the post-frame callback does); tells of it (rebuilt, the
    // header's changed, a new revision) only when something shown changed.
    void rebuild();

Q_SIGNALS:
    void viewModeChanged();
    void rebuilt();

private:
    // Everything the view reads of the frame: a rebuild that leaves it the same tells nobody
    // (a keystroke in a long document notifies the controller at every key).
    struct Shown {
        State state = State::Empty;
        Banner banner = Banner::None;
        QString bannerText, errorBanner, placeholderText, placeholderTitle;
        const QObject* artifact = nullptr;
        QString openId, title, kind, formatIcon, backendArtifactId, conversationId, sourceUrl;
        bool editable = false, dirty = false, isMarkdown = false, showVersions = false, saving = false, exporting = false;
        QString saveTooltip;
        bool saveEnabled = false;
        QUrl bodyUrl;
        QStringList headerActions;
        bool operator==(const Shown&) const = default;
    };
    Shown shown() const;
    void onPanelChanged();
    void rebuildHeader(const panel_frame::SaveInputs& save);
    // Tells the header's controls what is open now.
    void updateControls();
    // New models for the views the rebuild changed; the ones they replace, to be deleted once
    // the views have been told.
    std::vector<std::unique_ptr<QObject>> remakeViewModels(const std::optional<Shown>& before, const Shown& now);

    Frames m_frames;
    PanelViewDeps m_deps;
    QPointer<ArtifactPanelController> m_panel;
    QMetaObject::Connection m_listener;
    bool m_rebuildScheduled = false;
    ArtifactViewModeController m_viewMode;
    ArtifactPanelHeaderBar m_header;
    State m_state = State::Empty;
    Banner m_banner = Banner::None;
    QString m_bannerText;
    QString m_errorBanner;
    QString m_placeholderText;
    QString m_placeholderTitle;
    panel_frame::SaveButton m_save;
    std::optional<Shown> m_shown;
    int m_revision = 0;
    PanelGlyphIdentity* m_glyph = nullptr;
    PanelCopyAction* m_copyAction = nullptr;
    PanelSaveAction* m_saveAction = nullptr;
    PanelDownloadAction* m_downloadAction = nullptr;
    PanelKebabAction* m_kebab = nullptr;
    PreviousVersionsModel* m_versions = nullptr;
    OpenStudioStamp* m_studioStamp = nullptr;
    ConvertHeaderAction* m_convert = nullptr;
    PublishHeaderAction* m_publish = nullptr;
    std::unique_ptr<QObject> m_bodyModel;
    std::vector<std::unique_ptr<QObject>> m_headerActionModels;
};
