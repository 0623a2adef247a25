#pragma once

#include <optional>
#include <string_view>

#include "scene/matrices.h"
#include "scene/scene.h"
#include "tools/play/free_camera.h"

// The player's cameras: the tools' orbit and two fixed views (CameraView),
// and the free camera the mouse moves, which only the player has.
enum class PlayerCamera { Orbit, WhiteSide, BlackSide, Free };

// Orbit, White's side, Black's side, the free camera, and round again.
PlayerCamera nextCamera(PlayerCamera camera);

// The other player's side; from the orbit, the side the orbiting camera
// (at `orbitYaw` degrees) is not nearer to.
PlayerCamera flippedCamera(PlayerCamera camera, float orbitYaw);

// "orbit", "white", "black", "free".
std::string_view cameraName(PlayerCamera camera);

// The projection that shows what `projection` frames in the whole window
// in its left `viewWidth` pixels instead, at the same scale of pixels, so a
// panel along the right edge covers none of it.
Matrix4 leftPartProjection(const Matrix4& projection, int viewWidth, int windowWidth);

// Writes the scene's camera matrices, once, from the chosen camera framed in
// the window's left `viewWidth` pixels: the orbit's at `orbitYaw` (the
// player's, not the replay's), a fixed view's at `tiltDegrees`, or the free
// camera's from where `free` stands.
void applyPlayerCamera(Scene& scene, PlayerCamera camera, const FreeCamera& free, float orbitYaw, float tiltDegrees,
                       int viewWidth);

// "orbit", "white", "black", "free" as a command line names them.
std::optional<PlayerCamera> playerCameraNamed(std::string_view name);
