#include "features/connector_wizards/connector_wizards_feature.h"

#include "app/toast_queue.h"
#include "features/connector_wizards/connector_wizard_model.h"
#include "features/connector_wizards/connector_wizard_spec.h"
#include "features/connector_wizards/store_key_wizard.h"
#include "features/connector_wizards/telegram_user_wizard.h"
#include "routing/page_registry.h"
#include "routing/router.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace {
QUrl wizardPage(const QString& name)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/ConnectorWizards/pages/") + name + QStringLiteral(".qml"));
}

QString clipboardPlainText()
{
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return gui ? gui->clipboard()->text() : QString();
}

void copyWizardText(ToastQueue& toasts, const QString& text, const QString& toast)
{
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!gui) return;
    gui->clipboard()->setText(text);
    toasts.show(toast, {}, ToastVariant::success);
}
} // namespace

ConnectorWizardsFeature::ConnectorWizardsFeature(Core& core)
{
    const QPointer<Core> root(&core);
    const auto close = [root](const QVariant& result) {
        if (Router* router = root ? root->held<Router>() : nullptr) router->closeTop(result);
    };
    PageRegistry& pages = core.made<PageRegistry>();
    for (const QString& name : connector_wizard::pages()) {
        pages.add(name, wizardPage(name), [&core, close, name](const RouteState&, const QVariantMap&) -> QObject* {
            std::optional<ConnectorWizardSpec> spec = connector_wizard::specFor(name);
            if (!spec) return nullptr;
            return new ConnectorWizardModel(
                {core.http(), close, [&toasts = core.toasts()](const QString& text, const QString& toast) { copyWizardText(toasts, text, toast); }},
                std::move(*spec));
        });
    }
    pages.add(QStringLiteral("TelegramUserSetupPage"), wizardPage(QStringLiteral("TelegramUserSetupPage")),
              [&core, close](const RouteState&, const QVariantMap&) -> QObject* { return new TelegramUserWizard({core.http(), close}); });
    const auto storeDeps = [&core, root, close] {
        return StoreKeyWizard::Deps{core.http(), close, core.frames(),
                                    [root]() -> DialogHost* { return root ? root->rootNavigator() : nullptr; }, &clipboardPlainText};
    };
    pages.add(QStringLiteral("AppStoreConnectSetupPage"), wizardPage(QStringLiteral("AppStoreConnectSetupPage")),
              [storeDeps](const RouteState&, const QVariantMap&) -> QObject* { return new AppStoreConnectWizard(storeDeps()); });
    pages.add(QStringLiteral("GooglePlayConsoleSetupPage"), wizardPage(QStringLiteral("GooglePlayConsoleSetupPage")),
              [storeDeps](const RouteState&, const QVariantMap&) -> QObject* { return new GooglePlayConsoleWizard(storeDeps()); });
}

ConnectorWizardsFeature::~ConnectorWizardsFeature() = default;
