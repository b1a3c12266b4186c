#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class SqliteConnection;
}

namespace search {

inline constexpr int MaximumKeywordLength = 255;

// The keywords of a text, in its order, duplicates kept. Keywords are separated by every character but
// the blank, the apostrophe, the digits, the letters A-Z and a-z and the fifteen lower-case accented
// letters à â ä ç è é ê ë î ï ô ö ù û ü (upper-case accented letters, punctuation and line breaks are
// separators); each is stripped of its outer blanks, dropped when nothing is left, and cut to 255
// characters. "contrat de bail" is one keyword, "bail, loyer" two.
QStringList SplitKeywords(const QString& text);

// One contract found by the keyword scan, with the columns its result list shows.
struct KeywordMatch {
    qint64 id = 0;
    QString state, title, noContract, reference;
    QString dateSign, dateStart, dateTerm; // dd/mm/yyyy, empty when the contract has none
    int length = 0, alarm = 0;
    double annualCost = 0;
    QString support;
    bool tacitRenewal = false;
    QString category, location;
};

// Called with the contracts scanned so far and their number.
using ScanProgress = std::function<void(int done, int total)>;

// The contracts of the dossier, in Id order, whose keyword text holds one of the keywords of the text
// anywhere, inside a word too, case aside as Windows-1252 sees it ("é" finds "É", never "e"). No keyword
// in the text: no contract.
QList<KeywordMatch> RunKeywordScan(db::SqliteConnection& connection, int dossierId, const QString& text,
                                   const ScanProgress& progress = {});

} // namespace search
