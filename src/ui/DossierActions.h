#pragma once

#include <QObject>

namespace ui {

class TMainForm;

// The dossier commands of the file menu, on the window's side: questions, dialogs, the wait box, and the
// main window kept in step. What happens to the data is the contracts layer's (contracts/Dossiers.h).
// Each command runs through the main window's command boundary (RunRecordCommand).
class DossierActions : public QObject {
    Q_OBJECT
  public:
    explicit DossierActions(TMainForm& form);

    void ChooseAndOpenDossier();
    void CloseDossier();
    void CreateDossier();
    void EditDossier();
    void DeleteDossier();

  private:
    void closeOpenDossier();

    TMainForm& m_form;
};

} // namespace ui
