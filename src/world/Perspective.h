#pragma once
// Perspective scaling: a character clip grows toward the viewer and shrinks away from them, by
// the item's mirror clips when it has them, else by the room's two proximity lines.
namespace wag {

class Clip;

// Rescales a character clip for its y (null: the current scene's controlled character). Beyond
// the band between the lines the scale stays unless forced.
void ProcessProximity(Clip* clip, bool force = false);

// The scale factor of a clip at y between the bottom line (y B) and the front line (y F, F > B),
// with the room's percent P; nothing where the scale is to stay. Characters authored in front of
// the front line are at full size there, the others at their far size at the bottom line.
struct ProximityBand {
    double Front = 0;
    double Bottom = 0;
    double Percent = 15;
};
bool ProximityFactor(const ProximityBand& band, bool authoredInFront, double y, bool force, double& factor);

}  // namespace wag
