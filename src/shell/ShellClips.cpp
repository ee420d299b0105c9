/*
 * Runs the small buttons that open pages outside the game, share it or mute it. Register binds one
 * script type to each kind of clip, and all link buttons share one type whose behaviour comes from
 * the kLinks table. Each script wires its children on the first frame 1 and uses self_ both as its
 * clip and as the mark that this is done. Page addresses are built from root settings, and a link
 * with a needed setting empty logs a warning and opens nothing.
 */
#include "shell/ShellClips.h"

#include "engine/Engine.h"
#include "engine/SoundServices.h"
#include "platform/Stage.h"
#include "platform/Symbol.h"
#include "platform/services/Browser.h"
#include "platform/services/HostPage.h"
#include "shell/Main.h"
#include "shell/WebLink.h"
#include "tasks/Task.h"

namespace wag::ShellClips {

namespace {

// A setting that is not a string reads as empty, which the callers below treat as not configured.
std::string Setting(const char* name) {
    const Value v = Main::RootSetting(name);
    return v.isString() ? v.toString() : std::string();
}

std::string Language() { return Setting("Language"); }

void SetCursor(Cursor cursor) {
    if (Clip* root = Main::Root())
        if (Stage* stage = root->stage()) stage->cursor = cursor;
}

// The root's store operation, defined by the end frame; nothing while it is unset.
void OpenStore() {
    auto& ops = Main::S().RootOperations;
    if (auto it = ops.find("OpenStore"); it != ops.end() && it->second) it->second();
}

// The fixed video channel's page, from the deployment's settings.
void OpenChannel() {
    const std::string prefix = Setting("ChannelPagePrefix"), channel = Setting("ChannelName");
    if (prefix.empty() || channel.empty()) {
        Main::Log("WARNING: no hay ChannelPagePrefix o ChannelName para abrir el canal");
        return;
    }
    // The two parts are joined as they are, so the prefix must bring its own separator at the end.
    Main::getURL(prefix + channel, "_blank");
}

// The maker's site: its home page in Spanish, its language page otherwise.
void mcQuorvoLink_Click() {
    std::string site = Setting("MakerSiteUrl");
    if (site.empty()) {
        Main::Log("WARNING: no hay MakerSiteUrl para abrir el sitio");
        return;
    }
    if (Language() == "Spanish") {
        Main::getURL(site, "_blank");
        return;
    }
    // Reading the last character is valid because an empty site has already returned. A site "x"
    // and a site "x/" both give "x/idioma.php?lang=en", the page used for every language but
    // Spanish.
    if (site.back() != '/') site += '/';
    Main::getURL(site + "idioma.php?lang=en", "_blank");
}

void Wire(Clip* clip, EventType type, std::function<void()> fn) {
    if (clip) clip->addEventListener(type, [fn = std::move(fn)](Event&) { fn(); });
}

enum class LinkClick { Store, OwnerAction, Channel, MakerSite };

// One row per link class. Register binds the class from it, onFrame takes the hit area and hover
// from it, and a click takes its action from it, so a new link of a known kind needs only a row.
struct LinkRow {
    const char* className;
    bool hover;
    LinkClick click;
    const char* hitArea;  // the child that takes the click
};

constexpr LinkRow kLinks[] = {
    {"mcBotonMoreGames2_1177", true, LinkClick::Store, "mcFondo"},
    {"mcBotonMoreGames_1205", true, LinkClick::OwnerAction, "mcFondo"},
    {"mcBotonRanking_1173", true, LinkClick::OwnerAction, "mcFondo"},
    {"mcDavoravaDiriButton_35", true, LinkClick::Channel, "mcFondo"},
    {"mcGooglePlayButton_1202", false, LinkClick::Store, "mcFondo"},
    {"mcQuorvoLink_5", false, LinkClick::MakerSite, "mcQuorvoLink"},
};

// The name must equal the symbol's class name in full, number suffix included. An unknown class
// gives null, and the button then gets no listeners.
const LinkRow* FindLink(const std::string& className) {
    for (const LinkRow& row : kLinks)
        if (className == row.className) return &row;
    return nullptr;
}

template <class Script>
std::unique_ptr<ClipScript> Make() {
    return std::make_unique<Script>();
}

}  // namespace

void Register() {
    ScriptRegistry::add("mcFacebook_1157", Make<SharePanel>);
    for (const LinkRow& row : kLinks) ScriptRegistry::add(row.className, Make<LinkButton>);
    ScriptRegistry::add("movBotonAudio_1208", Make<MuteButton>);
}

// --- share panel ---

void SharePanel::onFrame(Clip& self, int frame) {
    // A later pass through frame 1 returns here; otherwise each listener would be added again and
    // one click would share twice. The listeners keep a bare pointer to this script, so it must
    // live as long as they can fire.
    if (frame != 1 || self_) return;
    self_ = &self;
    Clip* share = self.getChildByName("btnShare");
    Clip* title = self.getChildByName("mcTituloShareFacebook");
    Clip* close = self.getChildByName("mcCloseShare");
    // Hidden until ShareLoader_Complete brings the prefix, since a click needs it to build the
    // address.
    if (share) share->visible = false;
    if (title) title->mouseEnabled = title->mouseChildren = false;
    if (close) close->buttonMode = true;
    Wire(share, EventType::Click, [this] { btnShare_Click(); });
    // The title ignores the pointer, so hovering is noticed on the button, and these listeners
    // enlarge the title by 3 percent in its place.
    const auto scaleTitle = [title](double s) {
        if (title) title->scaleX = title->scaleY = s;
    };
    Wire(share, EventType::MouseOver, [scaleTitle] { scaleTitle(1.03); });
    Wire(share, EventType::MouseOut, [scaleTitle] { scaleTitle(1); });
    Wire(close, EventType::Click, [this] { mcCloseShare_Click(); });
    // The backdrop keeps clicks from whatever lies behind the panel.
    if (Clip* background = self.getChildByName("mcBackground"))
        background->addEventListener(EventType::Click, [](Event& ev) { ev.stopPropagation(); });
}

void SharePanel::ShareLoader_Complete(const std::string& prefix) {
    if (self_)
        if (Clip* share = self_->getChildByName("btnShare")) share->visible = true;
    ShareUrlPrefix = prefix;
    Engine::S().ShareEnabled = true;
}

void SharePanel::btnShare_Click() {
    const std::string address = ShareUrlPrefix + Main::GamePageUrl(Language(), true);
    const Services& platform = Engine::S().Life.Platform;
    bool shared = false;
    // The prefix is downloaded: only a web address is opened.
    if (!Browser::openable(address)) {
        Main::Log("WARNING: direccion para compartir rechazada: " + WebLink::Printable(address));
    } else {
        // The host page is asked first and the platform's browser only when no page is available.
        // A failed window in the page is not tried again in the browser.
        if (platform.hostPage && platform.hostPage->available())
            shared = platform.hostPage->openWindow(address, "win",
                                                   "width=626,height=316,toolbar=no,scrollbars=no,resizable=no");
        else  // no page holds the game (the desktop): the user's browser opens it
            shared = platform.browser && platform.browser->open(address);
        Main::Log(shared ? "Enlace abierto: " + address : "WARNING: no se pudo abrir la ventana para compartir");
    }
    // The task finishes even if the address was refused or no window opened, so the flow waiting
    // on the panel goes on. Only the action below depends on success.
    if (Task* task = Engine::S().ShareTask) task->Finish();
    // Only a share that opened counts as one.
    if (shared) Engine::AddAction("PLAYER_SHARED_GAME");
    Engine::Services().HandleBackPressed();
}

void SharePanel::mcCloseShare_Click() {
    if (Task* task = Engine::S().ShareTask) task->Finish();
}

// --- link buttons ---

void LinkButton::onFrame(Clip& self, int frame) {
    if (frame != 1 || self_) return;
    self_ = &self;
    // The class name is kept because this one script type serves all rows, and the click handler
    // looks its row up again.
    if (self.symbol()) class_ = self.symbol()->className;
    const LinkRow* row = FindLink(class_);
    if (Clip* movie = self.getChildByName("mcMovie")) {
        movie->gotoAndStop(1);
        movie->mouseEnabled = movie->mouseChildren = false;
    }
    if (!row) return;
    Clip* hit = self.getChildByName(row->hitArea);
    if (row->hover) {
        Wire(hit, EventType::MouseOver, [this] { mcFondo_RollOver(); });
        Wire(hit, EventType::MouseOut, [this] { mcFondo_RollOut(); });
    }
    Wire(hit, EventType::Click, [this] { mcFondo_Click(); });
}

void LinkButton::mcFondo_RollOver() {
    SetCursor(Cursor::Hand);
    // The picture was closed to the pointer in onFrame, so its change of frame does not disturb
    // the hover on the hit area.
    if (Clip* movie = self_ ? self_->getChildByName("mcMovie") : nullptr) movie->gotoAndStop(2);
}

void LinkButton::mcFondo_RollOut() {
    SetCursor(Cursor::Arrow);
    if (Clip* movie = self_ ? self_->getChildByName("mcMovie") : nullptr) movie->gotoAndStop(1);
}

void LinkButton::mcFondo_Click() {
    const LinkRow* row = FindLink(class_);
    if (!row) return;
    switch (row->click) {
        case LinkClick::Store: OpenStore(); break;
        case LinkClick::OwnerAction:
            // Without an owner's function the click does nothing.
            if (OnRelease) OnRelease();
            break;
        case LinkClick::Channel: OpenChannel(); break;
        case LinkClick::MakerSite: mcQuorvoLink_Click(); break;
    }
}

// --- mute button ---

void MuteButton::onFrame(Clip& self, int frame) {
    if (frame != 1 || self_) return;
    self_ = &self;
    self.buttonMode = true;
    // The picture follows the volume found at the start: at 0.5 the button shows frame 2, the
    // first press sets 1 and frame 1, and the next sets 0 and frame 2.
    if (SoundServices::GlobalVolume() != 1) self.gotoAndStop(2);
    else self.stop();
    Wire(&self, EventType::Click, [this] { ToggleAudio(); });
}

void MuteButton::ToggleAudio() {
    // Anything but full volume counts as muted, so the first press of a lowered volume unmutes.
    if (SoundServices::GlobalVolume() == 1) {
        SoundServices::SetMasterVolume(0);
        self_->gotoAndStop(2);
    } else {
        SoundServices::SetMasterVolume(1);
        self_->gotoAndStop(1);
    }
}

}  // namespace wag::ShellClips
