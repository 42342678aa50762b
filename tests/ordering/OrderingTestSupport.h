#pragma once
// Ordering screen tests on the demo menu: the demo application (DemoAppTest) and an order
// book on the temporary order.
#include "ordering/models/ItemOrder.h"
#include "support/DemoAppTest.h"
#include <memory>

namespace kova::test {

class DemoOrderTest : public DemoAppTest {
protected:
    void SetUp() override
    {
        DemoAppTest::SetUp();
        order = std::make_unique<ItemOrder>(sys());
    }
    void dropBeforeSystem() override { order.reset(); }

    std::unique_ptr<ItemOrder> order;
};

} // namespace kova::test
