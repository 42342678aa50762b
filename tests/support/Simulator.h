#pragma once
// The point-of-sale simulator for terminal tests (only for test folders linked with it).
#include "PosSim.h"
#include "support/Loopback.h"
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kova::test {

// Starts a simulator on this process's loopback address of the slot, with the options as
// the test tweaks them. One that does not start fails the test and is returned all the same.
inline std::unique_ptr<possim::Server> startSimulator(int slot, const std::function<void(possim::Options&)>& tweak = {})
{
    possim::Options options;
    options.address = uniqueLoopbackAddress(slot);
    if (tweak)
        tweak(options);
    auto server = std::make_unique<possim::Server>(options);
    QString error;
    EXPECT_TRUE(server->start(&error)) << error.toStdString();
    return server;
}

} // namespace kova::test
