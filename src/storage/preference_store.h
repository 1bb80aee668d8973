#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The key-value preference store: typed values (bool, integer, double, text, list of texts)
// that persist across restarts. Reads see every earlier write of the process.
class PreferenceStore {
public:
    // The app's store in the platform's settings location.
    PreferenceStore();
    // A store in the given INI file (tests use a temporary one).
    explicit PreferenceStore(const QString& iniPath);

    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<QString> getString(const QString& key) const;
    // The same text as UTF-8, made straight from the stored value: a long text is not copied
    // a second time on the way.
    std::optional<QByteArray> getUtf8(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;

    void setBool(const QString& key, bool value);
    void setInt(const QString& key, qint64 value);
    void setDouble(const QString& key, double value);
    void setString(const QString& key, const QString& value);
    void setStringList(const QString& key, const QStringList& value);

    void remove(const QString& key);
    bool contains(const QString& key) const;
    QStringList keys() const;
    void sync();

private:
    std::unique_ptr<QSettings> m_settings;
};

// Where a long-lived object finds its store at each use: its root's, which opens the settings
// file only when first asked.
using PreferenceStoreSource = std::function<PreferenceStore&()>;
