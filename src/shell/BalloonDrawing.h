#pragma once
// The look of the two popup clips (class "mcPopUp_1137"): a drawn balloon (rounded speech
// balloon or rectangular panel, white or pale yellow, black outline and text) that follows the
// popup's hidden bar mcBarFondo2, or the shadow style (white text, black glow, no balloon).
#include <cstdint>
#include <string>

namespace wag {

class Clip;

namespace BalloonDrawing {

inline constexpr uint32_t kOwnWordsFill = 0xFFFFCC;  // background kind "A"
inline constexpr uint32_t kOtherFill = 0xFFFFFF;

// The one entry: styles the popup after its text and bars are sized. freeFlow marks the second
// popup and does not change the drawing.
void SetStyle(Clip& popup, const std::string& fondo, bool rounded, bool shadow, bool freeFlow);

// The steps of SetStyle.
void DrawBalloon(Clip& popup, const std::string& fondo, bool rounded, bool freeFlow);
void DrawFrame(Clip& surface, const Clip& bar, bool rounded, uint32_t lineColor, uint32_t fillColor);
void DrawRoundRect(Clip& surface, double w, double h, double r, double thickness, uint32_t lineColor,
                   double lineAlpha, uint32_t fillColor, double fillAlpha);

// Binds the clip class's first-frame script (frame 1 for Spanish and English, frame 2 for the
// other languages); before the popups are built.
void BindClipScript();
// Binds the script and makes SetStyle the style hook of restored popups.
void Install();

}  // namespace BalloonDrawing

}  // namespace wag
