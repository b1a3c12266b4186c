/*
 * Gives each publishing test its own data folder and the application's main connection. SetUp
 * resets the connection and TearDown closes it, so tests share no rows or files. SetUp also clears
 * globals and settings, points the data and database paths into the folder, copies and opens the
 * database, and adds the profile row for dossier 7. The helpers insert rows with Jet SQL, attach
 * blobs through prepared native statements and save JPEG pictures. pageLines and files then read
 * what a publishing call wrote under Html/Temp.
 */
#pragma once

#include "app/DatabaseConfig.h"
#include "app/Startup.h"
#include "base/Globals.h"
#include "base/Settings.h"
#include "base/Win1252.h"
#include "db/engine/SqliteConnection.h"
#include "imaging/Bitmap.h"
#include "imaging/JpegIO.h"
#include "publish/HtmlJob.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

// A copy of the shipped empty database in a temporary data folder, with helpers that add a dossier's
// contracts, parties, pages and files as the program stores them (thumbnails as BMP blobs, pictures as
// JPEG files beside the database), and read back the pages written.
class HtmlFixture : public ::testing::Test {
  protected:
    // Globals and settings are reset before any path is set, and the database directory is set
    // before the file is copied and opened. This keeps values assigned by a previous test from
    // reaching this one.
    void SetUp() override {
        base::globals() = base::Globals{};
        base::globals().dataDir = folder.path();
        base::settings() = base::Settings{};
        app::databaseConfig().databaseDir = folder.path() + QStringLiteral("Data/");
        const QString file = folder.path() + QStringLiteral("Data/Access/CONTRACT.MDB");
        testsupport::copyShippedDatabase(file);
        connection().open(file);
        QDir().mkpath(imagesDir());
        // The profile row's ID is the dossier number, which the helpers also use as Id_File for
        // contracts and pages.
        connection().execute(
            QStringLiteral("INSERT INTO PROFILES (ID, LoginName) VALUES (%1, 'Dossier')").arg(dossier));
    }
    // Closing here lets the next test's SetUp open its own copy on the same main connection.
    void TearDown() override { connection().close(); }

    // The helpers use the application's main connection, so they and the code under test see the
    // same database.
    static db::SqliteConnection& connection() { return app::mainConnection(); }
    QString imagesDir() const { return folder.path() + QStringLiteral("Data/Images/"); }
    // Every page and picture the tests check is written under Html/Temp of the data folder.
    QString tempDir() const { return folder.path() + QStringLiteral("Html/Temp/"); }
    // The currency symbol is fixed to €, so amounts read the same whatever the settings hold.
    publish::HtmlJob job() {
        publish::HtmlJob made(connection(), folder.path(), app::databaseConfig().databaseDir);
        made.currencySymbol = QStringLiteral("€");
        return made;
    }

    // Runs Jet SQL and returns lastInsertId, the new row's id that tests use to link rows and to
    // build file names.
    qint64 insert(const QString& jetSql) {
        connection().execute(jetSql);
        return connection().lastInsertId();
    }
    // more is appended to the column list and values to the value list, each with its own leading
    // comma. For example, ", State" and ", 'SIGNE'" give (Id_File, Title, State) VALUES (7,
    // 'Bail', 'SIGNE'). %3 and %4 are filled in one arg call, so a % inside the title is not read
    // as a placeholder.
    qint64 contract(const QString& title, const QString& more = QString(),
                    const QString& values = QString()) {
        return insert(QStringLiteral("INSERT INTO CONTRACT (Id_File, Title%1) VALUES (%2, '%3'%4)")
                          .arg(more)
                          .arg(dossier)
                          .arg(title, values));
    }
    // A flat-colour square converted to the working format and encoded as BMP bytes, the form in
    // which thumbnails are stored. It is 150 by 150 unless a size is given.
    static QByteArray thumbnail(QColor colour, int size = 150) {
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(colour);
        return imaging::BitmapToBmp(imaging::ToWorkingFormat(image));
    }
    // The blob is bound as parameter 1 and the id as parameter 2 of a native UPDATE. The table and
    // column names are spliced in as text.
    void setBlob(const QString& table, const QString& column, qint64 id, const QByteArray& blob) {
        db::SqliteStatement update =
            connection().prepareNative(QStringLiteral("UPDATE %1 SET %2=? WHERE Id=?").arg(table, column));
        update.bind(1, blob);
        update.bindInt(2, id);
        update.run();
    }
    // A stored picture beside the database, as a JPEG of that colour.
    void storePicture(const QString& name, QColor colour) {
        // Stored pictures are 40 by 30 JPEGs at quality 90. The tests compare copies of them byte
        // for byte.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        imaging::SaveBitmapToJpegFile(imaging::ToWorkingFormat(image), imagesDir() + name, 90);
    }
    // People are inserted with Id_File -1. The ImgMini1 blob is set only when a picture is given,
    // and the Bailleur link only for a positive contract id, so -1 leaves the person unlinked.
    qint64 person(const QString& name, qint64 contractId, const QByteArray& picture = QByteArray()) {
        const qint64 id =
            insert(QStringLiteral("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, '%1')").arg(name));
        if (!picture.isEmpty())
            setBlob(QStringLiteral("PEOPLE"), QStringLiteral("ImgMini1"), id, picture);
        if (contractId > 0)
            insert(QStringLiteral(
                       "INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People, Category) VALUES (-1, %1, %2, "
                       "'Bailleur')")
                       .arg(contractId)
                       .arg(id));
        return id;
    }
    // Each page gets a 165 by 165 green ImgMini thumbnail and a stored picture Doc<id>.jpg, the
    // source of the full-size copy the gallery test compares.
    qint64 page(qint64 contractId, const QString& title) {
        const qint64 id =
            insert(QStringLiteral("INSERT INTO CONTRACTIMG (Id_File, Id_Ref, Title) VALUES (%1, %2, '%3')")
                       .arg(dossier)
                       .arg(contractId)
                       .arg(title));
        setBlob(QStringLiteral("CONTRACTIMG"), QStringLiteral("ImgMini"), id, thumbnail(Qt::green, 165));
        storePicture(QStringLiteral("Doc%1.jpg").arg(id), Qt::green);
        return id;
    }

    // A written page, decoded from Windows-1252, as its lines.
    QStringList pageLines(const QString& name) const {
        const QByteArray bytes = testsupport::readFile(tempDir() + name);
        // Lines are split on CRLF, and the empty string after the final CRLF is dropped so that
        // last() is the page's closing line.
        QStringList lines = base::win1252::decode(bytes).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // Only regular files are listed, sorted by name, so subfolders are ignored and the list can be
    // compared exactly.
    QStringList files() const { return QDir(tempDir()).entryList(QDir::Files, QDir::Name); }

    testsupport::TempFolder folder;
    // The dossier number, used as the profile's ID and as Id_File in the dossier-bound helpers.
    const int dossier = 7;
};
