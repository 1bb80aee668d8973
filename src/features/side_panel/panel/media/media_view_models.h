#pragma once

// The view models of the panel's deck, PDF, image and download-only views as their QML views
// make them. Each reads what the panel has open when given the panel; the header actions take
// the router from the composition root of their engine, to open the deck and image editors.

#include "theme/view_services.h"
#include "features/side_panel/panel_media/deck_header_actions.h"
#include "features/side_panel/panel_media/deck_version_history.h"
#include "features/side_panel/panel_media/deck_view_model.h"
#include "features/side_panel/panel_media/download_only_view_model.h"
#include "features/side_panel/panel_media/image_header_actions.h"
#include "features/side_panel/panel_media/image_view_model.h"
#include "features/side_panel/panel_media/pdf_view_model.h"

#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace media_view_models {
// Pushes a route with its extra on the application router of the root.
std::function<void(const QString&, const QVariant&)> routePusher(AppServices* services);
} // namespace media_view_models

struct DeckViewModelForeign {
    Q_GADGET
    QML_FOREIGN(DeckViewModel)
    QML_NAMED_ELEMENT(DeckViewModel)
};

struct PdfViewModelForeign {
    Q_GADGET
    QML_FOREIGN(PdfViewModel)
    QML_NAMED_ELEMENT(PdfViewModel)
};

struct ImageViewModelForeign {
    Q_GADGET
    QML_FOREIGN(ImageViewModel)
    QML_NAMED_ELEMENT(ImageViewModel)
};

struct DownloadOnlyViewModelForeign {
    Q_GADGET
    QML_FOREIGN(DownloadOnlyViewModel)
    QML_NAMED_ELEMENT(DownloadOnlyViewModel)
};

struct DeckVersionHistoryForeign {
    Q_GADGET
    QML_FOREIGN(DeckVersionHistory)
    QML_NAMED_ELEMENT(DeckVersionHistory)
};

// The header actions' own classes under names of their own: the views' files take the plain ones.
struct DeckHeaderActionsForeign {
    Q_GADGET
    QML_FOREIGN(DeckHeaderActions)
    QML_NAMED_ELEMENT(DeckHeaderActionsBase)
    QML_UNCREATABLE("the view makes DeckHeaderActionsModel")
};

struct ImageHeaderActionsForeign {
    Q_GADGET
    QML_FOREIGN(ImageHeaderActions)
    QML_NAMED_ELEMENT(ImageHeaderActionsBase)
    QML_UNCREATABLE("the view makes ImageHeaderActionsModel")
};

struct ExpiringPageViewModelForeign {
    Q_GADGET
    QML_FOREIGN(ExpiringPageViewModel)
    QML_NAMED_ELEMENT(ExpiringPageViewModel)
    QML_UNCREATABLE("the base of the deck, PDF and image view models")
};

class DeckHeaderActionsModel : public DeckHeaderActions, public QQmlParserStatus {
    Q_OBJECT
    QML_NAMED_ELEMENT(DeckHeaderActionsModel)
    Q_INTERFACES(QQmlParserStatus)
public:
    explicit DeckHeaderActionsModel(QObject* parent = nullptr)
        : DeckHeaderActions(parent)
    {
    }
    void classBegin() override
    {
        m_services.take(this);
        setRoutePusher(media_view_models::routePusher(m_services.get()));
    }
    void componentComplete() override {}

private:
    ViewServices m_services;
};

class ImageHeaderActionsModel : public ImageHeaderActions, public QQmlParserStatus {
    Q_OBJECT
    QML_NAMED_ELEMENT(ImageHeaderActionsModel)
    Q_INTERFACES(QQmlParserStatus)
public:
    explicit ImageHeaderActionsModel(QObject* parent = nullptr)
        : ImageHeaderActions(parent)
    {
    }
    void classBegin() override
    {
        m_services.take(this);
        setRoutePusher(media_view_models::routePusher(m_services.get()));
    }
    void componentComplete() override {}

private:
    ViewServices m_services;
};
