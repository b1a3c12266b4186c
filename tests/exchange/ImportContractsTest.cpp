/*
 * Checks ImportContracts, which reads delimited records (the header first) into one dossier
 * through links from file fields to destination labels. Values are typed by their column, and
 * values that cannot be taken or lines of the wrong length are counted. A value that cannot fit a
 * whole-number column stops the import at its line. Parties are found ignoring case or created,
 * duplicate contract numbers are skipped, automatic codes are given, and pick lists grow. An
 * export read back must give the same values, and files must be read in their own encoding.
 */
#include "exchange/ImportContracts.h"
#include "ExchangeFixture.h"
#include "base/AppError.h"
#include "contracts/PickLists.h"
#include "exchange/DelimitedText.h"
#include "exchange/ExportContracts.h"
#include "exchange/ImportFileText.h"
#include "exchange/RecordMending.h"

using namespace exchange;

namespace {

class ImportContractsTest : public ExchangeFixture {
  protected:
    ImportReport run(const QStringList& records, const QList<ImportLink>& links, ImportOptions options = {}) {
        // An unset separator defaults to ";", so tests only set the options they check.
        if (options.separator.isEmpty())
            options.separator = QStringLiteral(";");
        return ImportContracts(connection(), Dossier, records, links, options);
    }
    // Binds every header field that names a destination label.
    QList<ImportLink> autoLinks(const QString& header) {
        QStringList fields = SplitFields(header, QStringLiteral(";"));
        // Twelve custom names of "x" make labels such as "Champ personnalisé n°1 (x)" available as
        // destinations.
        QStringList labels = ImportDestinationLabels(QStringList(12, QStringLiteral("x")));
        return AutoBind(fields, labels);
    }
    QStringList contracts(const QString& field) {
        // Gives one column of the dossier's contracts as text, in Id order.
        return column(
            QStringLiteral("SELECT %1 FROM CONTRACT WHERE Id_File=%2 ORDER BY Id").arg(field).arg(Dossier));
    }
    using ExchangeFixture::column;
};

} // namespace

TEST_F(ImportContractsTest, AnExportedFileBindsItsContractFieldsButNotTheJoinedPartyNames) {
    QStringList header = SplitFields(QStringLiteral("désignation;N° du contrat;Personnes physiques;Couleur"),
                                     QStringLiteral(";"));
    QStringList labels = ImportDestinationLabels(QStringList(12, QString()));
    // Binding ignores case ("désignation"). The bound fields leave the header list and the bound
    // labels leave the label list, while the joined party field and the unknown field stay
    // unbound.
    const QList<ImportLink> links = AutoBind(header, labels);
    EXPECT_EQ(links, (QList<ImportLink>{{"Désignation", "désignation"}, {"N° du contrat", "N° du contrat"}}));
    EXPECT_EQ(header, (QStringList{"Personnes physiques", "Couleur"}));
    EXPECT_FALSE(labels.contains(QStringLiteral("Désignation")));
    // A link written as text and read back gives the same link.
    EXPECT_EQ(LinkOfText(LinkText(links[0])), links[0]);
}

TEST_F(ImportContractsTest, ValuesAreTypedByTheirColumnAndWhatIsNotTakenIsCounted) {
    const ImportReport report =
        run({"Désignation;Date (effet);Tacite reconduction;Montant annuel;Durée (mois);Date (échéance)",
             "\"Bail\";01/02/2003;oui;1234,5;36;1/2/2003", "Assurance;31/02/2003;peut-être;cher;;01/02/2100",
             "Court;;NON"},
            autoLinks(
                "Désignation;Date (effet);Tacite reconduction;Montant annuel;Durée (mois);Date (échéance)"));
    EXPECT_EQ(report.inserted, 3);
    EXPECT_TRUE(report.error.isEmpty());
    EXPECT_EQ(report.droppedValues, 5); // 1/2/2003, 31/02, peut-être, cher, 2100
    EXPECT_EQ(report.irregularLines, 1);
    EXPECT_EQ(contracts("Title"), (QStringList{"Bail", "Assurance", "Court"}));
    EXPECT_EQ(contracts("Date_Start"), (QStringList{"2003-02-01", "", ""}));
    EXPECT_EQ(contracts("Date_Term"), (QStringList{"", "", ""}));
    // Only values that were taken are stored; every dropped value leaves its column empty.
    EXPECT_EQ(contracts("TacitRenewal"), (QStringList{"-1", "", "0"}));
    EXPECT_EQ(contracts("AnnualCost"), (QStringList{"1234.5", "", ""}));
    EXPECT_EQ(contracts("Length"), (QStringList{"36", "", ""}));
    // Every imported contract gets SIGNE as its State without the file naming one.
    EXPECT_EQ(contracts("State"), (QStringList{"SIGNE", "SIGNE", "SIGNE"}));
    EXPECT_EQ(contracts("Keyword"), (QStringList{"", "", ""}));
}

TEST_F(ImportContractsTest, ADecimalInAWholeNumberColumnStopsAtItsLineKeepingOnlyWholeContracts) {
    const qint64 before = count(QStringLiteral("SELECT COUNT(*) FROM PEOPLE"));
    const ImportReport report = run({"Désignation;Personnes physiques n°1 (Nom);Durée (mois)", "Un;Dupont;12",
                                     "Deux;Nouveau;12,5", "Trois;Autre;3"},
                                    autoLinks("Désignation;Personnes physiques n°1 (Nom);Durée (mois)"));
    EXPECT_EQ(report.inserted, 1);
    EXPECT_EQ(report.errorLine, 3);
    EXPECT_TRUE(report.error.contains(QStringLiteral("Durée (mois)"))) << report.error.toStdString();
    EXPECT_TRUE(ImportEndMessage(report).contains(QStringLiteral("ligne 3")))
        << ImportEndMessage(report).toStdString();
    EXPECT_EQ(contracts("Title"), (QStringList{"Un"}));
    // The person of the stopped record went with it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEOPLE")), before + 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L_PEOPLE")), 1);
}

TEST_F(ImportContractsTest, PartiesAreFoundIgnoringCaseOrCreatedForTheDirectoryAndLinkedWithTheirCapacity) {
    const qint64 dupont = person("Dupont");
    // "Titre" names no destination label, so its link is added by hand in front of the automatic
    // ones.
    const QString header =
        QStringLiteral("Titre;Personnes physiques n°1 (Nom);Personnes physiques n°1 (Qualité);"
                       "Personnes morales n°2 (Nom);Personnes physiques n°2 (Nom)");
    QList<ImportLink> links = autoLinks(header);
    links.prepend({"Désignation", "Titre"});
    const ImportReport report =
        run({header, "A;DUPONT;Locataire;ACME;martin", "B;Martin;;acme", "C;;Garant"}, links);
    EXPECT_EQ(report.inserted, 3);
    EXPECT_EQ(column(QStringLiteral("SELECT Name FROM PEOPLE ORDER BY Id")),
              (QStringList{"Dupont", "martin"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Title FROM COMPANY")), (QStringList{"ACME"}));
    // Parties created by the import go to the shared directory, Id_File -1.
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT Id_File FROM PEOPLE")), (QStringList{"-1"}));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT Id_File FROM COMPANY")), (QStringList{"-1"}));
    // The capacity is stored in Category, and each link carries the dossier. The expected ids
    // assume that martin received the id right after Dupont.
    EXPECT_EQ(
        column(QStringLiteral("SELECT Id_People & ':' & Category & ':' & Id_File FROM L_PEOPLE ORDER BY Id")),
        (QStringList{QStringLiteral("%1:Locataire:%2").arg(dupont).arg(Dossier),
                     QStringLiteral("%1::%2").arg(dupont + 1).arg(Dossier),
                     QStringLiteral("%1::%2").arg(dupont + 1).arg(Dossier)}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L_COMPANY")), 2);
}

TEST_F(ImportContractsTest, DuplicateNumbersAreSkippedAndAutomaticCodesCountOnlyInsertedContracts) {
    contract("Title, NoContract", "'Existant', 'N-1'");
    contract("Title, NoContract", "'Autre dossier', 'N-9'", Dossier + 1);
    ImportOptions options;
    options.autoCode = true;
    options.prefix = QStringLiteral("C-");
    options.startNumber = 100;
    options.suffix = QStringLiteral("/A");
    const ImportReport report =
        run({"Désignation;N° du contrat;Code", "A;n-1;x", "B;N-2;y", "C;N-2;z", "D;N-9;", "E;;w"},
            autoLinks("Désignation;N° du contrat;Code"), options);
    EXPECT_EQ(report.inserted, 3);
    EXPECT_EQ(report.duplicates, 2);
    EXPECT_EQ(contracts("Title"), (QStringList{"Existant", "B", "D", "E"}));
    // Codes run prefix, number and suffix from 100, and only inserted contracts take a number. The
    // file's own Code values are not used.
    EXPECT_EQ(contracts("Code"), (QStringList{"", "C-100/A", "C-101/A", "C-102/A"}));
    EXPECT_TRUE(ImportEndMessage(report).contains(QStringLiteral("2 enregistrement(s) ignoré(s)")));
}

TEST_F(ImportContractsTest, PickListsReceiveTheNewValuesOnce) {
    contracts::SavePickList(connection(), QStringLiteral("Contract_Title"), QStringLiteral("Bail"));
    // "bail" matches the listed Bail ignoring case, so it is not added again; Prêt, Papier and v1
    // are each added once, and empty values are not added.
    run({"Désignation;Support;Champ personnalisé n°1 (x);Champ personnalisé n°11 (x)", "bail;Papier;v1;m11",
         "Prêt;Papier;v1;m11", "Prêt;CD;;"},
        autoLinks("Désignation;Support;Champ personnalisé n°1 (x);Champ personnalisé n°11 (x)"));
    EXPECT_EQ(contracts::PickListValues(connection(), QStringLiteral("Contract_Title")),
              (QStringList{"Bail", "Prêt"}));
    EXPECT_EQ(contracts::PickListValues(connection(), QStringLiteral("Contract_Support")),
              (QStringList{"Papier", "CD"}));
    EXPECT_EQ(contracts::PickListValues(connection(), QStringLiteral("Contract_Misc01")),
              (QStringList{"v1"}));
    // Custom field n°11 still stores its value.
    EXPECT_EQ(contracts("Misc11"), (QStringList{"m11", "m11", ""}));
}

TEST_F(ImportContractsTest, AnExportReadBackGivesTheSameValues) {
    const qint64 id =
        contract("Title, Detail, Reference, AnnualCost, Date_Sign",
                 "'a;b', 'ligne 1' & Chr(13) & Chr(10) & 'ligne 2', '\"cité\"', 99.25, '2001-12-31'");
    linkPerson(id, person("Élise"));
    const QString file = folder.file(QStringLiteral("aller.csv"));
    ExportContracts(connection(), Dossier,
                    {"Désignation", "Détails", "Référence", "Montant annuel", "Date (signature)"},
                    QStringLiteral(";"), QString(), file);
    QStringList records = SplitRecords(ReadImportFileText(file), QStringLiteral(";"));
    // Records are mended after splitting, as they would be for a file read from disk, and must
    // still number two: the header and one contract.
    MendRecords(records, QStringLiteral(";"));
    ASSERT_EQ(records.size(), 2);
    // Every contract is removed, so the only row left is the imported one.
    connection().execute(QStringLiteral("DELETE FROM CONTRACT"));
    const ImportReport report = run(records, autoLinks(records.first()));
    EXPECT_EQ(report.inserted, 1);
    EXPECT_EQ(report.irregularLines, 0);
    // The & concatenation shows the stored decimal and date in their French form, 99,25 and
    // 31/12/2001.
    EXPECT_EQ(
        column(QStringLiteral("SELECT Title & '|' & Detail & '|' & Reference & '|' & AnnualCost & '|' & "
                              "Date_Sign FROM CONTRACT")),
        (QStringList{"a;b|ligne 1\r\nligne 2|\"cité\"|99,25|31/12/2001"}));
}

TEST_F(ImportContractsTest, FilesAreReadInTheirEncoding) {
    const QString path = folder.file(QStringLiteral("f.txt"));
    // UTF-8 without a mark is recognised, including ≥, which Windows-1252 cannot hold.
    testsupport::writeFile(path, QStringLiteral("Désignation\r\nÉté ≥\r\n").toUtf8());
    EXPECT_EQ(ReadImportFileText(path), QStringLiteral("Désignation\r\nÉté ≥\r\n"));
    // The same text in Windows-1252 is not valid UTF-8 and is still read correctly.
    testsupport::writeFile(path, base::win1252::encode(QStringLiteral("Désignation\r\nÉté\r\n")));
    EXPECT_EQ(ReadImportFileText(path), QStringLiteral("Désignation\r\nÉté\r\n"));
    QByteArray utf16("\xFF\xFE", 2);
    const QString text = QStringLiteral("Désignation\r\n");
    // The code units are copied in host byte order, which matches the FF FE mark on a
    // little-endian machine.
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    testsupport::writeFile(path, utf16);
    EXPECT_EQ(ReadImportFileText(path), text);
    // A NUL byte in a file with no UTF-16 mark is refused.
    testsupport::writeFile(path, QByteArray("ab\0cd", 5));
    EXPECT_THROW(ReadImportFileText(path), base::AppError);
}
