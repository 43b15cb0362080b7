/*
 * Keeps the stations in one constant table and walks it to register their templates or their
 * checks. The two walks are separate calls: the level registration asks for the templates and the
 * asset registration for the checks. Both go through Entries, so a new row reaches both.
 */
#include "game/workshop/stations/StationTable.h"

#include <array>

#include "engine/core/Engine.h"
#include "game/workshop/stations/ToyFiller/ToyFiller.h"
#include "game/workshop/stations/ToyAccesoirer/ToyAccesoirer.h"
#include "game/workshop/stations/ToyStickerer/ToyStickerer.h"
#include "game/workshop/stations/ToyBathPainter/ToyBathPainter.h"
#include "game/workshop/stations/ToyChooser/ToyChooser.h"
#include "game/workshop/stations/ToyPainter/ToyPainter.h"
#include "game/workshop/stations/ToyCanPainter/ToyCanPainter.h"

namespace tw {

namespace {
// One line per station, in no particular order (the level data gives the running order):
// {"ToyPainter", ToyPainter::Build, ToyPainter::RegisterChecks}. The stations' folders
// already hold their stage records.
constexpr std::array kStations{
    StationEntry{ToyFiller::TemplateName, ToyFiller::Build},
    StationEntry{ToyAccesoirer::TemplateName, ToyAccesoirer::Build, ToyAccesoirer::RegisterChecks},
    StationEntry{ToyStickerer::TemplateName, ToyStickerer::Build},
    StationEntry{ToyBathPainter::TemplateName, ToyBathPainter::Build},
    StationEntry{ToyChooser::TemplateName, ToyChooser::Build},
    StationEntry{ToyPainter::TemplateName, ToyPainter::Build},
    StationEntry{ToyCanPainter::TemplateName, ToyCanPainter::Build},
};
}  // namespace

// A view of a constant with static lifetime, so callers may keep the span.
std::span<const StationEntry> StationTable::Entries() {
    return kStations;
}

void StationTable::RegisterTemplates() {
    for (const StationEntry& entry : Entries()) RegisterTemplate(entry);
}

void StationTable::RegisterChecks() {
    for (const StationEntry& entry : Entries())
        if (entry.registerChecks) entry.registerChecks();
}

void StationTable::RegisterTemplate(const StationEntry& entry) {
    // An entry without a builder is skipped, and its name stays unregistered by this call.
    if (entry.build) engine::Prefab::Register(entry.name, entry.build);
}

}  // namespace tw
