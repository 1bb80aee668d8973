#pragma once

// The deck's version history sheet: every saved version, newest first, with its age and file
// name; open one in the panel (started, not awaited, so the sheet closes at once), or revert the
// deck to one, which makes a new latest version on the server that the panel then opens under
// the result's file name, else the sheet's title. One revert at a time; it blocks every row's
// buttons. A failed revert leaves the sheet open with usable rows. The sheet closed (the model
// gone) during a revert opens nothing and shows no toast; so do header actions that are gone
// (the caller) by the time the revert returns.

#include "services/artifact_panel/artifact_io.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <optional>


#include "features/side_panel/panel_media/deck_header_actions.h"

class Clock;

class DeckVersionHistory : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("features/side_panel/panel_media/deck_header_actions.h")
    // The header actions that opened the sheet: its panel, deck and title, and the context that
    // must still be there after the sheet closed.
    Q_PROPERTY(DeckHeaderActions* caller READ caller WRITE setCaller NOTIFY callerChanged)
    Q_PROPERTY(LoadState loadState READ loadState NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // One map per version, newest first: "artifactId", "age", "fileName", "isCurrent",
    // "isReverting".
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool anyReverting READ anyReverting NOTIFY changed)
public:
    enum class LoadState { Loading, Loaded, Empty, Error };
    Q_ENUM(LoadState)

    explicit DeckVersionHistory(QObject* parent = nullptr);

    DeckHeaderActions* caller() const { return m_caller; }
    // Starts the first fetch.
    void setCaller(DeckHeaderActions* caller);
    // A fixed "now" for the rows' ages; when none, the time on the clock of the panel the
    // versions were listed for.
    void setNow(std::optional<QDateTime> now) { m_now = std::move(now); }

    LoadState loadState() const { return m_state; }
    // How a state reads in logs and diagnostics: "_LoadState.loading", ".loaded", ".empty", ".error".
    static QString textForm(LoadState state);
    QString errorText() const;
    QVariantList rows() const;
    const QList<DeckVersion>& versions() const { return m_versions; }
    bool anyReverting() const { return m_revertingId.has_value(); }

    // The sheet was dismissed: nothing that is still running changes anything or shows a toast.
    Q_INVOKABLE void dismiss() { m_dismissed = true; }
    bool isShown() const { return !m_dismissed; }

    Q_INVOKABLE void fetch();
    Q_INVOKABLE void openVersion(int row);
    Q_INVOKABLE void revertToVersion(int row);
    QCoro::Task<void> runFetch();
    QCoro::Task<void> runRevert(DeckVersion version);

Q_SIGNALS:
    void callerChanged();
    void changed();
    // The sheet is to close (after an open, or a successful revert).
    void closeRequested();

private:
    QPointer<DeckHeaderActions> m_caller;
    Clock* m_clock = nullptr; // the listing panel's root's, which outlives the sheet
    LoadState m_state = LoadState::Loading;
    std::optional<QString> m_error;
    QList<DeckVersion> m_versions;
    std::optional<QString> m_revertingId;
    std::optional<QDateTime> m_now;
    int m_fetchGeneration = 0;
    bool m_dismissed = false;
};
