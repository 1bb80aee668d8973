#pragma once

// The one mapping between enumerations and their wire text. Each enumeration has a table of
// entries in declaration order; reading finds the first entry whose wire text matches, writing
// gives the entry's wire text, and log lines use "<Type>.<member>".
//
// Two shapes use it:
// - MORVANE_WIRE_ENUM / MORVANE_WIRE_ENUM_IMPL: a small value class around a plain enum named
//   Value, so members read as `Type::member`, switch statements work, and each type gives its own
//   static fromWire (whose fallback differs from one enumeration to the next).
// - MORVANE_API_ENUM / MORVANE_API_ENUM_IMPL: a plain enum class with a companion
//   `<E>Extension { toJson, fromJson }` and a free describe(E).

#include <QLatin1String>
#include <QList>
#include <QString>

#include <cstddef>
#include <optional>

namespace json::enums {

template<typename V>
struct Entry {
    V value;
    const char* wire;             // the text on the wire
    const char* member = nullptr; // the member's name for log lines, when it differs from wire

    const char* memberName() const { return member ? member : wire; }
};

// The first entry, in table order, whose wire text equals text (exactly, unless told otherwise).
template<typename V, std::size_t N>
std::optional<V> find(const std::optional<QString>& text, const Entry<V> (&table)[N],
                      Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    if (!text) return std::nullopt;
    for (const auto& entry : table) {
        if (text->compare(QLatin1String(entry.wire), cs) == 0) return entry.value;
    }
    return std::nullopt;
}

// The entry of a value; nullptr for a value outside the table.
template<typename V, std::size_t N>
const Entry<V>* entryOf(V value, const Entry<V> (&table)[N])
{
    for (const auto& entry : table) {
        if (entry.value == value) return &entry;
    }
    return nullptr;
}

// The wire text of a value; empty for a value outside the table.
template<typename V, std::size_t N>
QString wireOf(V value, const Entry<V> (&table)[N])
{
    const Entry<V>* entry = entryOf(value, table);
    return entry ? QString(QLatin1String(entry->wire)) : QString();
}

// "<typeName>.<member>", for log lines.
template<typename V, std::size_t N>
QString describe(const char* typeName, V value, const Entry<V> (&table)[N])
{
    const Entry<V>* entry = entryOf(value, table);
    QString out = QString(QLatin1String(typeName)) + QLatin1Char('.');
    if (entry) out += QLatin1String(entry->memberName());
    return out;
}

template<typename T, typename V, std::size_t N>
QList<T> all(const Entry<V> (&table)[N])
{
    QList<T> out;
    out.reserve(static_cast<qsizetype>(N));
    for (const auto& entry : table) out.append(T(entry.value));
    return out;
}

} // namespace json::enums

// Declares the common members of an enumeration class whose plain enum is called Value.
#define MORVANE_WIRE_ENUM(Type)                                                                              \
public:                                                                                                      \
    constexpr Type(Value value)                                                                              \
        : m_value(value)                                                                                     \
    {                                                                                                        \
    }                                                                                                        \
    constexpr operator Value() const { return m_value; }                                                     \
    constexpr Value value() const { return m_value; }                                                        \
    QString wire() const;                                                                                    \
    /* "Type.member", for log lines */                                                                       \
    QString toString() const;                                                                                \
    /* every member in declaration order */                                                                  \
    static QList<Type> values();                                                                             \
                                                                                                             \
private:                                                                                                     \
    Value m_value;

// Defines wire(), toString() and values() from a table of json::enums::Entry<Type::Value>.
#define MORVANE_WIRE_ENUM_IMPL(Type, table)                                                                  \
    QString Type::wire() const { return json::enums::wireOf(m_value, table); }                               \
    QString Type::toString() const { return json::enums::describe(#Type, m_value, table); }                  \
    QList<Type> Type::values() { return json::enums::all<Type>(table); }

// Declares, for a plain enum class E: E##Extension::toJson (the wire text), E##Extension::fromJson
// (the member whose wire text equals the text, or none) and describe(E) ("E.MEMBER").
#define MORVANE_API_ENUM(E)                                                                                  \
    struct E##Extension {                                                                                    \
        static QString toJson(E value);                                                                      \
        static std::optional<E> fromJson(const std::optional<QString>& text);                                \
    };                                                                                                       \
    QString describe(E value);

// Defines what MORVANE_API_ENUM declared, from a table of json::enums::Entry<E>.
#define MORVANE_API_ENUM_IMPL(E, table)                                                                      \
    QString E##Extension::toJson(E value) { return json::enums::wireOf(value, table); }                      \
    std::optional<E> E##Extension::fromJson(const std::optional<QString>& text)                              \
    {                                                                                                        \
        return json::enums::find(text, table);                                                               \
    }                                                                                                        \
    QString describe(E value) { return json::enums::describe(#E, value, table); }
