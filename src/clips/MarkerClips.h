#pragma once
// The frame-1 scripts of the marker clips that rooms, props and characters hold: touch areas,
// guide points and walk-to targets, none of which the player may see.
namespace wag::clips {

void RegisterMarkerClips();

}  // namespace wag::clips
