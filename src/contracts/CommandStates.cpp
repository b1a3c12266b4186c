/*
 * Derives the enabled state of every main-window command from one CommandInputs value, with no
 * other state read or kept. Most commands follow whether a dossier is open; navigation and
 * document commands add the dataset's row position, the page selection, the file count and the
 * mail settings, and the database commands follow only whether the database file exists.
 * NamedCommandStates then pairs each flag with its control's object name so a window can apply the
 * whole set by name.
 */
#include "contracts/CommandStates.h"

namespace contracts {

CommandStates ComputeCommandStates(const CommandInputs& in) {
    CommandStates s;
    const bool open = in.dossierOpen;
    // rows implies open, so every rule built on rows also needs an open dossier.
    const bool rows = open && !in.empty;

    // These follow the open dossier alone, whether or not it has contracts.
    for (bool* flag : {&s.Tree_Global,
                       &s.AANotebook1,
                       &s.AANotebook2,
                       &s.Tab_Main,
                       &s.Tab_Contract,
                       &s.Tab_Img_File,
                       &s.Btn_State,
                       &s.Ed_Designation,
                       &s.Btn_Designation,
                       &s.Ed_No,
                       &s.Ed_Reference,
                       &s.Ed_Code,
                       &s.Ed_Date_Sign,
                       &s.Btn_Date_Sign,
                       &s.Ed_Date_Start,
                       &s.Btn_Date_Start,
                       &s.Ed_Date_Term,
                       &s.Btn_Date_Term,
                       &s.Ed_Length,
                       &s.Btn_Length_Inc,
                       &s.Btn_Length_Dec,
                       &s.Ed_Alarm,
                       &s.Btn_Alarm_Inc,
                       &s.Btn_Alarm_Dec,
                       &s.Ed_AnnualCost,
                       &s.Check_TacitRenewal,
                       &s.Ed_Support,
                       &s.Btn_Support,
                       &s.Ed_Renewal,
                       &s.Btn_Renewal,
                       &s.Ed_Category,
                       &s.Btn_Select_Category,
                       &s.Btn_Delete_Category,
                       &s.Btn_Main_Add,
                       &s.Popup_Parameters,
                       &s.Popup_List,
                       &s.Btn_List,
                       &s.Popup_Tools_Sort,
                       &s.Popup_File_Close,
                       &s.Popup_File_Edit,
                       &s.Popup_File_Delete,
                       &s.Popup_Search,
                       &s.Btn_Search,
                       &s.Popup_Html,
                       &s.Btn_Html,
                       &s.Menu_Stat,
                       &s.Btn_Stat})
        *flag = open;

    // With a single row, atFirst and atLast are both true, so all four navigation buttons are
    // disabled.
    s.Btn_Main_First = rows && !in.atFirst;
    s.Btn_Main_Prior = rows && !in.atFirst;
    s.Btn_Main_Next = rows && !in.atLast;
    s.Btn_Main_Last = rows && !in.atLast;
    s.Btn_Main_Delete = rows;
    // Does not need rows: a record being inserted into an empty dataset can still be saved.
    s.Btn_Main_Record = open && in.editing;
    s.contractChildCommands = rows;
    s.Popup_Tools_Copy = rows;
    s.Popup_Tools_Import = open;
    s.Popup_Tools_Export = open;
    s.Popup_Search_FastSearch_Result = open && in.fastSearchSet;
    s.Popup_Search_Research_Result = open && in.searchSet;
    s.Popup_Search_Keyword_Result = open && in.keywordsKept;
    s.Popup_Search_Queries = open;

    // Pages without a selected one still disable the page commands; adding a page needs only a
    // current contract.
    const bool page = rows && in.pages > 0 && in.pageSelected;
    const bool file = rows && in.files > 0;
    s.Btn_Document_Img_Add = rows;
    for (bool* flag : {&s.Btn_Document_Img_Edit, &s.Btn_Document_Img_Delete, &s.Btn_Document_Img_Exe,
                       &s.Btn_Document_Img_Save})
        *flag = page;
    // Mailing needs both a selected page and complete mail settings.
    s.Btn_Document_Img_Email = page && in.mailReady;
    s.Btn_Document_File_Add = rows;
    for (bool* flag : {&s.Btn_Document_File_Delete, &s.Btn_Document_File_Exe, &s.Btn_Document_File_Save})
        *flag = file;
    s.Btn_Document_File_Email = file && in.mailReady;

    // Without a database file there is nothing to open or create, and no database to look after.
    s.Popup_Tools = in.databaseExists;
    s.Popup_Tools_DataBase = in.databaseExists;
    // Open needs a dossier to choose, or one already open; Add is offered only while no dossier is
    // open.
    s.Popup_File_Open = in.databaseExists && (open || in.anyDossier);
    s.Popup_File_Add = in.databaseExists && !open;
    // Properties and Exit are enabled in every case.
    s.Popup_File_Properties = true;
    s.Popup_File_Exit = true;
    return s;
}

std::vector<std::pair<QString, bool>> NamedCommandStates(const CommandStates& s) {
// Stringizes the member name, so each text always matches its field; a flag added to CommandStates
// gets no named entry until it is listed here too.
#define CONTRATS_STATE(name)                                                                                 \
    { QStringLiteral(#name), s.name }
    return {CONTRATS_STATE(Tree_Global),
            CONTRATS_STATE(AANotebook1),
            CONTRATS_STATE(AANotebook2),
            CONTRATS_STATE(Tab_Main),
            CONTRATS_STATE(Tab_Contract),
            CONTRATS_STATE(Tab_Img_File),
            CONTRATS_STATE(Btn_State),
            CONTRATS_STATE(Ed_Designation),
            CONTRATS_STATE(Btn_Designation),
            CONTRATS_STATE(Ed_No),
            CONTRATS_STATE(Ed_Reference),
            CONTRATS_STATE(Ed_Code),
            CONTRATS_STATE(Ed_Date_Sign),
            CONTRATS_STATE(Btn_Date_Sign),
            CONTRATS_STATE(Ed_Date_Start),
            CONTRATS_STATE(Btn_Date_Start),
            CONTRATS_STATE(Ed_Date_Term),
            CONTRATS_STATE(Btn_Date_Term),
            CONTRATS_STATE(Ed_Length),
            CONTRATS_STATE(Btn_Length_Inc),
            CONTRATS_STATE(Btn_Length_Dec),
            CONTRATS_STATE(Ed_Alarm),
            CONTRATS_STATE(Btn_Alarm_Inc),
            CONTRATS_STATE(Btn_Alarm_Dec),
            CONTRATS_STATE(Ed_AnnualCost),
            CONTRATS_STATE(Check_TacitRenewal),
            CONTRATS_STATE(Ed_Support),
            CONTRATS_STATE(Btn_Support),
            CONTRATS_STATE(Ed_Renewal),
            CONTRATS_STATE(Btn_Renewal),
            CONTRATS_STATE(Ed_Category),
            CONTRATS_STATE(Btn_Select_Category),
            CONTRATS_STATE(Btn_Delete_Category),
            CONTRATS_STATE(Btn_Main_First),
            CONTRATS_STATE(Btn_Main_Prior),
            CONTRATS_STATE(Btn_Main_Next),
            CONTRATS_STATE(Btn_Main_Last),
            CONTRATS_STATE(Btn_Main_Add),
            CONTRATS_STATE(Btn_Main_Delete),
            CONTRATS_STATE(Btn_Main_Record),
            CONTRATS_STATE(contractChildCommands),
            CONTRATS_STATE(Btn_Document_Img_Add),
            CONTRATS_STATE(Btn_Document_Img_Edit),
            CONTRATS_STATE(Btn_Document_Img_Delete),
            CONTRATS_STATE(Btn_Document_Img_Exe),
            CONTRATS_STATE(Btn_Document_Img_Save),
            CONTRATS_STATE(Btn_Document_Img_Email),
            CONTRATS_STATE(Btn_Document_File_Add),
            CONTRATS_STATE(Btn_Document_File_Delete),
            CONTRATS_STATE(Btn_Document_File_Exe),
            CONTRATS_STATE(Btn_Document_File_Save),
            CONTRATS_STATE(Btn_Document_File_Email),
            CONTRATS_STATE(Popup_Parameters),
            CONTRATS_STATE(Popup_List),
            CONTRATS_STATE(Btn_List),
            CONTRATS_STATE(Popup_Tools),
            CONTRATS_STATE(Popup_Tools_DataBase),
            CONTRATS_STATE(Popup_Tools_Sort),
            CONTRATS_STATE(Popup_Tools_Copy),
            CONTRATS_STATE(Popup_Tools_Import),
            CONTRATS_STATE(Popup_Tools_Export),
            CONTRATS_STATE(Popup_Search),
            CONTRATS_STATE(Btn_Search),
            CONTRATS_STATE(Popup_Html),
            CONTRATS_STATE(Btn_Html),
            CONTRATS_STATE(Popup_Search_FastSearch_Result),
            CONTRATS_STATE(Popup_Search_Research_Result),
            CONTRATS_STATE(Popup_Search_Keyword_Result),
            CONTRATS_STATE(Popup_Search_Queries),
            CONTRATS_STATE(Menu_Stat),
            CONTRATS_STATE(Btn_Stat),
            CONTRATS_STATE(Popup_File_Open),
            CONTRATS_STATE(Popup_File_Close),
            CONTRATS_STATE(Popup_File_Add),
            CONTRATS_STATE(Popup_File_Edit),
            CONTRATS_STATE(Popup_File_Delete),
            CONTRATS_STATE(Popup_File_Properties),
            CONTRATS_STATE(Popup_File_Exit)};
#undef CONTRATS_STATE
}

} // namespace contracts
