/*
 * Makes a new display style for a setting value and hands its ownership to the caller. The values
 * don't follow the class suffixes, so 0 makes OrderStyle_3 while 3 makes OrderStyle_4.
 */
#include "ordering/styles/OrderStyles.h"
#include "ordering/styles/OrderStyle_1.h"
#include "ordering/styles/OrderStyle_2.h"
#include "ordering/styles/OrderStyle_3.h"
#include "ordering/styles/OrderStyle_4.h"
#include "ordering/styles/OrderStyle_6.h"

std::unique_ptr<OrderStyle_Base> makeOrderStyle(int r_OrderStyle)
{
    switch (r_OrderStyle) {
    case 0:
        return std::make_unique<OrderStyle_3>();
    case 1:
        return std::make_unique<OrderStyle_2>();
    case 2:
        return std::make_unique<OrderStyle_1>();
    case 3:
        return std::make_unique<OrderStyle_4>();
    case 4:
        return std::make_unique<OrderStyle_6>();
    default:
        // Callers must check for null before using the result.
        return nullptr;
    }
}
