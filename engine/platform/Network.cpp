/*
 * Answers whether the device has a network, from a pinned override when one is set, else from the
 * last scan of a background watcher. The scan can also be called directly and then ignores the
 * override.
 */
#include "engine/platform/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

#include "engine/platform/ReachabilityWatcher.h"

namespace engine::platform {

namespace {
// Holds -1 for "not pinned"; the enum starts at 0, so a pinned NotReachable still counts as an
// override.
std::atomic<int> g_override{-1};
}

NetworkReachability Network::Reachability() {
    const int o = g_override.load();
    if (o >= 0) return static_cast<NetworkReachability>(o);
    // Asked of the system once a second, off the caller's thread (a frame reads memory).
    static ReachabilityWatcher watcher(AskSystem, std::chrono::seconds(1));
    return watcher.Current();
}

NetworkReachability Network::AskSystem() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // Entries may come without an address, so that is tested before the family is read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING))
            continue;
        const int family = a->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Network::SetReachabilityOverride(std::optional<NetworkReachability> value) {
    g_override.store(value ? static_cast<int>(*value) : -1);
}

}  // namespace engine::platform
