/*
 * Runs the alarms command. It parses --dossier and an optional --date, fixes the program's clock
 * on that day for the run, starts a session, checks the dossier and prints each contract the alarm
 * rule selects. The query starts from a WHERE line that matches no contract. The dossier's alarm
 * condition replaces that line before the dataset opens in the default contract order. The status
 * is 2 for wrong options, 1 when start-up or the dossier check fails, and 0 otherwise.
 */
#include "cli/AlarmsCommand.h"

#include "app/Startup.h"
#include "base/Clock.h"
#include "base/DateText.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "cli/DossierChecks.h"
#include "contracts/Alarms.h"
#include "contracts/DossierOpening.h"
#include "contracts/SortOrder.h"
#include "db/Dataset.h"

namespace cli {

namespace {

const QString UsageText = QStringLiteral("Usage : alarms --dossier ID [--date jj/mm/aaaa]");

struct AlarmOptions {
    int dossierId = 0;
    QDate day;
};

// False, with the message on stderr, when the options are not those of the command.
bool parseOptions(const QStringList& args, AlarmOptions& options) {
    bool dossierGiven = false;
    // Options come as name/value pairs, hence the step of 2. For example, ["--dossier", "7",
    // "--date", "01/02/2020"] is read in two turns.
    for (int i = 0; i < args.size(); i += 2) {
        const QString& name = args[i];
        if (name != QLatin1String("--dossier") && name != QLatin1String("--date")) {
            printError(QStringLiteral("Option inconnue : « %1 ».\r").arg(name) + UsageText);
            return false;
        }
        // A name with nothing after it, or with an empty value, is wrong use.
        if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
            printError(QStringLiteral("L'option %1 attend une valeur.").arg(name));
            return false;
        }
        const QString& value = args[i + 1];
        if (name == QLatin1String("--date")) {
            options.day = base::datetext::fromDisplay(value);
            if (!options.day.isValid()) {
                printError(QStringLiteral("« %1 » n'est pas une date valide (jj/mm/aaaa).").arg(value));
                return false;
            }
            continue;
        }
        // The dossier value must be a whole number above zero, so "abc", "0" and "-3" are all
        // refused.
        bool number = false;
        options.dossierId = value.toInt(&number);
        if (!number || options.dossierId <= 0) {
            printError(
                QStringLiteral("L'Id de dossier « %1 » n'est pas un nombre entier positif.").arg(value));
            return false;
        }
        dossierGiven = true;
    }
    // Only --dossier is required. Without --date the day stays invalid, and ClockOnDay then leaves
    // the clock alone.
    if (!dossierGiven) {
        printError(UsageText);
        return false;
    }
    return true;
}

// "WHERE ID=-1" is a placeholder line that alarmsCommand replaces by the dossier's alarm condition
// through replaceSqlLine.
QStringList contractSql() {
    return {QStringLiteral("SELECT Id, Title, NoContract, Date_Term"), QStringLiteral("FROM CONTRACT"),
            QStringLiteral("WHERE ID=-1"), QStringLiteral("ORDER BY CONTRACT.Id")};
}

// Fixes the program's clock on the day asked for, at the present time of day, for the whole run: the
// rule then reads "now" as the program would on that day.
class ClockOnDay {
  public:
    // An invalid day (no --date given) sets no fixed clock, so the destructor has nothing to
    // clear.
    explicit ClockOnDay(const QDate& day) : m_fixed(day.isValid()) {
        if (m_fixed)
            base::clock::setFixed(base::datetext::wallClock(day, base::clock::now().time()));
    }
    ~ClockOnDay() {
        if (m_fixed)
            base::clock::clearFixed();
    }
    ClockOnDay(const ClockOnDay&) = delete;
    ClockOnDay& operator=(const ClockOnDay&) = delete;

  private:
    bool m_fixed;
};

} // namespace

int alarmsCommand(const QString& dataDir, const QStringList& args) {
    AlarmOptions options;
    if (!parseOptions(args, options))
        return 2;
    // Made before the session starts and kept until the function returns, so start-up and the
    // alarm query read the same day. The destructor clears the fixed clock on every return path.
    const ClockOnDay clock(options.day);
    CliSession session(dataDir);
    if (!session.start())
        return 1;
    if (!DossierFound(options.dossierId))
        return 1;
    db::Dataset list(app::mainConnection(), QStringLiteral("AlarmList"), contractSql());
    list.replaceSqlLine(QStringLiteral("WHERE"), contracts::AlarmWhereLine(options.dossierId));
    contracts::OpenWithSortOrder(list, contracts::DefaultContractOrder);
    // Title and NoContract go through oneLine so a tab or line break inside them cannot split the
    // row. Date_Term is printed as the dataset gives it.
    for (list.first(); !list.eof(); list.next())
        printLine(QStringLiteral("%1\t%2\t%3\t%4")
                      .arg(list.integer(QStringLiteral("Id")))
                      .arg(oneLine(list.text(QStringLiteral("Title"))),
                           oneLine(list.text(QStringLiteral("NoContract"))),
                           list.text(QStringLiteral("Date_Term"))));
    return 0;
}

} // namespace cli
