#pragma once

#include "HostContentScript.h"

// Each mod's content stand-in, made only when its module is loaded.
TUniquePtr<IHostContentScript> MakeTandemorContentScript();
TUniquePtr<IHostContentScript> MakeBenchrushContentScript();
TUniquePtr<IHostContentScript> MakeTierliftContentScript();
TUniquePtr<IHostContentScript> MakeQuaylinkContentScript();
TUniquePtr<IHostContentScript> MakePacewellContentScript();
TUniquePtr<IHostContentScript> MakeDrawerkitContentScript();
TUniquePtr<IHostContentScript> MakeArcwrightContentScript();
