#include "shell/WaitingSlots.h"

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "shell/Main.h"
#include "shell/StandIn.h"
#include "tasks/kinds/KindServices.h"

#include <set>
#include <utility>
#include <vector>

namespace wag {

namespace StandIns {

namespace {
std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}
}  // namespace

void Report(const std::string& slot, const std::string& waitsFor) {
    if (!Reported().insert(slot).second) return;
    const std::string line = "WARNING: " + slot + " no existe todavia (" + waitsFor + "): no se hizo nada";
    Main::Log(line);  // a warning: it reaches log.txt and standard error
}

void Forget() { Reported().clear(); }

}  // namespace StandIns

namespace WaitingSlots {

namespace {

// One row: the slot as the table names it, what it waits for, the slot itself and, for a slot
// with a result, the failure it answers.
#define WAG_WAITS(name, waits, slot, ...) \
    Row { name, waits, [] { PutStandIn(slot, name, waits __VA_OPT__(, ) __VA_ARGS__); } }

}  // namespace

const std::vector<Row>& Rows() {
    // Empty now that every subsystem is installed; a slot joins here, with the subsystem it
    // waits for, until that subsystem lands.
    static const std::vector<Row> rows{};
    return rows;
}

#undef WAG_WAITS

void Install() {
    for (const Row& r : Rows()) r.install();
}

}  // namespace WaitingSlots

}  // namespace wag
