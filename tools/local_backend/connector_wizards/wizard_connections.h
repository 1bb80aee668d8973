#pragma once

// What the connector wizards connected in one backend's run: the providers (and the products of
// the cloud-cost wizards) whose keys were accepted, and the input streams the tracked ones got.
// The connections area reads it into the user's connection lists.

#include <QList>
#include <QString>
#include <QStringList>

class LocalBackend;

struct WizardConnectionStore {
    explicit WizardConnectionStore(LocalBackend&) {}

    void connect(const QString& provider, const QString& product = {}, bool tracked = false)
    {
        accepted.append({provider, product});
        if (!providers.contains(provider)) providers << provider;
        if (!product.isEmpty() && !products.contains(product)) products << product;
        if (tracked && !streams.contains(provider)) streams << provider;
    }
    bool connected(const QString& provider) const { return providers.contains(provider); }

    QStringList providers;
    QStringList products;
    QStringList streams; // providers with an input stream, so the first-time settings follow
    // Every accepted setup in order, a repeated one again: the connections area applies the ones
    // it has not seen yet, so a connector disconnected and set up again reads as connected.
    struct Accepted {
        QString provider;
        QString product;
    };
    QList<Accepted> accepted;
    int logins = 0;      // Telegram account sign-ins begun
};
