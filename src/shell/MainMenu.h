#pragma once
// The main menu clip: six pages, one a frame ("Intro", "Confirmacion", "Instructions",
// "Language", "Storage", "Incompatible"), leading to a new or a continued game.
namespace wag {

namespace MainMenu {

// Binds the frame scripts to the clip class "mcPresentation_27".
void Register();

}  // namespace MainMenu

}  // namespace wag
