/*
 * Holds one FTP conversation through script functions and nodes found by name, and logs what their
 * events report. Once the world has begun play, the script reads the effective configuration, and
 * without a host it stops there. Otherwise it makes a listener object, binds it to the library's
 * events before the first call, then issues every step in a row without waiting for answers. The
 * outcomes arrive through the listener, whose status handler also raises the shared flag bClosed.
 * Until that flag is up, each tick sleeps for a frame.
 */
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

#include <utility>

// The module's enumeration, which the content's scripts know by name and value.
enum class EFTP_ClientDirectoryType : uint8
{
    E_gd = 0,
    E_ad = 1,
};

namespace
{
    // These paths are looked up among the objects already in memory, so the module has to be
    // loaded before a call can find its class.
    const TCHAR* const Library = TEXT("/Script/Quaylink.QuaylinkBPLibrary");
    const TCHAR* const DownloadNode = TEXT("/Script/Quaylink.FTP_DownloadFileAsyncNode");
    const TCHAR* const UploadNode = TEXT("/Script/Quaylink.FTP_UploadFileAsyncNode");
    const TCHAR* const DisconnectNode = TEXT("/Script/Quaylink.FTP_DisconnectAsyncNode");
    // No server of its own: the user's configuration (--config) names one, as {"Quaylink": {"Host": ...}}.
    // DownloadFile (a server file, into LocalDirectory) and UploadFile (a local file, into the server's directory)
    // each add a transfer through the asynchronous nodes.
    const TCHAR* const ConfigurationDefaults =
        TEXT(R"({"Host": "", "Port": 21, "User": "anonymous", "Password": "", "Directory": "",)"
             R"( "DownloadFile": "", "LocalDirectory": "", "UploadFile": ""})");
    // The game's frame, which real time passes while the conversation is open: the worker needs it.
    constexpr float FrameSeconds = 1.0f / 60.0f;

    // The listener's functions are lambdas without captures that cannot reach the script object,
    // so the flag they share with OnTick lives at file scope. Once true it stays true.
    bool bClosed = false;

    // The parameter list decides both how Add declares a function and how Call unpacks its raw
    // arguments. The two must name the same types in the same order for each listener function.
    template <typename... ParamTypes>
    using TListenerSignature = UE::CoreUObject::Private::TSignature<void, ParamTypes...>;

    // The message is trimmed at its end because a server's reply can carry a line break, which
    // would push the closing quote onto the next log line.
    void LogOutcome(const TCHAR* Event, bool bSuccess, int32 Code, const FString& Message)
    {
        UE_LOG(LogHostContent, Display, TEXT("Quaylink: %s event: %s, code %d, \"%s\""), Event,
               bSuccess ? TEXT("success") : TEXT("failure"), Code, *Message.TrimEnd());
    }

    // The pins of the transfer nodes, in the order the listener names its functions after them.
    const TCHAR* const TransferPins[] = {TEXT("download OnProgress"), TEXT("download OnSuccess"),
                                         TEXT("download OnFail"),     TEXT("upload OnProgress"),
                                         TEXT("upload OnSuccess"),    TEXT("upload OnFail")};

    // The arguments do not say which pin fired, so the pin's number is part of the function
    // itself: each value of Pin yields a separate function with its own address.
    // LogTransferPin<4>, for example, logs under TransferPins[4], "upload OnSuccess".
    template <int32 Pin>
    void LogTransferPin(UObject*, void* const* Arguments, void* Result)
    {
        TListenerSignature<FString, float, float, int32, float>::Call(
            Arguments, Result, [](FString Message, float MegabyteLeft, float MegabyteSent, int32 Percent, float Speed) {
                // The signature delivers the megabytes left before those sent, while the text
                // prints the percentage first and sent before left. The arguments here therefore
                // follow the text, not the signature.
                UE_LOG(LogHostContent, Display,
                       TEXT("Quaylink: %s: %d%%, %.2f MB sent, %.2f MB left, %.2f Mbit since the last report, \"%s\""),
                       TransferPins[Pin], Percent, MegabyteSent, MegabyteLeft, Speed, *Message);
            });
    }

    // The fold over the comma operator makes one Add call for each number, giving the functions
    // OnTransferPin0 to OnTransferPin5. StartTransfer builds the same names from a number, so the
    // pattern must be the same in both places.
    template <int32... Pins>
    void AddTransferPins(UClass* Listener, std::integer_sequence<int32, Pins...>)
    {
        (TListenerSignature<FString, float, float, int32, float>::Add(
             Listener, *FString::Printf(TEXT("OnTransferPin%d"), Pins), FUNC_Native, &LogTransferPin<Pins>,
             {TEXT("errorMessage"), TEXT("megabyteLeft"), TEXT("megabyteSent"), TEXT("percent"),
              TEXT("speedInMegabit")},
             {}),
         ...);
    }

    // The content's visual script: one function for each event it binds, each logging what it heard.
    UObject* MakeListener()
    {
        // The package gives the listener's class a home under a content path, as a class made from
        // an asset would have.
        UPackage* const Package = CreatePackage(TEXT("/Game/FTP"));
        UClass* const Listener = CreateScriptClass(UObject::StaticClass(), TEXT("QuaylinkSessionListener"), Package);
        TListenerSignature<bool, int32, FString>::Add(
            Listener, TEXT("OnConnection"), FUNC_Native,
            [](UObject*, void* const* Arguments, void* Result) {
                // The outer lambda has the raw form that Add expects; Call turns the argument
                // pointers into typed values and passes them to the inner one.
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
                    // The first operand keeps the flag up, so a status that arrives after the
                    // closing message does not reopen the conversation. The text is compared as
                    // received, without trimming, and must match as a whole.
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
        // The list arrives as a reference to an array. That reference is part of the signature and
        // has to be spelled the same way in Add and in Call.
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
        // The sequence is as long as TransferPins, here 0 to 5, so a name added to that array gets
        // its own function without a change here.
        AddTransferPins(Listener, std::make_integer_sequence<int32, int32(UE_ARRAY_COUNT(TransferPins))>());
        // This handler only logs. The end of the conversation is taken from the status event, not
        // from the disconnect node's pin.
        TListenerSignature<FString>::Add(
            Listener, TEXT("OnDisconnectFinish"), FUNC_Native,
            [](UObject*, void* const* Arguments, void* Result) {
                TListenerSignature<FString>::Call(Arguments, Result, [](FString Message) {
                    UE_LOG(LogHostContent, Display, TEXT("Quaylink: disconnect OnFinish: \"%s\""), *Message.TrimEnd());
                });
            },
            {TEXT("serverMessage")}, {});
        // The class has all its functions by now, so the object can be bound to any of them.
        UObject* const Object = NewObject<UObject>(GetTransientOuter(), Listener);
        // Delegates refer to their object weakly and nothing else holds the listener. Without the
        // root reference a garbage collection could take it, and the events would go unheard.
        Object->AddToRoot();
        return Object;
    }

    // Binds an event of the library or of a node, as a script's pin does.
    void Bind(UObject* Source, const TCHAR* Event, UObject* Listener, const TCHAR* Function)
    {
        // The host does not know the classes it binds to, so the event is found by name through
        // reflection. A missing one is logged and passed over, and the remaining bindings still go
        // ahead.
        const FProperty* const Property = Source->GetClass()->FindPropertyByName(Event);
        if (Property == nullptr)
        {
            UE_LOG(LogHostContent, Error, TEXT("Quaylink: %s has no event %s"), *Source->GetClass()->GetName(), Event);
            return;
        }
        // The delegate keeps the object and the function's name, so nothing at compile time
        // compares the function's parameters with those the event sends. They have to agree in
        // order and type.
        FScriptDelegate Binding;
        Binding.BindUFunction(Listener, Function);
        // The property's storage is read as a multicast script delegate without a check of its
        // kind, so Event must name a property of that type. Add leaves bindings made earlier in
        // place.
        Property->ContainerPtrToValuePtr<FMulticastScriptDelegate>(Source)->Add(Binding);
    }

    // Activates a node that its factory made, as the script editor's node does right after the factory returns.
    void Activate(UObject* Node)
    {
        const UFunction* const Function = Node->GetClass()->FindFunctionByName(TEXT("Activate"));
        // A missing function and a failed call end in the same message; the order of the two tests
        // keeps a null function from being invoked.
        if (Function == nullptr || !Function->Invoke(Node))
        {
            UE_LOG(LogHostContent, Error, TEXT("Quaylink: %s cannot be activated"), *Node->GetClass()->GetName());
        }
    }

    // A transfer node's three pins go to the listener's functions from FirstPin on.
    void StartTransfer(UObject* Node, UObject* Listener, int32 FirstPin)
    {
        // CallFactory returns null when the call failed or made no node. That transfer is then
        // left out and the conversation goes on.
        if (Node == nullptr)
        {
            return;
        }
        // The order has to match each half of TransferPins, since the position is added to
        // FirstPin. For an upload FirstPin is 3, so OnFail at index 2 goes to OnTransferPin5,
        // which logs as "upload OnFail".
        const TCHAR* const Events[] = {TEXT("OnProgress"), TEXT("OnSuccess"), TEXT("OnFail")};
        for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Events)); ++Index)
        {
            Bind(Node, Events[Index], Listener, *FString::Printf(TEXT("OnTransferPin%d"), FirstPin + Index));
        }
        // Activation comes after the bindings, because a report sent before them would reach
        // nobody.
        Activate(Node);
    }
}

// The mod's content connects to the configured FTP server through the script library, lists it, changes into
// the configured directory, asks where it is and lists again; then, through the asynchronous nodes, it downloads
// and uploads the configured files and disconnects, logging every event and every progress report it hears.
class FQuaylinkContentScript final : public IHostContentScript
{
public:
    virtual void OnModulesLoaded() override
    {
        FModContent Content;
        // OnWorldBegunPlay asks for the configuration under this same reference, so the two
        // spellings must stay equal.
        Content.ModReference = TEXT("Quaylink");
        Content.ConfigurationDefaults = ConfigurationDefaults;
        FModLoader::Get().LoadModContent(Content);
    }

    virtual void OnWorldBegunPlay(UWorld& /*World*/) override
    {
        FString Json;
        FModConfigurationRegistry::Get().GetEffectiveConfiguration(FConfigId(TEXT("Quaylink"), FString()), Json);
        // The last argument turns exceptions off for the parse. In the lookups below, value
        // returns its second argument when a member is absent.
        const nlohmann::json Settings = nlohmann::json::parse(Json.ToUtf8(), nullptr, false);
        const FString Host = FString::FromUtf8(Settings.value("Host", std::string()));
        // Leaving here keeps bConversationOpen false, so a run without a server makes no listener
        // and its ticks do not sleep.
        if (Host.IsEmpty())
        {
            UE_LOG(LogHostContent, Display,
                   TEXT("Quaylink: no FTP server configured; --config with {\"Quaylink\": {\"Host\": ...}} names one"));
            return;
        }
        // The library that scripts bind to is its class's default object.
        UClass* const LibraryClass = FindObject<UClass>(nullptr, Library);
        // FScriptFunctionCall also runs library functions on the default object, so the events
        // bound here belong to the very object the calls below use.
        UObject* const LibraryObject = LibraryClass != nullptr ? LibraryClass->GetDefaultObject() : nullptr;
        if (LibraryObject == nullptr)
        {
            UE_LOG(LogHostContent, Error, TEXT("Quaylink: %s is not loaded"), Library);
            return;
        }
        // All four bindings are made before the connection is asked for, so that even its first
        // event finds a listener.
        UObject* const Listener = MakeListener();
        Bind(LibraryObject, TEXT("onFTPClientConnectionEventDelegate"), Listener, TEXT("OnConnection"));
        Bind(LibraryObject, TEXT("onFTPClientStatusEventDelegate"), Listener, TEXT("OnStatus"));
        Bind(LibraryObject, TEXT("onFTPClientGoToDirectoryEventDelegate"), Listener, TEXT("OnGoToDirectory"));
        Bind(LibraryObject, TEXT("onFTPClient_ListCurrentDirectoryDelegate"), Listener, TEXT("OnList"));

        // A missing port falls back to 21, the same value that ConfigurationDefaults carries.
        const int32 Port = Settings.value("Port", 21);
        // The log names the host and the port only; the user and the password are left out of it.
        UE_LOG(LogHostContent, Display, TEXT("Quaylink: connecting to %s port %d"), *Host, Port);
        // The returned flag is not used: a function that cannot be found is logged by the lookup,
        // and the next step is issued all the same. Arguments are matched to a function known only
        // by name, so their order and types must be those of the module's declaration.
        FScriptFunctionCall::Call(Library, TEXT("connectToFTP_Server"), Host, Port,
                                  FString::FromUtf8(Settings.value("User", std::string())),
                                  FString::FromUtf8(Settings.value("Password", std::string())), true, true);
        FScriptFunctionCall::Call(Library, TEXT("list"), FString());
        FScriptFunctionCall::Call(Library, TEXT("changeWorkingDirectory"),
                                  FString::FromUtf8(Settings.value("Directory", std::string())));
        FScriptFunctionCall::Call(Library, TEXT("sendFTP_Command"), FString(TEXT("PWD")), FString());
        // The list is asked for on both sides of the directory change, so the log can show the
        // contents before and after it.
        FScriptFunctionCall::Call(Library, TEXT("list"), FString());

        const FString DownloadFile = FString::FromUtf8(Settings.value("DownloadFile", std::string()));
        const FString LocalDirectory = FString::FromUtf8(Settings.value("LocalDirectory", std::string()));
        // A download needs both the server file and the local directory; with only one of them set
        // it is skipped.
        if (!DownloadFile.IsEmpty() && !LocalDirectory.IsEmpty())
        {
            UE_LOG(LogHostContent, Display, TEXT("Quaylink: downloading %s into %s through a node"), *DownloadFile,
                   *LocalDirectory);
            // The final 0 sends this node's pins to the functions OnTransferPin0 to
            // OnTransferPin2, the download half.
            StartTransfer(FScriptFunctionCall::CallFactory(DownloadNode, TEXT("downloadFileAsyncNode"), false,
                                                           DownloadFile, LocalDirectory,
                                                           EFTP_ClientDirectoryType::E_ad),
                          Listener, 0);
        }
        const FString UploadFile = FString::FromUtf8(Settings.value("UploadFile", std::string()));
        if (!UploadFile.IsEmpty())
        {
            UE_LOG(LogHostContent, Display, TEXT("Quaylink: uploading %s through a node"), *UploadFile);
            // Here the pins start at 3, the first upload entry, so both transfers can report at
            // the same time and still be told apart in the log.
            StartTransfer(FScriptFunctionCall::CallFactory(UploadNode, TEXT("uploadFileAsyncNode"), false, UploadFile,
                                                           EFTP_ClientDirectoryType::E_ad, FString()),
                          Listener, 3);
        }
        // The node waits for the transfers before it: unlike the library's disconnect, it cancels none.
        if (UObject* const Disconnect = FScriptFunctionCall::CallFactory(DisconnectNode,
                                                                         TEXT("disconnectFTP_ServerAsncNode")))
        {
            // As with the transfers, the pin is bound first so that a quick finish is not missed.
            Bind(Disconnect, TEXT("OnFinish"), Listener, TEXT("OnDisconnectFinish"));
            Activate(Disconnect);
        }
        // Set whether or not each step could be issued. From here on OnTick waits until the
        // closing status is heard.
        bConversationOpen = true;
    }

    virtual void OnTick(UWorld& /*World*/, int32 /*TickNumber*/) override
    {
        // The main loop does not wait for real time, so without this sleep the ticks could run out
        // before the server answers. The number of ticks bounds the wait: 300 of them give the
        // worker about 5 seconds. After the close the remaining ticks run at full speed.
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
