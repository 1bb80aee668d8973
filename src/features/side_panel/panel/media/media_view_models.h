#pragma once

// The view models of the panel's deck, PDF, image and download-only views as their QML views
// see them. Each reads what the panel has open when given the panel; the deck's and the image's
// header actions are made by the panel's frame, which gives them the way to the editors' pages.

#include "features/side_panel/panel_media/deck_header_actions.h"
#include "features/side_panel/panel_media/deck_version_history.h"
#include "features/side_panel/panel_media/deck_view_model.h"
#include "features/side_panel/panel_media/download_only_view_model.h"
#include "features/side_panel/panel_media/image_header_actions.h"
#include "features/side_panel/panel_media/image_view_model.h"
#include "features/side_panel/panel_media/pdf_view_model.h"

#include <QtQml/qqmlregistration.h>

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

// The header actions as their views take them: made by the panel's frame, with the route pusher
// of its root.
struct DeckHeaderActionsForeign {
    Q_GADGET
    QML_FOREIGN(DeckHeaderActions)
    QML_NAMED_ELEMENT(DeckHeaderActionsModel)
    QML_UNCREATABLE("made by the panel's frame for its view")
};

struct ImageHeaderActionsForeign {
    Q_GADGET
    QML_FOREIGN(ImageHeaderActions)
    QML_NAMED_ELEMENT(ImageHeaderActionsModel)
    QML_UNCREATABLE("made by the panel's frame for its view")
};

struct ExpiringPageViewModelForeign {
    Q_GADGET
    QML_FOREIGN(ExpiringPageViewModel)
    QML_NAMED_ELEMENT(ExpiringPageViewModel)
    QML_UNCREATABLE("the base of the deck, PDF and image view models")
};
