#pragma once
// The platform services the game runs on, one of each, gathered for handing down. The struct
// owns nothing: whoever fills it (HeadlessServices, the window front end) keeps the objects.
namespace wag {

class Mixer;
class Timers;
class Clock;
class Random;
class Storage;
class Browser;
class HostPage;
class AdService;
class Application;

struct Services {
    Mixer* mixer = nullptr;
    Timers* timers = nullptr;
    Clock* clock = nullptr;
    Random* random = nullptr;
    Storage* storage = nullptr;
    Browser* browser = nullptr;
    HostPage* hostPage = nullptr;
    AdService* ads = nullptr;
    Application* application = nullptr;
};

}  // namespace wag
