#pragma once

#include "db/Dataset.h"
#include "ui/PointerDrag.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace ui {

enum class ImageZoom { WholePicture, PageWidth, ActualSize };

// What the image preview shows: the pictures a statement gives (columns Id and Title, in display
// order), each stored as Folder + Prefix + Id + ".jpg".
struct ImagePreviewParams {
    QString title;
    ImageZoom zoom = ImageZoom::WholePicture;
    QString folder;
    QString prefix;
    QString statement;
    qint64 first = -1; // the Id shown first; the first row when negative
};

// Pages through stored pictures with three zooms, saves a copy and prints a range of them, each on
// the one-page template of its shape.
class TPreviewImage : public QDialog {
    Q_OBJECT
  public:
    TPreviewImage(const ImagePreviewParams& params, QWidget* parent = nullptr);
    ~TPreviewImage() override;

    const QString& currentFile() const { return m_currentFile; }
    const QImage& picture() const { return m_picture; }
    int row() const { return m_query->recNo(); } // from 0
    int rowCount() const { return m_query->recordCount(); }

    void moveFirst();
    void movePrior();
    void moveNext();
    void moveLast();
    void setZoom(ImageZoom zoom);
    ImageZoom zoom() const { return m_zoom; }
    void saveCopy();
    void print();

    QLabel* Title = nullptr;
    QScrollArea* Cadre = nullptr;
    QLabel* Img = nullptr;
    QToolButton* Btn_First = nullptr;
    QToolButton* Btn_Prior = nullptr;
    QToolButton* Btn_Next = nullptr;
    QToolButton* Btn_Last = nullptr;
    QToolButton* LMDShapeButton2 = nullptr;
    QToolButton* spbPreviewWidth = nullptr;
    QToolButton* spbPreview100Percent = nullptr;
    QToolButton* Btn_Print = nullptr;
    QToolButton* Btn_Save = nullptr;
    QPushButton* Btn_Close = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void loadRow();
    void enableButtons();
    void applyZoom();
    QString rowFile() const;
    QString missingFileMessage() const;
    bool printCurrent(std::vector<std::pair<QImage, QString>>& pages);

    ImagePreviewParams m_params;
    std::unique_ptr<db::Dataset> m_query;
    QString m_currentFile;
    QImage m_picture;
    ImageZoom m_zoom;
    QWidget* m_margin = nullptr; // keeps the scrolling area a margin beyond the picture
    PointerDrag m_drag;
    QPoint m_scrollAtDrag;
};

// Opens the preview modally.
void ShowImagePreview(QWidget* parent, const ImagePreviewParams& params);
// The pages of a contract, from the given page (-1: the first), zoomed to the page width.
void ShowContractPages(QWidget* parent, qint64 contractId, qint64 firstPageId);
// The photo of a person or the logo of a company, whole.
void ShowPersonPhoto(QWidget* parent, qint64 personId);
void ShowCompanyLogo(QWidget* parent, qint64 companyId);

} // namespace ui
