/*
 * Checks ComputeCommandStates, which turns CommandInputs (database, dossiers, record position,
 * editing, searches, pages, files, mail) into the enable flags of CommandStates. It also checks
 * NamedCommandStates, which pairs each flag with its name. openDossier builds inputs for an open
 * dossier at a given record position. enabled reduces the named flags to the set of names that are
 * on, so a test can list exactly what must be usable, and any flag not listed must be off.
 */
#include "contracts/CommandStates.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <set>

using namespace contracts;

namespace {

// Sets the database, at least one dossier and an open dossier. Searches, pages, files and mail
// stay at their defaults.
CommandInputs openDossier(bool empty, bool atFirst, bool atLast, bool editing = false) {
    return {.databaseExists = true,
            .anyDossier = true,
            .dossierOpen = true,
            .editing = editing,
            .empty = empty,
            .atFirst = atFirst,
            .atLast = atLast};
}

// The names of the flags that are on.
std::set<QString> enabled(const CommandStates& states) {
    std::set<QString> names;
    // A std::set ignores order. It would also merge two flags that share a name, which is why
    // EveryFlagHasItsOwnName checks that names are unique.
    for (const auto& [name, on] : NamedCommandStates(states))
        if (on)
            names.insert(name);
    return names;
}

} // namespace

// Each step adds commands. With no database, only Properties and Exit are on. A database adds
// dossier creation and the tools. Existing dossiers add Open.
TEST(CommandStates, WithoutADossierOnlyTheFileMenuAndTheToolsMenuAreUsable) {
    const struct {
        const char* situation;
        CommandInputs inputs;
        std::set<QString> expected;
    } cases[] = {
        {"no database", {.databaseExists = false}, {"Popup_File_Properties", "Popup_File_Exit"}},
        {"database without dossiers",
         {.databaseExists = true, .anyDossier = false},
         {"Popup_File_Add", "Popup_Tools", "Popup_Tools_DataBase", "Popup_File_Properties",
          "Popup_File_Exit"}},
        {"dossiers, none open",
         {.databaseExists = true, .anyDossier = true},
         {"Popup_File_Open", "Popup_File_Add", "Popup_Tools", "Popup_Tools_DataBase", "Popup_File_Properties",
          "Popup_File_Exit"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(enabled(ComputeCommandStates(c.inputs)), c.expected) << c.situation;
}

// Navigation follows the position: First and Prior are off at the first record, and Next and Last
// are off at the last. An empty dossier also turns off Delete and the contract's child commands.
// Record is on only while editing.
TEST(CommandStates, AnOpenDossierEnablesTheRecordAndNavigationFollowsThePosition) {
    const struct {
        const char* situation;
        CommandInputs inputs;
        bool first, prior, next, last, remove, record, children;
    } cases[] = {
        {"empty", openDossier(true, true, true), false, false, false, false, false, false, false},
        {"at the first of several", openDossier(false, true, false), false, false, true, true, true, false,
         true},
        {"in the middle", openDossier(false, false, false), true, true, true, true, true, false, true},
        {"at the last", openDossier(false, false, true), true, true, false, false, true, false, true},
        {"the only one", openDossier(false, true, true), false, false, false, false, true, false, true},
        {"editing the last", openDossier(false, false, true, true), true, true, false, false, true, true,
         true},
    };
    for (const auto& c : cases) {
        const CommandStates s = ComputeCommandStates(c.inputs);
        EXPECT_EQ(s.Btn_Main_First, c.first) << c.situation;
        EXPECT_EQ(s.Btn_Main_Prior, c.prior) << c.situation;
        EXPECT_EQ(s.Btn_Main_Next, c.next) << c.situation;
        EXPECT_EQ(s.Btn_Main_Last, c.last) << c.situation;
        EXPECT_EQ(s.Btn_Main_Delete, c.remove) << c.situation;
        EXPECT_EQ(s.Btn_Main_Record, c.record) << c.situation;
        EXPECT_EQ(s.contractChildCommands, c.children) << c.situation;
        EXPECT_EQ(s.Popup_Tools_Copy, c.children) << c.situation; // duplicating needs a contract
        // Whatever the position: adding, the tree, the fields and the dossier commands.
        EXPECT_TRUE(s.Btn_Main_Add && s.Tree_Global && s.Ed_Designation && s.Btn_Delete_Category &&
                    s.Btn_State)
            << c.situation;
        EXPECT_TRUE(s.Popup_File_Open && s.Popup_File_Close && s.Popup_File_Edit && s.Popup_File_Delete)
            << c.situation;
        EXPECT_TRUE(s.Popup_Tools_Sort && s.Btn_List && s.Popup_Parameters && s.Popup_Html && s.Btn_Html)
            << c.situation;
        // Creating a dossier stays off while one is open.
        EXPECT_FALSE(s.Popup_File_Add) << c.situation;
    }
}

TEST(CommandStates, EveryFlagHasItsOwnName) {
    // In the middle of a dossier every command but "Créer un dossier" and "Enregistrer" is on, so a name
    // bound to the wrong flag shows here.
    CommandInputs middle = openDossier(false, false, false);
    // Every input that gates a command is set, so only the two commands named above can be off.
    middle.fastSearchSet = middle.searchSet = middle.keywordsKept = true;
    middle.pages = 1;
    middle.pageSelected = true;
    middle.files = 1;
    middle.mailReady = true;
    const auto named = NamedCommandStates(ComputeCommandStates(middle));
    std::set<QString> names;
    std::set<QString> off;
    for (const auto& [name, on] : named) {
        names.insert(name);
        if (!on)
            off.insert(name);
    }
    // A name used twice would make the set smaller than the list.
    EXPECT_EQ(names.size(), named.size());
    EXPECT_EQ(off, (std::set<QString>{"Popup_File_Add", "Btn_Main_Record"}));
    // Compares the number of named pairs with the number of bool members, assuming CommandStates
    // holds only bools with no padding. A flag left out of NamedCommandStates would break the
    // equality.
    EXPECT_EQ(sizeof(CommandStates), named.size() * sizeof(bool));
}

// Search and statistics need only an open dossier. Each result item needs an open dossier and its
// own search. The last case sets all three searches without a dossier and expects every item off.
TEST(CommandStates, EachSearchResultItemFollowsItsOwnSearchWhileADossierIsOpen) {
    const struct {
        bool dossier, fast, criteria, keywords;
    } cases[] = {{true, false, false, false},
                 {true, true, false, false},
                 {true, false, true, false},
                 {true, false, false, true},
                 {false, true, true, true}};
    for (const auto& c : cases) {
        // Without a dossier, only databaseExists is set.
        CommandInputs inputs =
            c.dossier ? openDossier(true, true, true) : CommandInputs{.databaseExists = true};
        inputs.fastSearchSet = c.fast;
        inputs.searchSet = c.criteria;
        inputs.keywordsKept = c.keywords;
        const CommandStates s = ComputeCommandStates(inputs);
        EXPECT_EQ(s.Popup_Search && s.Btn_Search, c.dossier);
        EXPECT_EQ(s.Menu_Stat && s.Btn_Stat, c.dossier);
        EXPECT_EQ(s.Popup_Search_FastSearch_Result, c.dossier && c.fast);
        EXPECT_EQ(s.Popup_Search_Research_Result, c.dossier && c.criteria);
        EXPECT_EQ(s.Popup_Search_Keyword_Result, c.dossier && c.keywords);
        EXPECT_EQ(s.Popup_Search_Queries, c.dossier);
    }
}

TEST(CommandStates, PageCommandsFollowTheSelectionAndFileCommandsTheFiles) {
    // Builds an open dossier at its only record. empty says whether there is a contract at all,
    // and the other arguments set pages, selection, files and mail readiness.
    const auto with = [](bool empty, int pages, bool selected, int files, bool mail = false) {
        CommandInputs in = openDossier(empty, true, true);
        in.pages = pages;
        in.pageSelected = selected;
        in.files = files;
        in.mailReady = mail;
        return in;
    };
    // Adding a page or a file needs a contract. Page commands need a selected page, and file
    // commands need at least one file. Each mail button also needs mailReady, so mail settings
    // alone enable nothing.
    const struct {
        const char* situation;
        CommandInputs inputs;
        bool addPage, pageCommands, pageMail, addFile, fileCommands, fileMail;
    } cases[] = {
        {"no contract", with(true, 0, false, 0), false, false, false, false, false, false},
        {"contract without pages or files", with(false, 0, false, 0), true, false, false, true, false, false},
        {"pages, none selected", with(false, 2, false, 0), true, false, false, true, false, false},
        {"a page selected", with(false, 2, true, 0), true, true, false, true, false, false},
        {"files", with(false, 0, false, 1), true, false, false, true, true, false},
        {"mail settings complete", with(false, 1, true, 1, true), true, true, true, true, true, true},
        {"mail settings but nothing to send", with(false, 0, false, 0, true), true, false, false, true, false,
         false},
    };
    for (const auto& c : cases) {
        // Tags every failure inside the flag loops with its situation.
        SCOPED_TRACE(c.situation);
        const CommandStates s = ComputeCommandStates(c.inputs);
        EXPECT_EQ(s.Btn_Document_Img_Add, c.addPage);
        for (bool flag : {s.Btn_Document_Img_Edit, s.Btn_Document_Img_Delete, s.Btn_Document_Img_Exe,
                          s.Btn_Document_Img_Save})
            EXPECT_EQ(flag, c.pageCommands);
        EXPECT_EQ(s.Btn_Document_Img_Email, c.pageMail);
        EXPECT_EQ(s.Btn_Document_File_Add, c.addFile);
        for (bool flag : {s.Btn_Document_File_Delete, s.Btn_Document_File_Exe, s.Btn_Document_File_Save})
            EXPECT_EQ(flag, c.fileCommands);
        EXPECT_EQ(s.Btn_Document_File_Email, c.fileMail);
    }
}
