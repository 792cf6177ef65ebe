#pragma once

// Runs the host session in-process over some modules, as the host program does, for the content tests.

#include "HostSession.h"
#include "Logging/LogSink.h"

#include <gtest/gtest.h>

#include <initializer_list>

// One second of play at 60 ticks a second, over the named modules.
inline void RunContentSession(std::initializer_list<const TCHAR*> ModuleNames)
{
    FHostOptions Options;
    for (const TCHAR* Name : ModuleNames)
    {
        Options.ModuleNames.Add(Name);
    }
    FHostSession Session;
    ASSERT_TRUE(Session.Startup(Options));
    for (int32 Tick = 0; Tick < 60; ++Tick)
    {
        Session.Tick(1.f / 60.f);
    }
    Session.Shutdown();
}

// Each line is one the content wrote at Display.
inline void ExpectContentLines(const FLogCapture& Log, std::initializer_list<const TCHAR*> Lines)
{
    for (const TCHAR* Line : Lines)
    {
        EXPECT_TRUE(Log.Contains(TEXT("LogHostContent"), ELogVerbosity::Display, Line)) << FString(Line).ToUtf8();
    }
}
