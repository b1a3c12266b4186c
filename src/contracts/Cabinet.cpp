/*
 * Writes and reads cabinet archives through libgcab. Writing first checks the summed file sizes
 * against the format's limit, then puts every entry into one MSZIP folder and streams the cabinet
 * over the target. CabinetReader loads the archive's directory once in its constructor, keeping
 * the member names and the first member's handle for later calls. extractAll checks base names
 * before extracting under those names. extractFirst checks the name and the block checksums,
 * extracts into a temporary folder beside the target and then moves the result into place.
 * CallbackContext carries the caller's callbacks and exceptions through libgcab's C callbacks.
 */
#include "contracts/Cabinet.h"

#include "base/AppError.h"
#include "contracts/CabinetChecksums.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <exception>
// GLib names a structure member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <libgcab.h>
#pragma pop_macro("signals")
#include <memory>

namespace contracts {

namespace {

// Drops one GObject reference when a GPtr goes out of scope, so each throw below releases the
// cabinet, folder, file and stream objects already made.
struct GObjectDeleter {
    void operator()(gpointer object) const {
        if (object)
            g_object_unref(object);
    }
};
template <typename T> using GPtr = std::unique_ptr<T, GObjectDeleter>;

// Its error field is passed to libgcab and GIO calls as the GError out parameter; the error is
// freed with the holder, after text() has been read into the thrown message.
struct ErrorHolder {
    GError* error = nullptr;
    ~ErrorHolder() {
        if (error)
            g_error_free(error);
    }
    // Empty when the call set no error.
    QString text() const { return error ? QString::fromUtf8(error->message) : QString(); }
};

// Converts to the local 8-bit file name encoding that g_file_new_for_path takes.
QByteArray localPath(const QString& path) {
    return QFile::encodeName(path);
}

QString sizeInMegabytes(qint64 bytes) {
    constexpr qint64 megabyte = qint64(1024) * 1024;
    // Rounds up to whole megabytes: 1 byte gives 1, and 1048577 bytes give 2.
    return QString::number((bytes + megabyte - 1) / megabyte);
}

// Carries the caller's callback through the library's C callback.
struct CallbackContext {
    const std::function<void(int, const QString&)>* callback = nullptr;
    int position = 0;
    bool reduceNames = false;
    // An exception may not cross the library's C frames: it is kept and thrown again once the call returns.
    std::exception_ptr failure;

    void rethrow() const {
        if (failure)
            std::rethrow_exception(failure);
    }
};

// The per-file callback for both writing and extraction. Positions count from 1: the first file
// reported gets 1. Once a failure is stored, every later call returns FALSE at once, so the
// caller's callback runs no more.
gboolean entryDone(GCabFile* file, gpointer data) {
    auto* context = static_cast<CallbackContext*>(data);
    if (context->failure)
        return FALSE;
    try {
        QString name = QString::fromUtf8(gcab_file_get_name(file));
        // Set before the file is extracted, so extraction writes it under its base name only and
        // never into a subfolder named in the archive.
        if (context->reduceNames) {
            name = MemberBaseName(name);
            gcab_file_set_extract_name(file, name.toUtf8().constData());
        }
        ++context->position;
        // An empty std::function is skipped; WriteSingleFileCabinet passes one.
        if (*context->callback)
            (*context->callback)(context->position, name);
        return TRUE;
    } catch (...) {
        // The exception is kept rather than thrown through libgcab's C frames; rethrow() raises it
        // after the library call returns.
        context->failure = std::current_exception();
        return FALSE;
    }
}

} // namespace

namespace {

// The files written into a new cabinet file (MSZIP compression), the target replaced.
void writeCabinetFile(const QString& target, const QList<CabinetEntry>& entries,
                      const std::function<void(int position, const QString& name)>& entryWritten) {
    GPtr<GCabCabinet> cabinet(gcab_cabinet_new());
    GPtr<GCabFolder> folder(gcab_folder_new(GCAB_COMPRESSION_MSZIP));
    // All entries share the one folder, which is why the size limit applies to their total.
    for (const CabinetEntry& entry : entries) {
        GPtr<GFile> source(g_file_new_for_path(localPath(entry.path).constData()));
        GPtr<GCabFile> member(gcab_file_new_with_file(entry.name.toUtf8().constData(), source.get()));
        ErrorHolder error;
        if (!gcab_folder_add_file(folder.get(), member.get(), FALSE, nullptr, &error.error))
            throw base::AppError(
                QStringLiteral("Impossible d'ajouter « %1 » à l'archive : %2").arg(entry.path, error.text()));
    }
    ErrorHolder error;
    if (!gcab_cabinet_add_folder(cabinet.get(), folder.get(), &error.error))
        throw base::AppError(QStringLiteral("Impossible de préparer l'archive : %1").arg(error.text()));

    GPtr<GFile> output(g_file_new_for_path(localPath(target).constData()));
    ErrorHolder openError;
    GPtr<GFileOutputStream> stream(
        g_file_replace(output.get(), nullptr, FALSE, G_FILE_CREATE_NONE, nullptr, &openError.error));
    if (!stream)
        throw base::AppError(
            QStringLiteral("Impossible de créer l'archive « %1 » : %2").arg(target, openError.text()));
    CallbackContext context;
    context.callback = &entryWritten;
    ErrorHolder writeError;
    const bool written = gcab_cabinet_write_simple(cabinet.get(), G_OUTPUT_STREAM(stream.get()), entryDone,
                                                   &context, nullptr, &writeError.error);
    ErrorHolder closeError;
    // The stream is closed even when writing failed, and before the kept exception is rethrown, so
    // the output file is always closed.
    const bool closed = g_output_stream_close(G_OUTPUT_STREAM(stream.get()), nullptr, &closeError.error);
    // A callback's exception wins over the library's error, since it is what stopped the write.
    context.rethrow();
    if (!written || !closed)
        throw base::AppError(QStringLiteral("Impossible d'écrire l'archive « %1 » : %2")
                                 .arg(target, written ? closeError.text() : writeError.text()));
}

} // namespace

void WriteCabinet(const QString& target, const QList<CabinetEntry>& entries,
                  const std::function<void(int position, const QString& name)>& entryWritten) {
    qint64 total = 0;
    // A path that does not exist counts 0 bytes here and is left for the writing steps to fail on.
    for (const CabinetEntry& entry : entries)
        total += QFileInfo(entry.path).size();
    // The limit is 2147450880 bytes; a total of 2147450881 throws, and the message reports 2048
    // Mo.
    if (total > MaximumCabinetBytes)
        throw base::AppError(QStringLiteral("La sauvegarde n'a pas été faite : les fichiers à archiver "
                                            "font %1 Mo, plus que les 2 Go qu'une archive peut contenir.")
                                 .arg(sizeInMegabytes(total)));
    writeCabinetFile(target, entries, entryWritten);
}

void WriteSingleFileCabinet(const QString& target, const QString& source, const QString& memberName) {
    const QFileInfo file(source);
    // isFile also refuses a directory.
    if (!file.isFile())
        throw base::AppError(QStringLiteral("Fichier \"%1\" introuvable.").arg(source));
    if (file.size() > MaximumCabinetBytes)
        throw base::AppError(QStringLiteral("Le fichier « %1 » fait %2 Mo : une archive ne peut pas contenir "
                                            "plus de 2 Go.")
                                 .arg(source, sizeInMegabytes(file.size())));
    // One entry, stored under memberName, with no progress callback.
    writeCabinetFile(target, {{memberName, source}}, {});
}

QString MemberBaseName(const QString& member) {
    const qsizetype cut =
        std::max(member.lastIndexOf(QLatin1Char('\\')), member.lastIndexOf(QLatin1Char('/')));
    QString name = member.mid(cut + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        throw base::AppError(
            QStringLiteral("Cette archive ne peut pas être restaurée : le nom de fichier « %1 » qu'elle "
                           "contient n'est pas valable.")
                .arg(member));
    return name;
}

// Owns the loaded cabinet and the input stream it was read from; both are released when the reader
// is destroyed.
struct CabinetReader::Handle {
    GPtr<GCabCabinet> cabinet;
    GPtr<GInputStream> stream;
    GCabFile* first = nullptr; // owned by the cabinet
};

namespace {

// A name that would place the member outside the folder it is extracted into.
bool leavesItsFolder(const QString& member) {
    if (member.startsWith(QLatin1Char('/')) || member.startsWith(QLatin1Char('\\')) ||
        (member.size() >= 2 && member[1] == QLatin1Char(':')))
        return true;
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    return member.split(separators).contains(QStringLiteral(".."));
}

struct FirstMember {
    GCabFile* file = nullptr;
    bool extracted = false;
};

// The first member goes out under a name of our own; the others stay in the archive.
gboolean firstMemberOnly(GCabFile* file, gpointer data) {
    auto* first = static_cast<FirstMember*>(data);
    if (file != first->file)
        return FALSE;
    gcab_file_set_extract_name(file, "member");
    first->extracted = true;
    return TRUE;
}

} // namespace

// Any failure throws before the members are listed, so a constructed reader always has a loaded
// cabinet.
CabinetReader::CabinetReader(const QString& archive) : m_archive(archive), m_handle(new Handle) {
    const auto unreadable = [&](const QString& why) {
        return base::AppError(QStringLiteral("L'archive « %1 » ne peut pas être lue : %2").arg(archive, why));
    };
    if (!QFileInfo(archive).isFile())
        throw unreadable(QStringLiteral("fichier introuvable."));
    GPtr<GFile> file(g_file_new_for_path(localPath(archive).constData()));
    ErrorHolder openError;
    m_handle->stream.reset(G_INPUT_STREAM(g_file_read(file.get(), nullptr, &openError.error)));
    if (!m_handle->stream)
        throw unreadable(openError.text());
    m_handle->cabinet.reset(gcab_cabinet_new());
    ErrorHolder loadError;
    if (!gcab_cabinet_load(m_handle->cabinet.get(), m_handle->stream.get(), nullptr, &loadError.error))
        throw unreadable(QStringLiteral("ce n'est pas une archive valable (%1).").arg(loadError.text()));
    GPtrArray* folders = gcab_cabinet_get_folders(m_handle->cabinet.get());
    // Folders and their files are walked in archive order, which fixes the order of m_members and
    // which member counts as first.
    for (guint f = 0; folders && f < folders->len; ++f) {
        auto* folder = static_cast<GCabFolder*>(g_ptr_array_index(folders, f));
        GSList* files = gcab_folder_get_files(folder);
        for (GSList* item = files; item; item = item->next) {
            auto* member = static_cast<GCabFile*>(item->data);
            // The first file of the first folder that has files; m_members.first() names this same
            // member.
            if (!m_handle->first)
                m_handle->first = member;
            m_members << QString::fromUtf8(gcab_file_get_name(member));
        }
        // Only the list is freed here; the files it pointed to stay with the cabinet, and first
        // keeps pointing at one of them.
        g_slist_free(files);
    }
}

CabinetReader::~CabinetReader() {
    delete m_handle;
}

QStringList CabinetReader::checkedBaseNames() const {
    QStringList names;
    QSet<QString> seen;
    // Two members "a/x.txt" and "b\\x.txt" both reduce to "x.txt", so this throws.
    for (const QString& member : m_members) {
        const QString name = MemberBaseName(member);
        if (seen.contains(name))
            throw base::AppError(QStringLiteral("Cette archive ne peut pas être restaurée : elle contient "
                                                "plusieurs fichiers nommés « %1 ».")
                                     .arg(name));
        seen.insert(name);
        names << name;
    }
    return names;
}

void CabinetReader::extractAll(const QString& folder,
                               const std::function<void(int position, const QString& name)>& memberDone) {
    // Called only for its checks: a bad name or a duplicate throws before anything is written into
    // the folder.
    checkedBaseNames();
    GPtr<GFile> target(g_file_new_for_path(localPath(folder).constData()));
    CallbackContext context;
    context.callback = &memberDone;
    context.reduceNames = true;
    ErrorHolder error;
    const bool extracted = gcab_cabinet_extract_simple(m_handle->cabinet.get(), target.get(), entryDone,
                                                       &context, nullptr, &error.error);
    context.rethrow();
    if (!extracted)
        throw base::AppError(
            QStringLiteral("Impossible d'extraire l'archive « %1 » : %2").arg(m_archive, error.text()));
}

// Checks run from cheapest to costliest: a member exists, its name stays in its folder, the block
// checksums match. Only then is data extracted, and the target is touched last.
void CabinetReader::extractFirst(const QString& target) {
    const auto refused = [&](const QString& why) {
        return base::AppError(QStringLiteral("Le fichier de l'archive « %1 » ne peut pas être extrait : %2")
                                  .arg(m_archive, why));
    };
    if (!m_handle->first)
        throw refused(QStringLiteral("elle ne contient aucun fichier."));
    const QString member = m_members.first();
    if (leavesItsFolder(member))
        throw refused(
            QStringLiteral("le nom « %1 » qu'elle donne à ce fichier sort de son dossier.").arg(member));

    const QString damage = FirstFolderDamage(m_archive);
    if (!damage.isEmpty())
        throw refused(QStringLiteral("elle est endommagée (%1).").arg(damage));

    // The member is read whole beside the target before it replaces it: a damaged archive changes nothing.
    const QString folder = QFileInfo(target).absolutePath();
    // Created in the target's own folder so the final rename stays within one directory; the
    // temporary folder is deleted with whatever it still holds when it goes out of scope.
    QTemporaryDir work(folder + QStringLiteral("/.contrats-extraction-XXXXXX"));
    if (!work.isValid())
        throw base::AppError(QStringLiteral("Impossible d'écrire dans le dossier « %1 ».").arg(folder));
    GPtr<GFile> workFolder(g_file_new_for_path(localPath(work.path()).constData()));
    FirstMember first{m_handle->first};
    ErrorHolder error;
    const bool done = gcab_cabinet_extract_simple(m_handle->cabinet.get(), workFolder.get(), firstMemberOnly,
                                                  &first, nullptr, &error.error);
    const QString extracted = work.filePath(QStringLiteral("member"));
    if (!done || !first.extracted)
        throw refused(QStringLiteral("elle est endommagée (%1).").arg(error.text()));
    // Compares against the size the archive records for the member, which catches a short
    // extraction that libgcab reported as done.
    if (QFileInfo(extracted).size() != qint64(gcab_file_get_size(m_handle->first)))
        throw refused(QStringLiteral("elle est endommagée (taille du fichier incorrecte)."));
    // QFile::rename does not overwrite an existing file, so the old target is removed first.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        throw base::AppError(QStringLiteral("Impossible de remplacer le fichier « %1 ».").arg(target));
    if (!QFile::rename(extracted, target))
        throw base::AppError(QStringLiteral("Impossible d'écrire le fichier « %1 ».").arg(target));
}

} // namespace contracts
