#include "cli/CliCommands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>

namespace {

// Reports lay text out with fonts, which only Qt's GUI side provides; no display is needed for it.
bool needsFonts(int argc, char** argv) {
    const int command = argc > 1 && std::strcmp(argv[1], "--data-dir") == 0 ? 3 : 1;
    return command < argc && std::strcmp(argv[command], "report") == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (needsFonts(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(argc, argv);
        return cli::run(application.arguments().mid(1));
    }
    QCoreApplication application(argc, argv);
    return cli::run(application.arguments().mid(1));
}
