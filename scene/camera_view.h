#pragma once

#include <optional>
#include <string_view>

#include "scene/camera_matrices.h"
#include "scene/matrices.h"
#include "scene/scene.h"

// Where the tools' camera stands: the viewer's circling orbit, or a fixed
// raised view from behind one player's first rank, looking at the board's
// centre. The fixed views frame the whole board, its rim and the tallest
// piece on the far rank in any window from square to 21:9 and wider; in a
// window taller than wide the camera stops at the sky box's edge, and the
// board may reach past the window's sides.
enum class CameraView { Orbit, WhiteSide, BlackSide };

// How steeply a fixed view looks down at the board, in degrees above the
// board's plane. Steep enough by default that the far ranks are not
// squeezed and a piece does not hide the one behind it; the range is what
// a user may choose (a tilt outside it is brought into it).
inline constexpr float DEFAULT_TILT_DEGREES = 55;
inline constexpr float MIN_TILT_DEGREES = 30;
inline constexpr float MAX_TILT_DEGREES = 89;

// The names a command line uses: "orbit", "white", "black".
std::optional<CameraView> cameraViewNamed(std::string_view name);

// Projection and view of a fixed view for a window of the given width/height
// ratio; nothing for the orbit, whose matrices follow the orbiting camera.
std::optional<ViewMatrices> fixedViewMatrices(CameraView view, double aspect,
                                              float tiltDegrees = DEFAULT_TILT_DEGREES);

// Replaces the scene's camera matrices with the fixed view's. Call it after
// every updateScene (which recomputes the orbit's) and after a resize; it
// leaves the orbit's matrices alone.
void applyCameraView(Scene& scene, CameraView view, float tiltDegrees = DEFAULT_TILT_DEGREES);
