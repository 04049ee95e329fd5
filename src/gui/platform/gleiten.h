// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer player's visible pointer glide, one step per tick of the clock,
// driven from the event loop: the program stays responsive and nothing nests.
#include <QObject>
#include <cstdint>
#include <functional>

class Takt;
class Zeiger;

/// Glides the pointer from the screen point (x, y) to near (zx, zy) along
/// the path of Gleitweg at tempo pixels per step, one tick of the clock per step, the hand
/// pointer shown meanwhile; then calls fertig (always from the event loop,
/// never from inside this call). Returns at once. When kontext is destroyed
/// first, the glide stops there, the pointer shape comes back and fertig is
/// not called.
void CursorGleiten(QObject* kontext, Takt& takt, Zeiger& zeiger, std::int32_t tempo, std::int32_t x,
                   std::int32_t y, std::int32_t zx, std::int32_t zy, std::function<void()> fertig);
