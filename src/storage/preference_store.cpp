/*
 * Maps typed values onto text entries of an INI file through QSettings. A setter percent-encodes
 * the key and writes the value behind its kind tag; a getter looks under the same encoded key,
 * checks the tag and parses the rest. An absent entry, one of another kind, and a number or list
 * that does not parse all give nullopt, so a getter alone does not tell them apart. A key holds
 * one entry, so setting it with another kind replaces the earlier value.
 */
#include "storage/preference_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {

// QSettings takes a slash in a key for a group separator; encoded, "a/b" becomes "a%2Fb" and stays
// one flat key. The result is plain ASCII, so the Latin-1 conversions lose nothing.
QString encodeKey(const QString& key) { return QString::fromLatin1(QUrl::toPercentEncoding(key)); }
QString decodeKey(const QString& stored) { return QUrl::fromPercentEncoding(stored.toLatin1()); }

// Each value is kept as text with a one-letter kind tag, so every kind round-trips through the
// INI format and a read of the wrong kind is told apart from a value of that kind.
std::optional<QString> tagged(const QSettings& settings, const QString& key, QChar tag)
{
    const QVariant v = settings.value(encodeKey(key));
    if (!v.isValid()) return std::nullopt;
    const QString s = v.toString();
    // With "i:42" stored, tag 'i' gives "42" and tag 's' gives nullopt. A bare "s:" passes the
    // size test and is an empty text, not an absent one.
    if (s.size() < 2 || s.at(0) != tag || s.at(1) != QLatin1Char(':')) return std::nullopt;
    return s.mid(2);
}

} // namespace

PreferenceStore::PreferenceStore()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Morvane"), QStringLiteral("preferences")))
{
}

PreferenceStore::PreferenceStore(const QString& iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

std::optional<bool> PreferenceStore::getBool(const QString& key) const
{
    const auto s = tagged(*m_settings, key, QLatin1Char('b'));
    if (!s) return std::nullopt;
    // Text other than "true" behind the tag reads as false, not as absent.
    return *s == QLatin1String("true");
}

std::optional<qint64> PreferenceStore::getInt(const QString& key) const
{
    const auto s = tagged(*m_settings, key, QLatin1Char('i'));
    if (!s) return std::nullopt;
    bool ok = false;
    const qint64 n = s->toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

std::optional<double> PreferenceStore::getDouble(const QString& key) const
{
    const auto s = tagged(*m_settings, key, QLatin1Char('d'));
    if (!s) return std::nullopt;
    bool ok = false;
    const double d = s->toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

std::optional<QString> PreferenceStore::getString(const QString& key) const
{
    return tagged(*m_settings, key, QLatin1Char('s'));
}

std::optional<QByteArray> PreferenceStore::getUtf8(const QString& key) const
{
    // The tag check repeats the one in tagged(); a change of the stored form has to be made in
    // both.
    const QVariant v = m_settings->value(encodeKey(key));
    if (!v.isValid()) return std::nullopt;
    const QString s = v.toString();
    if (s.size() < 2 || s.at(0) != QLatin1Char('s') || s.at(1) != QLatin1Char(':')) return std::nullopt;
    return QStringView(s).mid(2).toUtf8();
}

std::optional<QStringList> PreferenceStore::getStringList(const QString& key) const
{
    const auto s = tagged(*m_settings, key, QLatin1Char('l'));
    if (!s) return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(s->toUtf8());
    if (!doc.isArray()) return std::nullopt;
    QStringList out;
    // An element that is not a string becomes an empty text, so length and positions are kept.
    for (const auto& v : doc.array()) out.append(v.toString());
    return out;
}

void PreferenceStore::setBool(const QString& key, bool value)
{
    m_settings->setValue(encodeKey(key), value ? QStringLiteral("b:true") : QStringLiteral("b:false"));
}

void PreferenceStore::setInt(const QString& key, qint64 value)
{
    m_settings->setValue(encodeKey(key), QStringLiteral("i:") + QString::number(value));
}

void PreferenceStore::setDouble(const QString& key, double value)
{
    // Seventeen significant digits bring a finite double back as the same value: 0.1 is stored as
    // "d:0.10000000000000001".
    m_settings->setValue(encodeKey(key), QStringLiteral("d:") + QString::number(value, 'g', 17));
}

void PreferenceStore::setString(const QString& key, const QString& value)
{
    m_settings->setValue(encodeKey(key), QStringLiteral("s:") + value);
}

void PreferenceStore::setStringList(const QString& key, const QStringList& value)
{
    const QJsonArray array = QJsonArray::fromStringList(value);
    m_settings->setValue(encodeKey(key),
                         QStringLiteral("l:") + QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

void PreferenceStore::remove(const QString& key) { m_settings->remove(encodeKey(key)); }

bool PreferenceStore::contains(const QString& key) const { return m_settings->contains(encodeKey(key)); }

QStringList PreferenceStore::keys() const
{
    QStringList out;
    const QStringList stored = m_settings->allKeys();
    out.reserve(stored.size());
    // Decoded again, so a key from this list can be passed straight to the other methods, which
    // encode it themselves.
    for (const QString& k : stored) out.append(decodeKey(k));
    return out;
}

void PreferenceStore::sync() { m_settings->sync(); }

// instance() and setInstance() reach the composition root's store (app/app_services.cpp).
