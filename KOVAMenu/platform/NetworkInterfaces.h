#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kova {

// The device's own IPv4 addresses as the system lists its interfaces.
namespace NetworkInterfaces {

// One address record of the system's interface list.
struct Record {
    QString name;    // interface name, alias label included ("eth0:1")
    bool ipv4 = false;
    bool up = false;
    QString address; // dotted text when ipv4
};

constexpr int MaxAddresses = 32;

// Dotted IPv4 addresses of the interfaces that are up, in system order, aliases folded
// (a record whose name, cut at ":", equals the previous IPv4 record's is skipped), at most 32.
QStringList ipv4Addresses();

// The folding rule on its own, for a given record list.
QStringList foldRecords(const QList<Record>& records);

// Tests replace the system's list; std::nullopt restores it.
void setAddressesForTesting(const std::optional<QStringList>& addresses);

} // namespace NetworkInterfaces
} // namespace kova
