#pragma once

#include "ui/ExchangeDialog.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QStringListModel;
class QTableView;

namespace models {
class ImportPreviewModel;
}

namespace ui {

// The import wizard. Page 1: the file as read and as split by the chosen separator, broken records
// mended. Page 2: the file's columns bound to contract fields ("liaisons"), automatic codes. OK imports.
class TImportFile : public ExchangeDialog {
    Q_OBJECT
  public:
    // The text of the file (already read) and its path, for the captions.
    TImportFile(const QString& path, const QString& text, QWidget* parent = nullptr);

    // The records as the import takes them (mended), the header first.
    const QStringList& records() const { return m_records; }
    int page() const;

    QStackedWidget* Pages = nullptr;
    // Page 1
    QLabel* Lab_Info1 = nullptr;
    QLabel* Lab_FormatFile = nullptr;
    QListView* List_ImportFile = nullptr;
    QLabel* Lab_ImportFile = nullptr;
    QTableView* Grid_ImportFile = nullptr;
    // Page 2
    QLabel* Lab_Info2 = nullptr;
    QListView* SourceFieldlist = nullptr;
    QListView* DestinationFieldlist = nullptr;
    QListView* LinkList = nullptr;
    QPushButton* Btn_Add = nullptr;
    QPushButton* Btn_Delete = nullptr;
    QPushButton* Btn_DeleteAll = nullptr;
    QCheckBox* Check_Code = nullptr;
    QLineEdit* Ed_Prefix = nullptr;
    QLineEdit* Ed_Sufix = nullptr;
    QSpinBox* Ed_Code = nullptr;
    // Always
    QPushButton* Btn_Prior = nullptr;
    QPushButton* Btn_Next = nullptr;

  private:
    QWidget* buildFirstPage();
    QWidget* buildSecondPage();
    void layOut();
    void separatorChanged();
    void next();
    void prior();
    void bind();
    void unbind();
    void unbindAll();
    void unbindRow(int row);
    void importFile();
    void updateButtons();
    QStringList destinationLabels() const;

    QString m_path;
    QString m_text;
    QStringList m_records;
    QStringListModel* m_lines = nullptr;
    models::ImportPreviewModel* m_preview = nullptr;
    QStringListModel* m_sources = nullptr;
    QStringListModel* m_destinations = nullptr;
    QStringListModel* m_links = nullptr;
};

// The command "&Importation (format texte)": the file dialog, then the wizard. True when the wizard ended
// with OK (contracts may have been added).
bool ImportTextFile(QWidget* parent);

} // namespace ui
