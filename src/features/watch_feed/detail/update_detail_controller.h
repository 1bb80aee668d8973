#pragma once

// "/updates/:id": one update, shown at once when the feed handed its record in (and then telling
// the assistant nothing), otherwise loaded by id behind the skeleton, ending in the update or a
// plain line that it is gone or could not be loaded; the loaded one is described to the
// assistant as "updates.detail".

#include "features/watch_feed/clients/content_service.h"
#include "features/watch_feed/detail/update_detail_view.h"
#include "state/screen_context_mixins.h"
#include "view_models/loaded.h"
#include "view_models/page_view.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class UpdateDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(QString frameTitle READ frameTitle NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(UpdateDetailView* detail READ detail NOTIFY changed)
public:
    // Makes the view of a record (with its timeline) for this page.
    using ViewFactory = std::function<UpdateDetailView*(const SocialUpdate& update, QObject* parent)>;

    static constexpr const char* goneText = "This update is no longer available.";
    static constexpr const char* failedText = "Couldn't load this update.";

    UpdateDetailController(SocialUpdateRepository repository, QString id, std::optional<SocialUpdate> passed, ViewFactory views,
                           ScreenContextPublisher::Environment screen, QObject* parent = nullptr);
    ~UpdateDetailController() override;

    PageView::State view() const;
    QString frameTitle() const;
    QString errorText() const;
    UpdateDetailView* detail() const { return m_detail; }
    const QString& id() const { return m_id; }
    // The envelope the snapshot carries.
    static Json serialize(const SocialUpdate& update);
    std::optional<ScreenSnapshot> snapshot() const;

    Q_INVOKABLE void start();

Q_SIGNALS:
    void changed();

private:
    void onLoaded();

    SocialUpdateRepository m_repository;
    QString m_id;
    bool m_passed = false;
    ViewFactory m_views;
    Loaded<SocialUpdate> m_update;
    std::unique_ptr<SingleEntityScreenContext> m_screen;
    UpdateDetailView* m_detail = nullptr;
    bool m_started = false;
};
