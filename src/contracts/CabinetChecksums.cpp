/*
 * Parses a cabinet header by hand with QFile, skipping the optional reserve area and the names of
 * neighbouring cabinets, then reads the first folder entry. It seeks to that folder's first data
 * block and recomputes each block's checksum in turn, reporting the first mismatch or short read.
 */
#include "contracts/CabinetChecksums.h"

#include <QFile>
#include <QtEndian>

namespace contracts {

namespace {

// The checksum of the cabinet format: the little-endian 32-bit words XORed together, the 1 to 3 bytes
// left over taken in reverse order as the high bytes of one more word.
quint32 checksum(const uchar* bytes, qsizetype size, quint32 seed) {
    quint32 sum = seed;
    qsizetype at = 0;
    for (; at + 4 <= size; at += 4)
        sum ^= qFromLittleEndian<quint32>(bytes + at);
    quint32 last = 0;
    // For 6 bytes, one full word is XORed in, then the two bytes left, b4 and b5, form b4 << 8 |
    // b5.
    switch (size - at) {
    case 3:
        last |= quint32(bytes[at++]) << 16;
        [[fallthrough]];
    case 2:
        last |= quint32(bytes[at++]) << 8;
        [[fallthrough]];
    case 1:
        last |= bytes[at];
        break;
    default:
        break;
    }
    return sum ^ last;
}

bool readExactly(QFile& file, QByteArray& into, qint64 size) {
    into = file.read(size);
    return into.size() == size;
}

// A NUL-terminated name of a neighbouring cabinet, skipped.
bool skipName(QFile& file) {
    // Reads at most 256 bytes; true only when a NUL ends the name within them.
    char c = 1;
    for (int length = 0; length < 256; ++length)
        if (!file.getChar(&c) || c == 0)
            return c == 0;
    return false;
}

} // namespace

QString FirstFolderDamage(const QString& archive) {
    const QString truncated = QStringLiteral("archive tronquée");
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("fichier illisible");
    QByteArray header;
    if (!readExactly(file, header, 36))
        return truncated;
    const auto* h = reinterpret_cast<const uchar*>(header.constData());
    if (header.left(4) != QByteArray("MSCF"))
        return QStringLiteral("ce n'est pas une archive");
    // The folder count and the flags sit at fixed offsets in the 36-byte header.
    const quint16 folders = qFromLittleEndian<quint16>(h + 26);
    const quint16 flags = qFromLittleEndian<quint16>(h + 30);
    int folderReserve = 0;
    int dataReserve = 0;
    // With the reserve flag, 4 more bytes follow: the header reserve size (16 bits, skipped) and
    // one byte each for the folder and data reserve sizes.
    if (flags & 0x0004) {
        QByteArray reserve;
        if (!readExactly(file, reserve, 4))
            return truncated;
        const auto* r = reinterpret_cast<const uchar*>(reserve.constData());
        folderReserve = r[2];
        dataReserve = r[3];
        if (!file.skip(qFromLittleEndian<quint16>(r)))
            return truncated;
    }
    // Flags 0x0001 and 0x0002 each add two NUL-terminated names, a cabinet name and a disk name.
    for (const quint16 neighbour : {quint16(0x0001), quint16(0x0002)})
        if ((flags & neighbour) && !(skipName(file) && skipName(file)))
            return truncated;
    // With no folder there are no blocks to check.
    if (folders == 0)
        return {};
    QByteArray folder;
    if (!readExactly(file, folder, 8 + folderReserve))
        return truncated;
    const auto* f = reinterpret_cast<const uchar*>(folder.constData());
    const quint32 firstBlock = qFromLittleEndian<quint32>(f);
    const quint16 blocks = qFromLittleEndian<quint16>(f + 4);
    if (!file.seek(firstBlock))
        return truncated;
    QByteArray block;
    QByteArray data;
    for (int index = 0; index < blocks; ++index) {
        if (!readExactly(file, block, 8 + dataReserve))
            return truncated;
        const auto* b = reinterpret_cast<const uchar*>(block.constData());
        const quint32 stored = qFromLittleEndian<quint32>(b);
        if (!readExactly(file, data, qFromLittleEndian<quint16>(b + 4)))
            return truncated;
        // The block's data is summed first, then that sum seeds the checksum of the block's 4 size
        // bytes. A stored 0 means the block carries no checksum.
        const quint32 computed =
            checksum(b + 4, 4, checksum(reinterpret_cast<const uchar*>(data.constData()), data.size(), 0));
        if (stored != 0 && stored != computed)
            return QStringLiteral("bloc de données %1 altéré").arg(index + 1);
    }
    return {};
}

} // namespace contracts
