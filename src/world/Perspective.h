#pragma once
// Perspective scaling: a character clip grows toward the viewer and shrinks away from them, by
// the item's mirror clips when it has them, else by the room's two proximity lines.
namespace wag {

class Clip;

// Rescales a character clip for its y (null: the current scene's controlled character). Beyond
// the band between the lines the scale stays unless forced.
void ProcessProximity(Clip* clip, bool force = false);

// The scale factor of a clip at y in the band from the room's bottom line down to its front
// line (the front line lower on the stage), growing or shrinking by up to the room's percent
// across the band; false where the scale is to stay. Characters placed in front of the front
// line are at full size there, the others at full size on the bottom line.
struct ProximityBand {
    double Front = 0;
    double Bottom = 0;
    double Percent = 15;
};
bool ProximityFactor(const ProximityBand& band, bool authoredInFront, double y, bool force, double& factor);

}  // namespace wag
