#pragma once

#include <string_view>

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

// Writes the scene's camera matrices, once, from the chosen camera: the
// orbiting camera's, a fixed view's for the window's shape, or the free
// camera's from where `free` stands.
void applyPlayerCamera(Scene& scene, PlayerCamera camera, const FreeCamera& free);
