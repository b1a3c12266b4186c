#include <gtest/gtest.h>

#ifdef CONTRATS_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

// Tests run with an application object (offscreen platform) so that Qt's file, text and picture
// classes behave as in the program.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Amounts carry the system's currency symbol: the tests are written for a French user's.
    qputenv("LC_MONETARY", "fr_FR.UTF-8");
    TestApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
