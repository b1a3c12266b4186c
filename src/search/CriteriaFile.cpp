/*
 * Converts search criteria to and from the fixed-size record of a criteria file, and reads or
 * writes that file. The record holds every row's field slot, then every data slot, operator slot
 * and link slot, then one numeric byte per row; each slot is a length byte followed by
 * Windows-1252 text. Decoding keeps only rows in use, packs them to the front and checks each one.
 * Encoding writes every row, and writing keeps any bytes the old file had past the record.
 */
#include "search/CriteriaFile.h"

#include "base/AppError.h"
#include "base/Win1252.h"
#include "search/CriterionChecks.h"
#include "search/SearchCondition.h"
#include "search/SearchFields.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace search {

namespace {

// Slot sizes add one for the length byte. The static_assert ties these offsets to
// CriteriaRecordSize, so a change to either fails the build rather than the file layout.
constexpr int Rows = TSearchCriteria::RowCount;
constexpr int TextSlotSize = TSearchCriteria::TextSlot + 1;
constexpr int WordSlotSize = TSearchCriteria::WordSlot + 1;
constexpr int FieldOffset = 0;
constexpr int DataOffset = FieldOffset + Rows * TextSlotSize;
constexpr int OperatorOffset = DataOffset + Rows * TextSlotSize;
constexpr int LinkOffset = OperatorOffset + Rows * WordSlotSize;
constexpr int NumericOffset = LinkOffset + Rows * WordSlotSize;
static_assert(NumericOffset + Rows == CriteriaRecordSize);

QString readSlot(const QByteArray& record, int offset, int slotSize) {
    // The length byte is read unsigned and capped at the slot's text room, so a corrupt length
    // never reads past the slot: in a slot of size 10, a length of 200 reads 9 bytes.
    const int length = std::min<int>(static_cast<unsigned char>(record[offset]), slotSize - 1);
    return base::win1252::decode(record.mid(offset + 1, length));
}

void writeSlot(QByteArray& record, int offset, int slotSize, const QString& text) {
    // Text longer than the slot is cut to its room in encoded bytes. Bytes past the written length
    // keep what the record held, which is zero for a fresh record.
    const QByteArray bytes = base::win1252::encode(text).left(slotSize - 1);
    record[offset] = char(bytes.size());
    for (int i = 0; i < bytes.size(); ++i)
        record[offset + 1 + i] = bytes[i];
}

void checkRow(const SearchRow& row, int number) {
    QString fault;
    // Only the first fault is reported, checked in the order field, operator, link. The link must
    // be exactly "ET" or "OU".
    if (!FindSearchField(row.field))
        fault = QStringLiteral("le champ « %1 » n'existe pas").arg(row.field);
    else if (!IsSearchOperator(row.op))
        fault = QStringLiteral("l'opérateur « %1 » n'existe pas").arg(row.op);
    else if (row.link != QLatin1String("ET") && row.link != QLatin1String("OU"))
        fault = QStringLiteral("le lien « %1 » n'est ni ET ni OU").arg(row.link);
    if (!fault.isEmpty())
        throw base::AppError(QStringLiteral("Le fichier de requêtes n'est pas valide : à la ligne %1, %2.")
                                 .arg(number)
                                 .arg(fault));
}

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

TSearchCriteria DecodeCriteriaRecord(const QByteArray& record) {
    if (record.size() < CriteriaRecordSize)
        throw base::AppError(QStringLiteral("Le fichier de requêtes est incomplet : %1 octets au lieu de %2.")
                                 .arg(record.size())
                                 .arg(CriteriaRecordSize));
    TSearchCriteria criteria;
    int stored = 0;
    // Rows are read by their position in the file but stored at stored, so unused rows leave no
    // gaps: file rows 1 and 3 in use become rows 0 and 1. Errors still name the file row, i + 1.
    for (int i = 0; i < Rows; ++i) {
        SearchRow row;
        row.data = readSlot(record, DataOffset + i * TextSlotSize, TextSlotSize);
        // Only data is filled when inUse is asked, so the other slots of a skipped row are never
        // read or checked.
        if (!row.inUse())
            continue;
        row.field = readSlot(record, FieldOffset + i * TextSlotSize, TextSlotSize);
        row.op = readSlot(record, OperatorOffset + i * WordSlotSize, WordSlotSize);
        row.link = readSlot(record, LinkOffset + i * WordSlotSize, WordSlotSize);
        // Any nonzero byte counts as numeric; the encoder writes 1.
        row.numeric = record[NumericOffset + i] != 0;
        checkRow(row, i + 1);
        criteria.setRow(stored++, row);
    }
    return criteria;
}

QByteArray EncodeCriteriaRecord(const TSearchCriteria& criteria) {
    // The record starts all zero, so empty slots get length 0 and all padding is zero.
    QByteArray record(CriteriaRecordSize, '\0');
    for (int i = 0; i < Rows; ++i) {
        // Every row is written in storage order, whether used or not.
        const SearchRow& row = criteria.row(i);
        writeSlot(record, FieldOffset + i * TextSlotSize, TextSlotSize, row.field);
        writeSlot(record, DataOffset + i * TextSlotSize, TextSlotSize, row.data);
        writeSlot(record, OperatorOffset + i * WordSlotSize, WordSlotSize, row.op);
        writeSlot(record, LinkOffset + i * WordSlotSize, WordSlotSize, row.link);
        record[NumericOffset + i] = row.numeric ? 1 : 0;
    }
    return record;
}

TSearchCriteria ReadCriteriaFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw base::AppError(QStringLiteral("Impossible de lire le fichier de requêtes « %1 » : %2")
                                 .arg(nativePath(path), file.errorString()));
    // Only the first CriteriaRecordSize bytes are read; anything after them is ignored here.
    const QByteArray record = file.read(CriteriaRecordSize);
    if (record.size() < CriteriaRecordSize)
        throw base::AppError(
            QStringLiteral("Le fichier de requêtes « %1 » est incomplet : il compte %2 octets au lieu de %3.")
                .arg(nativePath(path))
                .arg(record.size())
                .arg(CriteriaRecordSize));
    try {
        return DecodeCriteriaRecord(record);
    } catch (const base::AppError& error) {
        // Decoding errors are rethrown with the native path appended after a carriage return.
        throw base::AppError(error.text() + QStringLiteral("\r") + nativePath(path));
    }
}

void WriteCriteriaFile(const QString& path, const TSearchCriteria& criteria) {
    QByteArray content = EncodeCriteriaRecord(criteria);
    QFile existing(path);
    // Bytes past the record in the existing file are appended to the new content so they survive
    // the write. A file no longer than the record is replaced whole.
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            throw base::AppError(QStringLiteral("Impossible de lire le fichier de requêtes « %1 » : %2")
                                     .arg(nativePath(path), existing.errorString()));
        const QByteArray old = existing.readAll();
        if (old.size() > CriteriaRecordSize)
            content += old.mid(CriteriaRecordSize);
    }
    // QSaveFile replaces the file only on commit, so a failure leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw base::AppError(QStringLiteral("Impossible d'enregistrer le fichier de requêtes « %1 » : %2")
                                 .arg(nativePath(path), file.errorString()));
}

} // namespace search
