#include "platform/FrameListeners.h"

#include <algorithm>
#include <vector>

#include "platform/Clip.h"

namespace wag::detail {

namespace {
struct Entry {
    ListenerId id;
    Clip* clip;  // unregistered by the clip's destructor, so never dangling here; null: removed
    EventType type;
};
// In id order, which is add order (ids only grow). A removal during a dispatch leaves a hole
// (clip null) so that the dispatch's indexes stay valid; holes are swept when no dispatch runs.
struct Registry {
    std::vector<Entry> entries;
    int dispatching = 0;
    size_t holes = 0;
};
Registry& registry() {
    static Registry r;
    return r;
}

void sweep(Registry& reg) {
    if (reg.dispatching || !reg.holes) return;
    std::erase_if(reg.entries, [](const Entry& e) { return !e.clip; });
    reg.holes = 0;
}
}  // namespace

void addFrameListener(Clip* clip, ListenerId id, EventType type) {
    auto& e = registry().entries;
    if (!e.empty() && e.back().id >= id) {  // not expected: ids grow; keep the order anyway
        auto at = std::lower_bound(e.begin(), e.end(), id, [](const Entry& x, ListenerId v) { return x.id < v; });
        if (at != e.end() && at->id == id) return;
        e.insert(at, Entry{id, clip, type});
        return;
    }
    e.push_back(Entry{id, clip, type});
}

void removeFrameListener(ListenerId id) {
    Registry& reg = registry();
    auto& e = reg.entries;
    auto at = std::lower_bound(e.begin(), e.end(), id, [](const Entry& x, ListenerId v) { return x.id < v; });
    if (at == e.end() || at->id != id || !at->clip) return;
    if (!reg.dispatching) {
        e.erase(at);
        return;
    }
    at->clip = nullptr;
    ++reg.holes;
}

void dispatchFrameListeners(EventType type) {
    Registry& reg = registry();
    ++reg.dispatching;
    // Listeners added during the dispatch lie past `count` and wait for the next one.
    size_t count = reg.entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry e = reg.entries[i];
        if (!e.clip || e.type != type) continue;
        ClipPtr keep = ClipRef(e.clip).lock();  // a listener may drop the clip's last owner
        if (!keep) continue;
        Event ev;
        ev.type = type;
        ev.target = keep.get();
        keep->callListener(ev, e.id);
    }
    --reg.dispatching;
    sweep(reg);
}

}  // namespace wag::detail
