/*
 * Implements the French collation and Jet's LIKE over both UTF-8 byte ranges and QStrings, by
 * running the same templates on two cursor types that each yield one code point per next().
 * Comparison has two levels. PrimaryStream maps each character through a base-letter table built
 * on first use and lower-cases the rest; only when that level ties does secondaryCompare walk the
 * case-folded characters with their accents. LIKE is a backtracking loop that remembers the last
 * "%" and, on a mismatch, retries with one more text character absorbed, using listMatches for
 * bracket lists. foldedKey exposes the primary level as a string.
 */
#include "db/engine/FrenchText.h"

#include <QChar>
#include <array>

namespace db::french {

namespace {

// Base letters of U+00C0 to U+017F; an empty entry keeps the character (×, ÷).
struct BaseTable {
    // There is one entry per code point from U+00C0 to U+017F, indexed by c - 0xC0. Entries are
    // value-initialised to null, so an unset entry leaves its character to fold().
    std::array<const char*, 0x180 - 0xC0> bases{};

    BaseTable() {
        auto set = [this](char32_t first, char32_t last, const char* base) {
            for (char32_t c = first; c <= last; ++c)
                bases[c - 0xC0] = base;
        };
        set(0xC0, 0xC5, "a"), set(0xC6, 0xC6, "ae"), set(0xC7, 0xC7, "c"), set(0xC8, 0xCB, "e");
        set(0xCC, 0xCF, "i"), set(0xD0, 0xD0, "d"), set(0xD1, 0xD1, "n"), set(0xD2, 0xD6, "o");
        set(0xD8, 0xD8, "o"), set(0xD9, 0xDC, "u"), set(0xDD, 0xDD, "y"), set(0xDE, 0xDE, "th");
        set(0xDF, 0xDF, "ss");
        // Lower-case Latin-1 letters sit 0x20 above their capitals, so they copy the capitals'
        // bases. U+00F7 stays null, and the loop stops at U+00FE because U+00DF is ß, not the
        // capital of U+00FF, which gets "y" below.
        for (char32_t c = 0xE0; c <= 0xFE; ++c) {
            if (c != 0xF7)
                bases[c - 0xC0] = bases[c - 0x20 - 0xC0];
        }
        set(0xFF, 0xFF, "y");
        set(0x100, 0x105, "a"), set(0x106, 0x10D, "c"), set(0x10E, 0x111, "d"), set(0x112, 0x11B, "e");
        set(0x11C, 0x123, "g"), set(0x124, 0x127, "h"), set(0x128, 0x131, "i"), set(0x132, 0x133, "ij");
        set(0x134, 0x135, "j"), set(0x136, 0x138, "k"), set(0x139, 0x142, "l"), set(0x143, 0x14B, "n");
        set(0x14C, 0x151, "o"), set(0x152, 0x153, "oe"), set(0x154, 0x159, "r"), set(0x15A, 0x161, "s");
        set(0x162, 0x167, "t"), set(0x168, 0x173, "u"), set(0x174, 0x175, "w"), set(0x176, 0x178, "y");
        set(0x179, 0x17E, "z"), set(0x17F, 0x17F, "s");
    }
};

const BaseTable& baseTable() {
    // The table is initialised once, on first use; the language makes concurrent first calls wait
    // for that single construction.
    static const BaseTable table;
    return table;
}

inline char32_t asciiLower(char32_t c) {
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

inline char32_t fold(char32_t c) {
    if (c < 0x80)
        return asciiLower(c);
    if (c >= 0xDC80 && c <= 0xDCFF) // a stray byte, kept as it is
        return c;
    return QChar::toLower(c);
}

// Reads code points from UTF-8; a byte that does not start a valid sequence stands for itself
// (as U+DC80 to U+DCFF, which no valid text decodes to).
struct Utf8Cursor {
    const unsigned char* p;
    const unsigned char* end;

    bool atEnd() const { return p >= end; }
    char32_t next() {
        const unsigned char c = *p++;
        if (c < 0x80)
            return c;
        // continuation(k) checks that byte k after the lead exists before reading it and has the
        // 10xxxxxx form, so a sequence cut off by the end falls through to the stray-byte case.
        auto continuation = [this](qsizetype k) { return end - p > k && (p[k] & 0xC0) == 0x80; };
        // Lead bytes 0xC0 and 0xC1 are excluded here, and 0xF5 and above further down, so those
        // bytes always come back as stray bytes.
        if (c >= 0xC2 && c < 0xE0 && continuation(0)) {
            const char32_t cp = ((c & 0x1Fu) << 6) | (p[0] & 0x3Fu);
            p += 1;
            return cp;
        }
        if (c >= 0xE0 && c < 0xF0 && continuation(0) && continuation(1)) {
            const char32_t cp = ((c & 0x0Fu) << 12) | ((p[0] & 0x3Fu) << 6) | (p[1] & 0x3Fu);
            p += 2;
            return cp;
        }
        if (c >= 0xF0 && c < 0xF5 && continuation(0) && continuation(1) && continuation(2)) {
            const char32_t cp =
                ((c & 0x07u) << 18) | ((p[0] & 0x3Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
            p += 3;
            return cp;
        }
        // Maps a byte 0x80 to 0xFF onto U+DC80 to U+DCFF, so a lone 0xE9 becomes U+DCE9. Only the
        // lead byte is consumed, and the bytes after it are read afresh.
        return 0xDC00 + c;
    }
};

struct Utf16Cursor {
    const QChar* p;
    const QChar* end;

    bool atEnd() const { return p >= end; }
    char32_t next() {
        const char16_t c = (p++)->unicode();
        // An unpaired surrogate is returned as its own code unit rather than rejected.
        if (QChar::isHighSurrogate(c) && p < end && p->isLowSurrogate())
            return QChar::surrogateToUcs4(c, (p++)->unicode());
        return c;
    }
};

// The first-level characters of a text: no case, no accents, ligatures spelt out.
template <class Cursor> class PrimaryStream {
  public:
    explicit PrimaryStream(Cursor cursor) : m_cursor(cursor) {}

    // Pending letters of a multi-letter base come out before the cursor advances, so "Œuvre"
    // yields o, e, u, v, r, e.
    bool next(char32_t& out) {
        if (m_pending) {
            out = static_cast<unsigned char>(*m_pending++);
            if (!*m_pending)
                m_pending = nullptr;
            return true;
        }
        if (m_cursor.atEnd())
            return false;
        const char32_t c = m_cursor.next();
        // Only characters inside the table's range whose entry is non-null take their base;
        // anything else, × and ÷ included, is just folded.
        if (c >= 0xC0 && c < 0x180) {
            if (const char* base = baseTable().bases[c - 0xC0]) {
                // Every base is ASCII, so each of its bytes is a whole character.
                out = static_cast<unsigned char>(base[0]);
                if (base[1])
                    m_pending = base + 1;
                return true;
            }
        }
        out = fold(c);
        return true;
    }

  private:
    Cursor m_cursor;
    const char* m_pending = nullptr;
};

template <class Cursor> int primaryCompare(Cursor a, Cursor b) {
    PrimaryStream<Cursor> left(a), right(b);
    for (;;) {
        char32_t x = 0, y = 0;
        const bool hasX = left.next(x);
        const bool hasY = right.next(y);
        // When all characters tie, the shorter text orders first: "eric" against "erica" returns
        // -1.
        if (!hasX || !hasY)
            return hasX ? 1 : (hasY ? -1 : 0);
        if (x != y)
            return x < y ? -1 : 1;
    }
}

// Runs only after the primary level ties. The cursors are copies, so this level restarts from the
// texts' beginnings. Folded characters compare by code point, so "Eric" orders before "Éric"
// because e (0x65) is below é (0xE9).
template <class Cursor> int secondaryCompare(Cursor a, Cursor b) {
    while (!a.atEnd() && !b.atEnd()) {
        const char32_t x = fold(a.next());
        const char32_t y = fold(b.next());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.atEnd() ? (b.atEnd() ? 0 : -1) : 1;
}

template <class Cursor> int compareFrom(Cursor a, Cursor b) {
    const int primary = primaryCompare(a, b);
    return primary != 0 ? primary : secondaryCompare(a, b);
}

// One character as UTF-8, for comparing it alone.
struct SingleCharacter {
    char bytes[4];
    qsizetype size = 0;

    // Encodes with the UTF-8 bit layout in 1 to 4 bytes; size records how many bytes were written.
    explicit SingleCharacter(char32_t c) {
        if (c < 0x80) {
            bytes[size++] = static_cast<char>(c);
        } else if (c < 0x800) {
            bytes[size++] = static_cast<char>(0xC0 | (c >> 6));
            bytes[size++] = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes[size++] = static_cast<char>(0xE0 | (c >> 12));
            bytes[size++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes[size++] = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes[size++] = static_cast<char>(0xF0 | (c >> 18));
            bytes[size++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes[size++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes[size++] = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
};

// Two ASCII characters compare by their lower-case difference. Any other pair is encoded and sent
// through compare(), so range ends follow the full French order, accents included.
int compareCharacters(char32_t a, char32_t b) {
    if (a < 0x80 && b < 0x80)
        return static_cast<int>(asciiLower(a)) - static_cast<int>(asciiLower(b));
    const SingleCharacter x(a), y(b);
    return compare(x.bytes, x.size, y.bytes, y.size);
}

// A character list of the pattern, "[" already read: whether c is one of its characters or in one of its
// ranges (case never counts; a range follows the French order), or not in it for a list that starts with
// "!". Leaves list after the closing "]"; false when there is none.
template <class Cursor> bool listMatches(Cursor& list, char32_t c, bool& matched) {
    bool negated = false;
    bool found = false;
    bool first = true;
    char32_t previous = 0;
    bool canStartRange = false;
    // previous is the last single character read, and canStartRange tells whether a "-" after it
    // opens a range. A "-" first in the list, right after a range, or just before "]" is an
    // ordinary character. For "[a-c]" against "B", 'a' ≤ 'B' ≤ 'c' under compareCharacters, so the
    // character is found.
    while (!list.atEnd()) {
        const char32_t item = list.next();
        if (item == ']') {
            // found != negated flips the result for a list that started with "!".
            matched = found != negated;
            return true;
        }
        if (first && item == '!') {
            negated = true;
            first = false;
            continue;
        }
        first = false;
        // ahead is a copy, so the character after "-" is peeked without being consumed.
        Cursor ahead = list;
        if (item == '-' && canStartRange && !ahead.atEnd() && ahead.next() != ']') {
            const char32_t last = list.next();
            // Later items are still read after a match, so the cursor always ends just past the
            // closing "]".
            found = found || (compareCharacters(previous, c) <= 0 && compareCharacters(c, last) <= 0);
            canStartRange = false;
            continue;
        }
        found = found || fold(item) == fold(c);
        previous = item;
        canStartRange = true;
    }
    // Reached only when the pattern ends before any "]".
    return false;
}

// An empty list "[]" matches no character at all, as in Jet.
template <class Cursor> bool isEmptyList(Cursor list) {
    // The cursor is taken by value, so peeking here consumes nothing from the caller's copy.
    return !list.atEnd() && list.next() == ']';
}

template <class Cursor> bool likeMatch(Cursor pattern, Cursor text, char32_t escape) {
    // star is the pattern position just after the last "%", and starText is the text position from
    // which that "%" currently resumes; only the last "%" is kept.
    Cursor star{nullptr, nullptr};
    Cursor starText{nullptr, nullptr};
    bool haveStar = false;
    for (;;) {
        if (!pattern.atEnd()) {
            Cursor afterPattern = pattern;
            char32_t p = afterPattern.next();
            // A pattern character equal to escape is never treated as a wildcard.
            if (p == '%' && escape != '%') {
                haveStar = true;
                star = afterPattern;
                starText = text;
                pattern = afterPattern;
                continue;
            }
            if (p == '[' && escape != '[') {
                // The empty list is stepped over without consuming any text character.
                if (isEmptyList(afterPattern)) {
                    afterPattern.next();
                    pattern = afterPattern;
                    continue;
                }
                // At the end of the text, or when the list does not hold the character, control
                // falls through to the backtracking step below.
                if (!text.atEnd()) {
                    Cursor afterText = text;
                    bool matched = false;
                    if (!listMatches(afterPattern, afterText.next(), matched))
                        return false; // a list never closed matches nothing
                    if (matched) {
                        pattern = afterPattern;
                        text = afterText;
                        continue;
                    }
                }
            } else {
                bool anyOne = p == '_' && escape != '_';
                // An escape that is the pattern's last character is matched as itself.
                if (escape && p == escape && !afterPattern.atEnd()) {
                    p = afterPattern.next();
                    anyOne = false;
                }
                if (!text.atEnd()) {
                    Cursor afterText = text;
                    const char32_t t = afterText.next();
                    if (anyOne || fold(p) == fold(t)) {
                        pattern = afterPattern;
                        text = afterText;
                        continue;
                    }
                }
            }
        } else if (text.atEnd()) {
            return true;
        }
        // With no "%" to extend, or once it has absorbed all remaining text, there is no match.
        // For "a%c" against "abd", c fails on b and then on d, then starText reaches the end and
        // the result is false.
        if (!haveStar || starText.atEnd())
            return false;
        starText.next();
        text = starText;
        pattern = star;
    }
}

Utf8Cursor utf8(const char* text, qsizetype bytes) {
    const auto* begin = reinterpret_cast<const unsigned char*>(text);
    // A null text is read as empty, whatever bytes says.
    return {begin, begin + (text ? bytes : 0)};
}

Utf16Cursor utf16(const QString& text) {
    return {text.constData(), text.constData() + text.size()};
}

} // namespace

int compare(const char* a, qsizetype aBytes, const char* b, qsizetype bBytes) noexcept {
    // Plain ASCII is most of what is compared: case folding by table, one pass, no second level.
    const qsizetype common = std::min(aBytes, bBytes);
    qsizetype i = 0;
    for (; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        // At the first byte where either text leaves ASCII, the rest goes to the full comparison.
        // The prefix before it is equal on both levels, so only the suffixes need comparing.
        if ((x | y) & 0x80)
            break;
        if (x != y) {
            const char32_t lx = asciiLower(x), ly = asciiLower(y);
            if (lx != ly)
                return lx < ly ? -1 : 1;
        }
    }
    // All common bytes tied, so the shorter text orders first.
    if (i == common)
        return aBytes == bBytes ? 0 : (aBytes < bBytes ? -1 : 1);
    return compareFrom(utf8(a + i, aBytes - i), utf8(b + i, bBytes - i));
}

int compare(const QString& a, const QString& b) noexcept {
    return compareFrom(utf16(a), utf16(b));
}

bool like(const char* pattern, qsizetype patternBytes, const char* text, qsizetype textBytes,
          char32_t escape) noexcept {
    return likeMatch(utf8(pattern, patternBytes), utf8(text, textBytes), escape);
}

// Scans the pattern as likeMatch would read it, skipping each escaped character, and returns false
// for a "[" whose list never closes. The 0 passed as the character only drives listMatches to its
// "]".
bool isValidLikePattern(const char* pattern, qsizetype patternBytes, char32_t escape) noexcept {
    Utf8Cursor cursor = utf8(pattern, patternBytes);
    while (!cursor.atEnd()) {
        const char32_t c = cursor.next();
        if (escape && c == escape) {
            if (!cursor.atEnd())
                cursor.next();
        } else if (c == '[') {
            bool matched = false;
            if (!listMatches(cursor, 0, matched))
                return false;
        }
    }
    return true;
}

bool like(const QString& pattern, const QString& text, QChar escape) noexcept {
    return likeMatch(utf16(pattern), utf16(text), escape.unicode());
}

QString foldedKey(const QString& text) {
    QString key;
    key.reserve(text.size());
    PrimaryStream<Utf16Cursor> stream(utf16(text));
    char32_t c = 0;
    // Each primary code point is turned back into UTF-16 one at a time, so multi-letter bases
    // lengthen the key ("Œuvre" gives "oeuvre").
    while (stream.next(c))
        key += QString::fromUcs4(&c, 1);
    return key;
}

} // namespace db::french
