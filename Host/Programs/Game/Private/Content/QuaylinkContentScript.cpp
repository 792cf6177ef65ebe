#include "Content/ModContentScripts.h"

#include "Configuration/ModConfigurationRegistry.h"
#include "Content/ScriptFunctionCall.h"
#include "UObject/UObjectGlobals.h"
#include "HAL/PlatformProcess.h"
#include "Loader/ModLoader.h"
#include "UObject/ReflectionBuilders.h"
#include "UObject/ScriptClass.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/UnrealType.h"

#include <nlohmann/json.hpp>

namespace
{
    const TCHAR* const Library = TEXT("/Script/Quaylink.QuaylinkBPLibrary");
    // No server of its own: the user's configuration (--config) names one, as {"Quaylink": {"Host": ...}}.
    const TCHAR* const ConfigurationDefaults =
        TEXT(R"({"Host": "", "Port": 21, "User": "anonymous", "Password": "", "Directory": ""})");
    // The game's frame, which real time passes while the conversation is open: the worker needs it.
    constexpr float FrameSeconds = 1.0f / 60.0f;

    bool bClosed = false;

    template <typename... ParamTypes>
    using TListenerSignature = UE::CoreUObject::Private::TSignature<void, ParamTypes...>;

    void LogOutcome(const TCHAR* Event, bool bSuccess, int32 Code, const FString& Message)
    {
        UE_LOG(LogHostContent, Display, TEXT("Quaylink: %s event: %s, code %d, \"%s\""), Event,
               bSuccess ? TEXT("success") : TEXT("failure"), Code, *Message.TrimEnd());
    }

    // The content's visual script: one function for each event it binds, each logging what it heard.
    UObject* MakeListener()
    {
        UPackage* const Package = CreatePackage(TEXT("/Game/FTP"));
        UClass* const Listener = CreateScriptClass(UObject::StaticClass(), TEXT("QuaylinkSessionListener"), Package);
        TListenerSignature<bool, int32, FString>::Add(
            Listener, TEXT("OnConnection"), FUNC_Native,
            [](UObject*, void* const* Arguments, void* Result) {
                TListenerSignature<bool, int32, FString>::Call(Arguments, Result, [](bool S, int32 C, FString M) {
                    LogOutcome(TEXT("connection"), S, C, M);
                });
            },
            {TEXT("success"), TEXT("code"), TEXT("serverMessage")}, {});
        TListenerSignature<bool, int32, FString>::Add(
            Listener, TEXT("OnStatus"), FUNC_Native,
            [](UObject*, void* const* Arguments, void* Result) {
                TListenerSignature<bool, int32, FString>::Call(Arguments, Result, [](bool S, int32 C, FString M) {
                    LogOutcome(TEXT("status"), S, C, M);
                    bClosed = bClosed || M == TEXT("FTP connection closed.");
                });
            },
            {TEXT("success"), TEXT("code"), TEXT("serverMessage")}, {});
        TListenerSignature<bool, int32, FString, FString>::Add(
            Listener, TEXT("OnGoToDirectory"), FUNC_Native,
            [](UObject*, void* const* Arguments, void* Result) {
                TListenerSignature<bool, int32, FString, FString>::Call(
                    Arguments, Result, [](bool S, int32 C, FString M, FString Directory) {
                        LogOutcome(TEXT("directory"), S, C, M);
                        UE_LOG(LogHostContent, Display, TEXT("Quaylink: current directory \"%s\""), *Directory);
                    });
            },
            {TEXT("success"), TEXT("code"), TEXT("serverMessage"), TEXT("currentDir")}, {});
        TListenerSignature<const TArray<FString>&>::Add(
            Listener, TEXT("OnList"), FUNC_Native,
            [](UObject*, void* const* Arguments, void* Result) {
                TListenerSignature<const TArray<FString>&>::Call(Arguments, Result, [](const TArray<FString>& Lines) {
                    UE_LOG(LogHostContent, Display, TEXT("Quaylink: list event: %d lines"), Lines.Num());
                    for (const FString& Line : Lines)
                    {
                        UE_LOG(LogHostContent, Display, TEXT("Quaylink:   %s"), *Line);
                    }
                });
            },
            {TEXT("fileList")}, {});
        UObject* const Object = NewObject<UObject>(GetTransientOuter(), Listener);
        Object->AddToRoot();
        return Object;
    }

    void Bind(UObject* Library, const TCHAR* Event, UObject* Listener, const TCHAR* Function)
    {
        const FProperty* const Property = Library->GetClass()->FindPropertyByName(Event);
        if (Property == nullptr)
        {
            UE_LOG(LogHostContent, Error, TEXT("Quaylink: the library has no event %s"), Event);
            return;
        }
        FScriptDelegate Binding;
        Binding.BindUFunction(Listener, Function);
        Property->ContainerPtrToValuePtr<FMulticastScriptDelegate>(Library)->Add(Binding);
    }
}

// The mod's content connects to the configured FTP server through the script library, lists it, changes into
// the configured directory, asks where it is, lists again and disconnects, logging every event it hears.
class FQuaylinkContentScript final : public IHostContentScript
{
public:
    virtual void OnModulesLoaded() override
    {
        FModContent Content;
        Content.ModReference = TEXT("Quaylink");
        Content.ConfigurationDefaults = ConfigurationDefaults;
        FModLoader::Get().LoadModContent(Content);
    }

    virtual void OnWorldBegunPlay(UWorld& /*World*/) override
    {
        FString Json;
        FModConfigurationRegistry::Get().GetEffectiveConfiguration(FConfigId(TEXT("Quaylink"), FString()), Json);
        const nlohmann::json Settings = nlohmann::json::parse(Json.ToUtf8(), nullptr, false);
        const FString Host = FString::FromUtf8(Settings.value("Host", std::string()));
        if (Host.IsEmpty())
        {
            UE_LOG(LogHostContent, Display,
                   TEXT("Quaylink: no FTP server configured; --config with {\"Quaylink\": {\"Host\": ...}} names one"));
            return;
        }
        // The library that scripts bind to is its class's default object.
        UClass* const LibraryClass = FindObject<UClass>(nullptr, Library);
        UObject* const LibraryObject = LibraryClass != nullptr ? LibraryClass->GetDefaultObject() : nullptr;
        if (LibraryObject == nullptr)
        {
            UE_LOG(LogHostContent, Error, TEXT("Quaylink: %s is not loaded"), Library);
            return;
        }
        UObject* const Listener = MakeListener();
        Bind(LibraryObject, TEXT("onFTPClientConnectionEventDelegate"), Listener, TEXT("OnConnection"));
        Bind(LibraryObject, TEXT("onFTPClientStatusEventDelegate"), Listener, TEXT("OnStatus"));
        Bind(LibraryObject, TEXT("onFTPClientGoToDirectoryEventDelegate"), Listener, TEXT("OnGoToDirectory"));
        Bind(LibraryObject, TEXT("onFTPClient_ListCurrentDirectoryDelegate"), Listener, TEXT("OnList"));

        const int32 Port = Settings.value("Port", 21);
        UE_LOG(LogHostContent, Display, TEXT("Quaylink: connecting to %s port %d"), *Host, Port);
        FScriptFunctionCall::Call(Library, TEXT("connectToFTP_Server"), Host, Port,
                                  FString::FromUtf8(Settings.value("User", std::string())),
                                  FString::FromUtf8(Settings.value("Password", std::string())), true, true);
        FScriptFunctionCall::Call(Library, TEXT("list"), FString());
        FScriptFunctionCall::Call(Library, TEXT("changeWorkingDirectory"),
                                  FString::FromUtf8(Settings.value("Directory", std::string())));
        FScriptFunctionCall::Call(Library, TEXT("sendFTP_Command"), FString(TEXT("PWD")), FString());
        FScriptFunctionCall::Call(Library, TEXT("list"), FString());
        FScriptFunctionCall::Call(Library, TEXT("disconnectFTP_Server"));
        bConversationOpen = true;
    }

    virtual void OnTick(UWorld& /*World*/, int32 /*TickNumber*/) override
    {
        if (bConversationOpen && !bClosed)
        {
            FPlatformProcess::Sleep(FrameSeconds);
        }
    }

private:
    bool bConversationOpen = false;
};

TUniquePtr<IHostContentScript> MakeQuaylinkContentScript()
{
    return MakeUnique<FQuaylinkContentScript>();
}
