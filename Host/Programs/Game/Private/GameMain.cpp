#include "HostCommandLine.h"
#include "HostSession.h"
#include "SocketLoopbackOnly.h"

#include <cstdio>

namespace
{
    // The game's frame step; the stand-in's time is simulated, so the loop does not wait for it.
    constexpr float TickSeconds = 1.0f / 60.0f;

    constexpr int ExitRan = 0;
    constexpr int ExitModuleFailed = 1;
    constexpr int ExitUsage = 2;
}

int main(int ArgC, char** ArgV)
{
    // The stand-in game stays on this machine: its sessions reach loopback peers only, never a public address.
    FSocketLoopbackOnly::Enable();

    TArray<FString> Arguments;
    for (int Index = 1; Index < ArgC; ++Index)
    {
        Arguments.Add(FString::FromUtf8(ArgV[Index]));
    }

    const FString DefaultModules(TEXT(VELMORA_DEFAULT_MODULES));
    FHostOptions Options;
    FString Error;
    if (!FHostCommandLine::Parse(Arguments, DefaultModules, Options, Error))
    {
        std::fprintf(stderr, "VelmoraGame: %s\n%s", Error.ToUtf8().c_str(),
                     FHostCommandLine::GetUsage(DefaultModules).ToUtf8().c_str());
        return ExitUsage;
    }
    if (Options.bShowHelp)
    {
        std::fputs(FHostCommandLine::GetUsage(DefaultModules).ToUtf8().c_str(), stdout);
        return ExitRan;
    }

    FHostSession Session;
    const bool bStarted = Session.Startup(Options);
    for (int32 Tick = 0; bStarted && Tick < Options.Ticks; ++Tick)
    {
        Session.Tick(TickSeconds);
    }
    Session.Shutdown();
    return bStarted ? ExitRan : ExitModuleFailed;
}
