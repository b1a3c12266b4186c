#pragma once

#include "contracts/Parties.h"

#include <QImage>
#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;

namespace db {
class Dataset;
}

namespace ui {

// The photo of a person (the logo of a company) in its entry dialog: its thumbnail, the commands that
// choose another picture or remove it, view it and save a copy. A choice or a removal waits for the
// dialog's OK (store()); until then the stored file, the thumbnail and the row stay as they were.
class PartyPhotoBox : public QWidget {
    Q_OBJECT
  public:
    static constexpr int ThumbnailSide = 150;

    PartyPhotoBox(contracts::PartyKind kind, db::Dataset& directory, QWidget* parent = nullptr);

    // Shows the thumbnail of the directory's current row and forgets a pending change.
    void showStored();
    // Asks for a picture file and shows it.
    void select();
    // Shows the picture file as the new photo, to be stored on OK. Throws AppError for a file that is not
    // a readable picture (nothing changes then).
    void choose(const QString& fileName);
    // Asks "Désirez-vous supprimer cette photo ?"; on Yes the photo goes on OK.
    void remove();
    void view();
    void saveCopy();
    void print();
    // Writes the pending choice or removal to the current row (posting it) and to the stored file.
    void store();

    bool hasThumbnail() const { return !m_thumbnail.isNull(); }
    bool hasPendingChange() const { return m_removed || !m_source.isEmpty(); }
    // The stored picture file of the row.
    QString storedFile() const;

    QLabel* ImgDB_Photo_Mini = nullptr;
    QPushButton* Btn_Select_Img = nullptr;
    QPushButton* Btn_Delete_Img = nullptr;
    QMenu* Popup_Photo = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showThumbnail(const QImage& thumbnail);
    // The file the photo shown comes from: the one chosen, else the stored one; empty when removed.
    QString shownFile() const;

    contracts::PartyKind m_kind;
    db::Dataset& m_directory;
    QImage m_thumbnail;
    QString m_source;
    bool m_removed = false;
    QAction* m_view = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_save = nullptr;
    QAction* m_print = nullptr;
};

} // namespace ui
