// The device's network reachability, as phones report it: whether any network is up
// (not whether a given server answers). Tests and bots can pin the answer.
#pragma once

#include <optional>

namespace engine::platform {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Network {
public:
    // Any interface other than loopback that is up and has an address, as last seen (the
    // system is asked at most once a second, in the background).
    static NetworkReachability Reachability();
    // Asks the system now (a few system calls; not for every frame).
    static NetworkReachability AskSystem();
    static void SetReachabilityOverride(std::optional<NetworkReachability> value);
};

}  // namespace engine::platform
