#pragma once

// Which items the panel's header shows for the open artifact, left to right, and which of them
// are enabled: a pure function of plain inputs (decideBar) and the object the header's view
// reads it from (ArtifactPanelHeaderBar). The header never offers an action the artifact
// cannot take: copy only for markdown and CSV, versions for all but decks, save and "More"
// only for the editable buffers, the view toggle, studio and convert only for markdown.

#include "models/document_format.h"
#include "features/side_panel/content/panel_frame_rules.h"
#include "features/side_panel/content/publish_action.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace panel_header {

enum class HeaderItem {
    glyph,             // the format glyph (tooltip with the title, click copies the link)
    dirtyDot,          // unsaved changes
    deckActions,       // the deck's own actions
    imageActions,      // the image's own actions
    spacer,            // flexible space
    viewToggle,        // edit / preview of markdown
    viewToggleDivider, //
    copy,              // the text to the clipboard
    versions,          // earlier versions (the button itself hides with fewer than two)
    save,              //
    download,          //
    kebabDivider,      //
    kebab,             // "More"
    studio,            // "Open studio" (it hides itself unless the document is a manuscript)
    convert,           // "Convert to…"
    publish,           // social posts of the artifact
    closeDivider,      //
    close,             //
};

// The kinds of artifact the publish action drafts posts for.
using PublishArtifactKind = publish_rules::Kind;
std::optional<PublishArtifactKind> publishKindOf(std::optional<DocumentFormat> format);

struct HeaderInputs {
    std::optional<DocumentFormat> format;
    // One of the editable buffers (markdown, CSV, XLSX, the editable video).
    bool editable = false;
    bool dirty = false;
    bool saving = false;
    panel_frame::SaveInputs save;
    // Whether the studio's and the publish actions are built: a slot whose action has not
    // landed stays empty.
    bool studioAvailable = false;
    bool publishAvailable = false;
};

struct HeaderBar {
    QList<HeaderItem> items;
    bool canSave = false;      // saving in place possible now (lease held, not locked)
    bool saveEnabled = false;  // canSave and dirty
    bool saveBusy = false;     // the busy indicator in the save button's place
    bool downloadEnabled = true;
    QString saveTooltip;
    std::optional<PublishArtifactKind> publishKind;

    bool shows(HeaderItem item) const { return items.contains(item); }
    bool operator==(const HeaderBar&) const = default;
};

HeaderBar decideBar(const HeaderInputs& in);

// The header's format glyph: the kind glyphs of document_format::iconForKind, and the document
// glyph where there is no format (the live review grid).
QString iconFor(std::optional<DocumentFormat> format);

// "glyph", "dirtyDot", ...: the item's name, for logs and tests.
QString itemName(HeaderItem item);

} // namespace panel_header

// The header's items as the view binds them, refreshed by the panel's frame at each rebuild.
class ArtifactPanelHeaderBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("published by the panel's frame")
    Q_PROPERTY(bool showsDirtyDot READ showsDirtyDot NOTIFY changed)
    Q_PROPERTY(bool showsDeckActions READ showsDeckActions NOTIFY changed)
    Q_PROPERTY(bool showsImageActions READ showsImageActions NOTIFY changed)
    Q_PROPERTY(bool showsViewToggle READ showsViewToggle NOTIFY changed)
    Q_PROPERTY(bool showsCopy READ showsCopy NOTIFY changed)
    Q_PROPERTY(bool showsVersions READ showsVersions NOTIFY changed)
    Q_PROPERTY(bool showsSave READ showsSave NOTIFY changed)
    Q_PROPERTY(bool showsKebab READ showsKebab NOTIFY changed)
    Q_PROPERTY(bool showsStudio READ showsStudio NOTIFY changed)
    Q_PROPERTY(bool showsConvert READ showsConvert NOTIFY changed)
    Q_PROPERTY(bool showsPublish READ showsPublish NOTIFY changed)
    Q_PROPERTY(bool showsCloseDivider READ showsCloseDivider NOTIFY changed)
    Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY changed)
    Q_PROPERTY(bool saveBusy READ saveBusy NOTIFY changed)
    Q_PROPERTY(bool downloadEnabled READ downloadEnabled NOTIFY changed)
    Q_PROPERTY(QString saveTooltip READ saveTooltip NOTIFY changed)
    // The publish action's kind (a publish_rules::Kind); -1 when nothing is published.
    Q_PROPERTY(int publishKind READ publishKind NOTIFY changed)
public:
    explicit ArtifactPanelHeaderBar(QObject* parent = nullptr);

    const panel_header::HeaderBar& bar() const { return m_bar; }
    // Notifies when the bar differs.
    void setBar(panel_header::HeaderBar bar);

    bool showsDirtyDot() const { return m_bar.shows(panel_header::HeaderItem::dirtyDot); }
    bool showsDeckActions() const { return m_bar.shows(panel_header::HeaderItem::deckActions); }
    bool showsImageActions() const { return m_bar.shows(panel_header::HeaderItem::imageActions); }
    bool showsViewToggle() const { return m_bar.shows(panel_header::HeaderItem::viewToggle); }
    bool showsCopy() const { return m_bar.shows(panel_header::HeaderItem::copy); }
    bool showsVersions() const { return m_bar.shows(panel_header::HeaderItem::versions); }
    bool showsSave() const { return m_bar.shows(panel_header::HeaderItem::save); }
    bool showsKebab() const { return m_bar.shows(panel_header::HeaderItem::kebab); }
    bool showsStudio() const { return m_bar.shows(panel_header::HeaderItem::studio); }
    bool showsConvert() const { return m_bar.shows(panel_header::HeaderItem::convert); }
    bool showsPublish() const { return m_bar.shows(panel_header::HeaderItem::publish); }
    bool showsCloseDivider() const { return m_bar.shows(panel_header::HeaderItem::closeDivider); }
    bool saveEnabled() const { return m_bar.saveEnabled; }
    bool saveBusy() const { return m_bar.saveBusy; }
    bool downloadEnabled() const { return m_bar.downloadEnabled; }
    QString saveTooltip() const { return m_bar.saveTooltip; }
    int publishKind() const { return m_bar.publishKind ? int(*m_bar.publishKind) : -1; }

Q_SIGNALS:
    void changed();

private:
    panel_header::HeaderBar m_bar;
};
