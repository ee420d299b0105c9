#pragma once
// Clips whose look depends on the language: one frame per offered language, labelled with the
// language name. Screens turn all of theirs at once when they show and when the language changes.
namespace wag {

class Clip;

namespace LocalisedClips {

// Binds the label clips' script (class "LocalisedLabel" and the menus' own label classes): on
// its first frame the clip turns to the current language.
void Register();
// Whether the clip is a localised one (it has a frame labelled "English").
bool IsLocalised(const Clip& clip);
// The screen's captions laid over its buttons ("mcTexto...", "mcLangText..." and the localised
// labels among its children) let the pointer through to the buttons.
void DeafenLabels(Clip& screen);
// Turns every localised clip below `under` (itself included) to the current language's frame.
void Relabel(Clip& under);

}  // namespace LocalisedClips

}  // namespace wag
