/*
 * Builds the report menu behind the side button and runs each report through the form's
 * RunRecordCommand. The constructor registers m_output as the report output and the destructor
 * withdraws it, so the publish side keeps no pointer to a destroyed object. The image item is
 * enabled only when the current contract has rows in CONTRACTIMG, and this is checked again each
 * time the menu is about to show.
 */
#include "ui/ReportMenu.h"

#include "db/TDataModule1.h"
#include "db/engine/SqliteConnection.h"
#include "db/engine/SqliteStatement.h"
#include "publish/ReportCommands.h"
#include "search/TSearchCriteria.h"
#include "ui/Icons.h"
#include "ui/MainMenus.h"
#include "ui/TMainForm.h"
#include "ui/TPreviewImage.h"
#include "ui/TSearchEngine.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolButton>

namespace ui {

namespace {

// A negative id, which CurrentContractId gives when there is no contract, counts as zero without a
// query; a query that returns no row also gives zero.
int contractImageCount(qint64 contractId) {
    if (contractId < 0)
        return 0;
    db::SqliteStatement statement = db::openDataModule1().connection().prepare(
        QStringLiteral("SELECT Count(*) FROM CONTRACTIMG WHERE Id_Ref=%1").arg(contractId));
    return statement.step() ? int(statement.intValue(0)) : 0;
}

} // namespace

ReportMenu::ReportMenu(TMainForm& form, MainMenus& menus) : QObject(&form), m_form(form) {
    build(menus);
    publish::SetReportOutput(&m_output);
    connect(Btn_Report, &QToolButton::clicked, this,
            [this] { m_form.RunRecordCommand([this] { popup(); }); });
    // Recounting on aboutToShow keeps the image item right however the menu gets opened.
    connect(Popup_Report, &QMenu::aboutToShow, this, &ReportMenu::updateImageItem);
    connect(Popup_Report_Fich, &QAction::triggered, this, &ReportMenu::PrintSheet);
    connect(Popup_Report_List_Full, &QAction::triggered, this, &ReportMenu::PrintFullList);
    connect(Popup_Report_List_Partial, &QAction::triggered, this, &ReportMenu::PrintSelectionList);
    connect(Popup_Report_Contract_Img, &QAction::triggered, this, &ReportMenu::ShowContractImages);
    connect(Popup_Report_People, &QAction::triggered, this, &ReportMenu::PrintPeople);
    connect(Popup_Report_Company, &QAction::triggered, this, &ReportMenu::PrintCompanies);
}

ReportMenu::~ReportMenu() {
    publish::SetReportOutput(nullptr);
}

void ReportMenu::build(MainMenus& menus) {
    Popup_Report = new QMenu(&m_form);
    Popup_Report->setObjectName(QStringLiteral("Popup_Report"));
    Popup_Report_Fich = AddMenuItem(Popup_Report, "Popup_Report_Fich", QStringLiteral("&Fiche"));
    Popup_Report_List = Popup_Report->addMenu(QStringLiteral("&Liste"));
    Popup_Report_List->setObjectName(QStringLiteral("Popup_Report_List"));
    Popup_Report_List_Full =
        AddMenuItem(Popup_Report_List, "Popup_Report_List_Full", QStringLiteral("&Complète"));
    Popup_Report_List_Partial =
        AddMenuItem(Popup_Report_List, "Popup_Report_List_Partial", QStringLiteral("Critères de &sélection"));
    Popup_Report_Contract_Img =
        AddMenuItem(Popup_Report, "Popup_Report_Contract_Img", QStringLiteral("Image(s)"));
    Popup_Report->addSeparator();
    Popup_Report_People =
        AddMenuItem(Popup_Report, "Popup_Report_People", QStringLiteral("Personnes &physiques"));
    Popup_Report_Company =
        AddMenuItem(Popup_Report, "Popup_Report_Company", QStringLiteral("Personnes &morales"));

    // The themed print icon is used when the platform has one, otherwise the list icon.
    Btn_Report = menus.addSideButton(
        "Btn_Report", QStringLiteral("Imprimer"), QStringLiteral("Imprimer"),
        QIcon::fromTheme(QStringLiteral("document-print"), ButtonIcon(QStringLiteral("list"))),
        menus.Btn_List);
}

qint64 ReportMenu::CurrentContractId() {
    db::TDataModule1* module = db::dataModule1();
    // A missing module, a closed or empty dataset, and a record still in Insert state all give -1.
    if (!module || !module->Contract.isOpen() || db::IsDatasetEmpty(module->Contract) ||
        module->Contract.state() == db::Dataset::State::Insert)
        return -1;
    return module->Contract.integer(QStringLiteral("Id"));
}

void ReportMenu::updateImageItem() {
    Popup_Report_Contract_Img->setEnabled(contractImageCount(CurrentContractId()) > 0);
}

void ReportMenu::popup() {
    updateImageItem();
    Popup_Report->popup(Btn_Report->mapToGlobal(QPoint(50, 0)));
}

void ReportMenu::PrintSheet() {
    m_form.RunRecordCommand([] {
        // PostPendingEdit runs before the Id is read, and nothing prints when the Id comes out
        // negative.
        PostPendingEdit();
        const qint64 id = CurrentContractId();
        if (id < 0)
            return;
        const WaitCursor waiting;
        publish::PrintContractSheet(id);
    });
}

void ReportMenu::PrintFullList() {
    m_form.RunRecordCommand([] {
        PostPendingEdit();
        const WaitCursor waiting;
        publish::PrintContractList();
    });
}

void ReportMenu::PrintSelectionList() {
    m_form.RunRecordCommand([this] {
        // A false answer from EditSelection ends the command without printing. Otherwise the list
        // is filtered by the where clause built from the search criteria.
        if (!EditSelection(&m_form, false))
            return;
        const WaitCursor waiting;
        publish::PrintContractList(publish::SelectionClause(search::BuildSearchWhere()));
    });
}

void ReportMenu::ShowContractImages() {
    m_form.RunRecordCommand([this] {
        const qint64 id = CurrentContractId();
        // The count is checked again when the item is triggered, so no page window opens for a
        // contract without images.
        if (contractImageCount(id) > 0)
            ShowContractPages(&m_form, id, -1);
    });
}

void ReportMenu::PrintPeople() {
    m_form.RunRecordCommand([] {
        const WaitCursor waiting;
        publish::PrintPeopleList();
    });
}

void ReportMenu::PrintCompanies() {
    m_form.RunRecordCommand([] {
        const WaitCursor waiting;
        publish::PrintCompanyList();
    });
}

} // namespace ui
