/*
 * Checks ContractCaption, which builds a caption from the current contract's Title and NoContract
 * between a given prefix and suffix. An empty title becomes "Pas de désignation", and the number
 * is joined with " - " only when it is not empty. The result is at most 255 characters, even for
 * the longest values the columns hold.
 */
#include "contracts/ContractCaption.h"
#include "db/Dataset.h"
#include "db/DbFixture.h"

namespace {

using ContractCaptionTest = DbFixture;

TEST_F(ContractCaptionTest, DesignationNumberAndTheirDefault) {
    connection.execute("INSERT INTO CONTRACT (Id_File, Title, NoContract) VALUES (1, '', 'N-7')");
    connection.execute("INSERT INTO CONTRACT (Id_File, Title, NoContract) VALUES (1, 'Bail', '')");
    db::Dataset contract(connection, "Contract",
                         {"SELECT * FROM CONTRACT", "WHERE Id_File=1", "ORDER BY Id"});
    // Before the dataset is opened, the caption is empty, and even the prefix and suffix are left
    // out.
    EXPECT_EQ(contracts::ContractCaption(contract, "<", ">"), "");
    contract.open();
    EXPECT_EQ(contracts::ContractCaption(contract, "Contrat (", ")"), "Contrat (Pas de désignation - N-7)");
    contract.next();
    EXPECT_EQ(contracts::ContractCaption(contract, "", ""), "Bail");
    // The longest title and number the columns hold make a caption past the cap.
    contract.setValue("Title", QString(128, QLatin1Char('x')));
    contract.setValue("NoContract", QString(128, QLatin1Char('y')));
    EXPECT_EQ(contracts::ContractCaption(contract, "", "").size(), 255);
}

} // namespace
