#pragma once

#include <QImage>
#include <QString>
#include <functional>

namespace db {
class Dataset;
}

// Pictures kept by the program: a JPEG file beside the database and a thumbnail (a BMP) in a blob
// column of the record that owns it.
namespace imaging {

// The picture fitted into the box (margin 0), resampled, and centred on a white bitmap of the box's size.
QImage MakeThumbnail(const QImage& picture, int boxWidth, int boxHeight);

// A picture file read by Qt's loaders. Throws AppError (in French) for a file that is not a picture.
QImage LoadPictureFile(const QString& fileName);

// A picture file as the store step reads it: ".jpg"/".jpeg" names through libjpeg-turbo, any other
// through Qt's loaders. Throws AppError (in French) for a file that cannot be read as a picture.
QImage LoadPicture(const QString& fileName);

// Stores the source file as targetFile and its thumbnail in the column of the dataset's current record,
// then posts the record. A ".jpg"/".jpeg" source is copied byte for byte; any other picture is shrunk
// to the MaxWidth setting and encoded at the JpegQuality setting. Everything that can fail (reading,
// decoding, encoding) is done before anything is written; the file is written whole or not at all, and
// a new file is removed again when the record cannot be posted. Throws AppError; on failure the record
// stays in edit mode.
void StoreImageAndThumbnail(db::Dataset& dataset, const QString& thumbnailColumn, const QString& targetFile,
                            const QString& sourceFile, int boxWidth, int boxHeight);

// Clears both columns of the current record, posts it, reads the records again and deletes the file.
void ClearStoredImage(db::Dataset& dataset, const QString& fileName, const QString& fullColumn,
                      const QString& thumbnailColumn);

// Deletes the file if it exists. Throws AppError when it exists and cannot be deleted.
void DeleteImageFile(const QString& fileName);

// What the save dialog of SaveImageCopyAs shows. The filter is the catalogue's text ("name|mask").
struct SaveImageRequest {
    QString title;
    QString filter;
    QString defaultSuffix;
    QString suggestedName;
};
// Shows the save dialog; returns the chosen path, or an empty text when the user cancels.
using AskSavePath = std::function<QString(const SaveImageRequest&)>;

// The suggested name with the nine characters that no file name may hold replaced by "_"; a bare mask
// ("*.jpg") suggests nothing.
QString SafeFileName(const QString& suggestedName);

// Copies a stored image where the user chooses, overwriting. A missing stored file is reported to the
// user and nothing else happens. Throws AppError when the copy cannot be written.
void SaveImageCopyAs(const QString& storedFile, const QString& suggestedName, const AskSavePath& askPath);

} // namespace imaging
