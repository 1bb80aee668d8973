#pragma once

// The fixed list of outside services the accounts page offers, compiled in: what the user sees
// of each, how the server keys it, where it is grouped in the two views, and how connecting it
// runs (an OAuth connection, or a setup wizard pushed as a page).

#include <QList>
#include <QString>

#include <optional>

struct ConnectorEntry {
    const char* icon;
    const char* title;
    const char* subtitle;
    const char* product;  // "" on a platform entry
    const char* provider; // "" on a platform entry
    const char* platform; // "" on a product entry
    bool readOnly;        // comes with another connection; no actions of its own
    const char* function;
    const char* providerTag;

    bool isProduct() const { return *product != '\0'; }
    QString iconKey() const { return QString::fromLatin1(icon); }
    QString titleText() const { return QString::fromLatin1(title); }
    QString subtitleText() const { return QString::fromLatin1(subtitle); }
    QString productKey() const { return QString::fromLatin1(product); }
    QString platformName() const { return QString::fromLatin1(platform); }
    // The key the server knows: the product's provider, else the platform's provider key.
    QString providerKey() const;
    // The key the entry's state and spinner go by: the product, else the provider key.
    QString entryKey() const { return isProduct() ? productKey() : providerKey(); }
    // The settings icon ("How I keep an eye on this"): never on a read-only entry.
    bool hasSettings() const;
};

namespace connector_catalogue {

enum class ViewMode { function, provider };

// Every entry in catalogue order (54, the two hidden voice entries included).
const QList<ConnectorEntry>& entries();

struct Group {
    QString key;
    QString title; // as the mode's title map has it, else the key
    QList<const ConnectorEntry*> entries; // catalogue order
};
// The groups of the mode in its display order, empty ones left out; the hidden entries
// ("alohaa_stream", "gnani") are never grouped.
QList<Group> grouped(ViewMode mode);

// The entry whose product is the key, else the first entry without a product whose provider
// group is the key; none otherwise. Hidden entries take part.
const ConnectorEntry* entryForKey(const QString& key);
std::optional<QString> labelForKey(const QString& key);
std::optional<QString> iconForKey(const QString& key);

// A key with a connection settings page (a product key, or a platform value in lower case).
bool isSettingsCapable(const QString& key);
// Drawn with a glyph of the icon set; any other key is the asset "assets/icons/<key>.svg".
bool isGlyphIcon(const QString& iconKey);

// How connecting a provider (and product) runs.
struct ConnectDispatch {
    enum class Kind { trackedWizard, plainWizard, oauth };
    Kind kind = Kind::oauth;
    QString page;      // the wizard page
    QString routeName; // a tracked wizard's name ("wizard:byok-razorpay")
};
ConnectDispatch dispatchFor(const QString& providerKey, const std::optional<QString>& productKey);

} // namespace connector_catalogue
