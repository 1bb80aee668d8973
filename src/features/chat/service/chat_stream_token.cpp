/*
 * Reads a line of the streamed reply straight into a ChatStreamToken when it is a plain token
 * event, without building a JSON tree. The entry function runs a TokenScanner whose cursor moves
 * once over the bytes: the top-level object is walked key by key, its metadata goes to
 * readMetadata, and values of no interest are skipped but still checked for syntax. Strings are
 * first recorded as ranges of the input, and the token's text is decoded only after the whole line
 * has been accepted. An empty result means that the line is not one for this reader, not that it
 * is invalid.
 */
#include "features/chat/service/chat_stream_token.h"

#include <QVarLengthArray>

#include <array>
#include <cstring>

namespace {

// Every failure of the reader leaves the line to the JSON parser, which keeps the exact
// behaviour of odd and malformed lines; this reader only has to be sure of what it accepts.
class TokenScanner {
public:
    // Keeps pointers into the caller's bytes and copies nothing, so those bytes must outlive the
    // scan.
    TokenScanner(QByteArrayView json, bool withLogTexts)
        : m_p(json.data())
        , m_end(json.data() + json.size())
        , m_withLogTexts(withLogTexts)
    {
    }

    std::optional<ChatStreamToken> scan();

private:
    // A JSON string's body, from after its opening quote to before its closing one.
    struct Text {
        // The pointers refer to the raw input. When escaped is set, view() still shows the escape
        // sequences, so it may be compared with a name only when escaped is false.
        const char* from = nullptr;
        const char* to = nullptr;
        bool escaped = false;
        QByteArrayView view() const { return QByteArrayView(from, to - from); }
    };

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void skipSpace()
    {
        while (m_p < m_end && isSpace(*m_p)) ++m_p;
    }
    bool at(char c) const { return m_p < m_end && *m_p == c; }
    // Moves the cursor only on a match, so a failed take can be followed by another test at the
    // same place.
    bool take(char c)
    {
        if (!at(c)) return false;
        ++m_p;
        return true;
    }
    // Does not look at what follows the word. For "truex" it succeeds, and the caller then fails
    // on the x, where it needs a comma or a closing bracket.
    bool takeWord(const char* word)
    {
        const auto n = qsizetype(std::strlen(word));
        if (m_end - m_p < n || std::memcmp(m_p, word, size_t(n)) != 0) return false;
        m_p += n;
        return true;
    }

    bool readString(Text& out);
    bool readNumber(bool& integral, const char*& from);
    bool skipValue(int depth);
    bool readMetadata(ChatStreamToken& token, bool& isToken);
    static QString decode(const Text& text);

    const char* m_p;
    const char* m_end;
    bool m_withLogTexts;
};

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of "\uXXXX" at p (after the "\u"), -1 when the four hex digits are not there.
int escapedUnit(const char* p, const char* end)
{
    // The bound is checked before any digit is read. The digits 00e9 give 14 * 16 + 9 = 233, the
    // unit U+00E9.
    if (end - p < 4) return -1;
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexValue(p[i]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// The length of the well-formed UTF-8 character at p, 0 when it is none: no overlong forms,
// surrogates or code points past U+10FFFF, as the line reader and the JSON parser check.
int utf8CharLength(const unsigned char* p, const unsigned char* end)
{
    // n is the number of continuation bytes. The bytes E2 82 AC give n = 2 and a result of 3; if
    // the input ends after 82, the result is 0.
    const unsigned char c = *p;
    int n = 0;
    if (c >= 0xC2 && c <= 0xDF) n = 1;
    else if (c >= 0xE0 && c <= 0xEF) n = 2;
    else if (c >= 0xF0 && c <= 0xF4) n = 3;
    else return 0;
    if (end - p <= n) return 0;
    for (int k = 1; k <= n; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
    }
    const unsigned char b = p[1];
    // The second byte has a narrower range after these four lead bytes: E0 80 would be overlong,
    // ED A0 a surrogate, F0 80 overlong and F4 90 beyond the last code point.
    if ((c == 0xE0 && b < 0xA0) || (c == 0xED && b >= 0xA0) || (c == 0xF0 && b < 0x90) || (c == 0xF4 && b >= 0x90)) return 0;
    return n + 1;
}

// Expects a code point that is valid already. 0x20AC takes the three-byte branch and becomes E2 82
// AC.
void appendUtf8(QVarLengthArray<char, 256>& out, uint cp)
{
    if (cp < 0x80) {
        out.append(char(cp));
    } else if (cp < 0x800) {
        out.append(char(0xC0 | (cp >> 6)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.append(char(0xE0 | (cp >> 12)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else {
        out.append(char(0xF0 | (cp >> 18)));
        out.append(char(0x80 | ((cp >> 12) & 0x3F)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    }
}

// The bytes a string holds as they are: printable ASCII but the quote and the backslash.
constexpr auto kPlainBytes = [] {
    std::array<bool, 256> plain{};
    // The loop includes 0x7F, which JSON allows unescaped. Bytes from 0x80 up stay false, so that
    // readString checks them as UTF-8.
    for (int c = 0x20; c < 0x80; ++c) plain[std::size_t(c)] = c != '"' && c != '\\';
    return plain;
}();

// Finds the end of a string and validates everything in it, leaving the cursor after the closing
// quote. After a false result the cursor may stand anywhere in the string, so the whole scan has
// to be given up.
bool TokenScanner::readString(Text& out)
{
    if (!take('"')) return false;
    out.from = m_p;
    out.escaped = false;
    while (m_p < m_end) {
        while (m_p < m_end && kPlainBytes[static_cast<unsigned char>(*m_p)]) ++m_p;
        if (m_p >= m_end) break;
        const auto c = static_cast<unsigned char>(*m_p);
        if (c == '"') {
            out.to = m_p++;
            return true;
        }
        if (c < 0x20) return false; // a raw control character
        if (c >= 0x80) {
            const int n = utf8CharLength(reinterpret_cast<const unsigned char*>(m_p), reinterpret_cast<const unsigned char*>(m_end));
            if (n == 0) return false;
            m_p += n;
            continue;
        }
        if (c != '\\') {
            ++m_p;
            continue;
        }
        out.escaped = true;
        if (++m_p >= m_end) return false;
        const char e = *m_p++;
        // strchr also finds the terminating zero of its list, hence the extra test that refuses a
        // zero byte after the backslash.
        if (std::strchr("\"\\/bfnrt", e) && e != '\0') continue;
        if (e != 'u') return false;
        const int unit = escapedUnit(m_p, m_end);
        if (unit < 0) return false;
        m_p += 4;
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false; // a low surrogate alone
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate must be followed by its low one.
            if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u') return false;
            const int low = escapedUnit(m_p + 2, m_end);
            // Also catches the -1 of missing or bad hex digits, since that is below 0xDC00.
            if (low < 0xDC00 || low > 0xDFFF) return false;
            m_p += 6;
        }
    }
    return false;
}

// Resolves the escapes into UTF-8 bytes and converts them all at once, so characters of several
// bytes that are copied byte by byte stay whole. May be called only on a range that readString
// accepted, as it does not check again.
QString TokenScanner::decode(const Text& text)
{
    if (!text.escaped) return QString::fromUtf8(text.view());
    // The escapes are known to be well-formed: readString checked them.
    QVarLengthArray<char, 256> utf8;
    for (const char* p = text.from; p < text.to;) {
        if (*p != '\\') {
            utf8.append(*p++);
            continue;
        }
        const char e = p[1];
        p += 2;
        switch (e) {
        case 'b': utf8.append('\b'); break;
        case 'f': utf8.append('\f'); break;
        case 'n': utf8.append('\n'); break;
        case 'r': utf8.append('\r'); break;
        case 't': utf8.append('\t'); break;
        case 'u': {
            uint cp = uint(escapedUnit(p, text.to));
            p += 4;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                const uint low = uint(escapedUnit(p + 2, text.to));
                p += 6;
                // Joins the two halves: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600. The step of 6 above covers the second backslash, the u and its four
                // digits.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            appendUtf8(utf8, cp);
            break;
        }
        default: utf8.append(e); break; // '"', '\\' and '/'
        }
    }
    return QString::fromUtf8(utf8.constData(), utf8.size());
}

// Accepts the JSON number grammar and reports where the number began and whether it had neither
// fraction nor exponent. For "012" it takes only the 0, and the caller then fails on the 1.
bool TokenScanner::readNumber(bool& integral, const char*& from)
{
    from = m_p;
    integral = true;
    take('-');
    if (take('0')) {
    } else if (m_p < m_end && *m_p >= '1' && *m_p <= '9') {
        while (m_p < m_end && *m_p >= '0' && *m_p <= '9') ++m_p;
    } else {
        return false;
    }
    const auto digits = [this] {
        const char* start = m_p;
        while (m_p < m_end && *m_p >= '0' && *m_p <= '9') ++m_p;
        return m_p > start;
    };
    if (take('.')) {
        integral = false;
        if (!digits()) return false;
    }
    if (at('e') || at('E')) {
        ++m_p;
        integral = false;
        if (!take('+')) take('-');
        if (!digits()) return false;
    }
    return true;
}

// Steps over one value of any kind while checking its syntax, so a malformed line is refused even
// when the fault lies in a part the token does not use.
bool TokenScanner::skipValue(int depth)
{
    // Bounds the recursion. A line nested deeper is not judged here but left to the parser.
    if (depth > 64) return false;
    skipSpace();
    if (m_p >= m_end) return false;
    switch (*m_p) {
    case '"': {
        Text ignored;
        return readString(ignored);
    }
    case '{':
    case '[': {
        const bool object = *m_p++ == '{';
        const char close = object ? '}' : ']';
        skipSpace();
        // An empty container is accepted only here. After a comma a value or key must follow, so
        // "[1,]" fails on the closing bracket.
        if (take(close)) return true;
        for (;;) {
            if (object) {
                skipSpace();
                Text key;
                if (!readString(key)) return false;
                skipSpace();
                if (!take(':')) return false;
            }
            if (!skipValue(depth + 1)) return false;
            skipSpace();
            if (take(close)) return true;
            if (!take(',')) return false;
        }
    }
    case 't': return takeWord("true");
    case 'f': return takeWord("false");
    case 'n': return takeWord("null");
    default: {
        bool integral = false;
        const char* from = nullptr;
        return readNumber(integral, from);
    }
    }
}

// Returns false when the line must be given up, which is separate from isToken: well-formed
// metadata of another kind returns true with isToken false, and scan decides at the end.
bool TokenScanner::readMetadata(ChatStreamToken& token, bool& isToken)
{
    // At '{'.
    ++m_p;
    bool seenType = false, seenSynthesis = false, seenSource = false, seenBoundary = false, seenRound = false;
    isToken = false;
    bool hasSource = false;
    skipSpace();
    if (take('}')) return true;
    for (;;) {
        skipSpace();
        Text key;
        // An escaped key could spell one of the names below without matching its raw bytes, so
        // such a line is given up and not read as having an unknown key.
        if (!readString(key) || key.escaped) return false;
        skipSpace();
        if (!take(':')) return false;
        skipSpace();
        const QByteArrayView name = key.view();
        // True only the first time a key is met. A repeated key ends the scan, so this reader
        // never has to choose between two values.
        const auto once = [](bool& seen) { return !std::exchange(seen, true); };
        if (name == "type") {
            if (!once(seenType)) return false;
            if (at('"')) {
                Text kind;
                if (!readString(kind) || kind.escaped) return false;
                isToken = kind.view() == "llm_token" || kind.view() == "reasoning_token";
                token.reasoning = kind.view() == "reasoning_token";
            } else if (!skipValue(1)) {
                return false;
            }
        } else if (name == "isSynthesis") {
            if (!once(seenSynthesis)) return false;
            if (takeWord("true")) {
                token.synthesis = true;
                if (m_withLogTexts) token.synthesisLog = QStringLiteral("true");
            } else if (takeWord("false")) {
                if (m_withLogTexts) token.synthesisLog = QStringLiteral("false");
            } else if (takeWord("null")) {
                // An explicit null gives a null QString, whereas a key that is absent gets the
                // text "null" after the loop.
                if (m_withLogTexts) token.synthesisLog = QString();
            } else if (m_withLogTexts || !skipValue(1)) {
                // Its log text would be its JSON form.
                return false;
            }
        } else if (name == "sourceNode") {
            if (!once(seenSource)) return false;
            hasSource = true;
            if (!m_withLogTexts) {
                if (!skipValue(1)) return false;
            } else if (at('"')) {
                Text source;
                if (!readString(source)) return false;
                token.sourceNodeLog = decode(source);
            } else if (takeWord("null")) {
                token.sourceNodeLog = QString();
            } else {
                return false;
            }
        } else if (name == "segmentBoundary") {
            if (!once(seenBoundary)) return false;
            // Only a literal true sets the flag; any other valid value is skipped and leaves it
            // unchanged.
            if (takeWord("true")) token.segmentBoundary = true;
            else if (!skipValue(1)) return false;
        } else if (name == "roundIndex") {
            if (!once(seenRound)) return false;
            if (at('-') || (m_p < m_end && *m_p >= '0' && *m_p <= '9')) {
                bool integral = false;
                const char* from = nullptr;
                if (!readNumber(integral, from)) return false;
                // Up to 15 digits a double holds the integer exactly, as the JSON path rounds it.
                if (!integral || m_p - from - (*from == '-' ? 1 : 0) > 15) return false;
                bool ok = false;
                const qint64 value = QByteArrayView(from, m_p - from).toLongLong(&ok);
                if (!ok) return false;
                token.roundIndex = value;
            } else if (!skipValue(1)) {
                return false;
            }
        } else if (!skipValue(1)) {
            return false;
        }
        skipSpace();
        if (take('}')) break;
        if (!take(',')) return false;
    }
    // Done after the loop because only then is it known that a key was absent.
    if (m_withLogTexts) {
        if (!seenSynthesis) token.synthesisLog = QStringLiteral("null");
        if (!hasSource) token.sourceNodeLog = QStringLiteral("null");
    }
    return true;
}

// Accepts the keys in any order: text may come before metadata because only its range is kept
// until the kind is known. Leading and trailing white space is allowed.
std::optional<ChatStreamToken> TokenScanner::scan()
{
    ChatStreamToken token;
    skipSpace();
    if (!take('{')) return std::nullopt;
    bool seenMetadata = false, seenText = false, seenType = false;
    bool isToken = false;
    Text text;
    bool textIsString = false;
    skipSpace();
    if (take('}')) return std::nullopt;
    for (;;) {
        skipSpace();
        Text key;
        if (!readString(key) || key.escaped) return std::nullopt;
        skipSpace();
        if (!take(':')) return std::nullopt;
        skipSpace();
        const QByteArrayView name = key.view();
        const auto once = [](bool& seen) { return !std::exchange(seen, true); };
        if (name == "metadata") {
            if (!once(seenMetadata)) return std::nullopt;
            if (at('{')) {
                if (!readMetadata(token, isToken)) return std::nullopt;
            } else if (!skipValue(0)) {
                return std::nullopt;
            }
        } else if (name == "text") {
            if (!once(seenText)) return std::nullopt;
            if (at('"')) {
                if (!readString(text)) return std::nullopt;
                textIsString = true;
            } else if (!skipValue(0)) {
                return std::nullopt;
            }
        } else if (name == "type") {
            if (!once(seenType)) return std::nullopt;
            if (at('"')) {
                // The event types that are read before the metadata's kind.
                Text type;
                if (!readString(type) || type.escaped) return std::nullopt;
                // These are refused even if the metadata names a token kind. Any other type string
                // lets the scan go on.
                for (const char* routed : {"meta", "interrupt_created", "entity_changed", "stopped", "message", "interrupt"}) {
                    if (type.view() == routed) return std::nullopt;
                }
            } else if (!skipValue(0)) {
                return std::nullopt;
            }
        } else if (!skipValue(0)) {
            return std::nullopt;
        }
        skipSpace();
        if (take('}')) break;
        if (!take(',')) return std::nullopt;
    }
    skipSpace();
    // Anything but white space after the closing brace makes the line unfit for this reader.
    if (m_p != m_end) return std::nullopt;
    // The three conditions for a token: a token kind in the metadata, a text that is a string, and
    // at least one byte in it. They are tested before decoding, so a refused line costs no string
    // conversion.
    if (!isToken || !textIsString || text.to == text.from) return std::nullopt;
    token.text = decode(text);
    return token;
}

} // namespace

std::optional<ChatStreamToken> chat_stream_token::scan(QByteArrayView json, bool withLogTexts)
{
    // Each call uses a fresh scanner, so nothing carries over from one line to the next.
    return TokenScanner(json, withLogTexts).scan();
}
