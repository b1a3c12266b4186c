/*
 * Writes fictitious people and companies into PEOPLE and COMPANY with Id_File -1 and the country
 * France. The new rowids are appended to m_people and m_companies, which the generator reads to
 * link contracts. Both writers draw from the shared m_random, so calling them in another order
 * changes every later value. Each writer prepares its statement once and resets it for every row.
 */
#include "cli/FixtureParties.h"

#include "base/DateText.h"
#include "cli/FixtureRandom.h"
#include "cli/FixtureWords.h"
#include "db/engine/SqliteConnection.h"

namespace cli {

namespace words = fixturewords;

namespace {

QString phoneNumber(FixtureRandom& random) {
    // The text is "0", a digit from 1 to 5, then four zero-padded pairs. For example, the draws 3,
    // 7, 42, 0 and 99 give "03 07 42 00 99".
    QString number = QStringLiteral("0%1").arg(random.between(1, 5));
    for (int pair = 0; pair < 4; ++pair)
        number += QStringLiteral(" %1").arg(random.below(100), 2, 10, QLatin1Char('0'));
    return number;
}

QString address(FixtureRandom& random) {
    // A house number from 1 to 180 followed by a drawn street.
    return QStringLiteral("%1 %2").arg(random.between(1, 180)).arg(random.pick(words::streets()));
}

} // namespace

void FixtureParties::writePeople(int count) {
    db::SqliteStatement insert = m_connection.prepareNative(QStringLiteral(
        "INSERT INTO PEOPLE (Id_File, Name, NickName, Nationality, Category, BirthDay, Address, CP, City, "
        "Country, Phone, Email, Remark1, Misc06, Misc07) VALUES (-1, ?, ?, ?, ?, ?, ?, ?, ?, 'France', ?, ?, "
        "?, '', '')"));
    // The reserve adds to the current size, because a second call appends to the Ids already kept.
    m_people.reserve(m_people.size() + std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const QString& first = m_random.pick(words::firstNames());
        const QString& last = m_random.pick(words::lastNames());
        // The postcode and the city come from the same town entry, so they match.
        const words::Town& town = words::towns().at(std::size_t(m_random.below(int(words::towns().size()))));
        insert.reset();
        insert.bind(1, first + QLatin1Char(' ') + last);
        insert.bind(2, m_random.percent(10) ? first : QString());
        insert.bind(3, m_random.pick(words::nationalities()));
        insert.bind(4, m_random.pick(words::personCategories()));
        insert.bind(5, m_random.percent(70) ? QVariant(base::datetext::toIso(m_random.dateBetween(
                                                  QDate(1950, 1, 1), QDate(1998, 12, 31))))
                                            : QVariant());
        insert.bind(6, address(m_random));
        insert.bind(7, town.postcode);
        insert.bind(8, town.name);
        insert.bind(9, phoneNumber(m_random));
        // The address is made of the names reduced by plainAscii and a suffix i % 100. The suffix
        // is omitted when it is 0, so i = 0 and i = 100 both get no number and i = 42 gets "42".
        insert.bind(10, QStringLiteral("%1.%2%3@exemple.fr")
                            .arg(words::plainAscii(first), words::plainAscii(last))
                            .arg(i % 100 == 0 ? QString() : QString::number(i % 100)));
        insert.bind(11, m_random.percent(20) ? m_random.pick(words::remarks()) : QString());
        insert.run();
        m_people.push_back(m_connection.lastInsertId());
    }
}

void FixtureParties::writeCompanies(int count) {
    db::SqliteStatement insert = m_connection.prepareNative(QStringLiteral(
        "INSERT INTO COMPANY (Id_File, Title, Name, Address, City, CP, Country, Phone, Fax, Email, WebSite, "
        "Category, Remark1, Misc11, Misc12) VALUES (-1, ?, ?, ?, ?, ?, 'France', ?, ?, ?, ?, ?, ?, '', '')"));
    m_companies.reserve(m_companies.size() + std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const QString& activity = m_random.pick(words::companyActivities());
        const QString& word = m_random.pick(words::companyWords());
        const words::Town& town = words::towns().at(std::size_t(m_random.below(int(words::towns().size()))));
        // The contact address and the web site share this domain, built from the activity and the
        // word joined by '-'.
        const QString domain = words::plainAscii(activity + QLatin1Char('-') + word) + QStringLiteral(".fr");
        insert.reset();
        insert.bind(1, QStringLiteral("%1 %2 %3").arg(activity, word, m_random.pick(words::legalForms())));
        insert.bind(2, m_random.pick(words::firstNames()) + QLatin1Char(' ') +
                           m_random.pick(words::lastNames()));
        insert.bind(3, address(m_random));
        insert.bind(4, town.name);
        insert.bind(5, town.postcode);
        insert.bind(6, phoneNumber(m_random));
        // The fax is a second drawn number, or empty when percent(40) fails.
        insert.bind(7, m_random.percent(40) ? phoneNumber(m_random) : QString());
        insert.bind(8, QStringLiteral("contact@") + domain);
        insert.bind(9, QStringLiteral("www.") + domain);
        insert.bind(10, m_random.pick(words::companyCategories()));
        insert.bind(11, m_random.percent(20) ? m_random.pick(words::remarks()) : QString());
        insert.run();
        m_companies.push_back(m_connection.lastInsertId());
    }
}

} // namespace cli
