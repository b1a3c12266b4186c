/*
 * Checks ExportContracts, which writes one dossier's contracts to a Windows-1252 file with the
 * chosen labels as columns and a header line. Party names are joined, and values are written in
 * French form: Oui/Non, comma decimals, day/month/year dates. Values holding special characters
 * are quoted, and values with characters outside the code page are counted. The tests also cover
 * the label catalogue with its custom fields and the export scripts that keep a choice of labels.
 */
#include "exchange/ExportContracts.h"
#include "ExchangeFixture.h"
#include "base/AppError.h"
#include "exchange/ExportCatalogue.h"
#include "exchange/ExportScript.h"
#include "search/TSearchCriteria.h"

#include <QFile>

using namespace exchange;

namespace {

class ExportContractsTest : public ExchangeFixture {
  protected:
    // An empty where exports the whole dossier; the file is always written to out.
    ExportResult exportTo(const QStringList& labels, const QString& separator = QStringLiteral(";"),
                          const QString& where = QString()) {
        return ExportContracts(connection(), Dossier, labels, separator, where, out);
    }
    QString out = folder.file(QStringLiteral("export.txt"));
};

} // namespace

TEST_F(ExportContractsTest, OneLinePerContractWithEveryPartyNameOnceAndTypedValues) {
    const qint64 lease = contract("Title, NoContract, Date_Start, TacitRenewal, AnnualCost, Length",
                                  "'Bail', 'B-1', '2003-02-01', -1, 1234.5, 36");
    contract("Title, TacitRenewal, Date_Term", "'Sans lien', 0, '2010-05-06 14:30:00'");
    contract("Title", "'Autre dossier'", Dossier + 1);
    const qint64 dupont = person("Dupont"), durand = person("Durand");
    linkPerson(lease, dupont);
    linkPerson(lease, durand);
    linkCompany(lease, company("ACME"));
    linkCompany(lease, company("Banque"));

    const ExportResult result =
        exportTo({"Désignation", "Personnes physiques", "Personnes morales", "Date (effet)",
                  "Tacite reconduction", "Montant annuel", "Durée (mois)", "Date (échéance)"});
    // The contract of the other dossier is not counted.
    EXPECT_EQ(result.count, 2);
    EXPECT_EQ(result.replacedValues, 0);
    // -1 and 0 become Oui and Non, 1234.5 becomes 1234,5, the ISO date becomes 01/02/2003, and the
    // date with a time keeps its time. Absent values leave empty fields, and several parties share
    // one field, separated by a comma and a space.
    EXPECT_EQ(
        fileLines(out),
        (QStringList{"Désignation;Personnes physiques;Personnes morales;Date (effet);Tacite reconduction;"
                     "Montant annuel;Durée (mois);Date (échéance)",
                     "Bail;Dupont, Durand;ACME, Banque;01/02/2003;Oui;1234,5;36;",
                     "Sans lien;;;;Non;;;06/05/2010 14:30:00"}));
}

TEST_F(ExportContractsTest, ValuesHoldingTheSeparatorAQuoteOrALineBreakAreQuoted) {
    // Jet's & and Chr(13) & Chr(10) put a CR LF inside Detail; the quote in Reference must be
    // doubled in the file.
    contract("Title, Detail, Reference", "'a;b', 'ligne 1' & Chr(13) & Chr(10) & 'ligne 2', '12\" écran'");
    exportTo({"Désignation", "Détails", "Référence"});
    const QByteArray bytes = testsupport::readFile(out);
    EXPECT_EQ(base::win1252::decode(bytes),
              QStringLiteral(
                  "Désignation;Détails;Référence\r\n\"a;b\";\"ligne 1\r\nligne 2\";\"12\"\" écran\"\r\n"));
}

TEST_F(ExportContractsTest, CharactersOutsideTheCodePageAreCountedNotLostSilently) {
    contract("Title, Reference", "'Œuvre €', 'Prix ≥ 10 ?'");
    contract("Title, Reference", "'Ωmega', 'ok ?'");
    const ExportResult result = exportTo({"Désignation", "Référence"}, QStringLiteral("||"));
    // Œ and € exist in Windows-1252, but ≥ and Ω do not and become '?'. The two affected values
    // give 2, and the '?' already in 'ok ?' adds nothing.
    EXPECT_EQ(result.replacedValues, 2);
    EXPECT_EQ(fileLines(out), (QStringList{"Désignation||Référence", "Œuvre €||Prix ? 10 ?", "?mega||ok ?"}));
    // The closing message reports the count of replaced values.
    EXPECT_TRUE(ExportEndMessage(result).contains(QStringLiteral("2 valeurs")));
}

TEST_F(ExportContractsTest, NothingToExportWritesNoFileAndAnUnknownLabelIsRefused) {
    contract("Title", "'Ailleurs'", Dossier + 1);
    // With no contract in the dossier, no file is created at all.
    EXPECT_EQ(exportTo({"Désignation"}).count, 0);
    EXPECT_FALSE(QFile::exists(out));
    contract("Title", "'Ici'");
    // An unknown label is refused before any file is created.
    EXPECT_THROW(exportTo({"Désignation", "Couleur"}), base::AppError);
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(ExportContractsTest, APartialExportTakesOnlyTheSelectedContracts) {
    contract("Title", "'Bail'");
    contract("Title", "'Assurance'");
    search::TSearchCriteria criteria;
    criteria.appendRow(QStringLiteral("Désignation"), QStringLiteral("Bail"), QStringLiteral("="),
                       QStringLiteral("ET"));
    const QString where = search::BuildSearchWhere(criteria, Dossier);
    // The criteria must really narrow the bare dossier filter, otherwise the count below would
    // prove nothing.
    ASSERT_NE(where, search::BareSearchWhere(Dossier));
    EXPECT_EQ(exportTo({"Désignation"}, QStringLiteral("\t"), where).count, 1);
    EXPECT_EQ(fileLines(out), (QStringList{"Désignation", "Bail"}));
}

TEST_F(ExportContractsTest, CustomFieldsAreKnownByTheStartOfTheirLabel) {
    contract("Misc01, Misc10", "'un', 'dix'");
    const QList<ExportField> catalogue = ExportCatalogue(QStringList{"Couleur"});
    // With one custom name given, the catalogue holds 29 entries, and entry 17 is the first custom
    // field labelled with that name.
    ASSERT_EQ(catalogue.size(), 29);
    EXPECT_EQ(catalogue[17].label, QStringLiteral("Champ personnalisé n°1 (Couleur)"));
    const ExportField* tenth =
        FindExportField(catalogue, QStringLiteral("Champ personnalisé n°10 (Ancien nom)"));
    ASSERT_NE(tenth, nullptr);
    EXPECT_EQ(tenth->column, QStringLiteral("ContractMisc10"));
    EXPECT_EQ(FindExportField(catalogue, QStringLiteral("Champ personnalisé n°1 (x)"))->column,
              QStringLiteral("ContractMisc01"));

    // Labels carrying other names in parentheses still export Misc01 and Misc10.
    exportTo({"Champ personnalisé n°1 (vieux)", "Champ personnalisé n°10 (vieux)"});
    EXPECT_EQ(fileLines(out).value(1), QStringLiteral("un;dix"));
}

TEST_F(ExportContractsTest, ScriptsKeepTheirOrderAndMapOlderCustomLabels) {
    const QString script = folder.file(QStringLiteral("choix.xpt"));
    WriteExportScript(script, {"Référence", "Désignation", "Champ personnalisé n°2 (Ancien)", "Inconnu"});
    // The script holds one label per line, each ended by CR LF, in Windows-1252.
    EXPECT_EQ(
        testsupport::readFile(script),
        base::win1252::encode("Référence\r\nDésignation\r\nChamp personnalisé n°2 (Ancien)\r\nInconnu\r\n"));
    int dropped = 0;
    // The n°2 label written with its old name is mapped to the catalogue's current name, Neuf. The
    // unknown label is dropped and counted, and the remaining order is kept.
    const QStringList labels =
        ResolveScriptLabels(ExportCatalogue(QStringList{"A", "Neuf"}), ReadExportScript(script), &dropped);
    EXPECT_EQ(labels, (QStringList{"Référence", "Désignation", "Champ personnalisé n°2 (Neuf)"}));
    EXPECT_EQ(dropped, 1);
}
