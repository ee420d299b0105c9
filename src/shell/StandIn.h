#pragma once
// The stand-in of a service whose subsystem is not built yet: on its first call it says so (a
// warning on the platform's channel and in the debug log), and every call answers the failure
// value it was given, never a success.
#include <functional>
#include <string>

namespace wag {

namespace StandIns {
// Reports that the slot was called without its subsystem (once per slot and game assembly).
void Report(const std::string& slot, const std::string& waitsFor);
// The reports already made are forgotten (a new game assembly).
void Forget();
}  // namespace StandIns

template <class R, class... A>
struct StandIn {
    std::string slot;
    std::string waitsFor;
    R failure{};
    R operator()(A...) const {
        StandIns::Report(slot, waitsFor);
        return failure;
    }
};

template <class... A>
struct StandIn<void, A...> {
    std::string slot;
    std::string waitsFor;
    void operator()(A...) const { StandIns::Report(slot, waitsFor); }
};

// Puts a stand-in into the slot.
template <class R, class... A>
void PutStandIn(std::function<R(A...)>& fn, const std::string& slot, const std::string& waitsFor, R failure = R{}) {
    fn = StandIn<R, A...>{slot, waitsFor, failure};
}
template <class... A>
void PutStandIn(std::function<void(A...)>& fn, const std::string& slot, const std::string& waitsFor) {
    fn = StandIn<void, A...>{slot, waitsFor};
}

// The slot holds a stand-in.
template <class R, class... A>
bool HoldsStandIn(const std::function<R(A...)>& fn) {
    return fn.template target<StandIn<R, A...>>() != nullptr;
}

}  // namespace wag
