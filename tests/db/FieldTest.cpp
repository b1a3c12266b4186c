// Values as they are typed, turned into what the database stores, or refused with a French message that
// names the field and says what it expects.
#include "db/Field.h"
#include "base/AppError.h"

#include <gtest/gtest.h>

namespace {

// Display name and column are the same text, and the kind comes from the declared type through
// fieldKindOfDeclaredType, so a case's type string alone decides how its text is parsed.
db::FieldInfo field(const char* name, const char* declaredType) {
    db::FieldInfo info;
    info.name = QString::fromUtf8(name);
    info.column = info.name;
    info.declaredType = QString::fromLatin1(declaredType);
    info.kind = db::fieldKindOfDeclaredType(info.declaredType);
    return info;
}

// Integers come back as qlonglong whatever the column's width, and empty text as a null QVariant.
// DOUBLE takes a space as thousands separator and either a comma or a point as decimal mark. Dates
// are read day first, and a two-digit year such as 26 becomes 2026.
TEST(Field, TypedNumbersAndDatesAreStoredInTheColumnsForm) {
    const struct {
        const char* type;
        const char* typed;
        QVariant stored;
    } cases[] = {{"INT32", "12", qlonglong(12)},
                 {"INT32", " 2147483647 ", qlonglong(2147483647)},
                 {"INT32", "-2147483648", qlonglong(-2147483648LL)},
                 {"INT16", "32767", qlonglong(32767)},
                 {"INT16", "-32768", qlonglong(-32768)},
                 {"TINYINT", "255", qlonglong(255)},
                 {"INTEGER", "99999999999", qlonglong(99999999999LL)},
                 {"INT32", "", QVariant()},
                 {"DOUBLE", "1 250,5", 1250.5},
                 {"DOUBLE", "1250.5", 1250.5},
                 {"DATETIME", "1/2/26", QStringLiteral("2026-02-01")},
                 {"DATETIME", "25/03/1999", QStringLiteral("1999-03-25")},
                 // the declared size counts characters, not bytes
                 {"TEXT(5)", "Été à", QStringLiteral("Été à")},
                 {"LONGTEXT", "Un long texte", QStringLiteral("Un long texte")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.typed);
        // toStored either returns the stored value or throws; a throw here fails the test with the
        // trace naming the case.
        EXPECT_EQ(db::toStored(field("Champ", c.type), QString::fromUtf8(c.typed)), c.stored);
    }
}

// Each range in a message is the full range of the declared type: INT32 for 99999999999 and
// -2147483649, INT16 for 32768, and TINYINT for -1, since it starts at 0. Text that is no integer
// at all, such as 1,5, gets the shorter message without a range. TEXT(5) refuses 'Étés 2' at 6
// characters.
TEST(Field, ARefusedValueNamesTheFieldAndWhatItExpects) {
    const struct {
        const char* name;
        const char* type;
        const char* typed;
        const char* message;
    } cases[] = {
        {"Durée (mois)", "INT32", "99999999999",
         "Durée (mois) : un nombre entier de -2147483648 à 2147483647 est attendu."},
        {"Durée (mois)", "INT32", "-2147483649",
         "Durée (mois) : un nombre entier de -2147483648 à 2147483647 est attendu."},
        {"Alerte (mois)", "INT32", "douze", "Alerte (mois) : un nombre entier est attendu."},
        {"Alerte (mois)", "INT32", "1,5", "Alerte (mois) : un nombre entier est attendu."},
        {"Niveau", "INT16", "32768", "Niveau : un nombre entier de -32768 à 32767 est attendu."},
        {"Type", "TINYINT", "-1", "Type : un nombre entier de 0 à 255 est attendu."},
        {"Montant annuel", "DOUBLE", "abc", "Montant annuel : un nombre est attendu."},
        {"Montant annuel", "DOUBLE", "inf", "Montant annuel : un nombre est attendu."},
        {"Date (échéance)", "DATETIME", "31/02/2030", "Date (échéance) : une date jj/mm/aaaa est attendue."},
        {"Date (échéance)", "DATETIME", "1/2/3", "Date (échéance) : une date jj/mm/aaaa est attendue."},
        {"Désignation", "TEXT(5)", "Étés 2",
         "Le champ « Désignation » est trop petit pour accepter la quantité "
         "de données que vous essayez d'ajouter : 6 caractères pour 5 au plus."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        try {
            db::toStored(field(c.name, c.type), QString::fromUtf8(c.typed));
            // Reached only if toStored returned, that is, the value was accepted.
            ADD_FAILURE() << "accepted";
        } catch (const base::AppError& error) {
            EXPECT_EQ(error.text(), QString::fromUtf8(c.message));
        }
    }
}

// Keys of other tables are held in narrow columns of old databases; the program's own numbers go in whole.
TEST(Field, NumbersTheProgramGivesAreStoredAsGiven) {
    // A qlonglong given by the program skips the range check: 100000 is over INT16's 32767 yet is
    // stored as given, unlike the typed '32768' refused above.
    EXPECT_EQ(db::toStored(field("Id_Ref", "INT16"), qlonglong(100000)), QVariant(qlonglong(100000)));
}

} // namespace
