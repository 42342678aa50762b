/*
 * Lists the device's IPv4 addresses. ipv4Addresses() returns the test override if one is set;
 * otherwise it copies the system's interface list into plain records and hands them to
 * foldRecords(), which picks the addresses. The mutex guards only the override.
 */
#include "platform/NetworkInterfaces.h"
#include "platform/Log.h"
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <netinet/in.h>

namespace kova::NetworkInterfaces {
namespace {
std::mutex g_overrideMutex;
std::optional<QStringList> g_override;
} // namespace

QStringList foldRecords(const QList<Record>& records)
{
    QStringList out;
    QString previous;
    for (const Record& r : records) {
        if (out.size() >= MaxAddresses)
            break;
        if (!r.ipv4)
            continue;
        const QString name = r.name.section(':', 0, 0);
        if (name == previous)
            continue;
        // Remembered before the up test, so an interface that is down also hides its aliases: with
        // eth0 down and eth0:1 up, neither is listed.
        previous = name;
        if (r.up)
            out.append(r.address);
    }
    return out;
}

QStringList ipv4Addresses()
{
    {
        std::lock_guard lock(g_overrideMutex);
        if (g_override)
            return *g_override;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        log(QStringLiteral("getifaddrs failed"));
        return {};
    }
    QList<Record> records;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        Record r;
        r.name = QString::fromLocal8Bit(a->ifa_name);
        r.up = (a->ifa_flags & IFF_UP) != 0;
        // ifa_addr may be null for an interface without an address, so it is tested before the
        // family is read.
        r.ipv4 = a->ifa_addr && a->ifa_addr->sa_family == AF_INET;
        if (r.ipv4) {
            char text[INET_ADDRSTRLEN] = {};
            const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
            if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text))
                r.address = QString::fromLatin1(text);
        }
        records.append(r);
    }
    freeifaddrs(list);
    return foldRecords(records);
}

void setAddressesForTesting(const std::optional<QStringList>& addresses)
{
    std::lock_guard lock(g_overrideMutex);
    g_override = addresses;
}

} // namespace kova::NetworkInterfaces
