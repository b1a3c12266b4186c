#pragma once

#include <QByteArray>
#include <QList>

namespace db::french {

// A LIKE pattern read once for all the rows of a statement. Patterns made of ASCII text and "%" alone
// (the usual 'abc%', '%abc', '%abc%') are matched by a byte search that folds ASCII case; any other
// pattern goes through like(). The answers are like()'s in every case.
class LikePattern {
  public:
    LikePattern(const char* pattern, qsizetype bytes, char32_t escape = 0);

    // False for a pattern like() refuses (a "[" never closed).
    bool isValid() const { return m_valid; }
    // Whether this is the pattern given (the engine may hand another one to the same statement).
    bool isSame(const char* pattern, qsizetype bytes, char32_t escape) const noexcept;
    bool matches(const char* text, qsizetype bytes) const noexcept;

  private:
    bool matchesPlain(const unsigned char* text, const unsigned char* end) const noexcept;

    QByteArray m_pattern;
    char32_t m_escape = 0;
    bool m_valid = false;
    bool m_plain = false;
    // Plain patterns: the texts between the "%", lower case, and whether the text must start or end with
    // the first or last of them.
    QList<QByteArray> m_pieces;
    bool m_anchoredStart = false;
    bool m_anchoredEnd = false;
    // "İ" and the Kelvin sign fold to "i" and "k": texts holding them go through like() when needed.
    bool m_foldsFromBeyondAscii = false;
};

} // namespace db::french
