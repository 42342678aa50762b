#pragma once
#include <QString>

namespace kova {

// The device's identifier for this application's maker: a random UUID made on first use and
// kept in the home's Library/Preferences, returned in upper case (36 characters).
namespace VendorIdentifier {
QString identifierForVendor();
}

} // namespace kova
