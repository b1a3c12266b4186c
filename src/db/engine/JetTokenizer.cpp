/*
 * Cuts Jet SQL text into tokens and offers helpers that walk the resulting list by index. tokenize
 * keeps each token's source text, so joinTokens over a range gives that text back, except that =<
 * and => are rewritten as <= and >=. Bracketed names, quoted texts and #dates# also carry a
 * decoded value, with dates turned into ISO text by jetDateToIso. matchParentheses, nextSolid,
 * findTopLevel and statementEnd return the end bound when they find nothing. Unreadable input
 * throws base::AppError carrying the whole query.
 */
#include "db/engine/JetTokenizer.h"

#include "base/AppError.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace db::jet {

namespace {

// This never returns: it throws with the reason followed by the whole query after a carriage
// return.
[[noreturn]] void unreadable(const QString& what, const QString& sql) {
    throw base::AppError(QStringLiteral("La requête ne peut pas être lue : %1.\r%2").arg(what, sql));
}

bool isWordStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
// $ may sit inside or at the end of a word, as in LEFT$, but isWordStart does not let it begin
// one.
bool isWordPart(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Two-digit years as Jet reads them: 00 to 29 in this century, 30 to 99 in the last.
int fullYear(int year, int digits) {
    // A year of three or more digits is kept as written: 29 gives 2029, 30 gives 1930, and 2026
    // stays 2026.
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

} // namespace

QString jetDateToIso(const QString& inside) {
    // Accepts an optional date, either d/m/y or d-m-y with a two- or four-digit year, or
    // yyyy-mm-dd. An optional time h:m[:s] may follow, with an optional AM or PM.
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*(?:(?:(\\d{1,2})[/-](\\d{1,2})[/-](\\d{2}|\\d{4})|(\\d{4})-(\\d{1,2})-(\\d{1,2})))?\\s*"
        "(?:(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([AaPp][Mm])?)?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(inside);
    // The pattern also matches blank text, since both of its parts are optional; that case is
    // refused here.
    if (!m.hasMatch() || inside.trimmed().isEmpty())
        return {};
    QDate date(1899, 12, 30); // Jet's day zero, for a time alone
    // The first number is read as the month: #01/02/2026# gives 2026-01-02.
    if (m.hasCaptured(1)) {
        const int year = fullYear(m.captured(3).toInt(), static_cast<int>(m.captured(3).size()));
        date = QDate(year, m.captured(1).toInt(), m.captured(2).toInt());
        // A first number over 12 can only be the day: Jet then reads #31/12/2026# day first.
        if (!date.isValid() && m.captured(1).toInt() > 12)
            date = QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
    } else if (m.hasCaptured(4))
        date = QDate(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid())
        return {};
    QString iso = date.toString(Qt::ISODate);
    if (!m.hasCaptured(7))
        return iso;
    int hour = m.captured(7).toInt();
    // With AM or PM the hour must be 1 to 12: 12 AM gives 0, 12 PM gives 12, and 1 PM gives 13.
    if (m.hasCaptured(10)) {
        if (hour < 1 || hour > 12)
            return {};
        const bool pm = m.captured(10).startsWith(QLatin1Char('p'), Qt::CaseInsensitive);
        hour = hour % 12 + (pm ? 12 : 0);
    }
    const QTime time(hour, m.captured(8).toInt(), m.captured(9).toInt());
    if (!time.isValid())
        return {};
    // Midnight adds nothing to a date, so the time is left off. A time alone keeps it: #00:00#
    // gives 1899-12-30 00:00:00.
    if (time == QTime(0, 0) && (m.hasCaptured(1) || m.hasCaptured(4)))
        return iso;
    return iso + QLatin1Char(' ') + time.toString(QStringLiteral("hh:mm:ss"));
}

QList<qsizetype> matchParentheses(const Tokens& tokens) {
    // closing holds, for each opening parenthesis, the index of its match, or tokens.size() while
    // it stays unclosed. Every other token holds -1, and a stray ) is ignored.
    QList<qsizetype> closing(tokens.size(), -1);
    QList<qsizetype> open;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isSymbol("(")) {
            if (open.size() >= MaxParenthesisDepth)
                throw base::AppError(
                    QStringLiteral("La requête ne peut pas être lue : elle imbrique plus de %1 niveaux de "
                                   "parenthèses.")
                        .arg(MaxParenthesisDepth));
            closing[i] = tokens.size();
            open.append(i);
        } else if (tokens[i].isSymbol(")") && !open.isEmpty()) {
            closing[open.takeLast()] = i;
        }
    }
    return closing;
}

qsizetype nextSolid(const Tokens& tokens, qsizetype from, qsizetype end) {
    // A negative end means the end of the list. When only spaces remain, the result is end.
    if (end < 0)
        end = tokens.size();
    while (from < end && tokens[from].isSpace())
        ++from;
    return from;
}

QString joinTokens(const Tokens& tokens, qsizetype begin, qsizetype end) {
    QString joined;
    for (qsizetype i = begin; i < end; ++i)
        joined += tokens[i].text;
    return joined;
}

qsizetype findTopLevel(const Tokens& tokens, qsizetype begin, qsizetype end,
                       std::initializer_list<const char*> words) {
    // Words inside parentheses are skipped, so a FROM inside a subquery is not taken for the outer
    // one. end is returned when no word is found.
    int depth = 0;
    for (qsizetype i = begin; i < end; ++i) {
        if (tokens[i].isSymbol("("))
            ++depth;
        else if (tokens[i].isSymbol(")"))
            --depth;
        else if (depth == 0) {
            for (const char* word : words) {
                if (tokens[i].isWord(word))
                    return i;
            }
        }
    }
    return end;
}

qsizetype statementEnd(const Tokens& tokens) {
    qsizetype end = tokens.size();
    // Trailing blanks and semicolons are left out: "SELECT 1; " ends after the 1.
    while (end > 0 && (tokens[end - 1].isSpace() || tokens[end - 1].isSymbol(";")))
        --end;
    return end;
}

Tokens tokenize(const QString& sql) {
    Tokens tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // add takes the text from start up to the current i, so it must be called only after i has
    // moved past the token.
    auto add = [&](TokenKind kind, qsizetype start, QString value = QString()) {
        tokens.append({kind, sql.mid(start, i - start), std::move(value)});
    };
    while (i < n) {
        const qsizetype start = i;
        const QChar c = sql[i];
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            add(TokenKind::Space, start);
        } else if (c == QLatin1Char('[') || c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('`');
            const qsizetype end = sql.indexOf(close, i + 1);
            if (end < 0)
                unreadable(QStringLiteral("un nom entre crochets n'est pas fermé"), sql);
            i = end + 1;
            add(TokenKind::Identifier, start, sql.mid(start + 1, end - start - 1));
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString value;
            ++i;
            for (;;) {
                if (i >= n)
                    unreadable(QStringLiteral("un texte entre %1 n'est pas fermé")
                                   .arg(c == QLatin1Char('"') ? QStringLiteral("guillemets")
                                                              : QStringLiteral("apostrophes")),
                               sql);
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        value += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += sql[i++];
            }
            add(TokenKind::String, start, value);
        } else if (c == QLatin1Char('#')) {
            const qsizetype end = sql.indexOf(QLatin1Char('#'), i + 1);
            if (end < 0)
                unreadable(QStringLiteral("une date entre # n'est pas fermée"), sql);
            i = end + 1;
            const QString iso = jetDateToIso(sql.mid(start + 1, end - start - 1));
            if (iso.isEmpty())
                unreadable(QStringLiteral("la date « %1 » est incorrecte").arg(sql.mid(start, i - start)),
                           sql);
            add(TokenKind::Date, start, iso);
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && sql[i].isDigit())
                ++i;
            if (i < n && sql[i] == QLatin1Char('.')) {
                ++i;
                while (i < n && sql[i].isDigit())
                    ++i;
            }
            // The exponent is taken only when digits follow the e and its optional sign. 1e5 is
            // one number, while 1ex is the number 1 followed by the word ex.
            if (i + 1 < n && (sql[i] == QLatin1Char('e') || sql[i] == QLatin1Char('E'))) {
                qsizetype j = i + 1;
                if (j < n && (sql[j] == QLatin1Char('+') || sql[j] == QLatin1Char('-')))
                    ++j;
                if (j < n && sql[j].isDigit()) {
                    i = j;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            add(TokenKind::Number, start);
        } else if (isWordStart(c)) {
            while (i < n && isWordPart(sql[i]))
                ++i;
            add(TokenKind::Word, start);
        } else if (c == QLatin1Char('?')) {
            ++i;
            add(TokenKind::Parameter, start);
        } else if ((c == QLatin1Char(':') || c == QLatin1Char('@')) && i + 1 < n && isWordStart(sql[i + 1])) {
            ++i;
            while (i < n && isWordPart(sql[i]))
                ++i;
            add(TokenKind::Parameter, start);
        } else {
            // Two-character operators are tried first; any other character becomes a symbol on its
            // own.
            static const char* const pairs[] = {"<>", "<=", ">=", "!=", "==", "||", "=<", "=>"};
            ++i;
            for (const char* pair : pairs) {
                if (c == QLatin1Char(pair[0]) && i < n && sql[i] == QLatin1Char(pair[1])) {
                    ++i;
                    break;
                }
            }
            add(TokenKind::Symbol, start);
            // Jet also reads =< and => as <= and >=.
            if (tokens.last().text == QLatin1String("=<"))
                tokens.last().text = QStringLiteral("<=");
            else if (tokens.last().text == QLatin1String("=>"))
                tokens.last().text = QStringLiteral(">=");
        }
    }
    return tokens;
}

} // namespace db::jet
