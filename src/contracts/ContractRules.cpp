/*
 * Builds the main data module and installs its completeNewContract hook, which fills a new
 * contract's Code with the next code only while the autoCalcCode setting is on.
 */
#include "contracts/ContractRules.h"

#include "base/Settings.h"
#include "contracts/CodeNumbering.h"
#include "db/TDataModule1.h"

namespace contracts {

std::unique_ptr<db::TDataModule1> CreateMainDataModule(db::SqliteConnection& connection,
                                                       const QString& databaseDir) {
    auto module = std::make_unique<db::TDataModule1>(connection, databaseDir);
    module->completeNewContract = [](db::Dataset& contract) {
        // The setting is read on each call of the hook, so a change applies to the next new
        // contract.
        if (base::settings().autoCalcCode)
            contract.setValue(QStringLiteral("Code"), NextContractCode());
    };
    return module;
}

} // namespace contracts
