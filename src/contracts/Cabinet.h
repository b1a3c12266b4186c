#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Cabinet archives: the backups of the whole database and the attached files of contracts.
namespace contracts {

// The largest archive the cabinet format can hold (the size of one folder's uncompressed data).
inline constexpr qint64 MaximumCabinetBytes = 0x7FFF8000;

struct CabinetEntry {
    QString name; // the member's name in the archive
    QString path; // the file on disk
};

// Writes the files into a new cabinet file (MSZIP compression), the target replaced. entryWritten is
// called after each entry, with its position from 1. Throws AppError when the sum of the files passes
// the format's limit (before anything is written) or when writing fails.
void WriteCabinet(const QString& target, const QList<CabinetEntry>& entries,
                  const std::function<void(int position, const QString& name)>& entryWritten);

// The base name of a member: what follows its last "\" or "/". Throws AppError (the archive cannot be
// used) for a name that is then empty, "." or "..".
QString MemberBaseName(const QString& member);

// An attached file: an archive holding that one file (MSZIP) under the member name, the target replaced.
// Throws AppError when the file is missing, too large for the format or cannot be archived.
void WriteSingleFileCabinet(const QString& target, const QString& source, const QString& memberName);

// A cabinet file read for a restore or for an attached file.
class CabinetReader {
  public:
    // Reads the archive's directory. Throws AppError when the file is missing or not a cabinet.
    explicit CabinetReader(const QString& archive);
    ~CabinetReader();
    CabinetReader(const CabinetReader&) = delete;
    CabinetReader& operator=(const CabinetReader&) = delete;

    // The members' names as stored, in archive order.
    const QStringList& members() const { return m_members; }
    // Their base names, each checked: a name reduced to nothing, "." or "..", or two members with one
    // base name, make the archive unusable (AppError).
    QStringList checkedBaseNames() const;
    // Extracts every member into the folder under its base name only; memberDone is called after each.
    void extractAll(const QString& folder,
                    const std::function<void(int position, const QString& name)>& memberDone);
    // Writes the first member, whatever its name, to target (replaced once the member is read whole).
    // Throws AppError for an archive without members, a member whose name leads out of its folder ("..",
    // a root or a drive) or whose data is damaged; target is then left as it was.
    void extractFirst(const QString& target);

  private:
    QString m_archive;
    QStringList m_members;
    struct Handle;
    Handle* m_handle = nullptr;
};

} // namespace contracts
