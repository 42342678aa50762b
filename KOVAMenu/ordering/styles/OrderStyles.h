#pragma once
#include <memory>

class OrderStyle_Base;

// The display style that the setting r_OrderStyle names: 0 picture grid (OrderStyle_3),
// 1 picture list (OrderStyle_2), 2 text list (OrderStyle_1), 3 big pictures (OrderStyle_4),
// 4 text grid (OrderStyle_6); nullptr for any other value.
std::unique_ptr<OrderStyle_Base> makeOrderStyle(int r_OrderStyle);
