/*
 * Closes the nineteen datasets of the data module named in a fixed list, before the database file
 * is replaced.
 */
#include "maintenance/DatasetRelease.h"

#include "db/TDataModule1.h"

namespace maintenance {

// A dataset added to the module but not to this list stays open.
void ReleaseDatasets(db::TDataModule1& module) {
    for (db::Dataset* dataset :
         {&module.MainFile, &module.Contract, &module.ContractFile, &module.ContractImg, &module.People,
          &module.PeopleList, &module.Company, &module.CompanyList, &module.ContractPeople,
          &module.ContractCompany, &module.Event, &module.Tree, &module.TreeLocation, &module.ComboItems,
          &module.CustomLabel, &module.Backup, &module.UserAccount, &module.SearchQuery, &module.Query})
        dataset->close();
}

} // namespace maintenance
