#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace imaging {
class ScannerDevice;
}
namespace models {
class ScannerOptionsModel;
}

namespace ui {

// The settings of the scanner before a scan, as the device describes them (SANE scanners have no dialog
// of their own). Each change goes to the device at once; OK scans, Annuler gives up the scan.
class TScannerOptions : public QDialog {
    Q_OBJECT
  public:
    explicit TScannerOptions(imaging::ScannerDevice& device, QWidget* parent = nullptr);

    // Shows the dialog for the device; true when the user asks for the scan.
    static bool edit(imaging::ScannerDevice& device, QWidget* parent);

    QLabel* Title = nullptr;
    QLabel* Lab_Scanner = nullptr;
    QTableView* Grid_Options = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    models::ScannerOptionsModel* Model = nullptr;
};

} // namespace ui
