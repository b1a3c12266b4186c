/*
 * Turns an SQLite failure into a French message for the user. engineErrorText picks a sentence
 * from the primary result code, hands constraint failures to constraintReading, and hands every
 * unlisted code to frenchReading, which tries a fixed list of patterns against the engine's
 * message. The engine's own message, and the statement when one is given, always follow on lines
 * separated by carriage returns. Apart from that, isFormerFormatDatabase reads a file's first
 * bytes to tell whether it carries one of two format signatures.
 */
#include "db/engine/EngineErrors.h"

#include <QFile>
#include <QRegularExpression>
#include <sqlite3.h>

namespace db {

namespace {

// The engine's usual refusals of a statement, said in French and naming what is wrong; the engine's own
// text still follows.
QString frenchReading(const QString& engine) {
    // Patterns are tried in order and the first that matches wins; each captures the name that %1
    // receives. A message that none of them matches falls back to the generic sentence at the end.
    static const std::pair<const char*, const char*> known[] = {
        {"^no such column: (.+)$", "Colonne inconnue : « %1 »."},
        {"^no such table: (.+)$", "Table inconnue : « %1 »."},
        {"^no such function: (.+)$", "Fonction inconnue : « %1 »."},
        {"^wrong number of arguments to function (.+)\\(\\)$",
         "Nombre d'arguments incorrect pour la fonction « %1 »."},
        {"^misuse of aggregate(?: function)?:? (.+?)(?:\\(\\))?$",
         "Emploi incorrect de la fonction d'agrégat « %1 »."},
        {"^near \"(.+)\": syntax error$", "Erreur de syntaxe près de « %1 »."},
        {"^incomplete input$", "La requête est incomplète."},
        {"^ambiguous column name: (.+)$", "Nom de colonne ambigu : « %1 » ; précisez sa table."},
        {"^table (.+) already exists$", "La table « %1 » existe déjà."},
        {"^index (.+) already exists$", "L'index « %1 » existe déjà."},
        {"^no such index: (.+)$", "Index inconnu : « %1 »."},
        {"^duplicate column name: (.+)$", "La colonne « %1 » existe déjà."},
    };
    for (const auto& [pattern, french] : known) {
        const QRegularExpression expression(QString::fromLatin1(pattern));
        const QRegularExpressionMatch match = expression.match(engine);
        if (match.hasMatch()) {
            QString name = match.captured(1);
            // The engine's names of Jet's functions are not the ones the user wrote.
            if (name.startsWith(QLatin1String("jet_")))
                name = name.mid(4);
            // The table's texts hold accented letters, hence fromUtf8. For example, "no such
            // function: jet_first" ends as « first ».
            return QString::fromUtf8(french).arg(name);
        }
    }
    return QStringLiteral("Erreur de la base de données.");
}

QString constraintReading(const QString& engine) {
    static const QRegularExpression notNull(QStringLiteral("^NOT NULL constraint failed: (.+)$"));
    static const QRegularExpression unique(QStringLiteral("^UNIQUE constraint failed: (.+)$"));
    // A table being made again for a change of its columns is named as the user knows it.
    auto field = [](const QRegularExpressionMatch& match) {
        // remove() drops every occurrence, so "jet_rebuild_Clients.Nom" is shown as "Clients.Nom".
        return match.captured(1).remove(QStringLiteral("jet_rebuild_"));
    };
    QRegularExpressionMatch match = notNull.match(engine);
    if (match.hasMatch())
        return QStringLiteral("Le champ « %1 » doit avoir une valeur.").arg(field(match));
    match = unique.match(engine);
    if (match.hasMatch())
        return QStringLiteral("Cette valeur existe déjà dans « %1 », qui n'accepte pas de doublon.")
            .arg(field(match));
    return QStringLiteral("L'enregistrement viole une contrainte de la base de données.");
}

} // namespace

QString engineErrorText(sqlite3* handle, int code, const QString& sql) {
    // Without a connection handle only the code's generic text is available, so that text stands
    // as the engine message.
    const QString engine = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code));
    QString text;
    // Extended result codes keep the primary code in their low byte, so SQLITE_CONSTRAINT_UNIQUE,
    // for instance, still reaches the SQLITE_CONSTRAINT case.
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        text =
            QStringLiteral("La base de données est occupée par un autre poste ; réessayez dans un instant.");
        break;
    case SQLITE_NOTADB:
        text = QStringLiteral("Le fichier n'est pas une base de données valide.");
        break;
    case SQLITE_CORRUPT:
        text = QStringLiteral("La base de données est endommagée.");
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        text = QStringLiteral("La base de données ne peut pas être ouverte en écriture.");
        break;
    case SQLITE_FULL:
        text = QStringLiteral("Le disque est plein.");
        break;
    case SQLITE_TOOBIG:
        text = QStringLiteral("Texte trop long : une valeur dépasse la longueur maximale permise.");
        break;
    case SQLITE_CONSTRAINT:
        text = constraintReading(engine);
        break;
    default:
        text = frenchReading(engine);
        break;
    }
    // The engine's text is kept after the French sentence, separated by a carriage return, so the
    // exact cause stays visible.
    text += QStringLiteral("\r") + engine;
    if (!sql.isEmpty())
        text += QStringLiteral("\rRequête : ") + sql;
    return text;
}

bool isFormerFormatDatabase(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than 19 bytes yields a shorter slice that equals neither signature, so it
    // reads as false, as does a file that cannot be opened.
    const QByteArray head = file.read(32);
    return head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB";
}

} // namespace db
