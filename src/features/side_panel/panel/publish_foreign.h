#pragma once

// The publish action and its sheet as the header's views see them: the action takes the
// floating composer session of its engine's root.

#include "features/side_panel/content/publish_action.h"

#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

struct PublishSheetModelForeign {
    Q_GADGET
    QML_FOREIGN(PublishSheetModel)
    QML_NAMED_ELEMENT(PublishSheetModel)
    QML_UNCREATABLE("opened by the publish action")
};

class PublishHeaderActionItem : public PublishHeaderAction, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(PublishHeaderAction)
public:
    explicit PublishHeaderActionItem(QObject* parent = nullptr);
    void classBegin() override;
    void componentComplete() override {}
};
