/*
 * Parses JSON text into Json values, looks up and converts their fields, and writes string lists
 * and times back out. Parsing tries a hand-written reader first and hands the whole text to
 * nlohmann when that gives up. The field readers look their key up through find(), so they agree
 * on spelling and on null counting as absent, and then check or convert the value's kind. ISO
 * times follow the same two steps as parsing: a short path for the usual form, Qt for the rest. No
 * function keeps state between calls.
 */
#include "utils/json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace json {

namespace {

// A reader of well-formed JSON text into Json that builds the values in place, several times
// faster than nlohmann's own parser on large replies. It reads exactly what that parser reads
// (strict RFC 8259: valid UTF-8, no comments, last duplicate key's value at the first key's
// place, integers as unsigned or signed 64-bit where they fit, else floating point) and gives up
// on anything else: a malformed text, a byte-order mark, a number out of range of a double or a
// nesting deeper than kMaxDepth. Then parse() asks nlohmann, so an odd text reads (or fails)
// exactly as it always did.
class QuickJsonReader {
public:
    QuickJsonReader(const char* begin, const char* end)
        : m_p(begin)
        , m_end(end)
    {
    }

    // The text must hold one value and nothing else but white space: "1 2" reads the 1, stops
    // before the 2 and fails the end check. On false, out may hold a half-built value, which the
    // caller has to drop.
    bool document(Json& out)
    {
        skipSpace();
        if (!value(out, 0)) return false;
        skipSpace();
        return m_p == m_end;
    }

private:
    // Bounds the recursion of value(), object() and array(), and so the stack they use. The
    // outermost container has depth 1, so 200 nested brackets are read here and the 201st makes
    // the reader give up.
    static constexpr int kMaxDepth = 200;

    void skipSpace()
    {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t')) ++m_p;
    }

    // Matches only the word itself. With "truex" it consumes "true" and succeeds; the caller then
    // finds 'x' where it wants a comma, a closing bracket or the end, and fails there.
    bool literal(std::string_view word)
    {
        if (std::size_t(m_end - m_p) < word.size() || std::string_view(m_p, word.size()) != word) return false;
        m_p += word.size();
        return true;
    }

    // Chooses the kind of value by its first character and leaves m_p just past the value. The end
    // check comes first because the switch, and number() after it, read *m_p without testing
    // again.
    bool value(Json& out, int depth)
    {
        if (m_p == m_end) return false;
        switch (*m_p) {
        case '{': return object(out, depth + 1);
        case '[': return array(out, depth + 1);
        case '"': {
            // The empty string is stored first so that string() appends straight into the Json
            // value, with no temporary to copy.
            out = Json::string_t();
            return string(out.get_ref<Json::string_t&>());
        }
        // The value is set before the word is checked. That does no harm, since a false result
        // discards the whole document.
        case 't':
            out = true;
            return literal("true");
        case 'f':
            out = false;
            return literal("false");
        case 'n':
            out = nullptr;
            return literal("null");
        default: return number(out);
        }
    }

    bool object(Json& out, int depth)
    {
        if (depth > kMaxDepth) return false;
        ++m_p; // '{'
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        skipSpace();
        if (m_p != m_end && *m_p == '}') {
            ++m_p;
            return true;
        }
        // One buffer serves the keys of this object. string() appends, so the buffer is cleared
        // before each key: it may still hold a repeated key, or be in a moved-from state after the
        // last member was added.
        std::string key;
        while (true) {
            if (m_p == m_end || *m_p != '"') return false;
            key.clear();
            if (!string(key)) return false;
            skipSpace();
            if (m_p == m_end || *m_p != ':') return false;
            ++m_p;
            skipSpace();
            // A repeated key keeps its first place and takes the later value, as nlohmann's does.
            Json* slot = nullptr;
            for (auto& member : members) {
                if (member.first == key) {
                    slot = &member.second;
                    break;
                }
            }
            // The slot points into members, and adding a member could move the others. It stays
            // valid here because nothing is added to this object until its value has been read in
            // full.
            if (!slot) slot = &members.emplace_back(std::move(key), Json()).second;
            if (!value(*slot, depth)) return false;
            skipSpace();
            if (m_p == m_end) return false;
            if (*m_p == '}') {
                ++m_p;
                return true;
            }
            // After a comma the loop demands a quote again, so a trailing comma as in {"a":1,} is
            // refused.
            if (*m_p != ',') return false;
            ++m_p;
            skipSpace();
        }
    }

    bool array(Json& out, int depth)
    {
        if (depth > kMaxDepth) return false;
        ++m_p; // '['
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        skipSpace();
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
            return true;
        }
        while (true) {
            // The element is created first and filled in place. After a trailing comma, as in
            // [1,], value() meets ']', passes it to number() and fails.
            if (!value(items.emplace_back(), depth)) return false;
            skipSpace();
            if (m_p == m_end) return false;
            if (*m_p == ']') {
                ++m_p;
                return true;
            }
            if (*m_p != ',') return false;
            ++m_p;
            skipSpace();
        }
    }

    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Four hex digits after "\u"; -1 when they are not.
    int hex4()
    {
        // The length is tested before any digit is read, and m_p moves only once all four are
        // good. "00e9" builds up as 0, 0, 14, then 14 * 16 + 9 = 233.
        if (m_end - m_p < 4) return -1;
        int code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(m_p[i]);
            if (digit < 0) return -1;
            code = code * 16 + digit;
        }
        m_p += 4;
        return code;
    }

    // Expects a code point up to 0x10FFFF that is no surrogate; string() rules the others out
    // before it calls. For 0x20AC the three-byte branch gives E2 82 AC.
    static void putUtf8(std::string& out, std::uint32_t code)
    {
        if (code < 0x80) {
            out.push_back(char(code));
        } else if (code < 0x800) {
            out.push_back(char(0xC0 | (code >> 6)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(char(0xE0 | (code >> 12)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (code >> 18)));
            out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        }
    }

    // The length of the well-formed UTF-8 sequence of several bytes at m_p, else 0.
    std::size_t utf8Sequence() const
    {
        // A position past the end reads as 0, which lies in no accepted range, so a sequence cut
        // off by the end of the text counts as malformed without a separate length check.
        const auto byte = [this](std::ptrdiff_t i) { return m_end - m_p > i ? static_cast<unsigned char>(m_p[i]) : 0u; };
        const auto tail = [&byte](std::ptrdiff_t i, unsigned low = 0x80, unsigned high = 0xBF) { return byte(i) >= low && byte(i) <= high; };
        // The lead byte fixes the length and, for some leads, narrows the second byte. E0 and F0
        // raise its lower limit to refuse overlong forms, ED lowers the upper one to keep
        // surrogates out, and F4 does so to stay within 0x10FFFF. C0, C1 and F5 upwards fall
        // through to 0.
        const unsigned lead = byte(0);
        if (lead >= 0xC2 && lead <= 0xDF) return tail(1) ? 2 : 0;
        if (lead == 0xE0) return tail(1, 0xA0) && tail(2) ? 3 : 0;
        if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) return tail(1) && tail(2) ? 3 : 0;
        if (lead == 0xED) return tail(1, 0x80, 0x9F) && tail(2) ? 3 : 0;
        if (lead == 0xF0) return tail(1, 0x90) && tail(2) && tail(3) ? 4 : 0;
        if (lead >= 0xF1 && lead <= 0xF3) return tail(1) && tail(2) && tail(3) ? 4 : 0;
        if (lead == 0xF4) return tail(1, 0x80, 0x8F) && tail(2) && tail(3) ? 4 : 0;
        return 0;
    }

    // Called with m_p on the opening quote, and appends the decoded text to out. Stretches without
    // escapes are checked byte by byte but copied in one append; only escapes are added singly.
    bool string(std::string& out)
    {
        ++m_p; // '"'
        while (true) {
            const char* run = m_p;
            while (m_p != m_end) {
                const auto c = static_cast<unsigned char>(*m_p);
                if (c == '"' || c == '\\' || c < 0x20) break;
                if (c < 0x80) {
                    ++m_p;
                    continue;
                }
                const std::size_t length = utf8Sequence();
                if (length == 0) return false;
                m_p += length;
            }
            out.append(run, m_p);
            // The scan stops at the end, a quote, a backslash or a raw control character. The end
            // and the control character fail here, so what remains below is the closing quote or
            // the start of an escape.
            if (m_p == m_end || static_cast<unsigned char>(*m_p) < 0x20) return false;
            if (*m_p++ == '"') return true;
            if (m_p == m_end) return false;
            switch (*m_p++) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'u': {
                const int code = hex4();
                if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF)) return false;
                if (code >= 0xD800 && code <= 0xDBFF) {
                    if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u') return false;
                    m_p += 2;
                    const int low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF) return false;
                    putUtf8(out, 0x10000 + ((std::uint32_t(code) - 0xD800) << 10) + (std::uint32_t(low) - 0xDC00));
                } else {
                    putUtf8(out, std::uint32_t(code));
                }
                break;
            }
            default: return false;
            }
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // Walks over the number by JSON's grammar first and converts afterwards, because
    // std::from_chars alone would also take forms JSON forbids, such as "01" or "1.".
    bool number(Json& out)
    {
        const char* start = m_p;
        const bool negative = *m_p == '-';
        if (negative) ++m_p;
        if (m_p == m_end) return false;
        // A leading zero ends the integer part. In "012" the "12" is left unread, and the caller
        // fails on it.
        if (*m_p == '0') {
            ++m_p;
        } else if (*m_p >= '1' && *m_p <= '9') {
            while (m_p != m_end && isDigit(*m_p)) ++m_p;
        } else {
            return false;
        }
        // A fraction or an exponent makes the number floating point even when its value is whole:
        // 1.0 and 1e2 are not stored as integers.
        bool whole = true;
        if (m_p != m_end && *m_p == '.') {
            whole = false;
            ++m_p;
            if (m_p == m_end || !isDigit(*m_p)) return false;
            while (m_p != m_end && isDigit(*m_p)) ++m_p;
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            whole = false;
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-')) ++m_p;
            if (m_p == m_end || !isDigit(*m_p)) return false;
            while (m_p != m_end && isDigit(*m_p)) ++m_p;
        }
        if (whole) {
            // Whole numbers that fit 64 bits stay integers (unsigned unless negative); a larger
            // one is read as floating point.
            if (negative) {
                std::int64_t n = 0;
                const auto [end, error] = std::from_chars(start, m_p, n);
                if (error == std::errc() && end == m_p) {
                    out = Json::number_integer_t(n);
                    return true;
                }
            } else {
                // 18446744073709551615 is the largest value kept here. One more makes from_chars
                // report an error, and the number is converted again as a double below.
                std::uint64_t n = 0;
                const auto [end, error] = std::from_chars(start, m_p, n);
                if (error == std::errc() && end == m_p) {
                    out = Json::number_unsigned_t(n);
                    return true;
                }
            }
        }
        double d = 0;
        const auto [end, error] = std::from_chars(start, m_p, d);
        // A value such as 1e400 does not fit a double and ends up here, which leaves the decision
        // to nlohmann.
        if (error != std::errc() || end != m_p) return false;
        out = Json::number_float_t(d);
        return true;
    }

    // The next unread character. It only moves forward and never passes m_end. The reader does not
    // own the text, which must outlive it; the strings it produces are copies.
    const char* m_p;
    const char* m_end;
};

} // namespace

std::optional<Json> parse(std::string_view text)
{
    Json quick;
    if (QuickJsonReader(text.data(), text.data() + text.size()).document(quick)) return quick;
    // Starts over from the first byte into a fresh value, so nothing the quick reader left in
    // quick can leak into the result. With exceptions off, a malformed text comes back as a
    // discarded value.
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::optional<Json> parse(const QByteArray& text)
{
    // Passes the bytes as a view with their size, so nothing is copied and a zero byte inside the
    // text does not cut it short.
    return parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

std::string snakeCase(std::string_view camel)
{
    std::string out;
    out.reserve(camel.size() + 4);
    for (char c : camel) {
        if (c >= 'A' && c <= 'Z') {
            // No underscore is put before the first character: "SomeKey" gives "some_key". Each
            // capital counts as a word of its own, so "userID" gives "user_i_d".
            if (!out.empty()) out.push_back('_');
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string camelCase(std::string_view snake)
{
    std::string out;
    out.reserve(snake.size());
    bool upper = false;
    for (char c : snake) {
        // A leading underscore is kept, so "_id" stays "_id". Later ones are dropped and raise the
        // next character if it is a lowercase letter: "some__key" gives "someKey", "a_1b" gives
        // "a1b" and "key_" gives "key".
        if (c == '_' && !out.empty()) {
            upper = true;
            continue;
        }
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        upper = false;
        out.push_back(c);
    }
    return out;
}

const Json* findExact(const Json& obj, std::string_view key)
{
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key); // looked up as a view: no key text is made per read
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

// The converted spellings are built only when the key as given finds nothing, and are tried only
// if they differ from it. Since null counts as absent, {"some_key": null, "someKey": 1} read with
// "some_key" gives 1. The pointer refers into obj and lasts no longer than the value there.
const Json* find(const Json& obj, std::string_view key)
{
    if (const Json* v = findExact(obj, key)) return v;
    const std::string snake = snakeCase(key);
    if (snake != key) {
        if (const Json* v = findExact(obj, snake)) return v;
    }
    const std::string camel = camelCase(key);
    if (camel != key) {
        if (const Json* v = findExact(obj, camel)) return v;
    }
    return nullptr;
}

bool has(const Json& obj, std::string_view key) { return find(obj, key) != nullptr; }

std::optional<qint64> toInteger(const Json& value)
{
    if (value.is_number_integer()) return value.get<qint64>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Below 9.0e15 a double still holds each whole number exactly, so the cast loses nothing.
        // 3.0 gives 3, while 3.5 and larger values give nothing.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<qint64>(d);
        return std::nullopt;
    }
    if (value.is_string()) {
        bool ok = false;
        // Spaces around the digits are allowed, but the text must be an integer: " 20 " gives 20
        // and "20.0" gives nothing.
        const qint64 n = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        if (ok) return n;
    }
    return std::nullopt;
}

std::optional<double> toNumber(const Json& value)
{
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double d = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        if (ok && std::isfinite(d)) return d;
    }
    return std::nullopt;
}

// A string comes out without quotes and null as an empty text. Lists and maps are written as
// compact JSON, so the result can be more than a scalar.
QString toText(const Json& value)
{
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_null()) return {};
    return dumpQ(value);
}

QString string(const Json& obj, std::string_view key, const QString& fallback)
{
    const Json* v = find(obj, key);
    // Other kinds are not converted to text: a number 5 under the key gives the fallback, not "5".
    if (!v || !v->is_string()) return fallback;
    return QString::fromStdString(v->get<std::string>());
}

std::optional<QString> optString(const Json& obj, std::string_view key)
{
    const Json* v = find(obj, key);
    if (!v || !v->is_string()) return std::nullopt;
    return QString::fromStdString(v->get<std::string>());
}

int integer(const Json& obj, std::string_view key, int fallback)
{
    const auto n = optInteger(obj, key);
    // A value that fits 64 bits but not int, such as 3000000000, gives the fallback instead of
    // being cut down.
    if (!n || *n > std::numeric_limits<int>::max() || *n < std::numeric_limits<int>::min()) return fallback;
    return static_cast<int>(*n);
}

std::optional<qint64> optInteger(const Json& obj, std::string_view key)
{
    const Json* v = find(obj, key);
    if (!v) return std::nullopt;
    return toInteger(*v);
}

double number(const Json& obj, std::string_view key, double fallback)
{
    return optNumber(obj, key).value_or(fallback);
}

std::optional<double> optNumber(const Json& obj, std::string_view key)
{
    const Json* v = find(obj, key);
    if (!v) return std::nullopt;
    return toNumber(*v);
}

bool boolean(const Json& obj, std::string_view key, bool fallback)
{
    return optBoolean(obj, key).value_or(fallback);
}

std::optional<bool> optBoolean(const Json& obj, std::string_view key)
{
    const Json* v = find(obj, key);
    if (!v) return std::nullopt;
    if (v->is_boolean()) return v->get<bool>();
    // Text counts only when it is exactly "true" or "false". "True", "1" and the number 1 give
    // nothing.
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        if (s == "true") return true;
        if (s == "false") return false;
    }
    return std::nullopt;
}

QStringList stringList(const Json& obj, std::string_view key)
{
    QStringList out;
    const Json* v = find(obj, key);
    if (!v || !v->is_array()) return out;
    for (const Json& item : *v) {
        // Items of another kind are skipped without a gap, so ["a", 1, "b"] gives two entries and
        // positions may differ from those in the source list.
        if (item.is_string()) out.append(QString::fromStdString(item.get<std::string>()));
    }
    return out;
}

QDateTime dateTime(const Json& obj, std::string_view key)
{
    const Json* v = find(obj, key);
    if (!v) return {};
    // Only a JSON integer is taken as milliseconds. A fractional number gives an invalid time, and
    // a string is read as ISO text even if it consists of digits.
    if (v->is_number_integer()) return QDateTime::fromMSecsSinceEpoch(v->get<qint64>(), Qt::UTC);
    if (!v->is_string()) return {};
    return parseIsoTime(QString::fromStdString(v->get<std::string>())).value_or(QDateTime());
}

namespace {

// The digits text[from, from + count) as a number; -1 when one of them is no digit.
int isoDigits(QStringView text, qsizetype from, qsizetype count)
{
    // The caller must have checked that the range lies within text. A real result is never
    // negative, which leaves -1 free as the failure mark.
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The form servers write, "2026-03-01T09:00:00Z" or with ".123" milliseconds, with "Z" or a
// "+05:30" offset, read without Qt's general parser, which costs microseconds a call. Anything
// else (other fractions, local times, "24:00", an invalid day) gives nothing, and the caller
// asks Qt, so every text reads exactly as Qt reads it.
std::optional<QDateTime> quickIsoTime(QStringView text)
{
    const qsizetype n = text.size();
    // The length test has to come first: the positions read here and the seconds at 17 and 18
    // exist only from 20 characters on, the length of the shortest accepted form.
    if (n < 20 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':' || text[16] != u':') return std::nullopt;
    const int year = isoDigits(text, 0, 4), month = isoDigits(text, 5, 2), day = isoDigits(text, 8, 2);
    const int hour = isoDigits(text, 11, 2), minute = isoDigits(text, 14, 2), second = isoDigits(text, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    // Position of the character after the seconds: a dot, or the start of the zone.
    qsizetype at = 19;
    int msec = 0;
    if (text[at] == u'.') {
        // A dot needs three digits and at least one zone character after it, so at least 24
        // characters in all. With a fourth digit, at lands on that digit, neither zone form
        // matches, and Qt reads the text.
        if (n < at + 5) return std::nullopt;
        msec = isoDigits(text, at + 1, 3);
        if (msec < 0) return std::nullopt;
        at += 4;
    }
    const QDate date(year, month, day);
    // Month and day were only checked to be digits; QDate refuses a month 13 or a 30 February.
    if (!date.isValid()) return std::nullopt;
    const QTime time(hour, minute, second, msec);
    // Both zone forms must end exactly at the end of the text, so trailing characters lead to Qt's
    // parser.
    if (at + 1 == n && text[at] == u'Z') return QDateTime(date, time, Qt::UTC);
    if (at + 6 == n && (text[at] == u'+' || text[at] == u'-') && text[at + 3] == u':') {
        const int offsetHours = isoDigits(text, at + 1, 2), offsetMinutes = isoDigits(text, at + 4, 2);
        if (offsetHours < 0 || offsetHours > 23 || offsetMinutes < 0 || offsetMinutes > 59) return std::nullopt;
        // The offset is in seconds east of UTC: "-05:30" gives (5 * 3600 + 30 * 60) * -1 = -19800.
        // The date and time stay as written, in that offset, and are not converted to UTC.
        const int offset = (offsetHours * 3600 + offsetMinutes * 60) * (text[at] == u'-' ? -1 : 1);
        return QDateTime(date, time, Qt::OffsetFromUTC, offset);
    }
    return std::nullopt;
}

// Fills the field from its last digit backwards, which pads with zeros: 7 in three places gives
// "007". It then moves out past the field, ready for the separator. The value must not be negative
// and must fit the count.
void putIsoDigits(char16_t*& out, int value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        out[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
    out += count;
}

} // namespace

std::optional<QDateTime> parseIsoTime(const QString& text)
{
    if (std::optional<QDateTime> quick = quickIsoTime(text)) return quick;
    // The form with milliseconds is tried first and the plain one only when it fails.
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid()) return std::nullopt;
    return dt;
}

// Returns a copy of the whole subtree, so changing it leaves obj as it was. To read without
// copying, use find().
Json object(const Json& obj, std::string_view key)
{
    const Json* v = find(obj, key);
    if (!v || !v->is_object()) return Json::object();
    return *v;
}

Json array(const Json& obj, std::string_view key)
{
    const Json* v = find(obj, key);
    if (!v || !v->is_array()) return Json::array();
    return *v;
}

Json fromStringList(const QStringList& list)
{
    // Starts as a list, so an empty input gives [] and not null.
    Json out = Json::array();
    for (const QString& s : list) out.push_back(s.toStdString());
    return out;
}

QString isoString(const QDateTime& dt)
{
    if (!dt.isValid()) return {};
    // A moment in UTC, the usual case, written without Qt's general formatter; the text is the
    // one Qt writes ("2026-03-01T09:00:00.000Z").
    if (dt.timeSpec() == Qt::UTC) {
        const QDate date = dt.date();
        const QTime time = dt.time();
        // The year field has exactly four places; years outside 0 to 9999 go to Qt's formatter
        // below.
        if (date.year() >= 0 && date.year() <= 9999) {
            // The buffer starts uninitialised, so each of its 24 places must be written: 10 for
            // the date, 1 for the T, 8 for the time, 4 for the dot and milliseconds, 1 for the Z.
            // A change to the layout has to change this number too.
            QString out(24, Qt::Uninitialized);
            char16_t* c = reinterpret_cast<char16_t*>(out.data());
            putIsoDigits(c, date.year(), 4);
            *c++ = u'-';
            putIsoDigits(c, date.month(), 2);
            *c++ = u'-';
            putIsoDigits(c, date.day(), 2);
            *c++ = u'T';
            putIsoDigits(c, time.hour(), 2);
            *c++ = u':';
            putIsoDigits(c, time.minute(), 2);
            *c++ = u':';
            putIsoDigits(c, time.second(), 2);
            *c++ = u'.';
            putIsoDigits(c, time.msec(), 3);
            *c = u'Z';
            return out;
        }
    }
    // Reached for local times and offsets as well, which keep their own clock time and are not
    // converted to UTC.
    return dt.toString(Qt::ISODateWithMs);
}

} // namespace json
