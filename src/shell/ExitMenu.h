#pragma once
// The pause and options menu (the root child mcExit): continue, save, save and exit, exit and
// how to play during play; continue, exit and the options outside it. Every change of an option
// is written to the settings file at once.
namespace wag {

class Clip;
struct EngineServices;

namespace ExitMenu {

// Binds the frame scripts to the clip classes "mcExitMovie_73" and "mcMovieConfirmMusic_96".
void Register();
// The engine's pause handling reaches the menu through these.
void Install(EngineServices& services);

void Init(Clip& menu);
void AddListeners(Clip& menu);
void RemoveListeners(Clip& menu);
// Opens the menu as the options menu outside play.
void Show(Clip& menu);
void ShowMenuButtons(Clip& menu, bool on);
void ShowSetupOptions(Clip& menu, bool on);
// Every label of the menu in the root's current language.
void ChangeLanguage(Clip& menu);
void ActivateAmbientMusic(Clip& menu);
// The saving notice says, in the root's language, that the save failed; the next save request
// or opening of the menu gives it back its own words.
void ShowSaveFailed(Clip& menu);

}  // namespace ExitMenu

}  // namespace wag
