#include <QCoreApplication>
#include <gtest/gtest.h>

// The simulator runs on the test's thread and needs its event loop.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
