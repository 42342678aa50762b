#pragma once
// A terminal with fixed identifiers whose stored server is a simulator on this process's
// loopback address (SOAP port 8009); alerts left open are closed after each test.
#include "support/BusinessTestSupport.h"
#include <QWidget> // before AlertView.h, which needs it complete
#include "platform/AlertView.h"
#include "support/Simulator.h"
#include <gtest/gtest.h>
#include <memory>

namespace kova::test {

class ServedTerminalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = startSimulator(0);
        ASSERT_FALSE(HasFailure()) << "the simulator did not start";
        terminal.sys()->w_ServerIP(server->options().address);
        terminal.sys()->w_ServerPort(QStringLiteral("8009"));
    }
    void TearDown() override
    {
        for (AlertView* a : AlertView::visibleAlerts())
            a->dismissWithClickedButtonIndex(0, false);
    }

    FixedTerminal terminal;
    std::unique_ptr<possim::Server> server;
};

} // namespace kova::test
