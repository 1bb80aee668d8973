#pragma once

// Behind the full-window media viewer: the list it pages through and the page it stands on
// (the opening index limited to the list), its "i / n" title, and for an image the two actions,
// save to photos and share, one at a time: each downloads the picture and hands it to the
// share sink; the outcome is a toast. Once the viewer is closed (close(), or the controller
// gone) a running action ends without a toast.

#include "app/toast_queue.h"
#include "theme/view_services.h"
#include "widgets/media/media_asset.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class MediaShareSink;
class QJSEngine;
class QQmlEngine;

class MediaViewerController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its root's MediaViewers as a viewer opens")
    // Asset maps (see MediaAsset); the viewer expects at least one.
    Q_PROPERTY(QVariantList assets READ assets WRITE setAssets NOTIFY assetsChanged)
    Q_PROPERTY(int initialIndex READ initialIndex WRITE setInitialIndex NOTIFY assetsChanged)
    // One map per page: "key", "video" (bool), "url", "pictureUrl", "label".
    Q_PROPERTY(QVariantList pages READ pages NOTIFY assetsChanged)
    Q_PROPERTY(int count READ count NOTIFY assetsChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentChanged)
    Q_PROPERTY(QString title READ title NOTIFY currentChanged)
    // Share and save are offered only while the current item is an image.
    Q_PROPERTY(bool showsImageActions READ showsImageActions NOTIFY currentChanged)
    Q_PROPERTY(Action action READ action NOTIFY actionChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY actionChanged)
public:
    enum class Action { None, Share, Save };
    Q_ENUM(Action)

    static constexpr const char* kSaved = "Saved to your photos";
    static constexpr const char* kAccessDenied = "Allow photo access to save";
    static constexpr const char* kSaveFailed = "Couldn't save this image";
    static constexpr const char* kShareFailed = "Couldn't share this image";

    explicit MediaViewerController(AppServices& services, QObject* parent = nullptr);
    ~MediaViewerController() override;

    // Where pictures go (the desktop's own sink over the window's save dialog unless a test
    // gives another).
    void setShareSink(std::shared_ptr<MediaShareSink> sink) { m_sink = std::move(sink); }

    QVariantList assets() const;
    void setAssets(const QVariantList& assets);
    const QList<MediaAsset>& assetList() const { return m_assets; }
    int initialIndex() const { return m_initialIndex; }
    void setInitialIndex(int index);
    QVariantList pages() const;
    int count() const { return static_cast<int>(m_assets.size()); }
    int currentIndex() const { return m_current; }
    // The pager turned: out-of-range pages are ignored.
    void setCurrentIndex(int index);
    QString title() const { return m_assets.isEmpty() ? QString() : media_viewer::positionTitle(m_current, count()); }
    bool showsImageActions() const;
    Action action() const { return m_action; }
    bool busy() const { return m_action != Action::None; }

    Q_INVOKABLE void saveCurrent();
    Q_INVOKABLE void shareCurrent();
    // The close button: the viewer is going; the view closes on closeRequested.
    Q_INVOKABLE void close();
    bool mounted() const { return m_mounted; }

    QCoro::Task<void> runSave();
    QCoro::Task<void> runShare();

Q_SIGNALS:
    void assetsChanged();
    void currentChanged();
    void actionChanged();
    void closeRequested();

private:
    // A toast on the root's queue; none before the root is known.
    void toast(const QString& title, ToastVariant variant) const;
    // The current image and the action set, or none while another runs / on a video.
    std::optional<MediaAsset> begin(Action action);
    void finish();
    void reposition();

    ViewServices m_services;
    std::shared_ptr<MediaShareSink> m_sink;
    QList<MediaAsset> m_assets;
    int m_initialIndex = 0;
    int m_current = 0;
    Action m_action = Action::None;
    bool m_mounted = true;
};

// The media viewers of one root: the viewer popup, a kit widget many pages show, asks it for
// its controller as it opens and hands that to its page. One viewer shows at a time, so a new
// controller replaces the one before it, which goes on a later turn, after its page.
class MediaViewers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static MediaViewers& of(AppServices& services);
    static MediaViewers* create(QQmlEngine* engine, QJSEngine*);

    // A fresh controller over the assets, at the opening index, kept by C++.
    Q_INVOKABLE MediaViewerController* open(const QVariantList& assets, int index);
    MediaViewerController* current() const { return m_current.data(); }

private:
    friend struct RootMade<MediaViewers>;
    MediaViewers() = default;

    QPointer<AppServices> m_services;
    QPointer<MediaViewerController> m_current;
};
