// Main's side of adverts: making the bridge, the requests of the root and the engine, and the
// end of an advert on the preloader frame or in play.
#include <cstdlib>

#include "engine/Lifecycle.h"
#include "shell/AdsBridge.h"
#include "shell/Main.h"

namespace wag {

namespace {

// The account's ids are deployment settings read at run time; none is built in.
void TakeAccountSetting(Clip& root, const char* name, const char* variable) {
    if (root.getProp(name).isString()) return;
    if (const char* value = std::getenv(variable); value && *value) root.setProp(name, Value(std::string(value)));
}

}  // namespace

void Main::InitAdsManager() {
    MainState& m = S();
    if (!m.IsApp) {
        m.ShowAds = false;
        return;
    }
    const Value name = RootSetting("AdsLibraryName");
    m.AdsLibrary = name.isString() ? name.toString() : "MOBILE_ADS";
    if (m.AdsLibrary != "MOBILE_ADS") {
        Log("ERROR: la libreria de anuncios no esta soportada: " + m.AdsLibrary);
        m.ShowAds = false;
        return;
    }
    if (Clip* root = Root()) {
        TakeAccountSetting(*root, "AdsAppId", "WAGBERT_ADS_APP_ID");
        TakeAccountSetting(*root, "InterstitialAdUnitId", "WAGBERT_ADS_INTERSTITIAL_UNIT_ID");
    }
    m.AdsManager = std::make_unique<AdsBridge>(Engine::S().Life.Platform.ads);
    Engine::S().Life.Hooks.OnAdTimeout = [] {
        if (AdsBridge* bridge = S().AdsManager.get()) bridge->OnAdTimeout();
    };
}

void Main::IMA_Initialize() {
    if (AdsBridge* bridge = S().AdsManager.get()) {
        bridge->Init();
        return;
    }
    Log("WARNING: IMA_Initialize sin AdsManager");
    S().ShowAds = false;
}

void Main::IMA_RequestPreloaderAd() {
    Log("IMA_RequestPreloaderAd()");
    IMA_Initialize();
    AdsBridge* bridge = S().AdsManager.get();
    if (bridge && bridge->Initialized) {
        bridge->RequestAd();
        return;
    }
    // A failed initialisation has already gone to the error path; without a bridge, go there.
    if (!bridge) IMA_HandleAdsError();
}

bool Main::OnPreloaderFrame() {
    // The pre-roll plays on the root timeline's frame 1, before the engine starts; a document
    // whose frame 1 is the game (or whose root has a single frame) is in play there.
    Clip* root = Root();
    return root && root->totalFrames() > 1 && root->currentFrame() == 1 && !Engine::S().Started;
}

void Main::IMA_ResumeGame() {
    if (!OnPreloaderFrame()) {
        Lifecycle::IMA_ResumeGame();
        return;
    }
    MainState& m = S();
    HideAdBackGround_IMA_SDK();
    if (m.GameLoaded) {
        Log("Juego ya cargado hace rato ... termina anuncio ... play");
        Root()->play();
        return;
    }
    Log("Juego aun no carga ... anuncio listo ... esperamos al loader");
    m.ResumeWhenLoaded = true;
    if (Clip* preloader = Root()->getChildByName("mcPreloader")) preloader->visible = true;
}

void Main::IMA_HandleAdsError() {
    if (OnPreloaderFrame()) {
        Log("Main.IMA_HandleAdsError");
        Log("Invocamos a IMA_ResumeGame");
        IMA_ResumeGame();
        return;
    }
    Lifecycle::IMA_ResumeGame();
}

void Main::ShowAdBackGround_IMA_SDK() {
    Log("MAIN.ShowAdBackGround_IMA_SDK");
    Lifecycle::ShowAdBackGround_IMA_SDK();
}

void Main::HideAdBackGround_IMA_SDK() { Lifecycle::HideAdBackGround_IMA_SDK(); }

}  // namespace wag
