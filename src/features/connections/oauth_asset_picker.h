#pragma once

// The page picker shown after connecting an account that manages pages (LinkedIn company and
// community pages, Facebook pages): the user ticks the pages the assistant may read and post
// from, and they are attached to the connection on the server.

#include "app/app_root_values.h"
#include "services/connections/oauth_connect_launcher.h"
#include "services/connections/oauth_connection_service.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <coroutine>
#include <memory>
#include <optional>

// How a provider appears in the sheet; any key outside the table gets the fallback row.
struct AssetPickerProviderMeta {
    QString label;
    QString noun; // plural, used in sentences
    QColor color;
    QString iconAsset; // empty: the generic glyph
    static AssetPickerProviderMeta of(const QString& providerKey);
};

// The sheet's state and steps. It is also the window's request for the sheet: the dialog layer
// shows `dialogViewUrl` with it, and the sheet closes once `closed` is set. The first close
// counts; destroying an unclosed picker counts as a dismissal.
class OAuthAssetPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by presentOAuthAssetPicker")
    Q_PROPERTY(QUrl dialogViewUrl READ dialogViewUrl CONSTANT)
    Q_PROPERTY(QString provider READ provider CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QColor brandColor READ brandColor CONSTANT)
    Q_PROPERTY(QString iconAsset READ iconAsset CONSTANT)
    // The glyph drawn in white on the provider's tile: the brand's, else a generic link.
    Q_PROPERTY(QString iconName READ iconName CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool attaching READ attaching NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    Q_PROPERTY(QString attachError READ attachError NOTIFY changed)
    // One map per page in server order: id, name, attached, checked.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool canAttach READ canAttach NOTIFY changed)
    Q_PROPERTY(bool canSkip READ canSkip NOTIFY changed)
    Q_PROPERTY(QString attachText READ attachText NOTIFY changed)
    // False while an attach runs: a tap outside and the back key then do nothing.
    Q_PROPERTY(bool dismissible READ dismissible NOTIFY changed)
    Q_PROPERTY(bool closed READ isClosed NOTIFY changed)
    // The sheet's fixed colours: the tick and tint of a chosen page, its check mark, the red of
    // the attach error.
    Q_PROPERTY(QColor accentColor READ accentColor CONSTANT)
    Q_PROPERTY(QColor checkMarkColor READ checkMarkColor CONSTANT)
    Q_PROPERTY(QColor errorColor READ errorColor CONSTANT)
public:
    // What the area under the header shows.
    enum class Body { Loading, LoadError, Empty, List };
    Q_ENUM(Body)

    struct State {
        std::optional<OAuthAssetPickerResult> result;
        std::coroutine_handle<> waiter;
    };

    // The pages are read and attached through root's client.
    OAuthAssetPickerModel(OAuthRoot root, QString providerKey, QObject* parent = nullptr);
    ~OAuthAssetPickerModel() override;

    static QUrl sheetUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Connections/OAuthAssetPickerSheet.qml")); }
    QUrl dialogViewUrl() const { return sheetUrl(); }
    QString provider() const { return m_provider; }
    QString label() const { return m_meta.label; }
    QColor brandColor() const { return m_meta.color; }
    QString iconAsset() const { return m_meta.iconAsset; }
    QString iconName() const;
    static QColor accentColor() { return QColor(0xFF3D4A94); }
    static QColor checkMarkColor() { return QColor(0xFFF5F8FA); }
    static QColor errorColor() { return QColor(0xFFE53E3E); }
    QString title() const { return QStringLiteral("Connected. Choose which pages to bring in."); }
    QString subtitle() const;
    QString emptyText() const;

    Body body() const;
    bool loading() const { return m_loading; }
    bool attaching() const { return m_attaching; }
    QString loadError() const { return m_loadError.value_or(QString()); }
    QString attachError() const { return m_attachError.value_or(QString()); }
    QVariantList rows() const;
    const QList<OAuthAvailableAsset>& assets() const { return m_assets; }
    const QStringList& selection() const { return m_selection; }
    bool canAttach() const { return !m_selection.isEmpty() && !m_attaching; }
    bool canSkip() const { return !m_attaching; }
    QString attachText() const { return m_attaching ? QStringLiteral("Adding…") : QStringLiteral("Add pages"); }
    bool dismissible() const { return !m_attaching; }
    bool isClosed() const { return m_state->result.has_value(); }
    std::optional<OAuthAssetPickerResult> result() const { return m_state->result; }
    const std::shared_ptr<State>& state() const { return m_state; }

    // Loads the pages (when the sheet opens, and on "Retry").
    Q_INVOKABLE void load();
    // A tap on a row: attached pages refuse; otherwise the id leaves or joins the selection.
    Q_INVOKABLE void toggle(const QString& id);
    // "Add pages": attaches the selection in the order it was ticked.
    Q_INVOKABLE void attach();
    // "Skip for now", and "Done" on an empty list: closes as skipped unless an attach runs.
    Q_INVOKABLE void skip();
    // The sheet was closed without a result (a tap outside, the back key): skipped, except
    // while an attach runs, which then decides how the sheet closes.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void changed();

private:
    void close(OAuthAssetPickerResult result);
    static void answer(const std::shared_ptr<State>& state, OAuthAssetPickerResult result);

    OAuthRoot m_root;
    QString m_provider;
    AssetPickerProviderMeta m_meta;
    bool m_loading = true;
    bool m_attaching = false;
    std::optional<QString> m_loadError;
    QList<OAuthAvailableAsset> m_assets;
    QStringList m_selection; // insertion order
    std::optional<QString> m_attachError;
    // Counts the loads, so that only the latest one's answer lands.
    int m_loadRun = 0;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// Opens the page picker of the provider on the window's dialog layer (host: the root navigator
// of the root it opens for; root: what its reads go through) and completes with how the sheet
// was closed: a dismissed sheet gives skipped, and a root without a window to show it on (no
// host) gives notShown.
QCoro::Task<OAuthAssetPickerResult> presentOAuthAssetPicker(OAuthRoot root, QPointer<DialogHost> host, QString providerKey);
