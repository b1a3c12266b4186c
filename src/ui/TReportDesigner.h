#pragma once

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QListView;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

namespace models {
class ReportLayoutModel;
}
namespace publish {
class Report;
}

namespace ui {

// The template designer: the report's bands and objects in a list, the chosen one's properties in a
// form, the report prepared again after every change and shown beside. "Enregistrer" writes the
// template back to its file in the reports folder.
class TReportDesigner : public QDialog {
    Q_OBJECT
  public:
    explicit TReportDesigner(publish::Report& report, QWidget* parent = nullptr);

    // Selects the list's row and shows its properties.
    void selectRow(int row);
    void save();

    QListView* Lst_Layout = nullptr;
    QLineEdit* Ed_Text = nullptr;
    QDoubleSpinBox* Ed_Left = nullptr;
    QDoubleSpinBox* Ed_Top = nullptr;
    QDoubleSpinBox* Ed_Width = nullptr;
    QDoubleSpinBox* Ed_Height = nullptr;
    QDoubleSpinBox* Ed_FontSize = nullptr;
    QCheckBox* Chk_Bold = nullptr;
    QCheckBox* Chk_Visible = nullptr;
    QPrintPreviewWidget* Preview = nullptr;
    QPushButton* Btn_Save = nullptr;
    QPushButton* Btn_Close = nullptr;

  private:
    void showProperties();
    void applyProperties();
    void paintPreview(QPrinter* printer);

    publish::Report& m_report;
    models::ReportLayoutModel* m_model = nullptr;
    int m_row = -1;
    bool m_loading = false;
};

} // namespace ui
