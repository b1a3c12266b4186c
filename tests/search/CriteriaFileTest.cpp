/*
 * Tests the fixed-size criteria record. It holds five arrays of 31 rows: field and value slots of
 * 41 bytes (a length byte and 40 text bytes), operator and link slots of 6, and a one-byte numeric
 * flag per row. 31 × 41 = 1271 gives DataAt and OperatorAt, and 31 × 6 = 186 separates the last
 * three arrays. The tests cover a byte-exact round trip, lengths clamped to their slots, rows
 * gathered from scattered used slots, and French refusals naming bad content. They also check that
 * writing over a longer file keeps its tail.
 */
#include "search/CriteriaFile.h"

#include "base/AppError.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace search;
using testsupport::readFile;
using testsupport::TempFolder;
using testsupport::writeFile;

namespace {

// Offsets of the record's five arrays and the size of their slots.
constexpr int FieldAt = 0, DataAt = 1271, OperatorAt = 2542, LinkAt = 2728, NumericAt = 2914;

// Writes the length byte, or a forced one, then the text; bytes after the text in the slot are
// left as they were.
void putSlot(QByteArray& record, int at, const QByteArray& text, int lengthByte = -1) {
    record[at] = char(lengthByte < 0 ? text.size() : lengthByte);
    record.replace(at + 1, text.size(), text);
}

// A record written the way the reference layout puts it, row by row.
QByteArray handMadeRecord() {
    QByteArray record(CriteriaRecordSize, '\0');
    // The text is single-byte encoded, and the read row is expected to decode it to "Désignation".
    putSlot(record, FieldAt, "D\xE9signation");
    putSlot(record, DataAt, "%l'\xE9t\xE9%");
    putSlot(record, OperatorAt, "=");
    putSlot(record, LinkAt, "ET");
    putSlot(record, FieldAt + 41, "Montant annuel");
    putSlot(record, DataAt + 41, "1200,50");
    putSlot(record, OperatorAt + 6, ">=");
    putSlot(record, LinkAt + 6, "OU");
    // Row 1's numeric flag, which reads back as the true in its SearchRow.
    record[NumericAt + 1] = 1;
    return record;
}

} // namespace

TEST(CriteriaFile, ARecordReadsAndWritesByteForByteInTheSavedLayout) {
    TempFolder temp;
    const QString path = temp.file(QStringLiteral("choix.req"));
    writeFile(path, handMadeRecord());

    const TSearchCriteria read = ReadCriteriaFile(path);
    EXPECT_EQ(read.rowsInUse(), 2);
    EXPECT_EQ(read.row(0), (SearchRow{QStringLiteral("Désignation"), QStringLiteral("%l'été%"),
                                      QStringLiteral("="), QStringLiteral("ET"), false}));
    EXPECT_EQ(read.row(1), (SearchRow{QStringLiteral("Montant annuel"), QStringLiteral("1200,50"),
                                      QStringLiteral(">="), QStringLiteral("OU"), true}));

    const QString copy = temp.file(QStringLiteral("copie.req"));
    WriteCriteriaFile(copy, read);
    // The copy must equal the hand-made bytes, so unused slots are written as zeros.
    EXPECT_EQ(readFile(copy), handMadeRecord());
    EXPECT_EQ(ReadCriteriaFile(copy), read);
}

TEST(CriteriaFile, AnEmptyRecordIsAnEmptySelectionAndAFullOneKeepsAll31Rows) {
    // An all-zero record decodes to a default selection.
    EXPECT_EQ(DecodeCriteriaRecord(QByteArray(CriteriaRecordSize, '\0')), TSearchCriteria());

    TSearchCriteria full;
    for (int i = 0; i < TSearchCriteria::RowCount; ++i)
        full.appendRow(QStringLiteral("Champ paramètrable n°10 (Remarque très longue pour la case)"),
                       QString(40, QChar(0x20AC)), QStringLiteral("<="), QStringLiteral("OU"));
    const QByteArray record = EncodeCriteriaRecord(full);
    ASSERT_EQ(record.size(), CriteriaRecordSize);
    // The last row's value slot starts at DataAt + 30 × 41 and holds 40, the slot's full size.
    EXPECT_EQ(record[DataAt + 30 * 41], char(40));
    EXPECT_EQ(record.mid(DataAt + 30 * 41 + 1, 40), QByteArray(40, '\x80')); // the euro sign in Windows-1252
    EXPECT_EQ(DecodeCriteriaRecord(record), full);
}

TEST(CriteriaFile, LengthBytesBeyondTheirSlotAreClampedAndUnusedRowsAreSkipped) {
    QByteArray record = handMadeRecord();
    // A length byte of 255 over a 40-byte slot is read as 40.
    putSlot(record, DataAt, QByteArray(40, 'x'), 255); // slot of 40
    // Row 3 left empty, row 4 in use: rows in use are gathered from the first.
    putSlot(record, FieldAt + 3 * 41, "Code");
    putSlot(record, DataAt + 3 * 41, "A1");
    putSlot(record, OperatorAt + 3 * 6, "=");
    putSlot(record, LinkAt + 3 * 6, "ET");
    // Leftovers of a row without a value mean nothing.
    putSlot(record, FieldAt + 2 * 41, "n'importe quoi");

    const TSearchCriteria read = DecodeCriteriaRecord(record);
    EXPECT_EQ(read.row(0).data, QString(40, QLatin1Char('x')));
    EXPECT_EQ(read.rowsInUse(), 3);
    EXPECT_EQ(read.row(2).field, QStringLiteral("Code"));

    // An operator slot read to its full size holds what follows the operator: no operator any more.
    putSlot(record, OperatorAt, QByteArray("<="), 200);
    EXPECT_THROW(DecodeCriteriaRecord(record), base::AppError);
}

TEST(CriteriaFile, ShortOrForeignFilesAreRefusedWithAFrenchMessage) {
    TempFolder temp;
    const QString path = temp.file(QStringLiteral("court.req"));
    // One byte short of a full record: the message must say "incomplet" and name the file.
    writeFile(path, handMadeRecord().left(CriteriaRecordSize - 1));
    try {
        ReadCriteriaFile(path);
        FAIL() << "a short file was read";
    } catch (const base::AppError& error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("incomplet"))) << error.text().toStdString();
        EXPECT_TRUE(error.text().contains(QStringLiteral("court.req"))) << error.text().toStdString();
    }
    EXPECT_THROW(ReadCriteriaFile(temp.file(QStringLiteral("absent.req"))), base::AppError);

    const struct {
        int at;
        QByteArray text;
        const char* named;
    } faults[] = {
        {FieldAt, "Titre", "Titre"},  {OperatorAt, "<>", "<>"},    {OperatorAt, "=1 OR", "=1 OR"},
        {LinkAt + 6, "SAUF", "SAUF"}, {LinkAt, "", "ni ET ni OU"},
    };
    for (const auto& fault : faults) {
        QByteArray record = handMadeRecord();
        // The first six bytes are cleared so a shorter text keeps no leftovers of "=" or "ET" from
        // the hand-made record.
        record.replace(fault.at, 6, QByteArray(6, '\0'));
        // The faults are an unknown field, a disallowed operator, an operator with trailing text,
        // an unknown link and an empty link on row 0. The message must quote the offending text,
        // or say "ni ET ni OU" for the empty link.
        putSlot(record, fault.at, fault.text);
        try {
            DecodeCriteriaRecord(record);
            ADD_FAILURE() << "accepted " << fault.named;
        } catch (const base::AppError& error) {
            EXPECT_TRUE(error.text().contains(QString::fromUtf8(fault.named))) << error.text().toStdString();
        }
    }
}

TEST(CriteriaFile, SavingOverALongerFileKeepsItsBytesBeyondTheRecord) {
    TempFolder temp;
    const QString path = temp.file(QStringLiteral("long.req"));
    const QByteArray tail("queue conservée\r\n");
    // A file of a full record of 0x7F bytes plus a tail; writing replaces only the record part.
    writeFile(path, QByteArray(CriteriaRecordSize, '\x7F') + tail);

    TSearchCriteria one;
    one.appendRow(QStringLiteral("Statut"), QStringLiteral("Actif"), QStringLiteral("="),
                  QStringLiteral("ET"));
    WriteCriteriaFile(path, one);
    const QByteArray written = readFile(path);
    EXPECT_EQ(written.left(CriteriaRecordSize), EncodeCriteriaRecord(one));
    EXPECT_EQ(written.mid(CriteriaRecordSize), tail);

    // A short file is overwritten whole by the record.
    writeFile(path, "abc");
    WriteCriteriaFile(path, one);
    EXPECT_EQ(readFile(path), EncodeCriteriaRecord(one));

    // Writing into a folder that does not exist raises an AppError.
    EXPECT_THROW(WriteCriteriaFile(temp.file(QStringLiteral("absent/x.req")), one), base::AppError);
}
