#pragma once

// The payload contract's enumerations: each is a small value type around a plain enum, so that
// members read as `ChatPayloadKind::goalProposalV1`, switch statements work, and every type
// carries its wire text, its log name ("ChatPayloadKind.goalProposalV1") and its own static
// fromWire (whose fallback differs from one enumeration to the next).

#include <QLatin1String>
#include <QList>
#include <QString>

#include <optional>

namespace wire_enum {

template<typename V>
struct Entry {
    V value;
    const char* member; // the member's name, for log lines
    const char* wire;   // the text on the wire
};

// The first entry, in declaration order, whose wire text equals text exactly.
template<typename V, std::size_t N>
std::optional<V> find(const std::optional<QString>& text, const Entry<V> (&table)[N])
{
    if (!text) return std::nullopt;
    for (const auto& entry : table) {
        if (*text == QLatin1String(entry.wire)) return entry.value;
    }
    return std::nullopt;
}

template<typename V, std::size_t N>
const Entry<V>& entryOf(V value, const Entry<V> (&table)[N])
{
    for (const auto& entry : table) {
        if (entry.value == value) return entry;
    }
    return table[0]; // unreachable for members of the table
}

template<typename T, typename V, std::size_t N>
QList<T> all(const Entry<V> (&table)[N])
{
    QList<T> out;
    out.reserve(static_cast<qsizetype>(N));
    for (const auto& entry : table) out.append(T(entry.value));
    return out;
}

} // namespace wire_enum

// Declares the common members of an enumeration type whose plain enum is called Value.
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

// Defines wire(), toString() and values() from a table of wire_enum::Entry<Type::Value>.
#define MORVANE_WIRE_ENUM_IMPL(Type, table)                                                                  \
    QString Type::wire() const { return QLatin1String(wire_enum::entryOf(m_value, table).wire); }            \
    QString Type::toString() const                                                                           \
    {                                                                                                        \
        return QStringLiteral(#Type ".") + QLatin1String(wire_enum::entryOf(m_value, table).member);        \
    }                                                                                                        \
    QList<Type> Type::values() { return wire_enum::all<Type>(table); }
