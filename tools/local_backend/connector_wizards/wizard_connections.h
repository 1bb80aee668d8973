#pragma once

// What the connector wizards connected in one backend's run: the providers (and the products of
// the cloud-cost wizards) whose keys were accepted, and the input streams the tracked ones got.
// The connections area reads it into the user's connection lists.

#include <QString>
#include <QStringList>

class LocalBackend;

struct WizardConnectionStore {
    explicit WizardConnectionStore(LocalBackend&) {}

    void connect(const QString& provider, const QString& product = {}, bool tracked = false)
    {
        if (!providers.contains(provider)) providers << provider;
        if (!product.isEmpty() && !products.contains(product)) products << product;
        if (tracked && !streams.contains(provider)) streams << provider;
    }
    bool connected(const QString& provider) const { return providers.contains(provider); }

    QStringList providers;
    QStringList products;
    QStringList streams; // providers with an input stream, so the first-time settings follow
    int logins = 0;      // Telegram account sign-ins begun
};
