#pragma once
// The computer player's visible pointer glide.
#include <cstdint>

/// Glides the mouse pointer from the screen point (x, y) to near (zx, zy), in
/// steps of Einst.Cursortempo pixels along the longer remaining distance and one
/// pixel along the shorter one, one tick (Warte(1)) per step, with the hand
/// pointer shown meanwhile. It stops as soon as both distances are at most
/// Cursortempo + 5, without a last move onto the target. Serves events while
/// it runs.
void CursorGleiten(std::int32_t x, std::int32_t y, std::int32_t zx, std::int32_t zy);
