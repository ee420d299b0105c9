#include "platform/FrameListeners.h"

#include <map>
#include <vector>

#include "platform/Clip.h"

namespace wag::detail {

namespace {
struct Entry {
    Clip* clip;  // unregistered by the clip's destructor, so never dangling here
    EventType type;
};
std::map<ListenerId, Entry>& registry() {
    static std::map<ListenerId, Entry> r;
    return r;
}
}  // namespace

void addFrameListener(Clip* clip, ListenerId id, EventType type) { registry().emplace(id, Entry{clip, type}); }

void removeFrameListener(ListenerId id) { registry().erase(id); }

void dispatchFrameListeners(EventType type) {
    auto& reg = registry();
    std::vector<ListenerId> ids;
    ids.reserve(reg.size());
    for (const auto& [id, e] : reg)
        if (e.type == type) ids.push_back(id);
    for (ListenerId id : ids) {
        auto it = reg.find(id);
        if (it == reg.end()) continue;
        ClipPtr keep = ClipRef(it->second.clip).lock();  // a listener may drop the clip's last owner
        if (!keep) continue;
        Event ev;
        ev.type = type;
        ev.target = keep.get();
        keep->dispatchOne(ev, id);
    }
}

}  // namespace wag::detail
