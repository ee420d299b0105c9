#pragma once
// A game in an application build with adverts on, whose root has a timeline: frame 1 is the
// preloader frame, play goes on further along (the root waits on frame 7). UseAds makes the ads
// bridge over the given service, as start-up does.
#include "platform/Symbol.h"
#include "shell/AdsBridge.h"
#include "LifecycleFixture.h"

namespace wag::test {

class AdsFixture : public LifecycleTest {
protected:
    static constexpr int kPlayFrame = 7;

    ClipPtr MakeRoot() override {
        SymbolDef def;
        def.name = "Raiz";
        def.totalFrames = 13;
        ClipPtr r = Clip::fromSymbol(lib.add(def), "root");
        r->gotoAndStop(kPlayFrame);
        return r;
    }
    void SetUp() override {
        LifecycleTest::SetUp();
        root->getChildByName("mcAdBackground")->visible = false;
    }
    void UseAds(AdService& ads) {
        Services platform = services->services();
        platform.ads = &ads;
        Lifecycle::Install(Engine::Services(), platform);
        Main::S().IsApp = true;
        Main::S().ShowAds = true;
        root->setProp("AdsAppId", Value("pub-test~0000000001"));
        root->setProp("InterstitialAdUnitId", Value("pub-test/0000000002"));
        Main::InitAdsManager();
        Main::IMA_Initialize();  // as the root's first frame does
    }
    AdsBridge* Bridge() { return Main::S().AdsManager.get(); }
    int FramesFor(double seconds) const { return static_cast<int>(seconds * kRate); }

    SymbolLibrary lib;
};

}  // namespace wag::test
