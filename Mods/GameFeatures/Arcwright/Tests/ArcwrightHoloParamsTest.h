#pragma once

// Piece geometry for the tests of the placement helpers, as GetHoloParams would find it on a hologram.

#include "ArcwrightHoloParams.h"

inline FArcwrightHoloParams MakeHoloParams(EArcwrightHologramType Type, float Width, float Depth, float Height,
                                           float Elevation = 0.0f)
{
    FArcwrightHoloParams Params;
    Params.HoloType = Type;
    Params.Width = Width;
    Params.Depth = Depth;
    Params.Height = Height;
    Params.Elevation = Elevation;
    return Params;
}
