/*
 * Tests the sort list file and how it orders a dossier's contracts. Each line holds a tick column
 * ('*' or ' '), then a caption and a term separated by the first '='. ReadSortList parses the
 * lines, and WriteSortList rewrites only the tick column, keeping encoding, byte-order mark and
 * line ends. SortTermList joins up to ten ticked terms, or falls back to a default term.
 * SortCaption turns "#String" tokens and SELECT captions into text. The fixture tests apply the
 * file to the open Contract dataset of dossier 3.
 */
#include "contracts/SortOrder.h"

#include "ContractsFixture.h"
#include "base/AppError.h"
#include "base/Win1252.h"
#include "contracts/CustomLabels.h"
#include "contracts/DossierOpening.h"

#include <QFile>

using namespace contracts;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// The first ticked lines are selected, with captions "Champ i" and terms "Ti".
QList<SortLine> numberedLines(int count, int ticked) {
    QList<SortLine> lines;
    for (int i = 0; i < count; ++i)
        lines.append({i < ticked, QStringLiteral("Champ %1").arg(i), QStringLiteral("T%1").arg(i)});
    return lines;
}

} // namespace

// In the literal, "ance" starts a new string because a hex escape takes every hex digit that
// follows, and 'a' is one.
TEST(SortFile, TicksRewriteOnlyTheFirstCharacterOfEachLine) {
    testsupport::TempFolder temp;
    const QString path = temp.file("SortList.def");
    // Windows-1252 text, a blank line, a term with an "=", a line without one, mixed line ends, no final
    // line break.
    const QByteArray original = "*D\xE9signation=CONTRACT.Title\r\n"
                                " Montant=CONTRACT.AnnualCost DESC\r\n"
                                "\r\n"
                                " Test=IIF(A=B,1,2)\n"
                                " Sans terme\r\n"
                                "*Ech\xE9"
                                "ance=CONTRACT.Date_Term";
    writeFile(path, original);

    // Six lines give five sort lines: the blank line is skipped. The term of "Test" keeps its own
    // '=', and a line without '=' has an empty term.
    QList<SortLine> lines = ReadSortList(path);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].selected);
    EXPECT_EQ(lines[0].caption, "Désignation");
    EXPECT_EQ(lines[0].term, "CONTRACT.Title");
    EXPECT_EQ(lines[1].term, "CONTRACT.AnnualCost DESC");
    EXPECT_EQ(lines[2].caption, "Test");
    EXPECT_EQ(lines[2].term, "IIF(A=B,1,2)");
    EXPECT_EQ(lines[3].caption, "Sans terme");
    EXPECT_EQ(lines[3].term, "");
    EXPECT_TRUE(lines[4].selected);

    lines[0].selected = false;
    lines[2].selected = true;
    // Whatever the captions and terms say, only the ticks are stored.
    lines[1].caption = QStringLiteral("autre");
    WriteSortList(path, lines);
    QByteArray expected = original;
    expected[0] = ' ';
    expected[original.indexOf(" Test")] = '*';
    EXPECT_EQ(readFile(path), expected);
    // Ticked terms are joined with ", " in file order.
    EXPECT_EQ(SortTermList(ReadSortList(path), "Contract.Id"), "IIF(A=B,1,2), CONTRACT.Date_Term");
}

namespace {

// A sort file as some editor left it, the captions it shows, the ticks then stored and the bytes expected.
struct SortFileCase {
    const char* name;
    QByteArray original;
    QStringList captions;
    QList<bool> ticks;
    QByteArray expected;
};

// Letters that are hex digits are written as escapes, for example \x66 and \x43, so that they do
// not extend the escape before them. A line holding only a no-break space or a tab is no sort
// line, so its bytes stay as they were. A character of several bytes in the tick column is
// replaced whole by the one-byte tick. A byte-order mark is kept, even before Windows-1252 text.
const SortFileCase sortFileCases[] = {
    {"utf8 with a byte-order mark, CR LF",
     "\xEF\xBB\xBF*D\xC3\xA9signation=CONTRACT.Title\r\n R\xC3\xA9\x66\xC3\xA9rence=CONTRACT.Reference\r\n",
     {"Désignation", "Référence"},
     {false, true},
     "\xEF\xBB\xBF D\xC3\xA9signation=CONTRACT.Title\r\n*R\xC3\xA9\x66\xC3\xA9rence=CONTRACT.Reference\r\n"},
    {"utf8 without a mark, LF, no final line end",
     " \xC3\x89\x63h\xC3\xA9\x61nce=CONTRACT.Date_Term\n Code=CONTRACT.Code",
     {"Échéance", "Code"},
     {true, true},
     "*\xC3\x89\x63h\xC3\xA9\x61nce=CONTRACT.Date_Term\n*Code=CONTRACT.Code"},
    {"a line of a no-break space only (Windows-1252) is no sort line",
     " D\xE9signation=CONTRACT.Title\r\n\xA0\r\n Code=CONTRACT.Code\r\n",
     {"Désignation", "Code"},
     {false, true},
     " D\xE9signation=CONTRACT.Title\r\n\xA0\r\n*Code=CONTRACT.Code\r\n"},
    {"a line of a no-break space only (UTF-8) and of a tab",
     " \xC3\xA9t\xC3\xA9=A\n\xC2\xA0\n\t\n Code=CONTRACT.Code\n",
     {"été", "Code"},
     {false, true},
     " \xC3\xA9t\xC3\xA9=A\n\xC2\xA0\n\t\n*Code=CONTRACT.Code\n"},
    {"a two-byte character in the tick column keeps the file UTF-8",
     "\xC3\xA9\x43ode=CONTRACT.Code\r\n D\xC3\xA9signation=CONTRACT.Title\r\n",
     {"Code", "Désignation"},
     {true, false},
     "*Code=CONTRACT.Code\r\n D\xC3\xA9signation=CONTRACT.Title\r\n"},
    {"a four-byte character in the tick column is replaced whole",
     "\xF0\x9F\x98\x80\x43ode=CONTRACT.Code\n",
     {"Code"},
     {true},
     "*Code=CONTRACT.Code\n"},
    {"a Windows-1252 letter in the tick column",
     "\xE9\x43ode=CONTRACT.Code\r\n D\xE9signation=CONTRACT.Title\r\n",
     {"Code", "Désignation"},
     {true, true},
     "*Code=CONTRACT.Code\r\n*D\xE9signation=CONTRACT.Title\r\n"},
    {"a byte-order mark before Windows-1252 text",
     "\xEF\xBB\xBF D\xE9signation=CONTRACT.Title\r\n",
     {"Désignation"},
     {true},
     "\xEF\xBB\xBF*D\xE9signation=CONTRACT.Title\r\n"},
};

} // namespace

// Each case is read, its captions checked, its ticks set and the file written. The bytes are
// compared, then the file is read again to confirm the ticks and captions.
TEST(SortFile, TicksLandOnTheirLinesAndTheFileKeepsItsEncodingAndLineEnds) {
    for (const SortFileCase& c : sortFileCases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder temp;
        const QString path = temp.file("SortList.def");
        writeFile(path, c.original);
        QList<SortLine> lines = ReadSortList(path);
        QStringList captions;
        for (const SortLine& line : lines)
            captions << line.caption;
        ASSERT_EQ(captions, c.captions);
        for (qsizetype i = 0; i < lines.size(); ++i)
            lines[i].selected = c.ticks[i];
        WriteSortList(path, lines);
        EXPECT_EQ(readFile(path), c.expected);
        QList<bool> ticks;
        captions.clear();
        for (const SortLine& line : ReadSortList(path)) {
            ticks << line.selected;
            captions << line.caption;
        }
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(captions, c.captions);
    }
}

// "Ω" has no Windows-1252 byte, so the new file is written in UTF-8, without a byte-order mark,
// with CR LF after every line.
TEST(SortFile, ANewFileWhoseCaptionsLeaveTheCodePageIsWrittenInUtf8) {
    testsupport::TempFolder temp;
    const QString path = temp.file("SortList.def");
    WriteSortList(path, {{true, QStringLiteral("Coût €"), QStringLiteral("A")},
                         {false, QStringLiteral("Ω"), QStringLiteral("B")}});
    EXPECT_EQ(readFile(path), "*Co\xC3\xBBt \xE2\x82\xAC=A\r\n \xCE\xA9=B\r\n");
    EXPECT_EQ(ReadSortList(path)[1].caption, "Ω");
}

// dataDir points SortListPath at the temporary folder. With no file, there are no lines and only
// the default term.
TEST(SortFile, AMissingFileGivesNoLinesTheDefaultOrderAndIsWrittenWhole) {
    testsupport::TempFolder temp;
    base::globals().dataDir = temp.path();
    EXPECT_TRUE(ReadSortList(temp.file("SortList.def")).isEmpty());
    EXPECT_EQ(SortListPath(), temp.file("SortList.def"));
    EXPECT_EQ(SortTermList("Contract.Id"), "Contract.Id");

    WriteSortList(temp.file("SortList.def"),
                  {{true, QStringLiteral("Désignation"), QStringLiteral("CONTRACT.Title")},
                   {false, QStringLiteral("Code"), QStringLiteral("CONTRACT.Code")}});
    // A new file whose captions fit the code page is written in Windows-1252, with CR LF after
    // each line, the last one included.
    EXPECT_EQ(readFile(temp.file("SortList.def")),
              "*D\xE9signation=CONTRACT.Title\r\n Code=CONTRACT.Code\r\n");
    EXPECT_EQ(SortTermList("Contract.Id"), "CONTRACT.Title");
}

TEST(SortFile, TheFileIsFoundWhateverTheCaseOfItsName) {
    testsupport::TempFolder temp;
    base::globals().dataDir = temp.path();
    writeFile(temp.file("SORTLIST.DEF"), "*Code=CONTRACT.Code\r\n");
    // The file is found under an upper-case name, and SortListPath returns it as written on disk.
    EXPECT_EQ(SortListPath(), temp.file("SORTLIST.DEF"));
    EXPECT_EQ(SortTermList("Contract.Id"), "CONTRACT.Code");
}

TEST(SortFile, TermListTakesTheTickedTermsInFileOrderAndAtMostTen) {
    EXPECT_EQ(SortTermList(numberedLines(5, 0), "Contract.Id"), "Contract.Id");
    QList<SortLine> lines = numberedLines(4, 0);
    lines[3].selected = true;
    lines[1].selected = true;
    EXPECT_EQ(SortTermList(lines, "Contract.Id"), "T1, T3");
    // A file ticked by hand beyond the limit gives its first ten terms, each one whole.
    EXPECT_EQ(SortTermList(numberedLines(12, 12), "Contract.Id"), "T0, T1, T2, T3, T4, T5, T6, T7, T8, T9");
}

TEST(SortFile, AnEleventhTickIsRefused) {
    QList<SortLine> lines = numberedLines(12, 9);
    EXPECT_TRUE(SetSortLineSelected(lines, 9, true));
    EXPECT_EQ(CountSelectedSortLines(lines), 10);
    EXPECT_FALSE(SetSortLineSelected(lines, 10, true));
    EXPECT_FALSE(lines[10].selected);
    EXPECT_EQ(CountSelectedSortLines(lines), 10);
    // Ticking a ticked line again, or unticking, is always allowed.
    EXPECT_TRUE(SetSortLineSelected(lines, 0, true));
    EXPECT_TRUE(SetSortLineSelected(lines, 0, false));
    EXPECT_TRUE(SetSortLineSelected(lines, 10, true));
    EXPECT_EQ(CountSelectedSortLines(lines), 10);
}

TEST(SortCaptions, StringTokensTakeTheirTextFromTheCatalogue) {
    // These captions run no query, so a default-constructed connection is enough. A token is
    // replaced even inside other text.
    db::SqliteConnection unused; // no statement is run for these
    EXPECT_EQ(SortCaption(unused, "#String7", 3), "Date d'échéance");
    EXPECT_EQ(SortCaption(unused, "Tri : #String1", 3), "Tri : Désignation");
    EXPECT_EQ(SortCaption(unused, "Désignation", 3), "Désignation");
    // A token the catalogue does not hold stays as written rather than showing a placeholder.
    EXPECT_EQ(SortCaption(unused, "#String99", 3), "#String99");
}

namespace {

// The three titles are inserted in the order Charlie, alpha, Bravo, so the Contract.Id order the
// dataset opens with is that order.
class SortOrderTest : public ContractsFixture {
  protected:
    void SetUp() override {
        ContractsFixture::SetUp();
        for (const char* title : {"Charlie", "alpha", "Bravo"})
            insert(QStringLiteral("INSERT INTO CONTRACT (Id_File, Title) VALUES (3, '%1')")
                       .arg(QLatin1String(title)));
        base::globals().currentDossierId = 3;
        module->Contract.replaceSqlLine("WHERE", "WHERE Id_File=3");
        module->Contract.replaceSqlLine("ORDER BY", "ORDER BY Contract.Id");
        module->Contract.open();
    }
    // Walks from the first record to the end, which leaves the cursor past the last record.
    QStringList titles() {
        QStringList result;
        db::Dataset& c = module->Contract;
        for (c.first(); !c.eof(); c.next())
            result << c.text("Title");
        return result;
    }
    // The sort file the tests write before calling ApplySortOrder, in the fixture's folder.
    QString sortFile() { return folder.file("SortList.def"); }
};

} // namespace

// A SELECT caption is run against the CUSTOMLAB row of the dossier given, and dossier 8 has no
// row, so the caption is empty. A query that fails returns the caption text unchanged and fills
// failure.
TEST_F(SortOrderTest, SelectCaptionsShowTheDossiersCustomLabel) {
    LoadCustomLabels(connection(), 3);
    RenameCustomLabel(connection(), 3, 2, QStringLiteral("Loyer"));
    EXPECT_EQ(SortCaption(connection(), "SELECT Contract_Misc02 FROM CUSTOMLAB", 3), "Loyer");
    EXPECT_EQ(SortCaption(connection(), "SELECT Contract_Misc02 FROM CUSTOMLAB", 8), "");
    QString failure;
    EXPECT_EQ(SortCaption(connection(), "SELECT NoSuchColumn FROM CUSTOMLAB", 3, &failure),
              "SELECT NoSuchColumn FROM CUSTOMLAB");
    EXPECT_FALSE(failure.isEmpty());
}

// The shipped file must use CR LF for every line end, its last line included. It must have at
// least eight lines and exactly one tick, on "Désignation".
TEST_F(SortOrderTest, TheShippedFileShowsPlainCaptionsAndEachTermSortsTheContracts) {
    LoadCustomLabels(connection(), 3);
    RenameCustomLabel(connection(), 3, 1, QStringLiteral("Loyer"));
    const QString shipped = testsupport::programDir() + QStringLiteral("Ressources/DB/SortList.def");
    const QByteArray bytes = readFile(shipped);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n"));
    const QList<SortLine> lines = ReadSortList(shipped);
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(CountSelectedSortLines(lines), 1);
    EXPECT_TRUE(lines[0].selected);
    EXPECT_EQ(SortCaption(connection(), lines[0].caption, 3), "Désignation");
    QStringList captions;
    // Each caption must resolve to real text. Each term is then written alone, ticked, in a
    // Windows-1252 file and applied: it must run and keep all three contracts.
    for (const SortLine& line : lines) {
        const QString caption = SortCaption(connection(), line.caption, 3);
        EXPECT_FALSE(caption.isEmpty() || caption.contains("Empty") || caption.contains("SELECT"))
            << line.caption.toStdString();
        captions << caption;
        writeFile(sortFile(), base::win1252::encode("*x=" + line.term + "\r\n"));
        EXPECT_NO_THROW(ApplySortOrder(module->Contract, "Contract.Id")) << line.term.toStdString();
        EXPECT_EQ(module->Contract.recordCount(), 3);
    }
    // Label 1 renamed to "Loyer" and the untouched "Divers 2" must both be among the captions.
    EXPECT_TRUE(captions.contains("Loyer"));
    EXPECT_TRUE(captions.contains("Divers 2"));
}

TEST_F(SortOrderTest, ApplyingTheOrderKeepsTheCurrentContract) {
    module->Contract.locate("Title", "Bravo");
    writeFile(sortFile(), "*D\xE9signation=CONTRACT.Title\r\n");
    ApplySortOrder(module->Contract, "Contract.Id");
    // "alpha" precedes "Bravo", so the title order ignores case. titles() moved the cursor, so
    // Bravo is located again.
    EXPECT_EQ(titles(), (QStringList{"alpha", "Bravo", "Charlie"}));
    module->Contract.locate("Title", "Bravo");
    ASSERT_EQ(module->Contract.text("Title"), "Bravo");

    // An unticked line leaves only the default term, which brings back the Id order.
    writeFile(sortFile(), " D\xE9signation=CONTRACT.Title\r\n");
    module->Contract.locate("Title", "Charlie");
    module->Contract.setValue("Reference", "R");
    ApplySortOrder(module->Contract, "Contract.Id");
    EXPECT_EQ(module->Contract.text("Title"), "Charlie");
    EXPECT_EQ(module->Contract.text("Reference"), "R"); // the pending edit was posted, not lost
    EXPECT_EQ(titles(), (QStringList{"Charlie", "alpha", "Bravo"}));
}

// A term the engine rejects throws AppError. The dataset stays open on Bravo, in the default
// order.
TEST_F(SortOrderTest, ATermTheEngineRefusesFallsBackToTheDefaultOrderAndSaysSo) {
    writeFile(sortFile(), "*Faux=CONTRACT.NoSuchColumn\r\n");
    module->Contract.locate("Title", "Bravo");
    EXPECT_THROW(ApplySortOrder(module->Contract, "Contract.Id"), base::AppError);
    EXPECT_TRUE(module->Contract.isOpen());
    EXPECT_EQ(module->Contract.text("Title"), "Bravo");
    EXPECT_EQ(titles(), (QStringList{"Charlie", "alpha", "Bravo"}));

    // Opening a dossier with such a file still opens it, in the default order.
    OpenDossierContracts(3, "Trois");
    EXPECT_EQ(titles(), (QStringList{"Charlie", "alpha", "Bravo"}));
    writeFile(sortFile(), "*D\xE9signation=CONTRACT.Title DESC\r\n");
    OpenDossierContracts(3, "Trois");
    EXPECT_EQ(titles(), (QStringList{"Charlie", "Bravo", "alpha"}));
}
