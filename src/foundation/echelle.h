// The time scale shared by the programme chart, the machine chart and the treasury history.
#pragma once
#include <functional>
#include "platform/tdc.h"

// One pixel per five minutes from x0, minutes 0 to 4800 along the axis at y = axe: a mark below
// the axis and the day number every 480 minutes, a mark above it every 100 minutes, where the
// chart adds its own grid (grille(x)), and a higher mark with the minute every 500 minutes
// (none written at 0). marque(x, y0, y1) draws a vertical mark, both ends included, y0 <= y1;
// the texts take the context's font and colour.
void EchelleTemps(TDC& dc, int x0, int axe, const std::function<void(int x, int y0, int y1)>& marque,
                  const std::function<void(int x)>& grille);
