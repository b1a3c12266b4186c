#include "db/engine/LikePattern.h"

#include "db/engine/FrenchText.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace db::french {

namespace {

const std::array<unsigned char, 256>& lowerTable() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> lower{};
        for (int c = 0; c < 256; ++c)
            lower[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        return lower;
    }();
    return table;
}

// Whether the text at p starts with piece (lower case) from its byte at offset on, ASCII case folded.
inline bool startsWith(const unsigned char* p, const QByteArray& piece, qsizetype offset = 0) noexcept {
    const auto& lower = lowerTable();
    const auto* q = reinterpret_cast<const unsigned char*>(piece.constData());
    for (qsizetype i = offset; i < piece.size(); ++i) {
        if (lower[p[i]] != q[i])
            return false;
    }
    return true;
}

// The first place at or after from where piece starts, case folded; null when none. A multi-byte
// character never holds an ASCII byte, so a byte search finds exactly the character matches.
const unsigned char* find(const unsigned char* from, const unsigned char* end,
                          const QByteArray& piece) noexcept {
    const qsizetype size = piece.size();
    if (end - from < size)
        return nullptr;
    const unsigned char* last = end - size;
    const auto first = static_cast<unsigned char>(piece[0]);
    const unsigned char upper = first >= 'a' && first <= 'z' ? first - 32 : first;
    // The next place of each case of the first letter, looked for again only once passed: one pass.
    auto seek = [last](unsigned char c, const unsigned char* at) {
        const void* hit = std::memchr(at, c, size_t(last - at + 1));
        return hit ? static_cast<const unsigned char*>(hit) : last + 1;
    };
    const unsigned char* nextLower = seek(first, from);
    const unsigned char* nextUpper = upper == first ? last + 1 : seek(upper, from);
    for (;;) {
        const unsigned char* hit = std::min(nextLower, nextUpper);
        if (hit > last)
            return nullptr;
        if (startsWith(hit, piece, 1))
            return hit;
        if (hit == nextLower)
            nextLower = hit == last ? last + 1 : seek(first, hit + 1);
        else
            nextUpper = hit == last ? last + 1 : seek(upper, hit + 1);
    }
}

} // namespace

LikePattern::LikePattern(const char* pattern, qsizetype bytes, char32_t escape)
    : m_pattern(pattern, bytes), m_escape(escape) {
    m_valid = isValidLikePattern(pattern, bytes, escape);
    m_plain = m_valid && escape == 0;
    for (qsizetype i = 0; m_plain && i < bytes; ++i) {
        const auto c = static_cast<unsigned char>(pattern[i]);
        m_plain = c < 0x80 && c != '_' && c != '[' && c != 0;
    }
    if (!m_plain)
        return;
    const QByteArray lower = m_pattern.toLower();
    m_anchoredStart = !lower.startsWith('%');
    m_anchoredEnd = !lower.endsWith('%');
    for (const QByteArray& piece : lower.split('%')) {
        if (!piece.isEmpty())
            m_pieces.append(piece);
    }
    m_foldsFromBeyondAscii = lower.contains('i') || lower.contains('k');
}

bool LikePattern::isSame(const char* pattern, qsizetype bytes, char32_t escape) const noexcept {
    return escape == m_escape && bytes == m_pattern.size() &&
           (bytes == 0 || std::memcmp(pattern, m_pattern.constData(), size_t(bytes)) == 0);
}

bool LikePattern::matchesPlain(const unsigned char* text, const unsigned char* end) const noexcept {
    qsizetype first = 0, last = m_pieces.size();
    if (m_pieces.isEmpty()) // only "%" signs, or an empty pattern for an empty text
        return !(m_anchoredStart && m_anchoredEnd) || text == end;
    if (m_anchoredStart && m_anchoredEnd && last == 1)
        return end - text == m_pieces[0].size() && startsWith(text, m_pieces[0]);
    if (m_anchoredStart) {
        const QByteArray& piece = m_pieces[first++];
        if (end - text < piece.size() || !startsWith(text, piece))
            return false;
        text += piece.size();
    }
    if (m_anchoredEnd) {
        const QByteArray& piece = m_pieces[--last];
        if (end - text < piece.size() || !startsWith(end - piece.size(), piece))
            return false;
        end -= piece.size();
    }
    // In between, each piece where it first occurs after the one before leaves the most room to the rest.
    for (qsizetype i = first; i < last; ++i) {
        const unsigned char* at = find(text, end, m_pieces[i]);
        if (!at)
            return false;
        text = at + m_pieces[i].size();
    }
    return true;
}

bool LikePattern::matches(const char* text, qsizetype bytes) const noexcept {
    if (!m_valid)
        return false;
    if (!m_plain)
        return like(m_pattern.constData(), m_pattern.size(), text, bytes, m_escape);
    const auto* begin = reinterpret_cast<const unsigned char*>(text);
    if (matchesPlain(begin, begin + bytes))
        return true;
    if (m_foldsFromBeyondAscii && bytes > 0 &&
        (memmem(text, size_t(bytes), "\xC4\xB0", 2) || memmem(text, size_t(bytes), "\xE2\x84\xAA", 3)))
        return like(m_pattern.constData(), m_pattern.size(), text, bytes, m_escape);
    return false;
}

} // namespace db::french
