// The player's wall clock: a UTC instant, read as local time under the clock's zone rules.
// Every wall-clock timer of the game reads only it (through PlatformServices), so tests and
// bots can pin the instant, the time zone and its daylight-saving switches.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/LocalDateTime.h"

namespace engine::platform {

using UtcInstant = std::chrono::sys_seconds;

// How far local time is ahead of UTC at each instant.
class UtcOffsetRule {
public:
    using Switch = std::pair<UtcInstant, std::chrono::minutes>;  // from this instant on, this offset

    // The same offset at every instant.
    static UtcOffsetRule Fixed(std::chrono::minutes offset);
    // The process's time zone (TZ), with its daylight-saving rules.
    static UtcOffsetRule DeviceZone();
    // `before` until the first switch, then each switch's offset from its instant on (sorted
    // by the rule), enough to play a daylight-saving change.
    static UtcOffsetRule Switches(std::chrono::minutes before, std::vector<Switch> switches);

    std::chrono::seconds OffsetAt(UtcInstant instant) const;
    // The instant a local time names: of two (an hour repeated when clocks go back) the earlier;
    // a local time skipped when clocks go forward reads with the offset in force before it.
    UtcInstant ToUtc(LocalDateTime local) const;
    bool deviceZone() const { return device_; }

private:
    bool device_ = false;
    std::chrono::minutes before_{0};
    std::vector<Switch> switches_;
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual UtcInstant NowUtc() const = 0;
    virtual const UtcOffsetRule& zone() const = 0;

    // Now as local date and time.
    LocalDateTime Now() const { return ToLocal(NowUtc()); }
    LocalDateTime ToLocal(UtcInstant instant) const;
    UtcInstant ToUtc(LocalDateTime local) const { return zone().ToUtc(local); }

    // The instants a stored time may name: what the device's clock can hold (about the years
    // 1678 to 2261). Times read from saves outside it count as unreadable.
    static UtcInstant Earliest();
    static UtcInstant Latest();

    // The general date-time text of a local time, "MM/dd/yyyy HH:mm:ss", and back: none when
    // the text is not such a date or names an instant outside Earliest()..Latest().
    std::string ToLocalText(UtcInstant instant) const;
    std::optional<UtcInstant> ParseLocalText(const std::string& text) const;
};

// The device's clock in the process's time zone, or in a fixed offset from UTC.
class SystemWallClock : public WallClock {
public:
    SystemWallClock() : zone_(UtcOffsetRule::DeviceZone()) {}
    explicit SystemWallClock(std::chrono::minutes utcOffset) : zone_(UtcOffsetRule::Fixed(utcOffset)) {}
    UtcInstant NowUtc() const override;
    const UtcOffsetRule& zone() const override { return zone_; }

private:
    UtcOffsetRule zone_;
};

// A clock that shows whatever it is set to and moves only when told (tests, bots, --clock).
class ManualWallClock : public WallClock {
public:
    // A local time on a clock at UTC (offset 0).
    explicit ManualWallClock(LocalDateTime now = MakeLocalDateTime(2024, 1, 1, 12));
    ManualWallClock(UtcInstant now, UtcOffsetRule zone);

    UtcInstant NowUtc() const override { return std::chrono::floor<std::chrono::seconds>(now_); }
    const UtcOffsetRule& zone() const override { return zone_; }
    // Sets the clock so that it shows this local time.
    void Set(LocalDateTime now) { now_ = zone_.ToUtc(now); }
    void SetUtc(UtcInstant now) { now_ = now; }
    void Advance(std::chrono::seconds by) { now_ += by; }
    // Fractions of a second add up (a clock that follows frame time).
    void AdvanceSeconds(double seconds);

private:
    std::chrono::sys_time<std::chrono::microseconds> now_;
    UtcOffsetRule zone_;
};

}  // namespace engine::platform
