#pragma once
// A locale for the calling thread alone while the object lives, whatever another thread sets for
// the process meanwhile (setlocale); the thread's previous locale comes back at the end. A name
// the system does not know leaves the thread as it was.
#include <clocale>
#include <locale.h>

namespace wag::sdl {

class ThreadLocale {
public:
    explicit ThreadLocale(const char* name) : own_(newlocale(LC_ALL_MASK, name, nullptr)) {
        if (own_) previous_ = uselocale(own_);
    }
    ~ThreadLocale() {
        if (!own_) return;
        uselocale(previous_);
        freelocale(own_);
    }
    ThreadLocale(const ThreadLocale&) = delete;
    ThreadLocale& operator=(const ThreadLocale&) = delete;

private:
    locale_t own_;
    locale_t previous_ = nullptr;
};

}  // namespace wag::sdl
