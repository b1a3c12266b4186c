/*
 * Holds the dialog object that dialogs() returns and implements the console and scripted versions.
 * setDialogs swaps it, and nullptr returns to the console one.
 */
#include "base/UserDialogs.h"

#include <cstdio>

namespace base {

namespace {
ConsoleDialogs consoleDialogs;
// Starts at the console dialogs, so dialogs() works before any setDialogs call.
UserDialogs* current = &consoleDialogs;
} // namespace

UserDialogs& dialogs() {
    return *current;
}

void setDialogs(UserDialogs* dialogs) {
    current = dialogs ? dialogs : &consoleDialogs;
}

void ConsoleDialogs::message(MessageKind, const QString& text) {
    QString shown = text;
    // Line breaks held as "\r" are printed as "\n".
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stderr, "%s\n", shown.toUtf8().constData());
}

bool ConsoleDialogs::confirm(const QString& text) {
    // The printed line shows the No that is returned.
    message(MessageKind::Plain, text + QStringLiteral(" -> Non"));
    return false;
}

void ScriptedDialogs::message(MessageKind kind, const QString& text) {
    m_shown.push_back({kind, text, false});
}

bool ScriptedDialogs::confirm(const QString& text) {
    // The question is recorded before the answer is taken, and an empty queue answers No.
    m_shown.push_back({MessageKind::Plain, text, true});
    if (m_answers.empty())
        return false;
    const bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

QStringList ScriptedDialogs::texts() const {
    QStringList list;
    for (const Shown& s : m_shown)
        list << s.text;
    return list;
}

} // namespace base
