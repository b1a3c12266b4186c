/*
 * Tests DuplicateContract, which makes copies of one source contract in dossier 3. It can number
 * the copies' codes with a prefix and push up the shared code counter. It can also copy page
 * images and attached files with their stored files, and, on request, the people and company links
 * and the events. A failing copy rolls back and removes what was made. SetUp adds profile 3, makes
 * it the current dossier and inserts a source contract with text, date, integer, decimal and
 * boolean columns filled. That lets one COUNT query check that every column is carried over.
 */
#include "contracts/Duplication.h"

#include "ContractsFixture.h"
#include "base/AppError.h"
#include "contracts/CodeNumbering.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>

using namespace contracts;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

class DuplicationTest : public ContractsFixture {
  protected:
    // The base SetUp must run first so the database copy is open before these inserts.
    void SetUp() override {
        ContractsFixture::SetUp();
        insert("INSERT INTO PROFILES (ID, LoginName) VALUES (3, 'Trois')");
        base::globals().currentDossierId = 3;
        m_source = insert("INSERT INTO CONTRACT (Id_File, Title, Code, State, Date_Term, Alarm, AnnualCost, "
                          "TacitRenewal, Detail, Misc12) VALUES (3, 'Bail', 'B-7', 'SIGNE', #3/31/2027#, 2, "
                          "1250.5, True, 'Détail long', 'Note')");
    }

    // Inserts a CONTRACTIMG row for the source with a fixed thumbnail blob and returns its Id. The
    // page's file is written separately, under pageImagePath of that Id.
    qint64 addImage(const QString& title) {
        return insert(QStringLiteral("INSERT INTO CONTRACTIMG (Id_File, Id_Ref, Title, ImgMini) VALUES "
                                     "(3, %1, '%2', X'424D00FF')")
                          .arg(m_source)
                          .arg(title));
    }
    // The Id the next row of a table will get.
    qint64 nextId(const QString& table) {
        // Reads the table's AUTOINCREMENT counter in sqlite_sequence. With no entry COALESCE gives
        // 0, so the result is 1. Tests use it to predict the Ids, and so the file names, that the
        // copies will get.
        return count(
            QStringLiteral("SELECT COALESCE((SELECT seq FROM sqlite_sequence WHERE name='%1'), 0) + 1")
                .arg(table));
    }

    qint64 m_source = -1;
};

} // namespace

// formatCodeCount is 4, yet the codes come out as "C-10", not "C-0010". Numbers start at
// firstNumber and rise by one per copy: 10, 11, 12. The callback gets the copy's 1-based index
// each time.
TEST_F(DuplicationTest, NumberedCopiesTakeCodesWithoutZerosAndMoveTheCounterUp) {
    base::settings().formatCodeCount = 4;
    WriteCodeCounter(5);
    DuplicationRequest request;
    request.count = 3;
    request.increment = true;
    request.prefix = "C-";
    request.firstNumber = 10;
    QList<int> steps;
    const QList<qint64> copies = DuplicateContract(*module, m_source, request, [&](int k) { steps << k; });
    ASSERT_EQ(copies.size(), 3);
    EXPECT_EQ(steps, QList<int>({1, 2, 3}));
    EXPECT_EQ(column(QStringLiteral("SELECT Code FROM CONTRACT WHERE Id>%1 ORDER BY Id").arg(m_source)),
              QStringList({"C-10", "C-11", "C-12"}));
    // Every other column is the source's, in the same dossier.
    const QString same =
        QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id_File=3 AND Title='Bail' AND State='SIGNE' AND "
                       "Date_Term=#3/31/2027# AND Alarm=2 AND AnnualCost=1250.5 AND TacitRenewal=True AND "
                       "Detail='Détail long' "
                       "AND Misc12='Note'");
    // 4 rows match: the source plus its three copies.
    EXPECT_EQ(count(same), 4);
    // A later new contract does not repeat C-12's number.
    EXPECT_EQ(ReadCodeCounter(), 12);

    // A counter already past the numbers used stays where it is.
    WriteCodeCounter(40);
    // Another copy numbered from 10 leaves the counter at 40, since 40 is already past every
    // number used.
    request.count = 1;
    DuplicateContract(*module, m_source, request);
    EXPECT_EQ(ReadCodeCounter(), 40);
}

// Without increment, firstNumber 99 is ignored: both copies keep "B-7", and the counter stays at
// 5. A count of 0 then returns an empty list and inserts nothing, even with increment set.
TEST_F(DuplicationTest, WithoutIncrementCopiesKeepTheCodeAndTheCounter) {
    WriteCodeCounter(5);
    DuplicationRequest request;
    request.count = 2;
    request.firstNumber = 99;
    DuplicateContract(*module, m_source, request);
    EXPECT_EQ(column("SELECT Code FROM CONTRACT ORDER BY Id"), QStringList({"B-7", "B-7", "B-7"}));
    EXPECT_EQ(ReadCodeCounter(), 5);

    request.count = 0;
    request.increment = true;
    EXPECT_TRUE(DuplicateContract(*module, m_source, request).isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTRACT"), 3);
    EXPECT_EQ(ReadCodeCounter(), 5);
}

// Three page rows are made, but "Perdue" has no file. The copies keep titles and thumbnails in Id
// order and get Ids firstCopy, firstCopy + 1 and firstCopy + 2. The first copy's file gets jpeg1's
// exact bytes. The second's target already holds "older" and is left as it is. The third has no
// source file, so none is made.
TEST_F(DuplicationTest, ImagesAndFilesAreCopiedByteForByteAMissingOneSkippedAnExistingTargetLeft) {
    const qint64 page1 = addImage("Page 1");
    const qint64 page2 = addImage("Page 2");
    const qint64 lost = addImage("Perdue"); // its file was deleted by hand
    const QByteArray jpeg1("\xFF\xD8\xFF\xE0 one\x00\x01\xFF\xD9", 14);
    const QByteArray jpeg2("\xFF\xD8\xFF\xE0 two\r\n\xFF\xD9", 13);
    writeFile(module->pageImagePath(page1), jpeg1);
    writeFile(module->pageImagePath(page2), jpeg2);
    const qint64 attached =
        insert(QStringLiteral("INSERT INTO CONTRACTFILE (Id_File, Id_Ref, FileName, FileType, "
                              "FileSize, FileIcon) VALUES (3, %1, 'a.pdf', 'PDF', '2 Ko', "
                              "X'0102')")
                   .arg(m_source));
    const QByteArray cabinet("MSCF\0\0\0\0 archive", 17);
    writeFile(module->attachedFilePath(attached), cabinet);
    // A file left under the name the second page's copy will take.
    const qint64 firstCopy = nextId("CONTRACTIMG");
    writeFile(module->pageImagePath(firstCopy + 1), "older");

    DuplicationRequest request;
    request.images = request.files = true;
    const qint64 copy = DuplicateContract(*module, m_source, request).value(0);

    EXPECT_EQ(column(QStringLiteral("SELECT Title FROM CONTRACTIMG WHERE Id_Ref=%1 ORDER BY Id").arg(copy)),
              QStringList({"Page 1", "Page 2", "Perdue"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACTIMG WHERE Id_Ref=%1 AND Id_File=3 AND "
                                   "ImgMini=X'424D00FF'")
                        .arg(copy)),
              3);
    EXPECT_EQ(readFile(module->pageImagePath(firstCopy)), jpeg1);
    EXPECT_EQ(readFile(module->pageImagePath(firstCopy + 1)), "older");
    EXPECT_FALSE(QFileInfo::exists(module->pageImagePath(firstCopy + 2)));
    // The missing source file is not recreated by the copy either.
    EXPECT_FALSE(QFileInfo::exists(module->pageImagePath(lost)));

    // The columns are joined into one text so the fixture's column helper can read the whole row.
    // Section 0 is the copied row's Id; the rest must equal the source's metadata, with the icon
    // blob in hex.
    const QStringList fileRow = column(
        QStringLiteral(
            "SELECT Id || '|' || FileName || '|' || FileType || '|' || FileSize || '|' || hex(FileIcon) "
            "FROM CONTRACTFILE WHERE Id_Ref=%1")
            .arg(copy));
    ASSERT_EQ(fileRow.size(), 1);
    const qint64 copiedFile = fileRow[0].section('|', 0, 0).toLongLong();
    EXPECT_EQ(fileRow[0].section('|', 1), "a.pdf|PDF|2 Ko|0102");
    EXPECT_EQ(readFile(module->attachedFilePath(copiedFile)), cabinet);
    // The source keeps its own.
    EXPECT_EQ(readFile(module->pageImagePath(page1)), jpeg1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACTIMG WHERE Id_Ref=%1").arg(m_source)), 3);
}

TEST_F(DuplicationTest, PartiesAndEventsGoOnlyWhenAsked) {
    insert(QStringLiteral("INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People, Category, Remark1) VALUES "
                          "(3, %1, 8, 'Gérant', 'Appeler le lundi')")
               .arg(m_source));
    insert(QStringLiteral("INSERT INTO L_COMPANY (Id_File, Id_Ref, Id_Company, Category, Description) VALUES "
                          "(3, %1, 9, 'Bailleur', 'Siège')")
               .arg(m_source));
    insert(QStringLiteral("INSERT INTO EVENT (Id_File, Id_Ref, DateEvent, Description) VALUES "
                          "(3, %1, #1/15/2026#, 'Signature')")
               .arg(m_source));
    const struct {
        bool people, companies, events;
        int peopleRows, companyRows, eventRows;
    } cases[] = {{false, false, false, 0, 0, 0}, {true, false, false, 1, 0, 0}, {false, true, true, 0, 1, 1}};
    for (const auto& c : cases) {
        DuplicationRequest request;
        request.people = c.people;
        request.companies = c.companies;
        request.events = c.events;
        const qint64 copy = DuplicateContract(*module, m_source, request).value(0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L_PEOPLE WHERE Id_Ref=%1 AND Id_People=8 AND "
                                       "Category='Gérant' AND Remark1='Appeler le lundi'")
                            .arg(copy)),
                  c.peopleRows);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L_COMPANY WHERE Id_Ref=%1 AND Id_Company=9 AND "
                                       "Description='Siège'")
                            .arg(copy)),
                  c.companyRows);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EVENT WHERE Id_Ref=%1 AND Id_File=3 AND "
                                       "DateEvent=#1/15/2026# AND Description='Signature'")
                            .arg(copy)),
                  c.eventRows);
    }
    // The source's rows are untouched.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EVENT WHERE Id_Ref=%1").arg(m_source)), 1);
}

// The second page's path is a directory, so copying it as a file fails and DuplicateContract
// throws. The copied contract and image rows must be gone. The first page's file, already copied
// to the name for firstCopy, must be removed too.
TEST_F(DuplicationTest, ACopyThatFailsLeavesNothingBehind) {
    const qint64 page1 = addImage("Page 1");
    const qint64 page2 = addImage("Page 2");
    writeFile(module->pageImagePath(page1), "jpeg");
    // The second page's stored name holds something that cannot be copied as a file.
    QDir().mkpath(module->pageImagePath(page2));
    const qint64 firstCopy = nextId("CONTRACTIMG");

    DuplicationRequest request;
    request.images = true;
    EXPECT_THROW(DuplicateContract(*module, m_source, request), base::AppError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTRACT"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTRACTIMG"), 2);
    EXPECT_FALSE(QFileInfo::exists(module->pageImagePath(firstCopy)));

    // A source deleted meanwhile by another copy of the program is said, and nothing is made.
    connection().execute(QStringLiteral("DELETE FROM CONTRACT WHERE Id=%1").arg(m_source));
    try {
        DuplicateContract(*module, m_source, DuplicationRequest{});
        ADD_FAILURE() << "no error";
    } catch (const base::AppError& error) {
        EXPECT_EQ(error.text(), "L'enregistrement a été supprimé.");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTRACT"), 0);
}
