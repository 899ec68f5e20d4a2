#include "platform/system/application.h"
#include "tests/support/support.h"

#include <QApplication>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);

    // ZQ_TEST_PLATFORM=xcb puts the windows on the screen, to watch a test.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("ZQ_TEST_PLATFORM", "offscreen").toUtf8());
    // Even a test without a home of its own never touches the user's.
    const zq::test::TemporaryHome home;

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    zq::prepareApplication(application);
    return RUN_ALL_TESTS();
}
